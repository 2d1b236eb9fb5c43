// The text conversion command: the records of the running measurement or of
// a chosen data file, the dialog's answers, and the file written from them.

#include "ui/frame/CMainFrame.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CTextConvWriter.h"
#include "acquisition/files/CTextOutputFile.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/DataFileCondition.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ModelFactories.h"
#include "model/ScanChannels.h"
#include "ui/frame/CTextConvHost.h"
#include "ui/frame/CTextConvV4Dlg.h"
#include "win/kernel/CWaitCursor.h"

#include <memory>

namespace {

// What the command reads from; it owns every object until it ends.
struct TextConvSource {
    std::unique_ptr<CConditionInfoAll> Condition;
    std::unique_ptr<CGetBuffer> Scan;
    std::unique_ptr<CZmDataFile> File;
    CDataMem* Store = nullptr;
    std::string Path;
    INT64 First = 0;
    INT64 Last = -1;
    INT64 FirstTime = 0;
    INT64 LastTime = 0;

    ~TextConvSource()
    {
        if (File && File->IsOpen())
            File->Close();
    }

    BOOL Read(INT64 index, CGetBuffer& scan)
    {
        if (File)
            return File->ReadRecord(static_cast<int>(index), scan) > 0 ? TRUE : FALSE;
        return Store->ReadRecord(index, scan);
    }
};

BOOL TakeMeasurement(CTextConvHost& host, TextConvSource& source)
{
    CConditionInfoAll* current = host.GetCurrentCondition();
    source.Store = host.GetDataStore();
    if (current == nullptr || source.Store == nullptr) {
        WriteLog("テキスト変換: 計測中の条件またはデータがありません\n");
        return FALSE;
    }
    source.Path = host.GetDataFilePath();
    source.Condition.reset(CreateConditionSet());
    source.Condition->CopyFrom(*current);
    source.Scan = std::make_unique<CGetBuffer>(ScanChannelsOf(*source.Condition));
    source.Last = source.Store->GetRecordCount() - 1;
    source.First = source.Store->GetFirstIndex();
    source.FirstTime = source.Store->GetRecordTime(source.First);
    source.LastTime = source.Store->GetRecordTime(-1);
    return TRUE;
}

BOOL TakeDataFile(CTextConvHost& host, TextConvSource& source)
{
    if (!host.ChooseDataFileForText(source.Path))
        return FALSE;
    source.File.reset(CreateDataFile());
    if (!source.File->Open(source.Path, CZmDataFile::kModeRead)) {
        WriteLog("テキスト変換: データファイルを開けません [%s]\n", source.Path.c_str());
        return FALSE;
    }
    source.Condition.reset(CreateConditionSet());
    if (!ReadDataFileCondition(*source.File, *source.Condition))
        WriteLog("テキスト変換: データファイルの条件を読めません [%s]\n", source.Path.c_str());
    source.Scan = std::make_unique<CGetBuffer>(ScanChannelsOf(source.File->GetChannelList()));
    source.Last = source.File->GetRecordCount() - 1;
    source.FirstTime = source.File->GetRecordTime(0);
    source.LastTime = source.File->GetRecordTime(-1);
    return TRUE;
}

TEXTCONV_OPTIONS OptionsOf(const CTextConvV4Dlg& dialog)
{
    TEXTCONV_OPTIONS options;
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
    TextConvSource source;
    if (!(host->IsMeasuring() ? TakeMeasurement(*host, source) : TakeDataFile(*host, source)))
        return;
    CTextConvV4Dlg dialog(source.Condition.get(), source.FirstTime, source.LastTime, source.Path);
    dialog.SetFolder(host->Settings().CsvDefaultPath);
    dialog.SetFileName(std::string());
    if (dialog.DoModal() != IDOK)
        return;
    const std::string path = dialog.GetFolder() + "/" + dialog.GetFileName();
    host->Settings().CsvDefaultPath = dialog.GetFolder();

    win::CWaitCursor wait;
    CTextOutputFile output;
    if (!output.Open(path)) {
        ShowMessageBox(this, FormatText("指定されたファイルはオープンできません。\n%s", path.c_str()), "エラー",
            MB_OK | MB_ICONERROR);
        return;
    }
    host->OnTextOutputOpened(path, output.File());
    CTextConvWriter writer(*source.Condition, OptionsOf(dialog), source.FirstTime);
    const bool written = writer.Write(output, source.First, source.Last, *source.Scan,
        [&source](INT64 index, CGetBuffer& scan) { return source.Read(index, scan); });
    if (!output.Close() || !written) {
        ShowMessageBox(
            this, FormatText("ファイルの書き込みに失敗しました。\n%s", path.c_str()), "エラー", MB_OK | MB_ICONERROR);
        return;
    }
    WriteLog("テキスト変換しました [%s]\n", path.c_str());
}
