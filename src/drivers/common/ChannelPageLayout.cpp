#include "drivers/common/ChannelPageLayout.h"

#include "core/TextUtility.h"
#include "drivers/common/CDriverChannelPage.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <vector>

namespace {

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;

void Add(
    win::DialogTemplate& page, int id, win::ControlKind kind, const char* text, win::Placement place, DWORD style = 0)
{
    page.items.push_back({ id, kind, text, place, style });
}

void AddText(win::DialogTemplate& page, const char* text, int x, int y, int cx)
{
    using win::ControlKind;
    using win::Units;
    Add(page, 0, ControlKind::Static, text, Units(x, y, cx, 10));
}

void AddRangeRows(win::DialogTemplate& page)
{
    using win::ControlKind;
    using win::Units;
    Add(page, 0, ControlKind::GroupBox, "レンジ設定", Units(4, 2, 254, 118));
    AddText(page, "モード", 10, 14, 40);
    Add(page, IDC_INPUT_MODE, ControlKind::ComboBox, "", Units(52, 12, 70, 80), kList);
    AddText(page, "レンジ", 130, 14, 40);
    Add(page, IDC_INPUT_RANGE, ControlKind::ComboBox, "", Units(172, 12, 80, 80), kList);
    AddText(page, "最大値", 10, 30, 40);
    Add(page, IDC_INPUT_RANGE_MAX, ControlKind::Edit, "", Units(52, 28, 70, 12));
    AddText(page, "最小値", 130, 30, 40);
    Add(page, IDC_INPUT_RANGE_MIN, ControlKind::Edit, "", Units(172, 28, 80, 12));
    Add(page, IDC_INPUT_SCALE, ControlKind::CheckBox, "スケーリング設定", Units(10, 44, 90, 10));
    AddText(page, "小数点桁", 130, 46, 40);
    Add(page, IDC_INPUT_DECIMALS, ControlKind::Edit, "", Units(172, 44, 30, 12));
    Add(page, 2866, ControlKind::Static, "最大値", Units(10, 60, 40, 10));
    Add(page, IDC_INPUT_SCALE_MAX, ControlKind::Edit, "", Units(52, 58, 70, 12));
    Add(page, 2867, ControlKind::Static, "最小値", Units(130, 60, 40, 10));
    Add(page, IDC_INPUT_SCALE_MIN, ControlKind::Edit, "", Units(172, 58, 80, 12));
    AddText(page, "単　位", 10, 76, 40);
    Add(page, IDC_INPUT_UNIT, ControlKind::Edit, "", Units(52, 74, 70, 12));
    Add(page, IDC_INPUT_DELTA, ControlKind::CheckBox, "差入力使用", Units(10, 90, 60, 10));
    Add(page, IDC_INPUT_DELTA_CHANNEL, ControlKind::ComboBox, "", Units(72, 88, 50, 80), kList);
    AddText(page, "RRJC参照チャネル", 130, 90, 70);
    Add(page, IDC_INPUT_RRJC_CHANNEL, ControlKind::ComboBox, "", Units(202, 88, 50, 80), kList);
    Add(page, IDC_INPUT_CHAT_FILTER, ControlKind::CheckBox, "チャタリングフィルタ", Units(10, 104, 100, 10));
}

void AddInputRows(win::DialogTemplate& page)
{
    using win::ControlKind;
    using win::Units;
    AddText(page, "フィルタ", 10, 126, 40);
    Add(page, IDC_INPUT_FILTER, ControlKind::ComboBox, "", Units(52, 124, 50, 80), kList);
    AddText(page, "バーンアウト", 110, 126, 50);
    Add(page, IDC_INPUT_BURNOUT, ControlKind::ComboBox, "", Units(162, 124, 50, 60), kList);
    Add(page, 0, ControlKind::GroupBox, "RJC", Units(4, 140, 254, 26));
    AddText(page, "タイプ", 10, 152, 30);
    Add(page, IDC_INPUT_RJC_TYPE, ControlKind::ComboBox, "", Units(42, 150, 50, 40), kList);
    AddText(page, "電圧値［μV］", 100, 152, 60);
    Add(page, IDC_INPUT_RJC_VALUE, ControlKind::Edit, "", Units(162, 150, 50, 12));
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

namespace {

// The alarm columns with hysteresis under the range rows.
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

} // namespace

void AddSendReceiveButtons(win::DialogTemplate& page, int x, int y, int width, int step)
{
    Add(page, IDC_CHANNEL_PAGE_SEND, win::ControlKind::PushButton, "送信", win::Units(x, y, width, 14));
    Add(page, IDC_CHANNEL_PAGE_RECEIVE, win::ControlKind::PushButton, "受信", win::Units(x + step, y, width, 14));
}

win::DialogTemplate InputPageTemplate(UINT id, int cx, const char* balance, const char* balanceReset)
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate page;
    page.id = id;
    page.cx = cx;
    page.cy = 306;
    page.fontName = "ＭＳ ゴシック";
    AddRangeRows(page);
    AddInputRows(page);
    AddInputPageAlarmColumns(page);
    Add(page, IDC_INPUT_BALANCE, ControlKind::PushButton, balance, Units(4, 286, 70, 14));
    Add(page, IDC_INPUT_BALANCE_RESET, ControlKind::PushButton, balanceReset, Units(78, 286, 60, 14));
    AddSendReceiveButtons(page, 150, 286, 50, 56);
    return page;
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
