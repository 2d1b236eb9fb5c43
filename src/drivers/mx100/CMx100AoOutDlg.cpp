#include "drivers/mx100/CMx100AoOutDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CAoOutputSource.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/mx100/CMx100AoPwmInfo.h"
#include "drivers/mx100/Mx100Models.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMx100Kind = 9;
constexpr int kMw100Kind = 10;
constexpr int kOutputsPerModule = 8;

win::DialogTemplate AoOutTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_MX100_AO_OUT;
    t.caption = "アナログ出力設定";
    t.cx = 209;
    t.cy = 201;
    t.fontName = "ＭＳ ゴシック";
    t.items = {
        { IDC_MX100_AO_METER, win::ControlKind::Static, "Static", win::Units(7, 7, 195, 105), SS_OWNERDRAW },
        { IDC_MX100_AO_SLIDER, win::ControlKind::Slider, "", win::Units(7, 116, 195, 20), win::TBS_AUTOTICKS },
        { 0, win::ControlKind::Static, "出力値", win::Units(7, 142, 40, 10) },
        { IDC_MX100_AO_VALUE, win::ControlKind::Edit, "", win::Units(50, 140, 60, 12) },
        { IDC_MX100_AO_UNIT, win::ControlKind::Static, "V", win::Units(114, 142, 20, 10) },
        { IDC_MX100_AO_SEND, win::ControlKind::PushButton, "送   信", win::Units(145, 139, 57, 14) },
        { 0, win::ControlKind::Static, "測定器No", win::Units(7, 162, 50, 10) },
        { IDC_MX100_AO_DEVICE, win::ControlKind::Static, "", win::Units(60, 162, 20, 10) },
        { 0, win::ControlKind::Static, "チャネルNo.", win::Units(7, 176, 50, 10) },
        { IDC_MX100_AO_CHANNEL1, win::ControlKind::Static, "", win::Units(60, 176, 16, 10) },
        { IDC_MX100_AO_CHANNEL1 + 1, win::ControlKind::Static, "", win::Units(78, 176, 16, 10) },
        { IDC_MX100_AO_CHANNEL1 + 2, win::ControlKind::Static, "", win::Units(96, 176, 16, 10) },
        { IDC_MX100_AO_CHANNEL1 + 3, win::ControlKind::Static, "", win::Units(114, 176, 16, 10) },
        { IDC_MX100_AO_CHANNEL1 + 4, win::ControlKind::Static, "", win::Units(132, 176, 16, 10) },
        { IDOK, win::ControlKind::PushButton, "閉じる", win::Units(145, 180, 57, 14), BS_DEFPUSHBUTTON },
    };
    return t;
}

AoRangeInfo InfoOf(const CAoOutputSource& source, int channel)
{
    // A fresh view for every fill.
    AoRangeInfo info;
    source.GetAoOutputInfo(channel, info);
    return info;
}

int Thousandths(double value)
{
    return static_cast<int>(value * 1000.0);
}

} // namespace

CMx100AoOutDlg::CMx100AoOutDlg(
    int deviceIndex, const std::vector<int>& channels, CAllLogger* devices, CSamplingThread* engine, win::CWnd* parent)
    : CDialog(AoOutTemplate(), parent)
    , m_deviceIndex(deviceIndex)
    , m_channels(channels.begin(), channels.begin() + std::min(channels.size(), kMaxChannels))
    , m_devices(devices)
    , m_engine(engine)
{
}

void CMx100AoOutDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_MX100_AO_SLIDER, m_slider);
    win::DDX_Control(pDX, IDC_MX100_AO_METER, m_meter);
    win::DDX_Text(pDX, IDC_MX100_AO_VALUE, m_valueText);
}

BOOL CMx100AoOutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!CheckTarget()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    const CAoOutputSource& source = *SourceOf();
    const double present = source.GetAoPresentValue(m_channels.front());
    m_valueText = FormatText("%.3f", present);
    const AoRangeInfo info = InfoOf(source, m_channels.front());
    m_rangeCode = info.RangeCode;
    const char* unit = info.OutputKind == AoRangeInfo::kPwmOutput ? "%"
        : m_rangeCode == AoRangeInfo::kAo10V                     ? "V"
                                                                 : "mA";
    SetDlgItemText(IDC_MX100_AO_UNIT, unit);
    m_spanMaximum = info.SpanHigh;
    m_spanMinimum = info.SpanLow;
    m_meter.SetRange(info.SpanLow, info.SpanHigh);
    m_percent = info.OutputKind;
    m_slider.SetLineSize(1);
    m_slider.SetRange(Thousandths(info.SpanLow), Thousandths(info.SpanHigh));
    m_slider.SetTicFreq(1000);
    m_slider.SetPos(Thousandths(present));
    m_meter.SetValue(present);
    SetDlgItemText(IDC_MX100_AO_DEVICE, FormatText("%d", m_deviceIndex));
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        SetDlgItemText(IDC_MX100_AO_CHANNEL1 + static_cast<int>(i), FormatText("%d", m_channels[i]));
    UpdateData(FALSE);
    return TRUE;
}

const CAoOutputSource* CMx100AoOutDlg::SourceOf() const
{
    CV4Logger* driver = m_devices != nullptr ? m_devices->GetLogger(m_deviceIndex) : nullptr;
    return dynamic_cast<const CAoOutputSource*>(driver);
}

bool CMx100AoOutDlg::Refuse(const std::string& text)
{
    ShowMessageBox(this, text, "エラー", MB_OK | MB_ICONERROR);
    return false;
}

bool CMx100AoOutDlg::CheckTarget()
{
    const int count = m_devices != nullptr ? m_devices->GetCount() : 0;
    CV4Logger* driver = m_deviceIndex >= 0 && m_deviceIndex < count ? m_devices->GetLogger(m_deviceIndex) : nullptr;
    if (driver == nullptr)
        return Refuse(FormatText("測定器番号が正しくありません。No.%d\n", m_deviceIndex));
    const int kind = driver->GetLoggerType();
    const auto* source = dynamic_cast<const CAoOutputSource*>(driver);
    if ((kind != kMx100Kind && kind != kMw100Kind) || source == nullptr)
        return Refuse(FormatText("測定器がアナログ出力に対応していません。No.%d\n", m_deviceIndex));
    if (m_channels.empty())
        return Refuse("アナログ出力対象が設定されていません。");
    const int firstChannel = m_channels.front();
    const AoRangeInfo first = InfoOf(*source, firstChannel);
    for (std::size_t n = 0; n < m_channels.size(); ++n) {
        if (!CheckChannel(*source, n, first))
            return false;
    }
    // The meter and the slider divide by the span.
    if (first.SpanHigh == first.SpanLow)
        return Refuse(FormatText("出力範囲が正しくありません。CH%d", firstChannel));
    return true;
}

bool CMx100AoOutDlg::CheckChannel(const CAoOutputSource& source, std::size_t n, const AoRangeInfo& first)
{
    const int channel = m_channels[n];
    CV4Logger* driver = m_devices->GetLogger(m_deviceIndex);
    const int module = driver->GetModuleType((channel - 1) / 10);
    if (module != Mx100Models::kAoModule && module != Mx100Models::kPwmModule)
        return Refuse(FormatText("このチャネルはアナログ出力モジュールのチャネルではありません。 CH%d", channel));
    const int position = (channel - 1) % 10;
    if (position < 0 || position >= kOutputsPerModule)
        return Refuse(FormatText("このチャネルはアナログ出力モジュールに存在しません。 CH%d", channel));
    const AoRangeInfo info = InfoOf(source, channel);
    if (info.Type == 0)
        return Refuse(FormatText("スキップチャネルは除外してください。CH%d", channel));
    if (info.Type != CMx100AoPwmInfo::kAoManual && info.Type != CMx100AoPwmInfo::kPwmManual)
        return Refuse(FormatText("マニュアル出力チャネル以外は除外してください。CH%d", channel));
    if (n > 0 && (info.Type != first.Type || info.RangeCode != first.RangeCode))
        return Refuse(FormatText("同一レンジのチャネルを指定してください。CH%d", channel));
    return true;
}

LRESULT CMx100AoOutDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL && win::HWND(lParam) == m_slider.GetSafeHwnd() && m_slider.GetSafeHwnd() != nullptr)
        OnSliderMoved();
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CMx100AoOutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == IDC_MX100_AO_VALUE && HIWORD(wParam) == EN_KILLFOCUS) {
        OnValueLeft();
        return TRUE;
    }
    if (id == IDC_MX100_AO_SEND && HIWORD(wParam) == BN_CLICKED) {
        OnSend();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

double CMx100AoOutDlg::TypedValue() const
{
    return std::atof(m_valueText.c_str());
}

void CMx100AoOutDlg::OnSliderMoved()
{
    UpdateData(TRUE);
    const int position
        = std::clamp(m_slider.GetPos(), m_slider.GetRangeMin(), std::max(m_slider.GetRangeMin(), m_slider.GetRangeMax()));
    m_slider.SetPos(position);
    m_valueText = FormatText("%.3f", position / 1000.0);
    m_meter.SetValue(TypedValue());
    m_meter.UpdateNeedle();
    UpdateData(FALSE);
}

void CMx100AoOutDlg::OnValueLeft()
{
    if (!UpdateData(TRUE))
        return;
    m_slider.SetPos(Thousandths(TypedValue()));
    m_meter.SetValue(TypedValue());
    m_meter.UpdateNeedle();
    UpdateData(FALSE);
}

void CMx100AoOutDlg::OnSend()
{
    if (!UpdateData(TRUE))
        return;
    const double value = TypedValue();
    // A value past the span would reach the unit's output unchecked.
    if (value < m_spanMinimum || value > m_spanMaximum) {
        ShowMessageBox(this, FormatText("出力値が範囲外です。%.3f～%.3f", m_spanMinimum, m_spanMaximum), "警告",
            MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(GetDlgItem(IDC_MX100_AO_VALUE));
        return;
    }
    if (m_engine == nullptr) {
        WriteLog("アナログ出力: 測定が実行されていないため出力できません。No.%d\n", m_deviceIndex);
        return;
    }
    for (int channel : m_channels)
        m_engine->QueueAoWrite(m_deviceIndex, channel, value);
}
