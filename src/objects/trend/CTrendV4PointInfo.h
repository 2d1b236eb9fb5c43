#pragma once
// A point mark of a trend graph: a vertical line and/or a framed label at
// one time or one record. Marks are made through a replaceable creator so
// that a build may subclass them.

#include "win/kernel/WinTypes.h"

#include <string>

class CTrendV4PointInfo {
public:
    // PositionKind values.
    static constexpr int kAtTime = 0;
    static constexpr int kAtRecord = 1;
    // MarkFlags bits.
    static constexpr int kLine = 0x01;
    static constexpr int kStripLabel = 0x02;
    static constexpr int kPlotLabel = 0x04;

    CTrendV4PointInfo();
    explicit CTrendV4PointInfo(const CTrendV4PointInfo& other);
    CTrendV4PointInfo& operator=(const CTrendV4PointInfo&) = delete;
    virtual ~CTrendV4PointInfo();

    virtual void CopyFrom(const CTrendV4PointInfo& other);
    virtual void Reset();

    int PositionKind = kAtTime;
    INT64 TimeMs = 0;
    INT64 RecordIndex = 0;
    int MarkFlags = kLine;
    int PenStyle = 0;
    int PenWidth = 1;
    COLORREF PenColor = 0;
    std::string Label;
    COLORREF LabelBackColor = 0xFFFFFF;
    int LabelBkMode = 2;
    COLORREF LabelTextColor = 0;
    // 1 centred on the line, 2 right of it, other values left of it.
    int LabelAlign = 2;
};

using TrendPointInfoCreator = CTrendV4PointInfo* (*)();

// The default creator: a new mark with its reset values.
CTrendV4PointInfo* CreateTrendPointInfo();
// Null restores the default creator.
void SetTrendPointInfoFactory(TrendPointInfoCreator creator);
// A new mark from the installed creator, owned by the caller.
CTrendV4PointInfo* NewTrendPointInfo();
