#pragma once
// A driver family's unit dialog as the instrument list of a condition opens
// it: the program as the driver host, and the edit of the list's first row.

#include "app/services/CLoggerSetDlg.h"
#include "app/services/CVexa95App.h"
#include "drivers/common/CDriverHost.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <functional>
#include <string>
#include <vector>

namespace unit_from_list {

// New drivers come from the program's device-type table.
class AppDriverHost : public CDriverHost {
public:
    explicit AppDriverHost(CVexa95App& app)
        : m_app(app)
    {
        SetDriverHost(this);
    }
    ~AppDriverHost() { SetDriverHost(nullptr); }

    bool IsTraceOutput() override { return false; }
    void PrintTrace(const std::string&) override { }
    CV4Logger* CreateLogger(int kind) override
    {
        createdKinds.push_back(kind);
        return m_app.CreateLogger(kind);
    }

    std::vector<int> createdKinds;

private:
    CVexa95App& m_app;
};

// The script ends the unit dialog; the list is cancelled afterwards.
inline void EditFirstInstrument(const std::string& condition, const std::function<void(win::CDialog&)>& unitScript,
    const std::function<void(CLoggerSetDlg&)>& afterwards)
{
    CLoggerSetDlg dialog(condition);
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        auto& list = static_cast<CLoggerSetDlg&>(shown);
        win::testing::ChooseListItem(list, IDC_LOGGER_LIST, 0);
        win::testing::ScriptNextDialog(unitScript);
        win::testing::Click(list, IDC_LOGGER_EDIT);
        afterwards(list);
        win::testing::Click(list, IDCANCEL);
    });
    dialog.DoModal();
}

} // namespace unit_from_list
