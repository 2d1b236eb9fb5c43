/*
 * Fills a small read-only dialog once, as it opens, with the values of the current measurement.
 * The host supplies everything: its condition set gives the title, start time and interval, its
 * settings give the division type and the monitor flag, and its data file path gives the file
 * name. Nothing is refreshed while the dialog stays open.
 */
#include "ui/frame/measure/CSampleInfoDisp.h"

#include "app/CEnvironmentSettings.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <ctime>
#include <string>

namespace {

using win::Cell;
using win::ControlKind;

// Indexed by the start record's Type, so the order must stay that of the division modes 0 to 4 in
// CSamplingStartDlg.
const char* const kDivisionTexts[] = { "ファイル分割なし", "日単位", "指定時間", "ｎ日周期", "時間周期" };

win::DialogTemplate SampleInfoTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_SAMPLE_INFO;
    dialog.caption = "計測情報";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { 0, ControlKind::Static, "計測条件", Cell(0, 0) },
        { IDC_SAMPLE_INFO_CONDITION, ControlKind::Static, "", Cell(0, 1, 1, 2) },
        { 0, ControlKind::Static, "ファイル分割方法", Cell(1, 0) },
        { IDC_SAMPLE_INFO_DIVISION, ControlKind::Static, "", Cell(1, 1, 1, 2) },
        { 0, ControlKind::Static, "計測開始時間", Cell(2, 0) },
        { IDC_SAMPLE_INFO_START, ControlKind::Static, "", Cell(2, 1, 1, 2) },
        { 0, ControlKind::Static, "インターバル", Cell(3, 0) },
        { IDC_SAMPLE_INFO_INTERVAL, ControlKind::Static, "", Cell(3, 1, 1, 2) },
        { 0, ControlKind::Static, "モニターモード", Cell(4, 0) },
        { IDC_SAMPLE_INFO_MONITOR, ControlKind::Static, "", Cell(4, 1, 1, 2) },
        { 0, ControlKind::Static, "ファイル名", Cell(5, 0) },
        { IDC_SAMPLE_INFO_FILE, ControlKind::Static, "", Cell(5, 1, 1, 2) },
        { IDOK, ControlKind::PushButton, "閉じる", Cell(6, 2), BS_DEFPUSHBUTTON },
    };
    return dialog;
}

std::string StartTimeText(INT64 time)
{
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

// Takes the part after the last '/', so "/data/a.dat" gives "a.dat"; a path without a slash comes
// back whole.
std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

CSampleInfoDisp::CSampleInfoDisp(win::CWnd* parent)
    : CDialog(SampleInfoTemplate(), parent)
{
}

BOOL CSampleInfoDisp::OnInitDialog()
{
    CDialog::OnInitDialog();
    CMeasurementHost* host = GetMeasurementHost();
    CConditionInfoAll* set = host != nullptr ? host->GetCurrentCondition() : nullptr;
    const CConditionInfo* condition = set != nullptr ? set->GetCondition() : nullptr;
    // Without a host, a condition set or a condition, the dialog still opens, with its value
    // fields empty.
    if (condition == nullptr)
        return TRUE;
    const SAMPLING_START_INFO& info = host->Settings().SamplingStart;
    SetDlgItemText(IDC_SAMPLE_INFO_CONDITION, FormatText(" %s", condition->Title.c_str()));
    // A type outside the table leaves the division field empty instead of reading past the array.
    if (info.Type >= 0 && info.Type < static_cast<int>(std::size(kDivisionTexts)))
        SetDlgItemText(IDC_SAMPLE_INFO_DIVISION, FormatText(" %s", kDivisionTexts[info.Type]));
    SetDlgItemText(IDC_SAMPLE_INFO_START, FormatText(" %s", StartTimeText(set->StartTime).c_str()));
    // The interval is kept in milliseconds; 500 is shown as 0.5 and 2000 as 2, since %g drops
    // trailing zeros.
    SetDlgItemText(IDC_SAMPLE_INFO_INTERVAL, FormatText(" %g %s", condition->Interval / 1000.0, "秒"));
    SetDlgItemText(IDC_SAMPLE_INFO_MONITOR, info.MonitorOnly != 0 ? " ON" : " OFF");
    // Monitor mode stores no data, so the file field stays empty then.
    if (info.MonitorOnly == 0)
        SetDlgItemText(IDC_SAMPLE_INFO_FILE, FormatText(" %s", FileNameOf(host->GetDataFilePath()).c_str()));
    return TRUE;
}
