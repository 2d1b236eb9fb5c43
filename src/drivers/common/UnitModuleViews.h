#pragma once
// How the unit dialogs of the MW100 and MX100 families show the module of a
// slot (both units take the same modules): the button's four lines, the
// input channels the slot adds, whether the slot chooses its period, and the
// row of the module selection list.

#include "drivers/common/CListChoiceDlg.h"

#include <vector>

namespace UnitModuleViews {

constexpr int kPulse = 0x0400B010;

struct ModuleView {
    int Code;
    const char* ButtonText;
    int Channels;
    bool ChoosesPeriod;
    const char* ListText;
};

// Every module the units report, in the selection list's order.
const std::vector<ModuleView>& Views();
// The view of a code; the empty slot's for a code no row has.
const ModuleView& ViewOf(int code);
// The selection list's rows; a family that cannot choose the pulse module leaves it out.
std::vector<ListChoice> ListChoices(bool withPulse);

} // namespace UnitModuleViews
