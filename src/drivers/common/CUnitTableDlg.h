#pragma once
// What the table dialogs of the driver families share: a table sent to the
// unit or read from it by two buttons (neither while measuring), and OK
// keeping the table but warning when it was never sent.

#include "win/dialogs/CDialog.h"

#include <string>

class CUnitTableDlg : public win::CDialog {
public:
    static constexpr int kSendButton = 2864;
    static constexpr int kReceiveButton = 2865;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    bool WasSent() const { return m_sent; }

protected:
    CUnitTableDlg(const win::DialogTemplate& dialogTemplate, win::CWnd* parent);

    // Fonts, columns and choices, once before the table is first shown.
    virtual void PrepareControls() { }
    // The driver's table into the controls.
    virtual void ShowTable() = 0;
    // The controls into the driver's table.
    virtual void StoreTable() = 0;
    virtual bool SendTable() = 0;
    virtual bool ReceiveTable() = 0;
    // Whether send and receive may reach the unit; a refusal tells the user why.
    virtual bool MayReachUnit() { return true; }
    // The box of a failed send or receive; a family may add the unit's reason.
    virtual std::string FailureText(const char* message) { return message; }
    // A failed send still counts as sent for the reminder at OK.
    virtual bool FailedSendCounts() const { return false; }

private:
    void Send();
    void Receive();
    void Tell(const std::string& text);

    bool m_sent = false;
};
