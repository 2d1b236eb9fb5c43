#include "viewer/CViewerDoc.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/DataFileCondition.h"
#include "acquisition/files/DataFileUpkeep.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/OperationLog.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ModelFactories.h"
#include "model/ScanChannels.h"
#include "viewer/CViewerApp.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"

#include <memory>

namespace {

constexpr int kAlarmHistoryInsideVersion = 0x1005;
constexpr int kLinesPerCsvFile = 1000;

INT64 RecordTimeMs(CZmDataFile& file, int index)
{
    int milliseconds = 0;
    const INT64 seconds = file.GetRecordTime(index, &milliseconds);
    return seconds * 1000 + milliseconds;
}

bool OpenCsv(win::File& csv, const std::string& path)
{
    if (csv.Open(path, win::FileAccess::Write, win::FileShare::DenyWrite, win::FileCreation::CreateAlways))
        return true;
    WriteLog("警報履歴ファイルを作成できません [%s]\n", path.c_str());
    return false;
}

bool FlushCsv(win::File& csv, std::string& lines)
{
    const bool written = csv.Write(lines);
    if (!written)
        WriteLog("警報履歴ファイルに書き込めません [%s]\n", csv.Path().c_str());
    csv.Close();
    lines.clear();
    return written;
}

// An entry of a channel the condition no longer has keeps its number.
std::string AlarmLine(const CHisAlmDat& entry, const CConditionInfoAll& condition)
{
    const int index = condition.GetIndexOfSequenceNo(entry.ChannelNo);
    const CDispChannelInfo* channel = index >= 0 ? condition.GetChannel(index) : nullptr;
    CDispChannelInfo unknown;
    unknown.SequenceChannelNo = entry.ChannelNo;
    if (channel == nullptr || channel->SequenceChannelNo != entry.ChannelNo)
        channel = &unknown;
    int milliseconds = 0;
    const INT64 seconds = entry.GetTime(&milliseconds);
    return CAlarmInfo::FormatAlarmLogLine(*channel, entry.LevelNo, entry.GetKindText(), entry.Signal != 0, seconds,
        milliseconds, entry.DataKnd, entry.DataVal);
}

// The entries inside the span of the file's records, 1000 lines a file; the
// first file goes again when no entry was written.
bool WriteAlarmCsvFiles(CZmDataFile& file, const CConditionInfoAll& condition)
{
    const CHisAlmInfo& history = condition.GetCondition()->HisAlm;
    if (history.GetCount() == 0)
        return true;
    const std::string first = CAlarmInfo::MakeLogPath(file.GetPath(), 0);
    win::File csv;
    if (!OpenCsv(csv, first))
        return false;
    const bool hasRecords = file.GetRecordCount() > 0;
    const INT64 spanStart = hasRecords ? RecordTimeMs(file, 0) : 0;
    const INT64 spanEnd = hasRecords ? RecordTimeMs(file, file.GetRecordCount() - 1) : -1;
    std::string lines;
    int written = 0;
    for (int i = 0; i < history.GetCount(); ++i) {
        const CHisAlmDat& entry = *history.GetAt(i);
        if (entry.TimeMil < spanStart || entry.TimeMil > spanEnd)
            continue;
        if (written > 0 && written % kLinesPerCsvFile == 0
            && (!FlushCsv(csv, lines) || !OpenCsv(csv, CAlarmInfo::MakeLogPath(file.GetPath(), written / kLinesPerCsvFile))))
            return false;
        lines += AlarmLine(entry, condition);
        ++written;
    }
    if (!FlushCsv(csv, lines))
        return false;
    if (written == 0 && !win::DeleteFile(first))
        WriteLog("空の警報履歴ファイルを削除できません [%s]\n", first.c_str());
    return true;
}

// Every record as it lies (also where the recorder's clock went back) into
// the ".tmp" file, which then replaces the file in one rename; any failure
// before leaves the file as it was.
BOOL RewriteWithoutAlarmHistory(CZmDataFile& old)
{
    const std::string path = old.GetPath();
    const std::string temporary = path + ".tmp";
    const std::unique_ptr<CConditionInfo> condition(CreateConditionInfo());
    const std::unique_ptr<CZmDataFile> fresh(NewDataFile());
    bool done = condition != nullptr && fresh != nullptr;
    if (done) {
        condition->CopyFrom(*old.GetCondition());
        condition->HisAlm.Clear();
        done = fresh->Open(temporary, CZmDataFile::kModeCreate, condition.get(), &old.GetChannelList(),
                   &old.GetFormulaList())
            != FALSE;
    }
    if (done) {
        // The messages come again once the start time is set: a new file drops those before its start.
        fresh->SetStartTime(old.GetStartTime());
        fresh->SetCondition(*condition);
        CGetBuffer scan(ScanChannelsOf(old.GetChannelList()));
        for (int i = 0; done && i < old.GetRecordCount(); ++i)
            done = old.ReadRecord(i, scan) > 0 && fresh->AppendRecord(scan, CZmDataFile::kSkipTimeCheck) != -1;
        done = fresh->Close() != FALSE && done;
    }
    old.Close();
    if (done && MoveDataFile(temporary, path, true))
        return TRUE;
    WriteLog("データファイルを現在の形式に書き換えられません [%s]\n", path.c_str());
    win::DeleteFile(temporary);
    return FALSE;
}

} // namespace

BOOL CViewerDoc::ExportAlarmHistoryCsv(const std::string& path)
{
    const std::unique_ptr<CZmDataFile> file(NewDataFile());
    if (!file || !file->Open(path, CZmDataFile::kModeRead))
        return FALSE;
    if (file->GetFormatCode() != kAlarmHistoryInsideVersion) {
        file->Close();
        return FALSE;
    }
    const std::unique_ptr<CConditionInfoAll> condition(CreateConditionSet());
    if (!condition || !ReadDataFileCondition(*file, *condition) || condition->GetCondition() == nullptr) {
        WriteLog("データファイルの計測条件を読めません [%s]\n", path.c_str());
        file->Close();
        return FALSE;
    }
    if (!WriteAlarmCsvFiles(*file, *condition)) {
        file->Close();
        return FALSE;
    }
    return RewriteWithoutAlarmHistory(*file);
}

void CViewerDoc::MoveOutOldAlarmHistories(CViewerApp& app)
{
    const std::vector<std::string>& listed = app.Selection().Files;
    const std::vector<std::string> paths = listed.empty() ? std::vector<std::string> { app.GetDataFilePath() } : listed;
    for (const std::string& path : paths)
        ExportAlarmHistoryCsv(path);
}
