#pragma once
// The SMARTDAC+ wire protocol: the text of every command the driver sends
// and the parsing of every reply it reads. No socket, no thread and no driver
// state: the driver feeds it the lines and bytes it read.

#include "drivers/smartdac/CSmartDaqChInfo.h"
#include "drivers/smartdac/CSmartDaqDevCod.h"
#include "drivers/smartdac/CSmartDaqDevInf.h"
#include "drivers/smartdac/CSmartDaqDevOpt.h"
#include "drivers/smartdac/CSmartDaqRangeInfo.h"
#include "win/kernel/WinTypes.h"

#include <ctime>
#include <string>

namespace SmartDacProtocol {

// Replies are read in lines of at most these many bytes.
constexpr int kLoginLineSize = 127;
constexpr int kReplyLineSize = 1023;
constexpr int kQueryLineSize = 1024;
// Login prompts answered before the login counts as refused.
constexpr int kMaxLoginPrompts = 3;
// Lines of other text skipped while waiting for the login's answer.
constexpr int kMaxLoginSkippedLines = 16;
// Lines a reply may hold beyond its table's size (headings, blank lines).
constexpr std::size_t kReplySlack = 16;

std::string WithLineEnd(const std::string& command);
// The most data lines a query's reply block may hold: the table size for the
// table queries, a few lines for every other query.
std::size_t ReplyLineLimit(const std::string& command);
std::string RightTrimmed(const std::string& line);
bool BeginsWith(const std::string& line, const char* head);

// One acknowledgement line: "E0", "E1,code:detail" or anything else.
struct Ack {
    enum Kind { Accepted, Refused, Other };
    Kind kind = Other;
    int fields = 0; // fields after "E1,"
    int code = 0;
    int detail = 0;
};
Ack ParseAck(const std::string& line);

// The code of a login prompt "E1,<code>"; -1 for any other line.
int LoginPromptCode(const std::string& line);
// A quote, CR or LF would change the login command.
bool IsSafeCredential(const std::string& text);
// The answer to prompt 401 (user and password) or 402 (user, id and password),
// with its line end.
std::string LoginCommand(int prompt, const std::string& user, const std::string& id, const std::string& password);
// A command as traces show it: the password of a login masked.
std::string TraceText(const std::string& command);

// A query reply line into its record; false for a wrong field count.
bool ParseProductLine(const std::string& line, CSmartDaqDevInf& product);
bool ParseSpecLine(const std::string& line, CSmartDaqDevCod& spec);
void ApplyOptionLine(const std::string& line, CSmartDaqDevOpt& options);

// The lines of a "FSysConf" reply after its "EA", one at a time.
class SysConfReader {
public:
    enum Line { Handled, UnitOutOfRange, ModuleOutOfRange };
    static constexpr int kModuleColumn = 20;

    // codes: the 46 module positions, written as module lines come.
    explicit SysConfReader(int* codes)
        : m_codes(codes)
    {
    }
    Line Take(const std::string& line);
    // The line closes the reply.
    static bool Ends(const std::string& line);

private:
    int* m_codes;
    int m_unit = 0;
};

// One line of a "FChInfo" reply.
enum class ChannelLine { End, Entry, TooShort };
constexpr std::size_t kChannelLineMinimum = 17;
ChannelLine ParseChannelLine(const std::string& line, CSmartDaqChInfo& channel);
// A handled line whose second character is 'E' closes the reply.
bool EndsChannelReply(const std::string& line);

// The message of a list reader's failing step (-101 ... -107).
std::string CommandErrorText(int code, const std::string& command);

// Measurement set-up.
std::string ScanIntervalSetting(int milliseconds);
// "FStat,0": four numbers joined by dots; false for another field count.
bool ParseStatusLine(const std::string& line, BYTE status[4]);
constexpr BYTE kComputing = 4;
constexpr BYTE kRecording = 2;
// A reply line whose second comma-separated field is the text.
bool HasSecondField(const std::string& line, const char* field);
std::string ClockCommand(const std::tm& time);

// FIFO and current data, with their line ends.
std::string FifoPositionCommand();
std::string FifoDataCommand(const std::string& first, const std::string& last, INT64 position);
std::string CurrentDataCommand(const std::string& first, const std::string& last);

// Outputs.
std::string RelayCommand(int channelNumber, bool on);
std::string AoCommand(int channelNumber, int value);

// Alarms: the type names shown and sent, and a channel's four alarm commands
// joined by ";" (without a line end).
std::string AlarmKindText(int type);
std::string AlarmTypeCommand(int type);
// A relay of this unit: four characters, or more whose first two are the
// unit's entry number.
bool IsUsableRelay(const std::string& relay, int entryNo);
std::string AlarmCommands(int channelNumber, const CSmartDaqRangeInfo& record, int entryNo);
// The same for a channel or run label.
std::string AlarmCommands(const std::string& label, const CSmartDaqRangeInfo& record, int entryNo);

} // namespace SmartDacProtocol
