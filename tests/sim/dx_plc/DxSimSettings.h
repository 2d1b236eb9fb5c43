#pragma once
// The settings a simulated DX recorder keeps: its model as the "_C" query
// reports it, the unit-wide texts, the channels' ranges, alarms, delays and
// filters, and the math channels and constants. Setting commands (several
// joined by ";") change them; the queries answer with them in the
// recorder's reply forms.

#include <map>
#include <string>
#include <utility>

namespace zmosim {

class DxSimSettings {
public:
    // The reply to a command or query of these settings; empty for any other line.
    std::string Answer(const std::string& line);

    std::string modelName = "DX1000";
    int channels = 6;
    int mathOption = 0;
    int extChannelOption = 0;
    // The math channels the "SO?" and "SK?" listings hold, numbered from the first.
    int mathChannels = 0;
    int firstMathChannel = 101;
    // The text after "XV", "XI" and "XA" as the last command gave it.
    std::string interval = "1S";
    std::string integration = "AUTO";
    std::string alarmAction = "NONHOLD";
    // "WO ALARM" and "WO RLY" fields as sent, "WH" counts.
    std::string alarmOutputs = "AND,NONHOLD,1,NORMAL";
    std::string relayOutputs = "AND,DEENERGIZE,NONHOLD";
    std::string measureCount = "0";
    std::string mathCount = "0";
    // By channel number: the text after "XB%02d," and "XJ%02d,".
    std::map<int, std::string> burnouts;
    std::map<int, std::string> junctions;
    // By channel number, the reply fields after the echoed channel.
    std::map<int, std::string> ranges;
    std::map<std::pair<int, int>, std::string> alarms;
    std::map<int, int> delays;
    std::map<int, std::string> filters;
    std::map<int, std::string> math;
    std::map<int, std::string> constants;

private:
    std::string AnswerQuery(const std::string& line);
    bool Take(const std::string& command);
    bool TakeChannel(const std::string& command);
    std::string ModelReply() const;
    std::string MathListing() const;
    std::string ConstantListing() const;
    std::string ChannelListing(const char* prefix, const std::map<int, std::string>& texts, const char* fallback) const;
};

} // namespace zmosim
