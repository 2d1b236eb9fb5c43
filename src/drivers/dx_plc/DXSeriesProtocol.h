#pragma once
// The DX recorder's text protocol from bytes alone: command lines,
// acknowledgements and their error numbers, query listings, the math channel
// and status listings read at connection, the log-in prompts, the unit texts
// in the recorder's form and the error messages.

#include <cstddef>
#include <string>
#include <vector>

namespace DXSeriesProtocol {

// Longest acknowledgement line, and longest line of a query listing.
constexpr int kAckLineMax = 1000;
constexpr int kListLineMax = 1024;
// A listing keeps at most this many lines; the rest is read and dropped.
constexpr std::size_t kMaxListLines = 1024;

std::string CommandLine(const std::string& command);
// The C library's decimal conversion, kept inside the int range.
int ToInt(const char* text);
// ASCII letters in upper case, whole characters at a time, so trail bytes stay.
std::string UpperText(const std::string& text);
// "E0" and whatever follows it.
bool IsAcknowledged(const std::string& line);
// The recorder's error number: the decimal number from the fourth character.
int ReplyCode(const std::string& line);
bool IsListStart(const std::string& line);
// Only the line "EN" ends a listing; data lines may begin with "E" too.
bool IsListEnd(const std::string& line);
bool BeginsWith(const std::string& text, const std::string& prefix);

// What the driver answers to a log-in prompt.
enum class LoginAnswer { None, UserName, Password, Admin, UserID, Setting, Refused };
LoginAnswer AnswerToPrompt(int code);
// The answers that carry a credential are traced masked.
bool IsSecretAnswer(LoginAnswer answer);

// One "ON" line of an "SO?" listing: its position in the listing and, when
// the line has six fields, the math channel's decimals.
struct MathChannelLine {
    int Line = 0;
    bool HasDecimals = false;
    int Decimals = 0;
};
std::vector<MathChannelLine> ParseMathListing(const std::vector<std::string>& lines);
// The status value of an "IS0" listing: the number of its first line.
int ParseStatus(const std::vector<std::string>& lines);

// "^C" becomes "℃" and any other "^" "ﾟ", the blanks around it removed.
std::string UnitTextFromDevice(const std::string& text);
// "℃" becomes "^C", full-width characters half-width.
std::string UnitTextToDevice(const std::string& text);

// The channels a data or check command reads: the first channel, then the
// last measuring channel in three digits, or the last math channel.
std::string ChannelSpan(int first, int lastMeasured, bool withMath, int lastMath);
// "SD%02d/%02d/%02d,%02d:%02d:%02d" of the time's local calendar.
std::string ClockCommand(long long seconds);
// The number after the first "," of a "D" or "N" line of the "FE1" listing;
// false for any other line.
bool ParseCheckLine(const std::string& line, int& value);

// One level's "SA" command: "SA %d,%d,OFF" for no alarm or a skipped
// channel, else the kind's letter, the stored value and the relay or OFF;
// withOn puts "ON" after the level, as the recorder takes it.
std::string AlarmCommand(int channel, int level, int kind, bool skipped, int value, const std::string& relay, bool withOn);
// The kind code of an "SA" letter (case counts); -1 for any other text.
int AlarmKindOfLetter(const std::string& letter);
// The alarm kind's name as the channel pages show it; empty for other codes.
std::string AlarmKindName(int kind);

// "E1" and "E2" replies in the recorder's messages; any other reply unchanged.
std::string ErrorMessage(const std::string& reply);

} // namespace DXSeriesProtocol
