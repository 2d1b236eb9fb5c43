#include "drivers/dx_plc/DXSeriesDialogTexts.h"

#include "core/TextUtility.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"

#include <vector>

namespace DXSeriesDialogTexts {
namespace {

constexpr int kEnergizeField = 2;
constexpr int kRelayHoldField = 3;
constexpr int kDisplayHoldField = 4;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool IsOneOf(const std::string& typed, std::initializer_list<const char*> texts)
{
    const std::string upper = DXSeriesProtocol::UpperText(typed);
    for (const char* text : texts) {
        if (upper == text)
            return true;
    }
    return false;
}

} // namespace

std::string ShownAlarmField(const std::string& field)
{
    std::string shown = field;
    ReplaceAll(shown, "DE_ENERGIZE", "非励磁");
    ReplaceAll(shown, "ENERGIZE", "励磁");
    ReplaceAll(shown, "NONHOLD", "非保持");
    ReplaceAll(shown, "HOLD", "保持");
    return shown;
}

std::string AlarmSettingText(const AlarmFields& shown)
{
    AlarmFields fields = shown;
    fields[kEnergizeField] = shown[kEnergizeField] == "非励磁" ? "DE_ENERGIZE" : "ENERGIZE";
    for (int hold : { kRelayHoldField, kDisplayHoldField })
        fields[static_cast<std::size_t>(hold)] = shown[static_cast<std::size_t>(hold)] == "非保持" ? "NONHOLD" : "HOLD";
    std::string text = fields[0];
    for (std::size_t k = 1; k < fields.size(); ++k)
        text += "," + fields[k];
    return text;
}

ChannelCells CellsOf(const std::string& burnoutText, const std::string& junctionText)
{
    ChannelCells cells;
    std::vector<std::string> fields;
    if (SplitFields(burnoutText, ",", fields) >= 2)
        cells.Burnout = fields[1];
    if (SplitFields(junctionText, ",", fields) >= 2) {
        cells.Junction = fields[1];
        if (fields.size() > 2)
            cells.Value = fields[2];
    }
    return cells;
}

std::string BurnoutText(int channel, const ChannelCells& cells)
{
    return FormatText("%02d,%s", channel, cells.Burnout.c_str());
}

std::string JunctionText(int channel, const ChannelCells& cells)
{
    if (cells.Junction == "INTERNAL")
        return FormatText("%02d,%s", channel, cells.Junction.c_str());
    return FormatText("%02d,%s,%s", channel, cells.Junction.c_str(), cells.Value.c_str());
}

std::string NormalBurnout(const std::string& typed)
{
    if (IsOneOf(typed, { "1", "U", "UP" }))
        return "UP";
    if (IsOneOf(typed, { "2", "D", "DOWN" }))
        return "DOWN";
    return "OFF";
}

std::string NormalJunction(const std::string& typed)
{
    return IsOneOf(typed, { "1", "E", "EXTERNAL" }) ? "EXTERNAL" : "INTERNAL";
}

} // namespace DXSeriesDialogTexts
