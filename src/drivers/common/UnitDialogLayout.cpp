#include "drivers/common/UnitDialogLayout.h"

#include "core/TextUtility.h"
#include "win/kernel/WindowStyles.h"

namespace UnitDialogLayout {

const char* const kDetachedWarning = "\"この測定器を一時的に切り離す\"のチェックを外してください。";
const char* const kMultiSlotWarning = "複数スロット用モジュールでは、先頭スロットのモジュール設定を変更してください。\n";
const char* const kPeriodOrderWarning = "測定周期は、周期(1) < 周期(2) < 周期(3) で設定してください";

void AddModuleControls(std::vector<win::DialogItem>& items, int groupId, int row)
{
    using win::Cell;
    using win::ControlKind;
    items.push_back({ groupId, ControlKind::GroupBox, "モジュール構成", Cell(row, 0, 1, 6) });
    for (int slot = 0; slot < kSlots; ++slot) {
        const int column = kSlots - 1 - slot;
        items.push_back({ SlotButtonId(slot), ControlKind::PushButton, "", Cell(0, column, 2), 0, groupId });
        for (int period = 0; period < kPeriods; ++period)
            items.push_back({ SlotPeriodId(slot, period), ControlKind::RadioButton, "", Cell(2 + period, column),
                period == 0 ? static_cast<DWORD>(WS_GROUP) : 0, groupId });
    }
    // A disabled owner-drawn button: a plain picture, with room for the family's 48 × 96 bitmap.
    items.push_back({ kPictureId, ControlKind::OwnerDrawButton, "", win::SizedCell(0, kSlots, 40, 80, 2 + kPeriods),
        WS_DISABLED, groupId });
    for (int period = 0; period < kPeriods; ++period) {
        items.push_back(
            { 0, ControlKind::Static, FormatText("周期(%d)", period + 1), Cell(2 + period, kSlots + 1), 0, groupId });
        items.push_back({ PeriodListId(period), ControlKind::ComboBox, "", Cell(2 + period, kSlots + 2),
            CBS_DROPDOWNLIST | WS_VSCROLL, groupId });
    }
}

void AddUnitRows(std::vector<win::DialogItem>& items, int cardGroupId)
{
    using win::Cell;
    using win::ControlKind;
    const std::vector<win::DialogItem> rows = {
        { 2821, ControlKind::PushButton, "構成の取得", Cell(1, 0) },
        { 2820, ControlKind::PushButton, "初期化", Cell(1, 1) },
        { 2819, ControlKind::PushButton, "再構築", Cell(1, 2) },
        { 2826, ControlKind::CheckBox, "この測定器を一時的に切り離す", Cell(1, 3, 1, 3) },
        { 0, ControlKind::Static, "合計チャネル数", Cell(3, 0) },
        { 2818, ControlKind::Static, "", Cell(3, 1) },
        { cardGroupId, ControlKind::GroupBox, "CFカード情報", Cell(4, 0, 1, 6) },
        { 0, ControlKind::Static, "状態", Cell(0, 0), 0, cardGroupId },
        { 2815, ControlKind::Static, "", Cell(0, 1), 0, cardGroupId },
        { 0, ControlKind::Static, "最大容量", Cell(0, 2), 0, cardGroupId },
        { 2816, ControlKind::Static, "", Cell(0, 3), 0, cardGroupId },
        { 0, ControlKind::Static, "空き容量", Cell(0, 4), 0, cardGroupId },
        { 2817, ControlKind::Static, "", Cell(0, 5), 0, cardGroupId },
    };
    items.insert(items.end(), rows.begin(), rows.end());
}

std::string CardStateText(int present, int usable)
{
    return FormatText("%s(%s)", present == 1 ? "有り" : "無し", usable == 1 ? "使用可能" : "使用不可");
}

std::string CardSizeText(int kilobytes)
{
    return FormatText("%.1f MB", kilobytes / 1024.0);
}

} // namespace UnitDialogLayout
