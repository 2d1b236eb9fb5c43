// The text conversion command: the records of the running measurement or of
// a chosen data file, the dialog's answers, and the file written from them.

#include "ui/frame/CMainFrame.h"

#include "acquisition/files/CTextConvSource.h"
#include "acquisition/files/CTextOutputFile.h"
#include "app/CEnvironmentSettings.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "ui/frame/CTextConvHost.h"
#include "ui/frame/CTextConvV4Dlg.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"

namespace {

BOOL TakeMeasurement(CTextConvHost& host, CTextConvSource& source)
{
    CConditionInfoAll* current = host.GetCurrentCondition();
    CDataMem* store = host.GetDataStore();
    // Both the condition and the data are needed; if either is missing, the reason goes to the log
    // and the command ends without a message box.
    if (current == nullptr || store == nullptr) {
        WriteLog("テキスト変換: 計測中の条件またはデータがありません\n");
        return FALSE;
    }
    source.TakeMeasurement(*current, *store, host.GetDataFilePath());
    return TRUE;
}

BOOL TakeDataFile(CTextConvHost& host, CTextConvSource& source)
{
    std::string path;
    // The file is opened only after a choice was made, for the path is filled in by the chooser.
    return host.ChooseDataFileForText(path) && source.OpenDataFile(path);
}

TEXTCONV_OPTIONS OptionsOf(const CTextConvV4Dlg& dialog)
{
    TEXTCONV_OPTIONS options;
    // Held in a local so that both iterators below come from the same vector.
    const std::vector<std::int32_t> channels = dialog.GetChannels();
    options.Channels.assign(channels.begin(), channels.end());
    options.StartTime = dialog.GetStartTime();
    options.EndTime = dialog.GetEndTime();
    options.ThinningSeconds = dialog.GetThinningSeconds();
    options.ChannelNumberRow = dialog.GetChannelNumberRow();
    options.ChannelNameRow = dialog.GetChannelNameRow();
    options.TagRow = dialog.GetTagRow();
    options.ElapsedTime = dialog.GetElapsedTime();
    return options;
}

} // namespace

void CMainFrame::ConvertToText()
{
    CTextConvHost* host = GetTextConvHost();
    if (host == nullptr) {
        WriteLog("テキスト変換: アプリケーションがありません\n");
        return;
    }
    CTextConvSource source;
    // A running measurement takes precedence: a data file is asked for only when none is running.
    // The negation applies to whichever call was chosen.
    if (!(host->IsMeasuring() ? TakeMeasurement(*host, source) : TakeDataFile(*host, source)))
        return;
    // The source must be loaded by now, as the dialog gets its condition and time range from it.
    CTextConvV4Dlg dialog(source.Condition(), source.FirstTime(), source.LastTime(), source.Path());
    dialog.SetFolder(host->Settings().CsvDefaultPath);
    dialog.SetFileName(std::string());
    if (dialog.DoModal() != IDOK)
        return;
    const std::string path = dialog.GetFolder() + "/" + dialog.GetFileName();
    // The folder is kept as soon as the dialog is confirmed, even if opening or writing the file
    // then fails.
    host->Settings().CsvDefaultPath = dialog.GetFolder();

    win::CWaitCursor wait;
    CTextOutputFile output;
    if (!output.Open(path)) {
        ShowMessageBox(this, FormatText("指定されたファイルはオープンできません。\n%s", path.c_str()), "エラー",
            MB_OK | MB_ICONERROR);
        return;
    }
    // The host is told once the file is open and before the first record is written.
    host->OnTextOutputOpened(path, output.File());
    const bool written = source.WriteText(output, OptionsOf(dialog));
    // Close stands first because || stops at the first true operand: with the order reversed, a
    // failed write would skip it. A failure of either one brings the message.
    if (!output.Close() || !written) {
        ShowMessageBox(
            this, FormatText("ファイルの書き込みに失敗しました。\n%s", path.c_str()), "エラー", MB_OK | MB_ICONERROR);
        return;
    }
    WriteLog("テキスト変換しました [%s]\n", path.c_str());
}
