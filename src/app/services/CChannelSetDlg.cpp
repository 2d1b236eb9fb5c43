#include "app/services/CChannelSetDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/services/CCalcChnSetDlg.h"
#include "app/services/CVexa95App.h"
#include "app/services/DriverChannelSettings.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ModelFactories.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

const char* const kWarning = "警告";

win::DialogTemplate ChannelSetTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_CHANNEL_SET;
    dialog.caption = "チャネル設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 300;
    dialog.cy = 120;
    dialog.items = {
        { -1, ControlKind::Static, "チャネル名称", Units(7, 7, 44, 10) },
        { IDC_CHANNEL_SET_TITLE, ControlKind::Edit, "", Units(55, 5, 160, 12), ES_AUTOHSCROLL },
        { -1, ControlKind::Static, "タグNo", Units(7, 22, 44, 10) },
        { IDC_CHANNEL_SET_TAG, ControlKind::Edit, "", Units(55, 20, 90, 12), ES_AUTOHSCROLL },
        { IDOK, ControlKind::PushButton, "OK", Units(243, 5, 50, 13), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(243, 20, 50, 13) },
    };
    return dialog;
}

bool DigitsOnly(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string WithoutTrailingSpace(std::string text)
{
    while (!text.empty() && std::strchr(" \t\r\n", text.back()) != nullptr)
        text.pop_back();
    return text;
}

} // namespace

CChannelSetDlg::CChannelSetDlg(int channel, CConditionInfoAll* condition, CAllLogger* loggers, win::CWnd* parent)
    : CDialog(ChannelSetTemplate(), parent)
    , m_channel(channel)
    , m_condition(condition)
    , m_loggers(loggers)
    , m_work(CreateDispChannelInfo())
{
    m_record = m_condition != nullptr ? m_condition->GetChannel(channel) : nullptr;
    if (m_record == nullptr || !m_work)
        return;
    m_work->CopyFrom(*m_record);
    if (channel < m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels)) {
        if (m_loggers != nullptr) {
            m_loggers->FindChannel(channel, m_work->LoggerNo, m_work->LoggerChannelNo);
            m_driver = m_loggers->GetLogger(m_work->LoggerNo);
        }
    } else if (CVexa95App* app = GetMeasurementApp()) {
        m_calcPage = app->CreateCalcChannelPage();
    }
}

CChannelSetDlg::~CChannelSetDlg()
{
    if (m_calcPage == nullptr)
        return;
    if (CVexa95App* app = GetMeasurementApp())
        app->DeleteObject(m_calcPage);
    else
        delete m_calcPage;
}

bool CChannelSetDlg::IsReservedTag(const std::string& tag)
{
    const std::string_view text(tag);
    if (text.empty())
        return false;
    if (DigitsOnly(text))
        return true;
    const bool channelPrefix
        = text.size() >= 2 && (text[0] == 'C' || text[0] == 'c') && (text[1] == 'H' || text[1] == 'h');
    if (channelPrefix && DigitsOnly(text.substr(2)))
        return true;
    return text[0] == '@' && DigitsOnly(text.substr(1));
}

void CChannelSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_CHANNEL_SET_TITLE, m_titleEdit);
    win::DDX_Control(pDX, IDC_CHANNEL_SET_TAG, m_tagEdit);
}

BOOL CChannelSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!CreatePage()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_page->SetWindowPos(&m_tagEdit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowText(MakeCaption());
    m_titleEdit.SetWindowText(m_work->Title);
    m_tagEdit.SetWindowText(m_work->TagNo);
    if (IsConditionInUse()) {
        if (win::CWnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(FALSE);
    }
    FitToPage();
    return TRUE;
}

BOOL CChannelSetDlg::CreatePage()
{
    if (m_record == nullptr || !m_work) {
        WriteLog("チャネル設定: チャネル %d がありません\n", m_channel);
        return FALSE;
    }
    if (m_driver != nullptr) {
        m_openedSpan = DriverChannelSpan::Of(*m_driver, m_work->LoggerChannelNo);
        m_page = m_driver->CreateChannelPage(m_work->LoggerChannelNo, this, kPageTop);
    } else if (CVexa95App* app = GetMeasurementApp();
               app != nullptr && app->ForwardToChildPage(m_calcPage, m_channel, m_work.get(), this, kPageTop)) {
        m_page = m_calcPage;
    }
    if (m_page == nullptr)
        WriteLog("チャネル設定: チャネル %d の設定ページを作成できません\n", m_channel);
    return m_page != nullptr ? TRUE : FALSE;
}

std::string CChannelSetDlg::MakeCaption() const
{
    std::string label;
    if (m_driver != nullptr) {
        label = FormatText("%d%s", m_work->LoggerNo, m_driver->GetChannelLabel(m_work->LoggerChannelNo).c_str());
    } else {
        const int measured = m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
        label = FormatText("CH%d", m_channel - measured + 1);
    }
    return FormatText("チャネル設定 ChNo.%d [%s]", m_channel + 1, label.c_str());
}

// The dialog ends 10 pixels below the page, whatever the page's height.
void CChannelSetDlg::FitToPage()
{
    RECT dialog;
    RECT page;
    GetWindowRect(&dialog);
    m_page->GetWindowRect(&page);
    dialog.bottom = page.bottom + kBottomMargin;
    SetWindowPos(
        nullptr, dialog.left, dialog.top, dialog.right - dialog.left, dialog.bottom - dialog.top, SWP_NOZORDER);
}

BOOL CChannelSetDlg::IsConditionInUse() const
{
    const CVexa95App* app = GetMeasurementApp();
    return app != nullptr ? app->IsConditionInUse() : FALSE;
}

void CChannelSetDlg::OnOK()
{
    if (IsConditionInUse()) {
        ShowMessageBox(this, "測定中は、設定データを保存できません", kWarning, MB_OK | MB_ICONWARNING);
        return;
    }
    const std::string title = m_titleEdit.GetWindowText();
    const std::string tag = WithoutTrailingSpace(m_tagEdit.GetWindowText());
    if (!CheckTag(tag) || !StorePage())
        return;
    if (m_driver != nullptr)
        TakeDriverSettingsKeepingSpan();
    m_work->Title = title;
    m_work->TagNo = tag;
    m_record->CopyFrom(*m_work);
    EndDialog(IDOK);
}

// A changed range or scaling gives the channel its display limits; a change of anything else keeps the ones the
// user gave it.
void CChannelSetDlg::TakeDriverSettingsKeepingSpan()
{
    const double shownMin = m_work->Min;
    const double shownMax = m_work->Max;
    TakeDriverChannelSettings(*m_driver, m_work->LoggerChannelNo, *m_work);
    if (DriverChannelSpan::Of(*m_driver, m_work->LoggerChannelNo) != m_openedSpan)
        return;
    m_work->Min = shownMin;
    m_work->Max = shownMax;
}

BOOL CChannelSetDlg::CheckTag(const std::string& tag)
{
    if (IsReservedTag(tag)) {
        ShowMessageBox(
            this, "数値のみ又は「＠1～n」「CH1～n」のタグは指定できません。", kWarning, MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(&m_tagEdit);
        return FALSE;
    }
    if (tag.empty())
        return TRUE;
    const int total = m_condition->GetChannelCount(0);
    for (int other = 0; other < total; ++other) {
        if (other != m_channel && m_condition->GetTagOrName(other, false) == tag) {
            ShowMessageBox(this, "既に、同名の TagNo が存在します。", kWarning, MB_OK | MB_ICONWARNING);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CChannelSetDlg::StorePage()
{
    if (m_driver != nullptr) {
        if (!m_driver->StoreChannelPage())
            return FALSE;
        m_driver->DestroyChannelPage();
        return TRUE;
    }
    if (!m_page->ApplySettings())
        return FALSE;
    m_page->DestroyWindow();
    return TRUE;
}

void CChannelSetDlg::OnCancel()
{
    if (m_driver != nullptr) {
        m_driver->CancelChannelPage();
        m_driver->DestroyChannelPage();
    }
    EndDialog(IDCANCEL);
}

LRESULT CChannelSetDlg::CopyText(const std::string& text, WPARAM size, LPARAM buffer)
{
    if (buffer == 0)
        return 0;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size));
    char* target = reinterpret_cast<char*>(buffer);
    std::memcpy(target, text.data(), count);
    if (count < static_cast<std::size_t>(size))
        target[count] = '\0';
    return 0;
}

LRESULT CChannelSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (message) {
    case WM_CHANNEL_SET_TITLE:
        m_titleEdit.SetWindowText(text != nullptr ? text : "");
        return 0;
    case WM_CHANNEL_SET_TAG:
        m_tagEdit.SetWindowText(text != nullptr ? text : "");
        return 0;
    case WM_CHANNEL_GET_TITLE:
        return CopyText(m_titleEdit.GetWindowText(), wParam, lParam);
    case WM_CHANNEL_GET_TAG:
        return CopyText(m_tagEdit.GetWindowText(), wParam, lParam);
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}
