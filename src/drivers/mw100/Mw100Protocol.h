#pragma once
// MW100 command texts and reply lines, from bytes alone: what ends a reply
// list, how reply lines are kept, and how an error reply reads for the user.

#include <cstddef>
#include <string>
#include <vector>

namespace Mw100Protocol {

// A reply list keeps at most this many lines; the rest is read and dropped.
constexpr std::size_t kMaxListLines = 1024;
// Longest line a query reads.
constexpr int kListLineMax = 1024;

bool BeginsWith(const std::string& text, const std::string& prefix);
std::string TrimRight(const std::string& text);
// The command as it goes on the line.
std::string CommandLine(const std::string& command);
// Data polls are not traced.
bool IsDataPoll(const std::string& command);

// A plain reply: "E0" and whatever follows it is success.
bool IsAccepted(const std::string& reply);
// The first line of a query's answer.
bool IsListStart(const std::string& line);
// The unit's end line, or any line whose first character is "E" or whose
// second is "N".
bool IsListEnd(const std::string& line);
// The unit's end line "EN" alone.
bool IsEndLine(const std::string& line);

// Reply lines of one list, bounded: AddLine gives false, keeping nothing,
// once the list holds every line a unit has.
class ReplyList {
public:
    explicit ReplyList(std::vector<std::string>& lines)
        : m_lines(lines)
    {
    }
    bool AddLine(const std::string& line);

private:
    std::vector<std::string>& m_lines;
};

// The first line beginning with the prefix, compared over the prefix's length.
const std::string* FindPrefixed(const std::vector<std::string>& lines, const std::string& prefix);

// The interval of a unit interval text ("OFF", "10mS" ... "60S", any case);
// 0 for any other text.
int IntervalFromText(const std::string& text);
// The command text of a FIFO interval: "XV%d,OFF", "XV%d,%dS" or "XV%d,%dmS".
std::string IntervalCommand(int fifo, int milliseconds);
// An "XV?" line: its group (1 to 3) and interval; false for other lines.
bool ParseIntervalLine(const std::string& line, int& group, int& milliseconds);
// An "XI?" line: its slot (0 to 5) and group, 1 for one outside 1 to 3.
bool ParseGroupLine(const std::string& line, int& slot, int& group);
// The status value of an "IS0" line: its fifth "."-field; false without one.
bool ParseStatusLine(const std::string& line, int& status);
// A "ME0" card line: the free size at its start, the maximum after "/"
// (left as it is without one).
void ParseCardLine(const std::string& line, int& freeSize, int& maxSize);
// A "CF 0" line naming a slot 0 to 5, and the code of its model (0 for a
// model not known); false for other lines.
bool ParseModuleLine(const std::string& line, int& slot, int& code);

// A unit text as the unit takes it: "℃" as "^C", the half-width 0xDF as
// "^", "Ω" as "ohm", "μ" as "u", then full-width forms made half-width.
std::string UnitForDevice(const std::string& unit);
// A unit text read from the unit, the other way round: every "u" is "μ".
std::string UnitFromDevice(const std::string& unit);

// "E1" and "E2" replies as the user reads them; any other reply unchanged.
std::string ParseErrorReply(const std::string& reply);
// The text of an error number; empty for numbers without one.
std::string ErrorText(int number);

} // namespace Mw100Protocol
