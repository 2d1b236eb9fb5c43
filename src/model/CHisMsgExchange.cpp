/*
 * Passes message history between programs through three small ini files in one folder. Publish
 * adds a record to the condition's history, then writes the complete history to one file and the
 * new record alone to another. In the other direction, ReadWholeHistory replaces a history and
 * ReadRemoteMessage makes a single record from its file. The object keeps nothing but the folder,
 * so each call opens the files afresh.
 */
#include "model/CHisMsgExchange.h"

#include "core/IniFile.h"
#include "core/PathUtility.h"
#include "model/CConditionInfo.h"
#include "model/CHisMsgDat.h"
#include "model/CHisMsgInfo.h"
#include "model/ModelFactories.h"

#include <utility>

namespace {

const char* const kWholeHistorySection = "Message";
const char* const kNewestMessageSection = "HisMsgAdd";
const char* const kRemoteMessageSection = "HisMsgRmtAdd";

} // namespace

CHisMsgExchange::CHisMsgExchange(std::string folder)
    : m_folder(std::move(folder))
{
}

std::string CHisMsgExchange::PathOf(const char* fileName) const
{
    return m_folder + "/" + fileName;
}

BOOL CHisMsgExchange::Publish(CConditionInfo& condition, std::unique_ptr<CHisMsgDat>& record) const
{
    // The time serves as the identity of a message, so a second one with the same millisecond is
    // refused. The caller's pointer is still untouched at this point.
    if (!record || condition.HisMsg.Find(record->TimeMil))
        return FALSE;
    // The reference is taken before the move, which empties the caller's pointer but leaves the
    // object at its address, now owned by the history.
    const CHisMsgDat& added = *record;
    condition.HisMsg.Add(std::move(record));
    condition.SetChanged(1);
    WriteWholeHistory(condition.HisMsg);
    WriteNewestMessage(added);
    return TRUE;
}

BOOL CHisMsgExchange::WriteWholeHistory(const CHisMsgInfo& history) const
{
    IniFile file;
    // The file is loaded first so that its other sections survive the save.
    file.Load(PathOf(kWholeHistoryFile));
    // The section holds exactly the history: records of a longer one go.
    file.DeleteSection(kWholeHistorySection);
    history.Write(file, kWholeHistorySection);
    return file.SaveAndClear(PathOf(kWholeHistoryFile), TRUE);
}

BOOL CHisMsgExchange::WriteNewestMessage(const CHisMsgDat& record) const
{
    // Nothing is loaded here, so the file ends up with this one record, and the empty prefix gives
    // plain keys such as "TimeMil".
    IniFile file;
    record.Write(file, kNewestMessageSection, std::string());
    return file.SaveAndClear(PathOf(kNewestMessageFile), TRUE);
}

BOOL CHisMsgExchange::ReadWholeHistory(CHisMsgInfo& history) const
{
    IniFile file;
    const BOOL loaded = file.Load(PathOf(kWholeHistoryFile));
    // Read runs even after a failed load, because it is what clears the old history.
    history.Read(file, kWholeHistorySection);
    return loaded;
}

std::unique_ptr<CHisMsgDat> CHisMsgExchange::ReadRemoteMessage() const
{
    std::unique_ptr<CHisMsgDat> record(CreateHisMsgDat());
    if (!record)
        return record;
    IniFile file;
    file.Load(PathOf(kRemoteMessageFile));
    record->Read(file, kRemoteMessageSection, std::string());
    return record;
}

void CHisMsgExchange::DeleteFiles() const
{
    // The leading :: is needed, since the member function of the same name hides the global one.
    for (const char* fileName : { kWholeHistoryFile, kNewestMessageFile, kRemoteMessageFile })
        ::DeleteFiles(PathOf(fileName));
}
