#include "drivers/common/ChannelPageLayout.h"

#include "core/TextUtility.h"
#include "drivers/common/CDriverChannelPage.h"
#include "win/kernel/WindowStyles.h"

#include <vector>

namespace {

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;

void Add(
    win::DialogTemplate& page, int id, win::ControlKind kind, const char* text, win::Placement place, DWORD style = 0)
{
    page.items.push_back({ id, kind, text, place, style });
}

} // namespace

void AddAlarmColumns(win::DialogTemplate& page, const AlarmColumnsPlace& place)
{
    using win::ControlKind;
    Add(page, 0, ControlKind::GroupBox, "アラーム", win::Units(4, place.Top, place.Width, place.Height));
    std::vector<const char*> rows = { "タイプ", "設定値", "警報色", "出力リレー" };
    std::vector<int> ids
        = { IDC_CHANNEL_ALARM_TYPE, IDC_CHANNEL_ALARM_VALUE, IDC_CHANNEL_ALARM_COLOR, IDC_CHANNEL_ALARM_RELAY };
    if (place.Hysteresis) {
        rows.insert(rows.begin() + 2, "ヒステリシス");
        ids.insert(ids.begin() + 2, IDC_CHANNEL_ALARM_HYSTERESIS);
    }
    const int first = place.Top + place.FirstRow;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int y = first + static_cast<int>(row) * place.RowStep;
        Add(page, 0, ControlKind::Static, rows[row], win::Units(8, y + 2, place.LabelWidth, 10));
    }
    for (int level = 0; level < kChannelPageLevels; ++level) {
        const int x = place.FirstX + level * place.Step;
        const int cx = place.ColumnWidth;
        page.items.push_back(
            { 0, ControlKind::Static, FormatText("警報（%d）", level + 1), win::Units(x, place.Top + 10, cx, 10) });
        for (std::size_t row = 0; row < ids.size(); ++row) {
            const int y = first + static_cast<int>(row) * place.RowStep;
            const int id = ids[row] + level;
            if (ids[row] == IDC_CHANNEL_ALARM_TYPE || ids[row] == IDC_CHANNEL_ALARM_RELAY)
                Add(page, id, ControlKind::ComboBox, "", win::Units(x, y, cx, place.ListHeight), kList);
            else if (ids[row] == IDC_CHANNEL_ALARM_COLOR)
                Add(page, id, ControlKind::OwnerDrawButton, "", win::Units(x, y, cx, 12));
            else
                Add(page, id, ControlKind::Edit, "", win::Units(x, y, cx, 12));
        }
    }
}

void AddInputPageAlarmColumns(win::DialogTemplate& page)
{
    AlarmColumnsPlace alarms;
    alarms.Top = 170;
    alarms.Width = 254;
    alarms.Height = 106;
    alarms.LabelWidth = 50;
    alarms.FirstX = 60;
    alarms.Step = 49;
    alarms.ColumnWidth = 46;
    alarms.Hysteresis = true;
    AddAlarmColumns(page, alarms);
}

void AddSendReceiveButtons(win::DialogTemplate& page, int x, int y, int width, int step)
{
    Add(page, IDC_CHANNEL_PAGE_SEND, win::ControlKind::PushButton, "送信", win::Units(x, y, width, 14));
    Add(page, IDC_CHANNEL_PAGE_RECEIVE, win::ControlKind::PushButton, "受信", win::Units(x + step, y, width, 14));
}

win::DialogTemplate ComputationPageTemplate(UINT id, int cx, int firstX, int step, int columnWidth)
{
    using win::ControlKind;
    win::DialogTemplate page;
    page.id = id;
    page.cx = cx;
    page.cy = 233;
    page.fontName = "ＭＳ ゴシック";
    page.items = {
        { 0, ControlKind::GroupBox, "表示スケール", win::Units(4, 4, cx - 8, 76) },
        { 0, ControlKind::Static, "最大値", win::Units(12, 18, 50, 10) },
        { IDC_CHANNEL_CALC_MAX, ControlKind::Edit, "", win::Units(70, 16, 70, 12) },
        { 0, ControlKind::Static, "最小値", win::Units(12, 32, 50, 10) },
        { IDC_CHANNEL_CALC_MIN, ControlKind::Edit, "", win::Units(70, 30, 70, 12) },
        { 0, ControlKind::Static, "小数点桁", win::Units(12, 46, 50, 10) },
        { IDC_CHANNEL_CALC_DECIMALS, ControlKind::Edit, "", win::Units(70, 44, 30, 12) },
        { 0, ControlKind::Static, "単位", win::Units(12, 60, 50, 10) },
        { IDC_CHANNEL_CALC_UNIT, ControlKind::Edit, "", win::Units(70, 58, 70, 12) },
    };
    AlarmColumnsPlace alarms;
    alarms.Top = 86;
    alarms.Width = cx - 8;
    alarms.Height = 92;
    alarms.FirstX = firstX;
    alarms.Step = step;
    alarms.ColumnWidth = columnWidth;
    AddAlarmColumns(page, alarms);
    AddSendReceiveButtons(page, cx - 116, 212, 50, 58);
    return page;
}
