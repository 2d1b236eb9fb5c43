// The settings store's text: parsed, every typed read of its first keys (none
// of which changes the store), and the text it would save read back to the
// same sections.

#include "core/IniFile.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kKeysRead = 64;
constexpr int kArrayLength = 16;

void ReadTyped(IniFile& ini, const std::string& section, const std::string& key)
{
    ini.GetInt(section, key);
    ini.GetBool(section, key);
    ini.GetDouble(section, key);
    ini.GetDoubleBits(section, key);
    RECT rect {};
    ini.GetRect(section, key, rect);
    LOGFONT font {};
    ini.GetFont(section, key, font);
    ini.GetBase64(section, key);
    char text[32];
    ini.GetStringN(section, key, text, sizeof text);
    int ints[kArrayLength];
    ini.GetIntArray(section, key, ints, kArrayLength);
    double doubles[kArrayLength];
    ini.GetDoubleArray(section, key, doubles, kArrayLength);
    signed char chars[kArrayLength];
    ini.GetCharArray(section, key, chars, kArrayLength);
    BYTE bools[kArrayLength];
    ini.GetBoolArray(section, key, bools, kArrayLength);
    std::string strings[kArrayLength];
    ini.GetStringArray(section, key, strings, kArrayLength);
    std::vector<INT64> int64s;
    ini.GetInt64List(section, key, int64s);
    std::vector<std::string> list;
    ini.GetStringList(section, key, list);
    std::vector<bool> flags;
    ini.GetBoolVector(section, key, flags);
    ini.GetStringListSep(section, key, ',');
    ini.GetStringListBase64(section, key, ',');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    std::string text(reinterpret_cast<const char*>(data), size);
    IniFile ini;
    ini.Parse(text.data());

    // Reads never change what the store holds.
    const IniFile::Sections parsed = ini.GetSections();
    int read = 0;
    for (const auto& [section, keys] : parsed) {
        for (const auto& [key, value] : keys) {
            if (read++ >= kKeysRead)
                break;
            ReadTyped(ini, section, key);
        }
    }

    if (ini.GetSections() != parsed)
        std::abort();

    // A saved text reads back as the sections it was made of.
    std::string saved = ini.GetText();
    if (saved.size() != ini.GetTextLength())
        std::abort();
    IniFile again;
    again.Parse(saved.data());
    if (again.GetSections() != ini.GetSections())
        std::abort();
    return 0;
}
