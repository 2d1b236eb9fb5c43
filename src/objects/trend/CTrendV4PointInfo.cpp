/*
 * Makes trend point marks, copies them and puts them back to their default look. New marks come
 * from one creator pointer shared by the whole program, so a replacement affects only marks made
 * after it is installed.
 */
#include "objects/trend/CTrendV4PointInfo.h"

namespace {

TrendPointInfoCreator g_creator = CreateTrendPointInfo;

} // namespace

CTrendV4PointInfo::CTrendV4PointInfo()
{
    // Reset is virtual, but during construction this class's version runs, so a subclass has to
    // set its own fields.
    Reset();
}

CTrendV4PointInfo::CTrendV4PointInfo(const CTrendV4PointInfo& other)
{
    CopyFrom(other);
}

CTrendV4PointInfo::~CTrendV4PointInfo() = default;

// A field added to the class has to be copied here too, as the copy constructor relies on this
// alone.
void CTrendV4PointInfo::CopyFrom(const CTrendV4PointInfo& other)
{
    PositionKind = other.PositionKind;
    TimeMs = other.TimeMs;
    RecordIndex = other.RecordIndex;
    MarkFlags = other.MarkFlags;
    PenStyle = other.PenStyle;
    PenWidth = other.PenWidth;
    PenColor = other.PenColor;
    Label = other.Label;
    LabelBackColor = other.LabelBackColor;
    LabelBkMode = other.LabelBkMode;
    LabelTextColor = other.LabelTextColor;
    LabelAlign = other.LabelAlign;
}

void CTrendV4PointInfo::Reset()
{
    PositionKind = kAtTime;
    TimeMs = 0;
    RecordIndex = 0;
    MarkFlags = kLine;
    PenStyle = 0;
    PenWidth = 1;
    PenColor = 0;
    Label.clear();
    LabelBackColor = 0xFFFFFF;
    LabelBkMode = 2;
    LabelTextColor = 0;
    LabelAlign = 2;
}

CTrendV4PointInfo* CreateTrendPointInfo()
{
    return new CTrendV4PointInfo;
}

void SetTrendPointInfoFactory(TrendPointInfoCreator creator)
{
    g_creator = creator != nullptr ? creator : CreateTrendPointInfo;
}

CTrendV4PointInfo* NewTrendPointInfo()
{
    return g_creator();
}
