#pragma once
// A test's handle on the stand-in GPIB library: links the built file into the
// program folder as "libGPIB-32.so" and loads that same file, so the test's
// entry points and the program's binding reach one bus.

#include "GpibSimEntries.h"

#include "win/system/DynamicLibrary.h"

#include <filesystem>
#include <stdexcept>
#include <string>

class GpibStandIn {
public:
    GpibStandIn(const std::string& built, const std::string& programFolder)
    {
        const std::string link = programFolder + "/libGPIB-32.so";
        std::filesystem::remove(link);
        std::filesystem::create_symlink(built, link);
        if (!m_library.Load(link))
            throw std::runtime_error("stand-in GPIB library: " + m_library.LastError());
        Reset = Entry<GpibSimResetEntry>("GpibSimReset");
        Attach = Entry<GpibSimAttachEntry>("GpibSimAttach");
        Detach = Entry<GpibSimDetachEntry>("GpibSimDetach");
        FailNext = Entry<GpibSimFailNextEntry>("GpibSimFailNext");
        OpenDescriptors = Entry<GpibSimOpenDescriptorsEntry>("GpibSimOpenDescriptors");
        Violations = Entry<GpibSimViolationsEntry>("GpibSimViolations");
        TimeoutCode = Entry<GpibSimTimeoutCodeEntry>("GpibSimTimeoutCode");
        m_readLog = Entry<GpibSimReadLogEntry>("GpibSimReadLog");
        Reset();
    }

    ~GpibStandIn() { Reset(); }

    std::string Log() const
    {
        std::string text(static_cast<std::size_t>(m_readLog(nullptr, 0)) + 1, '\0');
        text.resize(static_cast<std::size_t>(m_readLog(text.data(), static_cast<long>(text.size()))));
        return text;
    }

    GpibSimResetEntry* Reset = nullptr;
    GpibSimAttachEntry* Attach = nullptr;
    GpibSimDetachEntry* Detach = nullptr;
    GpibSimFailNextEntry* FailNext = nullptr;
    GpibSimOpenDescriptorsEntry* OpenDescriptors = nullptr;
    GpibSimViolationsEntry* Violations = nullptr;
    GpibSimTimeoutCodeEntry* TimeoutCode = nullptr;

private:
    template <typename Function>
    Function* Entry(const char* name) const
    {
        void* address = m_library.Symbol(name);
        if (address == nullptr)
            throw std::runtime_error(std::string("stand-in GPIB library lacks ") + name);
        return reinterpret_cast<Function*>(address);
    }

    win::DynamicLibrary m_library;
    GpibSimReadLogEntry* m_readLog = nullptr;
};
