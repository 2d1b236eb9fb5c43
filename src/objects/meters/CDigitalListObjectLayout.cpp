#include "objects/meters/CDigitalListObject.h"

#include "core/OperationLog.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/MeterAccess.h"
#include "objects/shapes/LineTypeToPen.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/PrintScaling.h"

#include <algorithm>

using namespace digital_list;

namespace {

constexpr int kDigitalListObjectLayoutAllChannels = 0;
constexpr int kScreenMargin = 12;

} // namespace

void CDigitalListObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    m_surface.reset();
    FitCounts();
    m_margin = kScreenMargin;
    // A prepared copy prints: its fonts keep the scaled heights.
    if (DcKind != kScreen) {
        for (LOGFONT& font : Font)
            font.lfHeight = ScaleToPrint(font.lfHeight, 0);
        m_margin = ScaleToPrint(m_margin, 0);
    }
    ResolveEntries();
    LineTypeToPen(WakuLineType, &m_penStyle, &m_penWidth);
    if (WakuLineType == 0)
        m_penWidth = 0;
    LayOutTable();
    m_cellAlarm.assign(m_layout.cells[kValue].size(), 0);
    CreateFonts();
}

// Counts of 0 or below read as 1; the table keeps an alarm state per cell, so it holds at most kMaxCells.
void CDigitalListObject::FitCounts()
{
    const int columns = std::max(ColumnCount, 1);
    const int rows = std::clamp(LineCount, 1, kMaxCells);
    const int fittedColumns = std::min(columns, kMaxCells / rows);
    if (ColumnCount < 0 || LineCount < 0 || fittedColumns != columns || rows != std::max(LineCount, 1))
        WriteLog("瞬時値一覧の列数 %d、行数 %d を %d 列 %d 行にします\n", ColumnCount, LineCount, fittedColumns, rows);
    ColumnCount = fittedColumns;
    LineCount = rows;
}

// A tag decides the channel, the stored number serving as the default; without a tag the number alone. A
// channel that is gone leaves the entry empty. Without a condition set there is nothing to find them in, and
// the entries stay.
void CDigitalListObject::ResolveEntries()
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    if (condition == nullptr)
        return;
    const int count = condition->GetChannelCount(kDigitalListObjectLayoutAllChannels);
    for (std::size_t k = 0; k < SelectChannel.size(); ++k) {
        const int stored = SelectChannel[k] - 1;
        const bool tagged = k < SelectTag.size() && !SelectTag[k].empty();
        const int channel = tagged ? condition->FindChannelByName(SelectTag[k], stored) : stored;
        SelectChannel[k] = channel >= 0 && channel < count ? channel + 1 : 0;
    }
}

void CDigitalListObject::LayOutTable()
{
    TableInput input;
    input.draw = DrawRect;
    input.penWidth = m_penWidth;
    input.margin = m_margin;
    input.columns = ColumnCount;
    input.rows = LineCount;
    for (int f = 0; f < kFieldCount; ++f) {
        input.shown[f] = Disp[f] != 0;
        input.fontHeight[f] = Font[f].lfHeight;
        input.reservedChars[f] = DataDispWidth[f];
    }
    m_layout = digital_list::LayOutTable(input);
}

void CDigitalListObject::CreateFonts()
{
    for (int f = 0; f < kFieldCount; ++f) {
        m_fonts[f].DeleteObject();
        m_fonts[f].CreateFontIndirect(&Font[f]);
    }
}

// A loaded or assigned table draws its cells only once Prepare laid them out for its counts.
bool CDigitalListObject::IsLaidOut() const
{
    const long long cells = static_cast<long long>(ColumnCount) * LineCount;
    return ColumnCount > 0 && LineCount > 0 && m_cellAlarm.size() == static_cast<std::size_t>(cells)
        && m_layout.cells[kValue].size() == m_cellAlarm.size();
}
