#pragma once
// What the driver does over the scripted line: the open (login,
// identification, configuration), then the channel list and the table
// queries. Whatever the unit sends, no reply holds more lines than its
// command's bound and the credentials go out no more often than the login
// allows; a breach aborts.

#include "drivers/smartdac/CSmartDaqChannelInfo.h"
#include "drivers/smartdac/SmartDacContext.h"
#include "drivers/smartdac/SmartDacProtocol.h"
#include "smartdac_line_loops/ScriptedSmartDaq.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace zmofuzz {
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

} // namespace lineloops

inline void PlayLineLoops(ScriptedSmartDaq& driver)
{
    using namespace lineloops;
    driver.SetCalcEnable(1);
    driver.SetComEnable(1);
    const bool opened = driver.Open();
    CheckLogin(driver);
    if (opened != driver.IsConnected() || (!opened && driver.GetErrorText().empty()))
        std::abort();
    if (!opened)
        return;
    ReadChannelList(driver);
    QueryTables(driver);
    driver.Close();
}

} // namespace zmofuzz
