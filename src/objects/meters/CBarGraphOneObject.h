#pragma once
// The page object that shows one channel as a small instrument panel: its
// number label, title and tag, its value as digital text with the unit, one
// bar on a scale (upright with the scale on its right, or lying with the
// scale below), the channel's alarm limits marked on the scale, the bar or
// its parts beyond the limits in alarm colours, and the "H" and "L" lamps.
// The value is that of the record the page shows.

#include "objects/meters/BarAlarmMarks.h"
#include "objects/meters/BarGraphOneSettings.h"
#include "objects/meters/BarScale.h"
#include "ui/controls/CScale.h"
#include "ui/frame/CDisplayObjectInfo.h"

#include <string>
#include <vector>

class CConditionInfoAll;
class CDispChannelInfo;

namespace meter_access {
struct ChannelAlarms;
} // namespace meter_access

class CBarGraphOneObject : public CDisplayObjectInfo, public BarGraphOneSettings {
public:
    static constexpr int kVersion = 100;
    // ScaleState values.
    static constexpr int kScaleShown = 0;
    static constexpr int kScaleHidden = 1;

    CBarGraphOneObject();
    ~CBarGraphOneObject() override;

    // The hit region stays: objects of the page exclude it until the next Prepare.
    void DestroyChildWindows() override;
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // flag 0 is a full paint, which finds the objects above the graph again; a transparent panel then redraws
    // only what the value changes.
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    // The settings dialog; after OK the graph is laid out again and the answer is TRUE.
    BOOL EditSettings(int mode) override;
    // A section of the older format is read in that format alone.
    void Load(IniFile& store, const std::string& section) override;
    // Always in the current format.
    void Save(IniFile& store, const std::string& section) override;
    // Every setting but the channel, with whether the channel has alarm levels.
    void CopySettings(const CDisplayObjectInfo& other) override;
    // The channel; 1.
    int GetChannels(std::vector<int>& channels) override;
    // "<channel + 1>:<title>", with "[<tag>]" when the graph names its channel by a tag.
    void GetListLabel(std::string& label) const override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields, the channel and every setting; Prepare makes the rest.
    virtual void Assign(const CBarGraphOneObject& other);
    // The older key set; the settings it has no key for keep their values.
    void LoadOldKeys(IniFile& store, const std::string& section);

    const RECT& GetBarArea() const { return m_barArea; }
    const RECT& GetBarRect() const { return m_barRect; }
    const bar_alarms::Marks& GetAlarmMarks() const { return m_alarmMarks; }
    double GetUnitsPerPixel() const { return m_unitsPerPixel; }
    int GetScaleState() const { return m_scaleState; }
    int GetLampSize() const { return m_lampSize; }
    // Some of the channel's first four alarm levels is set.
    bool HasAlarmLevels() const { return m_alarmFlag != 0; }
    int GetMargin() const { return m_margin; }
    int GetMarkOffset() const { return m_markOffset; }

    // Counted from 0.
    int Channel = 0;
    // Finds the channel again when not empty.
    std::string TagNo;

private:
    bar_scale::Range ScaleRange() const;
    void ScaleForPrinter();
    const CDispChannelInfo* RebindChannel(const CConditionInfoAll* condition);
    bool ShowsDigitalValue() const { return DisableDigitalDisp == 0; }
    bool ShowsTextOrValue() const { return NoDisp || NameDisp || TagDisp || ShowsDigitalValue(); }
    void ReserveTextRoom();
    int LimitedLampSize(int limit) const;
    SCALEINFO ScaleInfo() const;
    void SetScaleMarks(const CDispChannelInfo* channel);
    void SetUpFirstScale(const CDispChannelInfo* channel);
    void ReserveScaleRoom();
    void PlaceBar();
    void SetUpFinalScale(const CDispChannelInfo* channel);
    void PlaceAlarmMarks(const CDispChannelInfo* channel);
    int LengthOf(double value) const;

    void DrawContent(win::CDC* dc, bool staticParts);
    void DrawStaticParts(win::CDC* dc);
    void DrawChannelTexts(win::CDC* dc);
    void DrawDigitalValue(win::CDC* dc, int status, double value, int decimals);
    // The bar of the value in its rectangle, its alarm colours and the lamps; nothing for a channel without data.
    void DrawValueBar(win::CDC* dc, double value, int status, const RECT& bar, COLORREF colour);
    // The bar's parts beyond the alarm limits in the limits' colours.
    void DrawAlarmZones(win::CDC* dc, const RECT& bar);
    RECT DigitalBox(int fontHeight, const std::string& unit) const;
    void DrawHorizontalBar(win::CDC* dc, RECT bar, double value, COLORREF colour);
    void DrawVerticalBar(win::CDC* dc, RECT bar, double value, COLORREF colour);
    void ClearBarArea(win::CDC* dc) const;
    void DrawLamps(win::CDC* dc, bool anyActive, const meter_access::ChannelAlarms& alarms);
    RECT LampBox(bool high) const;
    void Paint(win::CDC* dc, int left, int top, int right, int bottom, COLORREF colour) const;

    int m_alarmFlag = 0;
    RECT m_barRect {};
    bar_alarms::Marks m_alarmMarks {};
    RECT m_barArea {};
    double m_unitsPerPixel = 0;
    CScale m_scale;
    double m_shownMax = 0;
    double m_shownMin = 0;
    int m_scaleState = kScaleShown;
    int m_lampSize = 0;
    int m_margin = 0;
    int m_markOffset = 0;
};
