#pragma once
// A WT dialog that edits a working copy of the driver it was given: the copy
// comes from the program's driver factory, the dialog fills its lists and
// shows the copy when it opens, and while a measurement runs its "送信" and
// "受信" buttons stay disabled.

#include "win/dialogs/CDialog.h"

#include <memory>

class CWtSeries;

namespace win {
class CComboBox;
}

constexpr int IDC_WT_SEND_TO_METER = 2864;
constexpr int IDC_WT_RECEIVE_FROM_METER = 2865;

class CWtWorkingCopyDlg : public win::CDialog {
public:
    CWtWorkingCopyDlg(const win::DialogTemplate& dialogTemplate, CWtSeries& target, win::CWnd* parent);
    ~CWtWorkingCopyDlg() override;

    BOOL OnInitDialog() override;

    virtual void FillLists();
    virtual void ShowSettings() = 0;

protected:
    win::CComboBox& Combo(int id) const;
    CWtSeries& Target() { return m_target; }
    CWtSeries& Copy() { return *m_copy; }

private:
    CWtSeries& m_target;
    std::unique_ptr<CWtSeries> m_copy;
};
