#pragma once
// The setting dialog of one channel of a condition: its title and tag, and
// below them the page of the channel's kind, from its driver for a measured
// channel or the calculation page for a calculation channel. It edits a
// working copy; the channel record changes only when OK succeeds.

#include "app/services/DriverChannelSpan.h"
#include "model/CChannelSetChildDialog.h"
#include "win/controls/CEdit.h"
#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>

class CAllLogger;
class CCalcChnSetDlg;
class CConditionInfoAll;
class CDispChannelInfo;
class CV4Logger;

constexpr UINT IDD_CHANNEL_SET = 583;
constexpr int IDC_CHANNEL_SET_TITLE = 2030;
constexpr int IDC_CHANNEL_SET_TAG = 2031;

class CChannelSetDlg : public win::CDialog {
public:
    static constexpr int kPageTop = 70;
    static constexpr int kBottomMargin = 10;

    CChannelSetDlg(int channel, CConditionInfoAll* condition, CAllLogger* loggers, win::CWnd* parent = nullptr);
    ~CChannelSetDlg() override;

    // Digits only, or "CH" (any case) or "@" followed by digits only: the
    // names by which expressions refer to channels.
    static bool IsReservedTag(const std::string& tag);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    CChannelSetChildDialog* GetPage() const { return m_page; }
    const CDispChannelInfo& GetWorkingCopy() const { return *m_work; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL CreatePage();
    std::string MakeCaption() const;
    void FitToPage();
    BOOL IsConditionInUse() const;
    BOOL CheckTag(const std::string& tag);
    BOOL StorePage();
    void TakeDriverSettingsKeepingSpan();
    static LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer);

    int m_channel;
    CConditionInfoAll* m_condition;
    CAllLogger* m_loggers;
    CDispChannelInfo* m_record = nullptr;
    std::unique_ptr<CDispChannelInfo> m_work;
    CV4Logger* m_driver = nullptr;
    // The driver's span of the channel as the dialog opened: OK keeps the display limits while it stands.
    DriverChannelSpan m_openedSpan;
    CCalcChnSetDlg* m_calcPage = nullptr;
    CChannelSetChildDialog* m_page = nullptr;
    win::CEdit m_titleEdit;
    win::CEdit m_tagEdit;
};
