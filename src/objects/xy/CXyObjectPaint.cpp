#include "objects/xy/CXyObject.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "objects/xy/XyDrawingState.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/GraphDrawing.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"

using xy_drawing::IsPrintingDc;
using xy_drawing::InLayoutChangeMode;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kSplitFrameColor = 0xC0C0C0;
constexpr DWORD kRebuildingTextAfter = 1000;

void Line(win::CDC* dc, LONG x1, LONG y1, LONG x2, LONG y2, COLORREF color)
{
    win::CPen pen(PS_SOLID, 1, color);
    win::CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectObject(old);
}

// What the store's ReadRecord answers for the record, without a scan to read it into: -1 and a record past the
// newest stand for the newest; an overwritten one is not there.
bool XyRecordReadable(CDataMem& store, INT64 record)
{
    const INT64 count = store.GetRecordCount();
    if (count <= 0 || record < -1)
        return false;
    const INT64 index = record == -1 || record >= count ? count - 1 : record;
    return index >= store.GetFirstIndex();
}

RECT Inflated(RECT rect, int by)
{
    return RECT { rect.left - by, rect.top - by, rect.right + by, rect.bottom + by };
}

} // namespace

COLORREF CXyObject::TextBackground(win::CDC* dc) const
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    if (IsPrintingDc(*dc) && !(host != nullptr && host->IsBackPrintColor()))
        return kWhite;
    if (ObjectBackFlag)
        return ObjectBackColor;
    return host != nullptr ? host->GetPageBackColor() : kWhite;
}

void CXyObject::SelectClip(win::CDC* dc) const
{
    dc->SelectClipRgn(ClipRegion.GetSafeHandle() != nullptr ? const_cast<win::CRgn*>(&ClipRegion) : nullptr);
}

int CXyObject::PlotFlags(int printing) const
{
    int flags = 0;
    if (VDispFlag)
        flags |= CXyDraw::kStepLines;
    if (KyoukaiFlag)
        flags |= CXyDraw::kNoFrame;
    if (printing)
        flags |= CXyDraw::kPrinting;
    if (PixelFlag)
        flags |= CXyDraw::kDots;
    return flags;
}

int CXyObject::DotSize() const
{
    return ScaleLengthForPrint(PixelSize, 0);
}

void CXyObject::Paint(win::CDC* dc, INT64 record, INT64 pointNumber, int partial)
{
    if (dc == nullptr)
        return;
    if (partial) {
        if (DataStore == nullptr || !XyRecordReadable(*DataStore, record))
            return;
        DrawItemValues(dc, record, pointNumber);
        PaintPlot(dc, partial);
        return;
    }
    SelectClip(dc);
    const COLORREF background = TextBackground(dc);
    const COLORREF old = dc->SetBkColor(background);
    dc->FillSolidRect(&DrawRect, background);
    DrawItemList(dc);
    DrawItemValues(dc, record, pointNumber);
    DrawSplitFrame(dc);
    DrawXScale(dc);
    DrawYScales(dc);
    PaintPlot(dc, partial);
    dc->SetBkColor(old);
    SelectClip(dc);
}

// In layout-change mode the empty plot; while a worker builds the picture, which is the worker's alone, the
// empty plot and after a second its text.
bool CXyObject::PaintsPlotStandIn(win::CDC* dc)
{
    if (InLayoutChangeMode()) {
        DrawPlotBase(dc, kLiveRenderer);
        SelectClip(dc);
        return true;
    }
    if (Rebuild.Running.load() != 0) {
        PaintRebuilding(dc);
        return true;
    }
    return false;
}

void CXyObject::PaintPlot(win::CDC* dc, int partial)
{
    if (PaintsPlotStandIn(dc))
        return;
    if (!IsPrintingDc(*dc)) {
        PaintPlotOnScreen(dc, partial);
        return;
    }
    if (DataStore == nullptr) {
        if (!partial)
            DrawPlotBase(dc, kLiveRenderer);
        return;
    }
    INT64 first = 0;
    INT64 last = DataStore->GetRecordCount() - 1;
    if (partial) {
        IncrementalRange(*DataStore, first, last);
    } else {
        DrawPlotBase(dc, kLiveRenderer);
        first = RebuildStartRecord(*DataStore);
    }
    if (first <= last)
        DrawTraces(dc, kLiveRenderer, DataStore, first, last, partial ? FALSE : TRUE, 1);
}

// Nothing of the picture is used while a worker draws it; after a second the plot says so.
void CXyObject::PaintRebuilding(win::CDC* dc)
{
    DrawPlotBase(dc, kLiveRenderer);
    const DWORD elapsed = CAcquisitionClock::Current().TickMilliseconds() - Rebuild.StartTick.load();
    if (elapsed < kRebuildingTextAfter)
        return;
    win::CFont font;
    font.CreateFontIndirect(&ItemLogFont);
    win::CFont* oldFont = dc->SelectObject(&font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(ItemColor);
    RECT plot = PlotRect;
    dc->DrawText("構築中...", &plot, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

// The picture holds every earlier record: one copy, then the new records on the page and into the picture.
void CXyObject::PaintPlotOnScreen(win::CDC* dc, int partial)
{
    if (!partial)
        CopyHistoryPicture(dc);
    if (DataStore != nullptr) {
        INT64 first = 0;
        INT64 last = 0;
        IncrementalRange(*DataStore, first, last);
        if (first <= last) {
            DrawTraces(dc, kLiveRenderer, DataStore, first, last, partial ? FALSE : TRUE, 0);
            DrawIntoHistory(first, last);
        }
    }
    if (!partial)
        DrawPlotFrame(dc, kLiveRenderer, 0);
}

void CXyObject::CopyHistoryPicture(win::CDC* dc)
{
    if (HistoryBitmap == nullptr || HistoryBitmap->GetSafeHandle() == nullptr) {
        DrawPlotBase(dc, kLiveRenderer);
        return;
    }
    win::CDC memory;
    memory.CreateCompatibleDC(nullptr);
    win::CBitmap* old = memory.SelectObject(HistoryBitmap.get());
    dc->BitBlt(HistoryRect.left, HistoryRect.top, HistoryRect.right - HistoryRect.left,
        HistoryRect.bottom - HistoryRect.top, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

void CXyObject::DrawPlotBase(win::CDC* dc, int renderer)
{
    if (dc == nullptr)
        return;
    CXyDraw& draw = renderer == kHistoryRenderer ? *m_history : *m_live;
    draw.DrawBase(dc, PlotFlags(IsPrintingDc(*dc) ? 1 : 0), DotSize());
}

void CXyObject::DrawPlotFrame(win::CDC* dc, int renderer, int printing)
{
    if (dc == nullptr)
        return;
    CXyDraw& draw = renderer == kHistoryRenderer ? *m_history : *m_live;
    draw.DrawPlotFrame(dc, (KyoukaiFlag ? CXyDraw::kNoFrame : 0) | (printing ? CXyDraw::kPrinting : 0));
}

// Only the history renderer, on the worker, stops on the rebuild's abort flag.
void CXyObject::DrawTraces(
    win::CDC* dc, int renderer, CDataMem* store, INT64 first, INT64 last, BOOL restart, int printing)
{
    if (dc == nullptr || store == nullptr)
        return;
    const int flags = PlotFlags(printing);
    if (renderer == kHistoryRenderer)
        m_history->DrawSeries(dc, store, first, last, flags, DotSize(), restart, &Rebuild.Abort);
    else
        m_live->DrawSeries(dc, store, first, last, flags, DotSize(), restart, nullptr);
    if (printing)
        return;
    // The capacity is read under the lock too: the worker comes here.
    const CDataMem::ReadLock reading(*store);
    NoteLastDrawn(*store, last);
}

void CXyObject::DrawCurrentMark(win::CDC* dc)
{
    if (dc == nullptr || !ItemDataFlag || DataStore == nullptr)
        return;
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const CGetBuffer* current = host != nullptr ? host->GetCurrentRecord() : nullptr;
    if (current == nullptr)
        return;
    int milliseconds = 0;
    const int seconds = current->GetTime(&milliseconds);
    DrawRecordMark(dc, DataStore->FindRecordByTime(seconds, milliseconds, 0));
}

// Only a stored record has a point to mark.
void CXyObject::DrawRecordMark(win::CDC* dc, INT64 record)
{
    if (DataStore == nullptr || record < DataStore->GetFirstIndex() || record >= DataStore->GetRecordCount())
        return;
    int arm = ScaleLengthForPrint(3, 0);
    if (PixelFlag)
        arm += ScaleLengthForPrint(PixelSize / 2, 0);
    m_live->DrawCurrentMarks(dc, DataStore, record, PlotFlags(IsPrintingDc(*dc) ? 1 : 0), arm);
}

void CXyObject::DrawSplitFrame(win::CDC* dc)
{
    if (dc == nullptr || !AutoSplit || KyoukaiFlag)
        return;
    const RECT frame { PlotRect.right + 4, PlotRect.top, ItemListArea.right - 4, PlotRect.bottom };
    if (IsPrintingDc(*dc)) {
        Line(dc, frame.left, frame.top, frame.right, frame.top, kBlack);
        Line(dc, frame.left, frame.bottom, frame.right, frame.bottom, kBlack);
        Line(dc, frame.right, frame.top, frame.right, frame.bottom, kBlack);
    } else {
        RECT top = Inflated(RECT { frame.left, frame.top, frame.right, frame.top }, 2);
        top.right -= 2;
        RECT bottom = Inflated(RECT { frame.left, frame.bottom, frame.right, frame.bottom }, 2);
        bottom.right -= 2;
        DrawFrameEdge(dc, top, BF_TOP, kSplitFrameColor, PS_SOLID, 2);
        DrawFrameEdge(dc, bottom, BF_BOTTOM, kSplitFrameColor, PS_SOLID, 2);
        DrawFrameEdge(dc, Inflated(RECT { frame.right, frame.top, frame.right, frame.bottom }, 2), BF_RIGHT,
            kSplitFrameColor, PS_SOLID, 2);
    }
    for (std::size_t i = 0; i + 1 < ChannelClipRects.size(); ++i) {
        const LONG y = ChannelClipRects[i].bottom;
        Line(dc, frame.left, y, frame.right, y, kBlack);
    }
}
