/*
 * Builds the text of the status pane and hands it to the main frame. Outside measuring it gives
 * just the page number; during measuring it adds the elapsed time and record count from the data
 * store, and says whether the data is being recorded. UpdateStatusText must be called again
 * whenever the page or the records change, because the text is a snapshot.
 */
#include "acquisition/files/CDataMem.h"
#include "app/CEnvironmentSettings.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/CVexa95View.h"

#include <algorithm>

namespace {

constexpr INT64 kSecondsPerHour = 3600;
constexpr INT64 kSecondsPerMinute = 60;

// Hours, minutes and seconds from the first record to the newest; empty before the first scan.
std::string ElapsedText(CDataMem& store)
{
    const INT64 count = store.GetRecordCount();
    if (count <= 0)
        return std::string();
    CDisplayObjectHost* objects = GetDisplayObjectHost();
    const CConditionInfoAll* condition = objects != nullptr ? objects->GetCurrentCondition() : nullptr;
    // Without a condition the time of the first stored record stands in for the start time.
    const INT64 first = condition != nullptr ? condition->StartTime : store.GetRecordTime(store.GetFirstIndex());
    // A newest record dated before the start counts as 0 instead of a negative time.
    const INT64 elapsed = std::max<INT64>(0, store.GetRecordTime(count - 1) - first);
    // An elapsed time of 3725 seconds gives 1:02:05. The hours are not wrapped at 24, so long runs
    // show values such as 30:00:00.
    return FormatText("%lld:%02lld:%02lld", static_cast<long long>(elapsed / kSecondsPerHour),
        static_cast<long long>(elapsed / kSecondsPerMinute % kSecondsPerMinute),
        static_cast<long long>(elapsed % kSecondsPerMinute));
}

} // namespace

std::string CVexa95View::GetStatusText() const
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr || !app->IsMeasuring())
        return FormatText(" 画面 %d ", m_shownPage + 1);
    // A point of -1 shows the waiting text, whatever the store holds.
    if (m_displayPoint == -1)
        return " 待機中... ";
    CDataMem* store = app->GetDataStore();
    const std::string elapsed = store != nullptr ? ElapsedText(*store) : std::string();
    const long long count = store != nullptr ? static_cast<long long>(store->GetRecordCount()) : 0;
    if (app->Settings().SamplingStart.MonitorOnly != 0)
        return FormatText(" 未記録 %s  %lld  画面 %d ", elapsed.c_str(), count, m_shownPage + 1);
    return FormatText(" 記録中 %s  %lld  画面 %d ", elapsed.c_str(), count, m_shownPage + 1);
}

void CVexa95View::UpdateStatusText()
{
    // Under a parent of another type the cast gives null and no text is set.
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        frame->SetStatePaneText(GetStatusText());
}
