#include "drivers/dx_plc/CMelsecRangeSetDlg.h"

#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/MelsecProtocol.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr int kBitDevice = 1;
constexpr int kInputLimit = CMelsecRangeInfo::kDefaultLimit;

constexpr int kValueEdits[] = { IDC_MELSEC_INPUT_MAX, IDC_MELSEC_INPUT_MIN, IDC_MELSEC_OUTPUT_MAX,
    IDC_MELSEC_OUTPUT_MIN, IDC_MELSEC_DECIMALS, IDC_MELSEC_UNIT };

void AddAlarmGroup(win::DialogTemplate& page, int level, int x)
{
    const char* title = level == 0 ? "アラーム（１）" : "アラーム（２）";
    page.items.push_back({ 0, ControlKind::GroupBox, title, Units(x, 130, 122, 62) });
    page.items.push_back({ 0, ControlKind::Static, "タイプ", Units(x + 6, 144, 40, 10) });
    page.items.push_back(
        { IDC_CHANNEL_ALARM_TYPE + level, ControlKind::ComboBox, "", Units(x + 48, 142, 66, 60), kList });
    page.items.push_back({ 0, ControlKind::Static, "設定値", Units(x + 6, 160, 40, 10) });
    page.items.push_back(
        { IDC_CHANNEL_ALARM_VALUE + level, ControlKind::Edit, "", Units(x + 48, 158, 66, 12), ES_AUTOHSCROLL });
    page.items.push_back({ 0, ControlKind::Static, "警報色", Units(x + 6, 176, 40, 10) });
    page.items.push_back(
        { IDC_CHANNEL_ALARM_COLOR + level, ControlKind::OwnerDrawButton, "", Units(x + 48, 174, 66, 12) });
}

win::DialogTemplate RangeTemplate()
{
    win::DialogTemplate page;
    page.id = IDD_MELSEC_RANGE_SET;
    page.cx = 256;
    page.cy = 198;
    page.fontName = "ＭＳ ゴシック";
    page.pointSize = 9;
    page.items = {
        { 0, ControlKind::GroupBox, "入力データ型", Units(4, 2, 248, 50) },
        { IDC_MELSEC_TYPE_FIRST, ControlKind::RadioButton, "符号付16ビット整数", Units(10, 14, 110, 10), WS_GROUP },
        { IDC_MELSEC_TYPE_FIRST + 1, ControlKind::RadioButton, "符号なし16ビット整数", Units(130, 14, 116, 10) },
        { IDC_MELSEC_TYPE_FIRST + 2, ControlKind::RadioButton, "符号付32ビット整数", Units(10, 26, 110, 10) },
        { IDC_MELSEC_TYPE_FIRST + 3, ControlKind::RadioButton, "符号なし32ビット整数", Units(130, 26, 116, 10) },
        { IDC_MELSEC_TYPE_FIRST + 4, ControlKind::RadioButton, "単精度実数", Units(10, 38, 110, 10) },
        { 0, ControlKind::Static, "入力最大値", Units(10, 60, 50, 10) },
        { IDC_MELSEC_INPUT_MAX, ControlKind::Edit, "", Units(62, 58, 60, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "入力最小値", Units(130, 60, 50, 10) },
        { IDC_MELSEC_INPUT_MIN, ControlKind::Edit, "", Units(182, 58, 60, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "出力最大値", Units(10, 78, 50, 10) },
        { IDC_MELSEC_OUTPUT_MAX, ControlKind::Edit, "", Units(62, 76, 60, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "出力最小値", Units(130, 78, 50, 10) },
        { IDC_MELSEC_OUTPUT_MIN, ControlKind::Edit, "", Units(182, 76, 60, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "小数点位置", Units(10, 96, 50, 10) },
        { IDC_MELSEC_DECIMALS, ControlKind::Edit, "", Units(62, 94, 30, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "単位", Units(130, 96, 50, 10) },
        { IDC_MELSEC_UNIT, ControlKind::Edit, "", Units(182, 94, 60, 12), ES_AUTOHSCROLL },
    };
    AddAlarmGroup(page, 0, 4);
    AddAlarmGroup(page, 1, 130);
    return page;
}

bool IsUnsigned(int type)
{
    return type == CMelsecRangeInfo::kUInt16 || type == CMelsecRangeInfo::kUInt32;
}

} // namespace

CMelsecRangeSetDlg::CMelsecRangeSetDlg()
    : CPlcChannelPage(RangeTemplate())
{
}

BOOL CMelsecRangeSetDlg::CreateForChannel(win::CWnd* parent, CMelsecPLC* driver, int channel, int top)
{
    return CreateForDriver(parent, driver, channel, top);
}

void CMelsecRangeSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CPlcChannelPage::DoDataExchange(pDX);
    win::DDX_Text(pDX, IDC_MELSEC_INPUT_MAX, m_inputMax);
    win::DDX_Text(pDX, IDC_MELSEC_INPUT_MIN, m_inputMin);
    win::DDX_Text(pDX, IDC_MELSEC_OUTPUT_MAX, m_outputMax);
    win::DDX_Text(pDX, IDC_MELSEC_OUTPUT_MIN, m_outputMin);
    win::DDX_Text(pDX, IDC_MELSEC_DECIMALS, m_decimals);
    win::DDX_Text(pDX, IDC_MELSEC_UNIT, m_unit);
    win::DDX_Radio(pDX, IDC_MELSEC_TYPE_FIRST, m_dataType);
}

void CMelsecRangeSetDlg::ShowPage()
{
    m_bitChannel = false;
    // The driver's own device table decides, so that page and blocks agree.
    if (IsMelsecBitDevice(WorkInfo.DeviceName) == kBitDevice)
        ShowBitChannel();
    else
        ShowWordChannel();
    UpdateData(FALSE);
    ShowAlarmColumns();
}

void CMelsecRangeSetDlg::ShowValues(const CMelsecRangeInfo& record)
{
    m_decimals = record.GetScaleDecimals();
    m_inputMax = record.GetRangeMax();
    m_inputMin = record.GetRangeMin();
    m_outputMax = record.GetScaleMax();
    m_outputMin = record.GetScaleMin();
    m_unit = record.Unit;
}

void CMelsecRangeSetDlg::ShowBitChannel()
{
    m_bitChannel = true;
    CMelsecRangeInfo bit;
    bit.SetBitDefaults();
    ShowValues(bit);
    m_dataType = -1;
    EnableValueControls(false);
    for (int n = 0; n < kMelsecTypeButtons; ++n)
        GetDlgItem(IDC_MELSEC_TYPE_FIRST + n)->EnableWindow(FALSE);
}

void CMelsecRangeSetDlg::ShowWordChannel()
{
    ShowValues(WorkInfo);
    const int type
        = WorkInfo.InputDataType == CMelsecRangeInfo::kBit ? CMelsecRangeInfo::kInt16 : WorkInfo.InputDataType;
    m_dataType = type >= 0 && type < kMelsecTypeButtons ? type : -1;
    EnableValueControls(true);
    for (int n = 0; n < kMelsecTypeButtons; ++n)
        GetDlgItem(IDC_MELSEC_TYPE_FIRST + n)->EnableWindow(TRUE);
    if (m_dataType == CMelsecRangeInfo::kFloat) {
        m_inputMax = 0.0;
        m_inputMin = 0.0;
        GetDlgItem(IDC_MELSEC_INPUT_MAX)->EnableWindow(FALSE);
        GetDlgItem(IDC_MELSEC_INPUT_MIN)->EnableWindow(FALSE);
    }
}

void CMelsecRangeSetDlg::EnableValueControls(bool on)
{
    for (int id : kValueEdits)
        GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE);
}

int CMelsecRangeSetDlg::CheckedType() const
{
    for (int n = 0; n < kMelsecTypeButtons; ++n) {
        if (IsDlgButtonChecked(IDC_MELSEC_TYPE_FIRST + n) == BST_CHECKED)
            return n;
    }
    return -1;
}

void CMelsecRangeSetDlg::OnDataTypeChosen()
{
    if (!UpdateData(TRUE))
        return;
    const double inputMax = m_inputMax;
    const double inputMin = m_inputMin;
    const bool real = m_dataType == CMelsecRangeInfo::kFloat;
    GetDlgItem(IDC_MELSEC_INPUT_MAX)->EnableWindow(real ? FALSE : TRUE);
    GetDlgItem(IDC_MELSEC_INPUT_MIN)->EnableWindow(real ? FALSE : TRUE);
    if (real) {
        m_inputMax = 0.0;
        m_inputMin = 0.0;
    } else {
        if (m_inputMax == 0.0 && m_inputMin == 0.0) {
            m_inputMax = kInputLimit;
            m_inputMin = -kInputLimit;
        }
        if (IsUnsigned(m_dataType) && m_inputMin < 0.0)
            m_inputMin = 0.0;
    }
    if (m_inputMax != inputMax || m_inputMin != inputMin)
        UpdateData(FALSE);
}

void CMelsecRangeSetDlg::OnInputMinimumLeft()
{
    if (IsUnsigned(CheckedType()) && NumberOf(IDC_MELSEC_INPUT_MIN) < 0.0)
        SetDlgItemText(IDC_MELSEC_INPUT_MIN, "0");
}

BOOL CMelsecRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id >= IDC_MELSEC_TYPE_FIRST && id < IDC_MELSEC_TYPE_FIRST + kMelsecTypeButtons) {
        OnDataTypeChosen();
        return TRUE;
    }
    if (code == EN_KILLFOCUS && id == IDC_MELSEC_INPUT_MIN) {
        OnInputMinimumLeft();
        return TRUE;
    }
    return CPlcChannelPage::OnCommand(wParam, lParam);
}

bool CMelsecRangeSetDlg::StoreSettings()
{
    if (!UpdateData(TRUE))
        return false;
    CMelsecRangeInfo& r = WorkInfo;
    r.Scale = 1;
    r.ScalePoint = m_decimals;
    r.SetRangeMax(m_inputMax);
    r.SetRangeMin(m_inputMin);
    r.SetScaleMax(m_outputMax);
    r.SetScaleMin(m_outputMin);
    r.Unit = m_unit;
    StoreAlarmColumns();
    // A type the buttons do not offer stays, so that the block keeps its layout.
    if (m_bitChannel)
        r.InputDataType = CMelsecRangeInfo::kBit;
    else if (m_dataType >= 0)
        r.InputDataType = m_dataType;
    PageDriver().SetRangeInfo(GetPageIndex(), r);
    return true;
}
