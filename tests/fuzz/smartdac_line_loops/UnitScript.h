#pragma once
// What a scripted unit sends: the script's bytes, and for a flooding unit the
// script's last line again and again once the script is out.

#include <cstddef>
#include <string>

namespace zmofuzz {

class UnitScript {
public:
    UnitScript(std::string script, bool flood)
        : m_script(std::move(script))
        , m_flood(flood ? LastLine(m_script) : std::string())
    {
    }

    // False once a unit that does not flood has sent its script.
    bool NextByte(char& byte)
    {
        if (m_next < m_script.size()) {
            byte = m_script[m_next++];
            return true;
        }
        if (m_flood.empty())
            return false;
        byte = m_flood[m_floodNext];
        m_floodNext = (m_floodNext + 1) % m_flood.size();
        return true;
    }

private:
    // The last line with its line end, or the unended text after the last one.
    static std::string LastLine(const std::string& script)
    {
        if (script.size() < 2)
            return script;
        const std::size_t before = script.rfind('\n', script.size() - 2);
        return before == std::string::npos ? script : script.substr(before + 1);
    }

    std::string m_script;
    std::string m_flood;
    std::size_t m_next = 0;
    std::size_t m_floodNext = 0;
};

} // namespace zmofuzz
