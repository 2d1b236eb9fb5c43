#pragma once
// The system-information catalogues (the start-up page's and the measurement
// pages') and the texts of their items in the format the user picked.

#include "app/SYSINFO_ITEM.h"
#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

struct SystemInfoInputs;

class CSystemInfoServices {
public:
    // The build option that adds the refrigerant item.
    static constexpr UINT kRefrigerantOption = 0x800;

    // Without instruments the measurement list has no communication and
    // recording-state items.
    void BuildSystemInfoTables(UINT optionBits, bool instrumentItems = true);
    const std::vector<SYSINFO_ITEM>& GetStartupItems() const { return m_startupItems; }
    const std::vector<SYSINFO_ITEM>& GetMeasurementItems() const { return m_measurementItems; }
    int GetStartupItemCount() const { return static_cast<int>(m_startupItems.size()); }
    int GetMeasurementItemCount() const { return static_cast<int>(m_measurementItems.size()); }

    // The code itself for 1 to 10, else 0.
    static int GetSystemInfoTypeIndex(int type);
    // Style n is the n-th date and time pattern of the start time's list, in
    // local time; FALSE for a style outside them.
    static BOOL FormatTimeStyle(int style, INT64 seconds, std::string& text);
    // FALSE for a type without formatter; a format index outside the item's
    // list, and some states, write nothing.
    BOOL FormatSystemInfo(int type, int format, std::string& text, const SystemInfoInputs& inputs) const;

private:
    const SYSINFO_ITEM* FindItem(const std::vector<SYSINFO_ITEM>& items, int type) const;
    // The item's format name at the index; null outside its list.
    const std::string* FormatName(const std::vector<SYSINFO_ITEM>& items, int type, int format) const;
    BOOL FormatTime(int type, int format, INT64 milliseconds, const SystemInfoInputs& inputs,
        const std::vector<SYSINFO_ITEM>& items, std::string& text) const;
    BOOL FormatMeasurementItem(int type, int format, std::string& text, const SystemInfoInputs& inputs) const;
    static void FormatElapsed(int format, const SystemInfoInputs& inputs, std::string& text);
    static void FormatRecordingElapsed(int format, const SystemInfoInputs& inputs, std::string& text);
    static void FormatFileName(int format, const SystemInfoInputs& inputs, std::string& text);
    static void FormatFreeSpace(int format, const SystemInfoInputs& inputs, std::string& text);
    static void FormatInstruments(const SystemInfoInputs& inputs, std::string& text);

    std::vector<SYSINFO_ITEM> m_startupItems;
    std::vector<SYSINFO_ITEM> m_measurementItems;
};
