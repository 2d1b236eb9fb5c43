#pragma once
// An application object for the meter tests: a condition set of channels
// with tags, titles, units and two decimals, the display scan the objects
// read, an alarm table over both, and a layout. As the viewer it has no
// alarm table and evaluates the shown record instead.

#include "acquisition/record/CGetBuffer.h"
#include "app/services/CVexa95App.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfoAll.h"
#include "support/ObjectSectionKeys.h"

#include <map>
#include <string>
#include <vector>

class CGraphLayout;

namespace win {
class Image;
} // namespace win

namespace metertest {

class MeterTestApp : public CVexa95App {
public:
    // Channel i is tagged tags[i] (an empty tag leaves it none), titled "Name<i+1>" with unit "U<i+1>"; its values
    // are 16-bit integers with two decimals, or doubles with doubleValues.
    explicit MeterTestApp(const std::vector<std::string>& tags, bool doubleValues = false);

    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CGetBuffer* GetCurrentRecord() override { return &scan; }
    CAlarmInfo* GetAlarmTable() override { return viewer ? nullptr : &alarms; }
    CGraphLayout* GetCurrentLayout() override { return layout; }
    COLORREF GetPageBackColor() const override { return pageColor; }

    // An upper limit on the channel's first alarm level.
    void SetUpperAlarm(int channel, double limit, COLORREF colour);
    // The value into the display scan, and the alarm table's view of it.
    void SetValue(int channel, double value);
    void SetRaw(int channel, WORD raw);

    CConditionInfoAll condition;
    CGetBuffer scan;
    CAlarmInfo alarms;
    CGraphLayout* layout = nullptr;
    bool viewer = false;
    COLORREF pageColor = RGB(200, 220, 240);
};

// The tags "T1" … "T<count>".
std::vector<std::string> NumberedTags(int count);

// The section the tests save objects into.
inline constexpr char kSection[] = "Object";

using KeyMap = zmotest::SectionKeys;
// The text a font key holds for the objects' fixed-pitch font of that height.
std::string FixedPitchFontText(LONG height);
LOGFONT BoldFixedPitchFont(LONG height);

// The pixels of the colour in a row, or a column, of the image.
int CountInRow(const win::Image& image, int y, COLORREF colour);
int CountInColumn(const win::Image& image, int x, COLORREF colour);

} // namespace metertest
