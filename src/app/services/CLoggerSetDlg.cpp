#include "app/services/CLoggerSetDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CDeviceTypeTable.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/services/CVexa95App.h"
#include "core/DrawUtility.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"

#include <algorithm>

namespace {

win::DialogTemplate SetTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_LOGGER_SET;
    dialog.caption = "測定条件設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 330;
    dialog.cy = 266;
    dialog.items = {
        { 2701, ControlKind::Static, "計測条件名", Units(7, 9, 50, 10) },
        { IDC_LOGGER_NAME, ControlKind::Edit, "", Units(60, 7, 200, 12), ES_AUTOHSCROLL },
        { IDC_LOGGER_LIST, ControlKind::ListBox, "", Units(7, 26, 253, 110), WS_VSCROLL },
        { IDC_LOGGER_EDIT, ControlKind::PushButton, "測定器設定", Units(267, 26, 56, 14) },
        { IDC_LOGGER_DELETE, ControlKind::PushButton, "測定器削除", Units(267, 43, 56, 14) },
        { IDC_LOGGER_CHANNELS, ControlKind::OwnerDrawButton, "チャネル設定", Units(267, 66, 56, 20) },
        { IDC_LOGGER_MESSAGES, ControlKind::PushButton, "ﾒｯｾｰｼﾞ設定", Units(267, 90, 56, 14) },
        { IDC_LOGGER_OPTION, ControlKind::PushButton, "", Units(267, 107, 56, 14), 0, 0, true },
        { 2705, ControlKind::Static, "合計ﾁｬﾈﾙ数", Units(7, 143, 50, 10) },
        { IDC_LOGGER_TOTAL, ControlKind::Static, "", Units(60, 143, 40, 10) },
        { 2702, ControlKind::Static, "演算チャネル数", Units(110, 143, 60, 10) },
        { IDC_LOGGER_CALC_COUNT, ControlKind::Edit, "", Units(172, 141, 40, 12) },
        { 2703, ControlKind::Static, "保存周期 (最短周期 ×", Units(7, 161, 80, 10) },
        { IDC_LOGGER_SAVE_FACTOR, ControlKind::Edit, "", Units(90, 159, 30, 12) },
        { 2704, ControlKind::Static, ")", Units(123, 161, 8, 10) },
        { IDC_LOGGER_SEND_RANGES, ControlKind::CheckBox, "計測開始時にレンジ設定を送信する", Units(7, 177, 180, 10) },
        { IDOK, ControlKind::PushButton, "保存", Units(213, 245, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(273, 245, 50, 14) },
    };
    for (int i = 0; i < CLoggerSetDlg::kAddButtons; ++i)
        dialog.items.push_back({ CLoggerSetDlg::AddButtonId(i), ControlKind::PushButton, "",
            Units(7 + (i % 3) * 85, 190 + (i / 3) * 16, 80, 14) });
    return dialog;
}

} // namespace

int CLoggerSetDlg::AddButtonId(int row)
{
    return row < kFirstIdsButtons ? IDC_LOGGER_ADD_FIRST + row : IDC_LOGGER_ADD_MORE + row - kFirstIdsButtons;
}

CLoggerSetDlg::CLoggerSetDlg(const std::string& name, win::CWnd* parent)
    : CLoggerDlg(SetTemplate(), name, parent)
{
    for (const DEVICE_TYPE_INFO& row : DeviceTypeTable().Rows()) {
        if (row.Kind != kOldSmartDaqKind)
            m_deviceTypes.push_back(row);
    }
}

void CLoggerSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CLoggerDlg::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_LOGGER_LIST, m_instruments);
    win::DDX_Control(pDX, IDC_LOGGER_CHANNELS, m_channelButton);
}

BOOL CLoggerSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpChannelButton();
    ShowAddButtons();
    if (!LoadCondition())
        return TRUE;
    for (int& kind : Condition().GetCondition()->RecorderType) {
        if (kind == kOldSmartDaqKind)
            kind = kSmartDaqKind;
    }
    if (!CreateLoggers())
        return TRUE;
    MatchChannelCounts();
    RememberRangeSpans();
    RefreshInstrumentList(0);
    ShowTotal();
    ShowInitialFields();
    return TRUE;
}

void CLoggerSetDlg::SetUpChannelButton()
{
    LOGFONT font;
    font.lfHeight = kChannelButtonFontHeight;
    font.lfCharSet = DEFAULT_CHARSET;
    win::SetFaceName(font, GetDefaultFontFace());
    m_channelButton.SetLogFont(font);
    m_channelButton.SetColors(win::GetSysColor(COLOR_BTNFACE), kChannelButtonText);
}

// Rows past the registered device types leave their buttons hidden.
void CLoggerSetDlg::ShowAddButtons()
{
    for (int i = 0; i < kAddButtons; ++i) {
        win::CWnd* button = GetDlgItem(AddButtonId(i));
        if (i < static_cast<int>(m_deviceTypes.size()))
            button->SetWindowText(FormatText("%s 追加", m_deviceTypes[static_cast<std::size_t>(i)].Name));
        else
            button->ShowWindow(SW_HIDE);
    }
}

void CLoggerSetDlg::ShowTotal()
{
    SetDlgItemText(
        IDC_LOGGER_TOTAL, FormatText("%d", Condition().GetChannelCount(CConditionInfoAll::kMeasuredChannels)));
}

void CLoggerSetDlg::RefreshInstrumentList(int selection)
{
    m_instruments.ResetContent();
    for (int i = 0; i < Loggers().GetCount(); ++i) {
        CV4Logger* driver = Loggers().GetLogger(i);
        m_instruments.AddString(
            FormatText("%2d:%-10s   %s", i, driver->GetModelName().c_str(), driver->GetConnectionText().c_str()));
    }
    if (selection >= 0)
        m_instruments.SetCurSel(selection);
}

BOOL CLoggerSetDlg::ApplyInputs()
{
    return ApplyCommonInputs(true);
}

BOOL CLoggerSetDlg::CheckInputs()
{
    return CheckCommonInputs();
}

void CLoggerSetDlg::OnOK()
{
    if (IsConditionInUse()) {
        Warn("測定中は、設定データを保存できません");
        return;
    }
    if (!ApplyInputs() || !CheckInputs())
        return;
    CVexa95App* app = GetMeasurementApp();
    if (app != nullptr && !app->CheckAdminMode(FALSE))
        return;
    if (SaveCondition())
        EndDialog(IDOK);
}

BOOL CLoggerSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_LOGGER_LIST && code == LBN_DBLCLK) {
        EditInstrumentOnDoubleClick();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CLoggerDlg::OnCommand(wParam, lParam);
    for (int row = 0; row < kAddButtons; ++row) {
        if (id == static_cast<UINT>(AddButtonId(row))) {
            AddInstrument(row);
            return TRUE;
        }
    }
    switch (id) {
    case IDC_LOGGER_DELETE:
        DeleteInstrument();
        return TRUE;
    case IDC_LOGGER_EDIT:
        EditInstrument();
        return TRUE;
    case IDC_LOGGER_CHANNELS:
        EditChannels();
        return TRUE;
    case IDC_LOGGER_MESSAGES:
        EditMessages();
        return TRUE;
    default:
        return CLoggerDlg::OnCommand(wParam, lParam);
    }
}

void CLoggerSetDlg::AddInstrument(int row)
{
    CConditionInfo& record = *Condition().GetCondition();
    if (row < 0 || row >= static_cast<int>(m_deviceTypes.size())
        || record.RecorderType.size() >= static_cast<std::size_t>(kMaxInstruments) || !UpdateData(TRUE))
        return;
    const int kind = m_deviceTypes[static_cast<std::size_t>(row)].Kind;
    const auto& kinds = record.RecorderType;
    if (kind == kUtSeriesKind && std::find(kinds.begin(), kinds.end(), kUtSeriesKind) != kinds.end()) {
        ShowMessageBox(this, "UTSeriesは、1つしか登録できません。", std::string(), MB_OK);
        return;
    }
    CVexa95App* app = GetMeasurementApp();
    CV4Logger* driver = app != nullptr ? app->CreateLogger(kind) : nullptr;
    if (driver == nullptr) {
        WriteLog("測定器を作成できません [%d]\n", kind);
        return;
    }
    record.RecorderType.push_back(kind);
    ++record.RecorderMax;
    Loggers().AddLogger(driver);
    RefreshInstrumentList(Loggers().GetCount() - 1);
}

void CLoggerSetDlg::DeleteInstrument()
{
    const int selected = m_instruments.GetCurSel();
    CV4Logger* driver = Loggers().GetLogger(selected);
    if (driver == nullptr) {
        Warn("測定器を選択してください。\n");
        return;
    }
    if (ShowMessageBox(this,
            FormatText("\"%2d:%s\" の測定器情報を削除します。\n\nよろしいですか？（Y/N)\n", selected,
                driver->GetModelName().c_str()),
            "確認", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return;
    const int first = FirstChannelOf(selected);
    const int count = ChannelCountOf(selected);
    CConditionInfoAll& set = Condition();
    const int measured = set.GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    const int calculation = set.GetChannelCount(CConditionInfoAll::kCalculationChannels);
    for (int k = 0; k < count; ++k)
        set.RemoveChannel(first);
    set.SetChannelCounts(std::max(measured - count, 0), calculation);
    CConditionInfo& record = *set.GetCondition();
    if (selected < static_cast<int>(record.RecorderType.size()))
        record.RecorderType.erase(record.RecorderType.begin() + selected);
    --record.RecorderMax;
    ForgetRangeSpans(driver);
    Loggers().RemoveLogger(selected);
    Loggers().FillConditionChannels(set, false);
    RefreshInstrumentList(std::min(selected, Loggers().GetCount() - 1));
    ShowTotal();
    ShowCalcCount();
}

void CLoggerSetDlg::EditInstrument()
{
    const int selected = m_instruments.GetCurSel();
    if (selected < 0 || selected >= Loggers().GetCount()) {
        Warn("測定器を選択してください。\n");
        return;
    }
    if (!EditInstrumentAt(selected))
        return;
    RefreshInstrumentList(selected);
    ShowTotal();
    ShowCalcCount();
}

void CLoggerSetDlg::EditInstrumentOnDoubleClick()
{
    EditInstrument();
}

void CLoggerSetDlg::EditChannels()
{
    if (ApplyInputs() && CheckInputs())
        RunChannelList();
}

void CLoggerSetDlg::EditMessages()
{
    RunMessageDialog();
}
