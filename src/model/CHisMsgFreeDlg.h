#pragma once
// One message text, with its date and time when it has one: the free message
// of the main frame and the change of a message-history entry.

#include "win/controls/CDateTimeCtrl.h"
#include "win/controls/CEdit.h"
#include "win/dialogs/CDialog.h"

#include <string>

constexpr UINT IDD_HIS_MSG_FREE = 684;
constexpr int IDC_HIS_MSG_FREE_TEXT = 3296;
constexpr int IDC_HIS_MSG_FREE_TIME = 4526;

class CHisMsgFreeDlg : public win::CDialog {
public:
    // Seconds since 1970; 0 shows no time and keeps it at 0.
    explicit CHisMsgFreeDlg(INT64 time = 0, win::CWnd* parent = nullptr);

    void SetMessage(const std::string& message) { m_message = message; }
    const std::string& GetMessage() const { return m_message; }
    void SetTitle(const std::string& title) { m_title = title; }
    INT64 GetTime() const { return m_time; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    // Without a time the picker goes and the text moves up into its place.
    void HideTime();

    std::string m_message;
    std::string m_title = "フリー メッセージ";
    INT64 m_time;
    win::CEdit m_textEdit;
    win::CDateTimeCtrl m_timePicker;
};
