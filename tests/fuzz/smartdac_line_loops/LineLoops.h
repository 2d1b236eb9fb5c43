#pragma once
// What the driver does over a scripted line, serial or TCP: the open (login,
// identification, configuration), then the channel list and the table
// queries. Whatever the unit sends, no reply holds more lines than its
// command's bound and the credentials go out no more often than the login
// allows; a breach aborts.
//
// An input is a head byte and the script: the head's low bits set how long
// each byte of the unit takes (in steps of ByteStepClock::kStepUnitMs), its
// high bit makes the unit flood with the script's last line.

#include "drivers/smartdac/CSmartDaqChannelInfo.h"
#include "drivers/smartdac/SmartDacContext.h"
#include "drivers/smartdac/SmartDacProtocol.h"
#include "smartdac_line_loops/ByteStepClock.h"
#include "smartdac_line_loops/ScriptPeer.h"
#include "smartdac_line_loops/ScriptedSmartDaq.h"
#include "smartdac_line_loops/UnitScript.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace zmofuzz {

constexpr std::uint8_t kFloodBit = 0x80;

inline std::string ScriptHead(int steps, bool flood)
{
    return std::string(1, static_cast<char>(steps | (flood ? kFloodBit : 0)));
}

namespace lineloops {

inline void CheckLogin(const ScriptedSmartDaq& driver)
{
    const auto& sent = driver.Sent();
    const auto logins = std::count_if(sent.begin(), sent.end(),
        [](const std::string& text) { return SmartDacProtocol::BeginsWith(text, "CLogin"); });
    if (logins > SmartDacProtocol::kMaxLoginPrompts)
        std::abort();
}

inline void ReadChannelList(ScriptedSmartDaq& driver)
{
    CSmartDaqChannelInfo list;
    driver.ReadChannelList(list);
    if (list.MeasureChannels.size() > static_cast<std::size_t>(SmartDacContext::kRecords)
        || list.MathChannels.size() > static_cast<std::size_t>(SmartDacContext::kMathChannels)
        || list.ComChannels.size() > static_cast<std::size_t>(SmartDacContext::kComChannels))
        std::abort();
}

inline void QueryTables(ScriptedSmartDaq& driver)
{
    for (const char* command : { "SRangeMath?", "SKConst?", "SRangeCom?", "_OPT" }) {
        std::vector<std::string> lines;
        driver.SendCommand(command, lines);
        if (lines.size() > SmartDacProtocol::ReplyLineLimit(command))
            std::abort();
    }
}

inline void Play(ScriptedSmartDaq& driver)
{
    driver.SetCalcEnable(1);
    driver.SetComEnable(1);
    const bool opened = driver.Open();
    CheckLogin(driver);
    if (opened != driver.IsConnected() || (!opened && driver.GetErrorText().empty()))
        std::abort();
    if (opened) {
        ReadChannelList(driver);
        QueryTables(driver);
        driver.Close();
    }
}

} // namespace lineloops

enum class ScriptLineKind { Serial, Tcp };

// The commands the driver sent over the input's line.
inline std::vector<std::string> PlayLineLoops(const std::string& input, ScriptLineKind kind)
{
    using namespace lineloops;
    if (input.empty())
        return {};
    const auto head = static_cast<std::uint8_t>(input[0]);
    ByteStepClock clock((head & ~kFloodBit) * ByteStepClock::kStepUnitMs);
    UnitScript script(input.substr(1), (head & kFloodBit) != 0);
    if (kind == ScriptLineKind::Serial) {
        ScriptedSmartDaq driver(std::move(script), clock);
        Play(driver);
        return driver.Sent();
    }
    // The unit outlives the driver, which closes its line first.
    ScriptPeer unit(std::move(script));
    ScriptedSmartDaq driver(unit.Port(), clock);
    Play(driver);
    return driver.Sent();
}

} // namespace zmofuzz
