#include "objects/meters/MeterAccess.h"

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/OwningLayout.h"
#include "win/controls/CComboBox.h"

namespace meter_access {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

CDisplayObjectHost* Host()
{
    return GetDisplayObjectHost();
}

CConditionInfoAll* CurrentCondition()
{
    CDisplayObjectHost* host = Host();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

void FillChannelCombo(win::CComboBox& combo, int channel)
{
    combo.ResetContent();
    if (CDisplayObjectHost* host = Host())
        host->FillChannelCombo(CurrentCondition(), &combo, false);
    combo.SetCurSel(0);
    if (channel >= 0)
        SelectComboByData(&combo, static_cast<DWORD_PTR>(channel));
}

CGraphLayout* OwningLayout(const CDisplayObjectInfo& object)
{
    return FindOwningLayout(object);
}

COLORREF PageBackColor()
{
    const CDisplayObjectHost* host = Host();
    return host != nullptr ? host->GetPageBackColor() : kWhite;
}

BOOL FindAlarmColor(int channel, COLORREF& colour)
{
    return FindAlarmState(channel, colour) != 0 ? TRUE : FALSE;
}

int FindAlarmState(int channel, COLORREF& colour)
{
    CDisplayObjectHost* host = Host();
    if (host == nullptr || channel < 0)
        return 0;
    if (const CAlarmInfo* table = host->GetAlarmTable()) {
        const int state = table->GetAlarmLevel(channel, false) & 0xFF;
        if (state != 0)
            colour = table->GetAlarmColor(channel, true);
        return state;
    }
    COLORREF recordColour = 0;
    const int state = host->GetChannelAlarmLevel(channel, &recordColour) & 0xFF;
    if (state != 0)
        colour = recordColour;
    return state;
}

ChannelAlarms ReadAlarms(int channel)
{
    ChannelAlarms alarms;
    CDisplayObjectHost* host = Host();
    if (host == nullptr || channel < 0)
        return alarms;
    if (const CAlarmInfo* table = host->GetAlarmTable()) {
        for (int level = 0; level < ChannelAlarms::kLevels; ++level)
            alarms.levelOn[level] = table->IsAlarmOn(channel, level) != 0;
        alarms.colour = table->GetAlarmColor(channel, true);
        alarms.side = table->GetAlarmSide(channel);
        alarms.failingMarksAll = true;
        return alarms;
    }
    COLORREF colour = 0;
    short kind = 0;
    const int level = host->GetChannelAlarmLevel(channel, &colour, &kind);
    if (level <= 0)
        return alarms;
    if (level <= ChannelAlarms::kLevels)
        alarms.levelOn[level - 1] = true;
    alarms.colour = colour;
    alarms.side = AlarmSideOf(kind);
    return alarms;
}

std::string TaggedChannelLabel(const std::string& tag, int channel)
{
    const CConditionInfoAll* condition = CurrentCondition();
    const int found = condition != nullptr ? condition->FindChannelByName(tag, channel) : channel;
    const std::string title = condition != nullptr ? condition->GetTitle(found) : std::string();
    return tag.empty() ? FormatText("%d:%s", found + 1, title.c_str())
                       : FormatText("%d:%s[%s]", found + 1, title.c_str(), tag.c_str());
}

ChannelReading ReadChannel(int channel)
{
    CDisplayObjectHost* host = Host();
    const CGetBuffer* record = host != nullptr ? host->GetCurrentRecord() : nullptr;
    const CConditionInfoAll* condition = CurrentCondition();
    ChannelReading reading;
    reading.status = record != nullptr ? record->GetChannelStatus(channel) : kStatusNoData;
    reading.value = record != nullptr ? record->GetChannelValue(channel) : 0.0;
    reading.decimals = condition != nullptr ? condition->GetDecimals(channel) : 0;
    return reading;
}

} // namespace meter_access
