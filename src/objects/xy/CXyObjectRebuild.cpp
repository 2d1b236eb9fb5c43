#include "objects/xy/CXyObject.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "core/RectGeometry.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/MessageQueue.h"
#include "win/painting/CDC.h"

#include <algorithm>

namespace {

constexpr INT64 kCapacityBackStep = 10;

} // namespace

void CXyObject::StartRebuild()
{
    StartWorker(&CXyObject::RebuildHistoryThread);
}

void CXyObject::StartClear()
{
    StartWorker(&CXyObject::ClearHistoryThread);
}

void CXyObject::StartWorker(void (*work)(CXyObject*))
{
    Rebuild.StopAndWait();
    ReleaseHistoryContext();
    LastDrawnRecord = 0;
    HistoryRect = RectGeometry::IntersectionOf(PlotRect, ShownPageExtent());
    Rebuild.Start([this, work] { work(this); });
}

INT64 CXyObject::RebuildStartRecord(CDataMem& store) const
{
    INT64 start = PlotStartSeconds > 0 ? store.FindRecordByTime(PlotStartSeconds, PlotStartMilliseconds, 0)
                                       : store.GetFirstIndex();
    start = std::max(start, store.GetRecordCount() - RedrawPntNum);
    return std::max<INT64>(start, 0);
}

// The store's positions grow past its capacity; the rule of going back 10 records is kept for the record
// just below it.
void CXyObject::IncrementalRange(CDataMem& store, INT64& first, INT64& last) const
{
    first = LastDrawnRecord;
    if (LastDrawnRecord == store.GetMaxRecords() - 1)
        first = store.GetMaxRecords() - kCapacityBackStep;
    last = store.GetRecordCount() - 1;
}

void CXyObject::NoteLastDrawn(CDataMem& store, INT64 last)
{
    LastDrawnRecord = last == store.GetMaxRecords() - 1 ? store.GetMaxRecords() - kCapacityBackStep : last;
}

// The range is taken once under the store's read lock: records appended meanwhile are left to the page's
// next update.
void CXyObject::RebuildHistoryThread(CXyObject* object)
{
    object->Rebuild.Begin(CAcquisitionClock::Current().TickMilliseconds());
    INT64 first = 0;
    INT64 last = -1;
    if (CDataMem* store = object->DataStore) {
        const CDataMem::ReadLock reading(*store);
        first = object->RebuildStartRecord(*store);
        last = store->GetRecordCount() - 1;
    }
    object->RedrawHistory(first, last);
    object->Rebuild.End();
    object->InvalidatePlotOnPage();
}

void CXyObject::ClearHistoryThread(CXyObject* object)
{
    object->Rebuild.Begin(CAcquisitionClock::Current().TickMilliseconds());
    INT64 count = 0;
    if (CDataMem* store = object->DataStore) {
        const CDataMem::ReadLock reading(*store);
        count = store->GetRecordCount();
    }
    object->RedrawHistory(count, count - 1);
    object->LastDrawnRecord = count;
    object->Rebuild.End();
    object->InvalidatePlotOnPage();
}

// The picture is a memory bitmap of its own: the worker never draws on the view.
void CXyObject::RedrawHistory(INT64 first, INT64 last)
{
    HistoryBitmap = std::make_unique<win::CBitmap>();
    if (!HistoryBitmap->CreateCompatibleBitmap(
            nullptr, RectGeometry::Width(HistoryRect), RectGeometry::Height(HistoryRect)))
        return;
    win::CDC memory;
    memory.CreateCompatibleDC(nullptr);
    win::CBitmap* old = memory.SelectObject(HistoryBitmap.get());
    memory.SetViewportOrg(-HistoryRect.left, -HistoryRect.top);
    DrawPlotBase(&memory, kHistoryRenderer);
    if (first <= last)
        DrawTraces(&memory, kHistoryRenderer, DataStore, first, last, TRUE, 0);
    DrawPlotFrame(&memory, kHistoryRenderer, 0);
    memory.SelectObject(old);
}

// The view answers its scroll position as (y << 16) | x.
void CXyObject::InvalidatePlotOnPage()
{
    if (OwnerView == nullptr)
        return;
    const auto answer = static_cast<DWORD>(win::SendMessage(OwnerView->GetSafeHwnd(), CVexa95View::kScrollPosition));
    const auto x = static_cast<short>(LOWORD(answer));
    const auto y = static_cast<short>(HIWORD(answer));
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const CGraphLayout* layout = host != nullptr ? host->GetCurrentLayout() : nullptr;
    if (layout == nullptr || layout->GetCurrentPage() != PageIndex)
        return;
    const RECT moved { PlotRect.left - x, PlotRect.top - y, PlotRect.right - x, PlotRect.bottom - y };
    OwnerView->InvalidateRect(&moved, FALSE);
}

void CXyObject::UpdateHistoryBitmap()
{
    if (HistoryBitmap == nullptr || Rebuild.Running.load() != 0 || DataStore == nullptr)
        return;
    INT64 first = 0;
    INT64 last = 0;
    IncrementalRange(*DataStore, first, last);
    DrawIntoHistory(first, last);
    if (first <= last)
        NoteLastDrawn(*DataStore, last);
}

// On the user-interface thread, while no worker runs.
void CXyObject::DrawIntoHistory(INT64 first, INT64 last)
{
    if (HistoryBitmap == nullptr || !HistoryBitmap->GetSafeHandle())
        return;
    // The frame the rebuild drew stays: traces are clipped inside the plot's inset and never reach it.
    if (first <= last)
        m_history->DrawSeries(HistoryContext(), DataStore, first, last, PlotFlags(0), DotSize(), FALSE, nullptr);
}

// Made once per picture: a context made for every update cost more than the update's lines.
win::CDC* CXyObject::HistoryContext()
{
    if (!m_historyDc) {
        m_historyDc = std::make_unique<win::CDC>();
        m_historyDc->CreateCompatibleDC(nullptr);
        m_historyDcOld = m_historyDc->SelectObject(HistoryBitmap.get());
    }
    m_historyDc->SetViewportOrg(-HistoryRect.left, -HistoryRect.top);
    return m_historyDc.get();
}

void CXyObject::ReleaseHistoryContext()
{
    if (!m_historyDc)
        return;
    m_historyDc->SelectObject(m_historyDcOld);
    m_historyDc.reset();
    m_historyDcOld = nullptr;
}
