#pragma once
// The page object that shows several channels as bars on one value scale:
// side by side growing upwards, or one under the other growing to the right.
// Each bar has a label, may be filled with a gradient, takes the alarm colours
// where it passes the channel's limits and may share its slot with a
// reference bar of the previous values at the time of the shown record.

#include "objects/meters/BarAlarmMarks.h"
#include "objects/meters/BarScale.h"
#include "ui/controls/CScale.h"
#include "ui/frame/CDisplayObjectInfo.h"

#include <string>
#include <vector>

class CConditionInfoAll;
class CDataMem;

class CBarObject : public CDisplayObjectInfo {
public:
    static constexpr int kVersion = 100;
    static constexpr int kMarksPerBar = bar_alarms::kCount;
    using AlarmMark = bar_alarms::Mark;
    using AlarmMarks = bar_alarms::Marks;
    static constexpr BYTE kMarkOff = bar_alarms::kOff;
    // ScaleState values.
    static constexpr int kScaleShown = 0;
    static constexpr int kScaleHidden = 1;
    static constexpr int kScaleInside = 2;

    CBarObject();
    ~CBarObject() override;

    // The hit region stays: objects of the page exclude it until the next Prepare.
    void DestroyChildWindows() override;
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // flag 0 is a full paint, which finds the objects above the graph again.
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    // The settings dialog; after OK the graph is laid out again and the answer is TRUE.
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // The appearance only: the channels, their colours and the kind of bars stay.
    void CopySettings(const CDisplayObjectInfo& other) override;
    // Each bar's channel index; 1 when there is a bar.
    int GetChannels(std::vector<int>& channels) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields, the lists, the bar places and every setting; Prepare makes the rest.
    virtual void Assign(const CBarObject& other);

    const std::vector<RECT>& GetBarRects() const { return m_barRects; }
    const std::vector<RECT>& GetReferenceRects() const { return m_referenceRects; }
    const RECT& GetBarArea() const { return m_barArea; }
    const AlarmMarks& GetAlarmMarks(int bar) const { return m_alarmMarks[static_cast<std::size_t>(bar)]; }
    double GetUnitsPerPixel() const { return m_unitsPerPixel; }
    int GetScaleState() const { return m_scaleState; }
    bool HasStackedLabels() const { return m_stackedLabels; }

    // 1-based channel indexes, one per bar; the three lists after it run parallel.
    std::vector<int> Channel;
    // Finds the bar's channel again when not empty.
    std::vector<std::string> TagNo;
    std::vector<COLORREF> BarColor;
    std::vector<COLORREF> BarColor2;
    double Max = 100.0;
    double Min = 0;
    int AutoCheck = 1;
    double ScaleSpan = 10.0;
    // 0 channel number, 1 tag, 2 title, 3 no label.
    int ChannelNameType = 0;
    // The gap left on each side of a bar in its slot.
    int BarSpan = 4;
    COLORREF BackColor = RGB(255, 255, 255);
    COLORREF SclColor = 0;
    COLORREF ChnColor = 0;
    LOGFONT SclLogFont;
    LOGFONT ChnLogFont;
    int WakuDisp = 0;
    int GlidDisp = 0;
    COLORREF GlidColor = RGB(192, 192, 192);
    int Horizon = 0;
    int Gradation = 1;
    int ScaleNoneDisp = 0;
    int AlarmEnable = 0;
    int HojyoDisp = 0;
    double HojyoSpan = 1.0;
    int BasicDataDisp = 0;

private:
    void CopySettingsFrom(const CBarObject& other);
    void ScaleForPrinter();
    void RebindChannels(const CConditionInfoAll& condition);
    int LabelWidth(const CConditionInfoAll* condition) const;
    int ChannelOf(int bar, const CConditionInfoAll* condition) const;
    bar_scale::Range ScaleRange() const;
    void SetUpFirstScale();
    void ReserveHorizontalRoom(int labelWidth, win::CDC* dc);
    int TextWidth(win::CDC* dc, const std::string& text) const;
    void ReserveVerticalRoom(int labelWidth, int scaleRoom, const CConditionInfoAll* condition);
    void PlaceBars();
    void SetUpFinalScale(int firstLabelRoom);
    void PlaceAlarmMarks(const CConditionInfoAll* condition);
    int PixelOf(double value) const;

    void DrawContent(win::CDC* dc, const DisplayDrawContext* context);
    void DrawLabels(win::CDC* dc);
    void DrawStackedLabel(win::CDC* dc, const std::string& label, RECT rect);
    std::string LabelOf(int channel, const CConditionInfoAll& condition) const;
    void DrawBaseOrFrame(win::CDC* dc) const;
    void DrawBars(win::CDC* dc, CDataMem* store, INT64 position, const std::vector<RECT>& rects,
        const std::vector<COLORREF>& colours, bool reference);
    void DrawBar(win::CDC* dc, int bar, RECT rect, double value, COLORREF colour);
    void DrawAlarmColours(win::CDC* dc, int bar, const RECT& rect);
    void DrawGrid(win::CDC* dc);
    void Paint(win::CDC* dc, int left, int top, int right, int bottom, COLORREF colour) const;

    std::vector<RECT> m_barRects;
    std::vector<RECT> m_referenceRects;
    std::vector<AlarmMarks> m_alarmMarks;
    RECT m_barArea {};
    double m_unitsPerPixel = 0;
    CScale m_scale;
    double m_shownMax = 0;
    double m_shownMin = 0;
    int m_scaleState = kScaleShown;
    bool m_stackedLabels = false;
};
