// The automatic page change on every hand-over of new scans: the pages of
// the condition's range in turn, a display time each, and the page of the
// first alarm rule whose channels hold the first alarmed channel.

#include "ui/frame/CMainFrame.h"

#include "model/CAlarmInfo.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CVexa95View.h"

#include <algorithm>
#include <array>

namespace {

// A shorter display time would switch the page on every hand-over.
constexpr std::int32_t kMinDisplayTime = 1;

struct AlarmRule {
    std::int32_t on;
    std::int32_t firstChannel;
    std::int32_t lastChannel;
    std::int32_t page;
};

std::array<AlarmRule, 3> RulesOf(const AUTO_PAGE_CHANGE& s)
{
    return { { { s.APCAlarm1Enable, s.APCAlarmFirstChn_1, s.APCAlarmEndChn_1, s.APCAlarmDispPage_1 },
        { s.APCAlarm2Enable, s.APCAlarmFirstChn_2, s.APCAlarmEndChn_2, s.APCAlarmDispPage_2 },
        { s.APCAlarm3Enable, s.APCAlarmFirstChn_3, s.APCAlarmEndChn_3, s.APCAlarmDispPage_3 } } };
}

const AUTO_PAGE_CHANGE* CurrentSettings()
{
    CDisplayObjectHost* objects = GetDisplayObjectHost();
    CConditionInfoAll* condition = objects != nullptr ? objects->GetCurrentCondition() : nullptr;
    const CConditionInfo* record = condition != nullptr ? condition->GetCondition() : nullptr;
    return record != nullptr ? &record->AutoPageChange : nullptr;
}

} // namespace

void CMainFrame::ResetAutoPageChange()
{
    m_nextPageChangeTime = 0;
    m_pageChangePosition = -1;
    m_lastAlarmChannel = -1;
}

void CMainFrame::AutoChangePage(INT64 now)
{
    const CFrameHost* app = GetFrameHost();
    const AUTO_PAGE_CHANGE* settings = CurrentSettings();
    if (app == nullptr || settings == nullptr || app->IsLayoutChangeMode())
        return;
    if (settings->APCAutoChangeEnable)
        ChangePageByTime(*settings, now);
    if (settings->APCAlarmChangeEnable)
        ChangePageByAlarm(*settings);
}

void CMainFrame::ChangePageByTime(const AUTO_PAGE_CHANGE& settings, INT64 now)
{
    if (m_nextPageChangeTime != 0 && m_nextPageChangeTime > now)
        return;
    const bool restart = m_pageChangePosition == -1 || m_pageChangePosition >= settings.APCAutoEndPage;
    m_pageChangePosition = restart ? settings.APCAutoFirstPage : m_pageChangePosition + 1;
    SwitchToPage(m_pageChangePosition);
    m_nextPageChangeTime = now + std::max(settings.APCAutoDispTime, kMinDisplayTime);
}

// A channel that stays the first alarmed one switches at most once.
void CMainFrame::ChangePageByAlarm(const AUTO_PAGE_CHANGE& settings)
{
    CFrameHost* app = GetFrameHost();
    const CAlarmInfo* alarms = app != nullptr ? app->GetAlarmTable() : nullptr;
    const int channel = alarms != nullptr ? alarms->FindFirstAlarmChannel() : -1;
    if (channel >= 0 && channel != m_lastAlarmChannel) {
        const CVexa95View* view = GetPageView();
        const int shown = view != nullptr ? view->GetShownPage() : -1;
        for (const AlarmRule& rule : RulesOf(settings)) {
            if (rule.on && channel >= rule.firstChannel && channel <= rule.lastChannel && rule.page != shown) {
                SwitchToPage(rule.page);
                break;
            }
        }
    }
    m_lastAlarmChannel = channel;
}
