#pragma once
// The DARWIN unit's command texts and the parsers of its report lines and
// blocks: functions of text and bytes, with no line and no thread.

#include <cstddef>
#include <string>

class CDarwinTs2Info;
class CDarwinTs5Info;
class CDarwinTs9Info;
class CDarwinVf0Info;

namespace DarwinProtocol {

// Outcome of one report line: more lines follow, the report ended, or the
// unit answered "E1".
enum LineResult { kMoreLines = 0, kReportEnd = 1, kRefused = -107 };

constexpr const char* kTrigger = "\033T\r\n";
constexpr const char* kTriggerName = "[GET]";
constexpr int kLineBufferSize = 1024;
constexpr int kVf0BufferSize = 1024;
constexpr int kVf0SmallLength = 24;
constexpr int kVf0LargeLength = 96;

// "E0" and CR LF.
bool IsAcknowledged(const char* reply, std::size_t length);

LineResult ParseTs5Line(const std::string& line, CDarwinTs5Info& info);
LineResult ParseTs2Line(const std::string& line, CDarwinTs2Info& info);
LineResult ParseTs9Line(const std::string& line, CDarwinTs9Info& info);
// The block after its length word; false when the length is neither form.
bool ParseVf0Block(const unsigned char* bytes, std::size_t length, CDarwinVf0Info& info);

// The channel-list command for the unit system and the math switch.
std::string Ts2ListCommand(bool extensionUnit, bool withMath);

// Channel number 001-060 ... 501-560 to index 0-359, else -1.
int ChannelToIndex(int channel);

// A unit text as the unit's one-byte character set writes it ("με" becomes
// "ue" for input channels only), and a unit's text read back.
std::string UnitTextToUnit(const std::string& text, bool inputChannel);
std::string UnitTextFromUnit(const std::string& text);

// The unit's alarm kind codes of AlarmType 0-6, "" for any other.
const char* AlarmCode(int kind);

// Where a relay text ("%03d", "I%02d" or "%d%02d") lies: its key in the
// remembered states, the unit character and slot of its output command, its
// module index and its bit in the module.
struct RelayAddress {
    int Key = 0;
    char Unit = '0';
    int Slot = 0;
    int Module = 0;
    unsigned Mask = 0;
};
// False for a text whose key lies outside 1-999 or whose module lies outside 0-41.
bool ParseRelayText(const std::string& text, bool expandable, RelayAddress& address);

} // namespace DarwinProtocol
