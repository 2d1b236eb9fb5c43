/*
 * Shows a read-only summary of the data file the viewer has loaded. The template is built from a
 * table of labels and edit ids, and OnInitDialog fills those edits once from the current
 * condition, the data store and the file path. Nothing is written back.
 */
#include "viewer/CFileInfoDispDlg.h"

#include "acquisition/files/CDataMem.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "viewer/CViewerApp.h"
#include "win/kernel/DialogResults.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/WindowStyles.h"

#include <ctime>

namespace {

using win::Cell;
using win::ControlKind;

win::DialogTemplate FileInfoTemplate()
{
    struct Line {
        int id;
        const char* label;
    };
    // One row of the dialog per entry, in this order. A new entry also needs its text set in
    // OnInitDialog.
    static const Line kLines[] = {
        { IDC_FILE_INFO_TITLE, "計測条件" },
        { IDC_FILE_INFO_START, "開始時間" },
        { IDC_FILE_INFO_END, "終了時間" },
        { IDC_FILE_INFO_RECORDS, "サンプル数" },
        { IDC_FILE_INFO_NAME, "ファイル名" },
        { IDC_FILE_INFO_COMMENT, "備  考" },
    };
    win::DialogTemplate dialog;
    dialog.id = IDD_FILE_INFO_DISP;
    dialog.caption = "ファイル情報";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    int row = 0;
    for (const Line& line : kLines) {
        dialog.items.push_back({ 0, ControlKind::Static, line.label, Cell(row, 0) });
        dialog.items.push_back({ line.id, ControlKind::Edit, "", Cell(row, 1), ES_READONLY | ES_AUTOHSCROLL });
        ++row;
    }
    // After the loop row is one past the last line: six entries use rows 0 to 5, and the button
    // goes to row 6.
    dialog.items.push_back({ IDOK, ControlKind::PushButton, "閉じる", Cell(row, 1), BS_DEFPUSHBUTTON });
    return dialog;
}

std::string ClockText(INT64 seconds)
{
    const std::tm parts = LocalTimeOf(seconds);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
    return text;
}

} // namespace

CFileInfoDispDlg::CFileInfoDispDlg(win::CWnd* parent)
    : CDialog(FileInfoTemplate(), parent)
{
}

BOOL CFileInfoDispDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* app = dynamic_cast<CViewerApp*>(GetApp());
    CConditionInfoAll* condition = app != nullptr ? app->GetCurrentCondition() : nullptr;
    CDataMem* store = app != nullptr ? app->GetDataStore() : nullptr;
    // With nothing loaded the dialog still opens, with its fields blank.
    if (condition == nullptr || condition->GetCondition() == nullptr || store == nullptr)
        return TRUE;
    const CConditionInfo& header = *condition->GetCondition();
    const std::string path = app->GetDataFilePath();
    SetDlgItemText(IDC_FILE_INFO_TITLE, FormatText(" %s", header.Title.c_str()));
    SetDlgItemText(IDC_FILE_INFO_START, FormatText(" %s", ClockText(condition->StartTime).c_str()));
    // The index -1 asks the store for its last record.
    SetDlgItemText(IDC_FILE_INFO_END, FormatText(" %s", ClockText(store->GetRecordTime(-1)).c_str()));
    SetDlgItemText(IDC_FILE_INFO_RECORDS, FormatText("%lld", static_cast<long long>(store->GetRecordCount())));
    // For "data/a.dat" the slash is at 4 and the name starts at 5. Without a slash rfind gives
    // npos, which plus 1 wraps to 0, so the whole path is shown.
    SetDlgItemText(IDC_FILE_INFO_NAME, FormatText(" %s", path.substr(path.rfind('/') + 1).c_str()));
    // An empty comment gives an empty field instead of a lone blank.
    SetDlgItemText(IDC_FILE_INFO_COMMENT, header.Comment.empty() ? std::string() : FormatText(" %s", header.Comment.c_str()));
    return TRUE;
}
