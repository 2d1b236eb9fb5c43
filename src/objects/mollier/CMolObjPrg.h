#pragma once
// The window that shows how far a Mollier chart's diagram build is: a text
// and a progress bar, without buttons. It is made hidden, and Enter and
// Escape do not close it; the build holds the user-interface thread and lets
// only this window's messages through between two lines.

#include "objects/mollier/MolProgressWindow.h"
#include "win/controls/CProgressCtrl.h"
#include "win/controls/CStatic.h"
#include "win/dialogs/CDialog.h"

constexpr UINT IDD_MOL_PROGRESS = 754;
constexpr int IDC_MOL_PROGRESS_TEXT = 4370;
constexpr int IDC_MOL_PROGRESS_BAR = 4371;

class CMolObjPrg : public win::CDialog, public MolProgressWindow {
public:
    explicit CMolObjPrg(win::CWnd* parent = nullptr);
    ~CMolObjPrg() override;

    virtual void Show(int show);
    virtual int IsShown();
    // Line ends "\n" are shown as line ends.
    virtual void SetText(const std::string& text);
    // The bar takes 16-bit bounds.
    virtual void SetRange(int lower, int upper);
    virtual void SetPos(int position);
    // Handles what waits for this window alone, without waiting.
    void PumpMessages() override;
    virtual BOOL Create(win::CWnd* parent);

    void SetProgressText(const std::string& text) override { SetText(text); }
    void SetProgressRange(int lower, int upper) override { SetRange(lower, upper); }
    void SetProgressPos(int position) override { SetPos(position); }
    void ShowProgress() override { Show(1); }

    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    win::CProgressCtrl m_progress;
    win::CStatic m_text;
    int m_shown = 0;
};
