#include "drivers/darwin/DarwinPageTemplates.h"

#include "core/TextUtility.h"
#include "drivers/darwin/CDarwinChannelPage.h"
#include "win/kernel/WindowStyles.h"

namespace {

constexpr int kColumnStep = 40;

} // namespace

win::DialogTemplate DarwinPageTemplate(UINT id, int cx, int cy)
{
    win::DialogTemplate page;
    page.id = id;
    page.cx = cx;
    page.cy = cy;
    page.fontName = "ＭＳ ゴシック";
    page.pointSize = 9;
    page.style = WS_CHILD;
    return page;
}

void AddDarwinAlarmBlock(win::DialogTemplate& page, const DarwinAlarmBlockPlace& place)
{
    using win::ControlKind;
    using win::Units;
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    page.items.push_back({ 0, ControlKind::GroupBox, "アラーム", Units(place.X, place.Y, place.Width, place.Height) });
    const char* const rows[] = { "タイプ", "設定値", "警報色", "出力リレー" };
    for (std::size_t row = 0; row < place.RowY.size(); ++row)
        page.items.push_back({ 0, ControlKind::Static, rows[row], Units(place.X + 5, place.RowY[row] + 2, 50, 8) });
    for (int level = 0; level < kDarwinPageLevels; ++level) {
        const int x = place.FirstColumn + level * kColumnStep;
        const int width = place.ColumnWidth;
        page.items.push_back(
            { 0, ControlKind::Static, FormatText("警報（%d）", level + 1), Units(x, place.HeadingY, width, 8) });
        page.items.push_back(
            { IDC_DARWIN_ALARM_TYPE + level, ControlKind::ComboBox, "", Units(x, place.RowY[0], width, 80), kList });
        page.items.push_back({ IDC_DARWIN_ALARM_VALUE + level, ControlKind::Edit, "",
            Units(x, place.RowY[1], width, 13), ES_AUTOHSCROLL });
        page.items.push_back(
            { IDC_DARWIN_ALARM_COLOR + level, ControlKind::OwnerDrawButton, "", Units(x, place.RowY[2], width, 13) });
        page.items.push_back(
            { IDC_DARWIN_ALARM_RELAY + level, ControlKind::ComboBox, "", Units(x, place.RowY[3], width, 80), kList });
    }
}

void AddDarwinScalingBlock(win::DialogTemplate& page, const DarwinScalingBlockPlace& place)
{
    using win::ControlKind;
    using win::Units;
    const auto label = [&](int id, const char* text, int y) {
        page.items.push_back({ id, ControlKind::Static, text, Units(place.LabelX, y, place.LabelWidth, 8) });
    };
    const auto edit = [&](int id, int y, int width) {
        page.items.push_back({ id, ControlKind::Edit, "", Units(place.EditX, y, width, 13), ES_AUTOHSCROLL });
    };
    page.items.push_back({ 0, ControlKind::GroupBox, "", Units(place.GroupX, 5, place.GroupWidth, 80) });
    page.items.push_back(
        { IDC_DARWIN_SCALE, ControlKind::CheckBox, "スケーリング設定", Units(place.CheckX, 5, place.CheckWidth, 10) });
    label(0, "小数点桁", 22);
    edit(IDC_DARWIN_DECIMALS, 20, 18);
    label(2866, "最大値", 37);
    edit(IDC_DARWIN_SCALE_MAX, 35, 40);
    label(2867, "最小値", 52);
    edit(IDC_DARWIN_SCALE_MIN, 50, 40);
    label(0, "単　位", 67);
    edit(IDC_DARWIN_UNIT, 65, 40);
}
