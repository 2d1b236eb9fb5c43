#pragma once
// What the WT dialog tests share: a program whose driver factory keeps the
// working copies it made, the lists' item data, the focus, the last message
// and a script for the next dialog that opens.

#include "WtTestHost.h"

#include "drivers/wt/CWtSeries.h"
#include "support/DialogControls.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wttest {

class CopyKeepingHost : public WtTestHost {
public:
    CV4Logger* CreateLogger(int kind) override
    {
        kinds.push_back(kind);
        made.push_back(new CWtSeries());
        return made.back();
    }
    // The first copy made: the one the dialog under test works on.
    CWtSeries& FirstCopy() { return *made.front(); }

    std::vector<int> kinds;
    std::vector<CWtSeries*> made;
};

inline std::vector<int> ItemData(win::CDialog& dialog, int id)
{
    std::vector<int> data;
    win::CComboBox& combo = dialogtest::ComboOf(dialog, id);
    for (int i = 0; i < combo.GetCount(); ++i)
        data.push_back(static_cast<int>(combo.GetItemData(i)));
    return data;
}

inline bool Focused(win::CDialog& dialog, int id)
{
    return win::CWnd::GetFocus() == dialog.GetDlgItem(id);
}

inline std::string LastMessage()
{
    const auto& boxes = win::testing::MessageBoxes();
    return boxes.empty() ? std::string("<none>") : boxes.back().text;
}

// The script runs on the next dialog shown, once it is the active window.
inline void WhenOpened(const std::function<void(win::CDialog&)>& script)
{
    win::testing::ScriptNextDialog([=](win::CDialog& shown) {
        EXPECT_TRUE(win::testing::ActivateWindow(shown));
        script(shown);
    });
}

// The meter's motor, harmonics and integrator commands among the lines, queries left out.
inline std::vector<std::string> MeterSettingCommands(const std::vector<std::string>& received)
{
    std::vector<std::string> commands;
    for (const std::string& line : received) {
        const bool setting = line.rfind(":MOT:", 0) == 0 || line.rfind(":INTEG:", 0) == 0
            || line.rfind(":HARM", 0) == 0;
        if (setting && line.back() != '?')
            commands.push_back(line);
    }
    return commands;
}

} // namespace wttest
