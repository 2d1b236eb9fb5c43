#pragma once
// What the math and communication channel dialogs of a SMARTDAC+ unit share:
// a table sent to the unit or read from it by two buttons (neither while
// measuring), and OK keeping the table but warning when it was never sent.

#include "win/dialogs/CDialog.h"

class CSmartDaq;

class CSmartDaqTableDlg : public win::CDialog {
public:
    static constexpr int kSendButton = 2864;
    static constexpr int kReceiveButton = 2865;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    bool WasSent() const { return m_sent; }

protected:
    CSmartDaqTableDlg(const win::DialogTemplate& dialogTemplate, CSmartDaq& driver, win::CWnd* parent);

    // The driver's table into the grids.
    virtual void ShowTable() = 0;
    // The grids into the driver's table.
    virtual void StoreTable() = 0;
    virtual bool SendTable() = 0;
    virtual bool ReceiveTable() = 0;

    CSmartDaq& m_driver;

private:
    void Send();
    void Receive();
    void Tell(const char* text);

    bool m_sent = false;
};
