#pragma once
// The small modeless notice: asks the user to wait, shows progress texts, and
// stands in for message boxes in unattended mode. It may show only after a
// delay, and may have a close button that posts a message to its owner.

#include "win/controls/CButton.h"
#include "win/controls/CStatic.h"
#include "win/dialogs/CDialog.h"

#include <string>

constexpr UINT IDD_MODERESS = 25106;
constexpr int IDC_MODERESS_TEXT = 25408;
constexpr int IDC_MODERESS_CLOSE = 25409;
constexpr UINT_PTR kModeressDelayTimer = 3;

class CModeressDlg : public win::CDialog {
public:
    CModeressDlg(const std::string& caption = std::string(), const std::string& text = std::string(),
        BOOL closeButton = FALSE, win::CWnd* owner = nullptr);

    virtual void SetMessageText(const std::string& text);
    virtual void SetShowDelay(DWORD milliseconds);
    virtual void PumpMessages();
    virtual void Wait(DWORD milliseconds);
    virtual void SetCloseButton(BOOL show, const char* buttonText, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void ShowCloseButton(BOOL show);
    virtual void SetCloseButtonText(const char* text);
    virtual void SetCloseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void FitToText();
    // A null caption, text or owner keeps the one the notice has.
    virtual BOOL Open(const char* caption = nullptr, const char* text = nullptr, BOOL closeButton = FALSE,
        win::CWnd* owner = nullptr);

    BOOL DestroyWindow() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    BOOL IsClosed() const { return m_closed; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnCloseButton();
    void ShowNow();

    win::HWND m_owner;
    std::string m_caption;
    std::string m_text;
    BOOL m_closeButton;
    std::string m_closeButtonText = "閉じる";
    UINT m_closeMessage = 0;
    WPARAM m_closeWParam = 0;
    LPARAM m_closeLParam = 0;
    BOOL m_closed = FALSE;
    DWORD m_showDelay = 0;
    UINT_PTR m_delayTimer = 0;
    win::CStatic m_message;
    win::CButton m_close;
};
