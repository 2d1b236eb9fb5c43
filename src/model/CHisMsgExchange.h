#pragma once
// The files through which the measurement program and the programs that follow
// it hand message-history changes to each other, all in the program folder:
// the whole history, the newest message for the server program and a message
// added by another program. The window messages that announce them are sent
// by the caller.

#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>

class CConditionInfo;
class CHisMsgDat;
class CHisMsgInfo;

class CHisMsgExchange {
public:
    static constexpr const char* kWholeHistoryFile = "HisMsgDupSync.tmp";
    static constexpr const char* kNewestMessageFile = "HisMsgSvrAdd.tmp";
    static constexpr const char* kRemoteMessageFile = "HisMsgRmtAdd.tmp";

    explicit CHisMsgExchange(std::string folder);

    // Adds the record to the condition's message history and rewrites the
    // whole-history and newest-message files. FALSE, and the record is left
    // with the caller, when the history already holds a message of its time.
    BOOL Publish(CConditionInfo& condition, std::unique_ptr<CHisMsgDat>& record) const;
    // Replaces the history with the whole-history file's; a missing file gives
    // an empty history. TRUE when the file was read.
    BOOL ReadWholeHistory(CHisMsgInfo& history) const;
    // The message another program left; a missing file gives a record of
    // defaults (time 52). Null only when no record could be created.
    std::unique_ptr<CHisMsgDat> ReadRemoteMessage() const;
    // Deletes the three files where they exist.
    void DeleteFiles() const;

    std::string PathOf(const char* fileName) const;

private:
    BOOL WriteWholeHistory(const CHisMsgInfo& history) const;
    BOOL WriteNewestMessage(const CHisMsgDat& record) const;

    std::string m_folder;
};
