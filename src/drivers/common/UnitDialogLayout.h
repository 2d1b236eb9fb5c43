#pragma once
// The parts the MW100 and MX100 unit dialogs share: the six slot buttons
// with the radio group of each slot's period under it, the unit's picture
// beside the first slot and the three period lists, the memory card's texts,
// and the detach warning.

#include "win/dialogs/DialogTemplate.h"

#include <string>
#include <vector>

namespace UnitDialogLayout {

constexpr int kSlots = 6;
constexpr int kPeriods = 3;
constexpr int kFirstSlotButton = 2783;
constexpr int kFirstPeriodList = 2789;
constexpr int kFirstSlotPeriod = 2792;
constexpr int kPictureId = 2782;

inline int SlotButtonId(int slot)
{
    return kFirstSlotButton + slot;
}
inline int PeriodListId(int period)
{
    return kFirstPeriodList + period;
}
inline int SlotPeriodId(int slot, int period)
{
    return kFirstSlotPeriod + 3 * slot + period;
}

// The unit operations and the detach check (row 1), the channel total (row 3) and the card group's facts (row 4,
// its first row; the family adds its card controls from the group's row 1).
void AddUnitRows(std::vector<win::DialogItem>& items, int cardGroupId);

// The group of the slots at a row of the dialog's grid; the first slot stands at the right, next to the picture.
void AddModuleControls(std::vector<win::DialogItem>& items, int groupId, int row);

// "有り(使用可能)" and the like; a size in KB as "%.1f MB".
std::string CardStateText(int present, int usable);
std::string CardSizeText(int kilobytes);

extern const char* const kDetachedWarning;
extern const char* const kMultiSlotWarning;
extern const char* const kPeriodOrderWarning;

} // namespace UnitDialogLayout
