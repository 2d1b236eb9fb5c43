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
