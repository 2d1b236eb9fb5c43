#pragma once
// How the unit dialog shows the module of a slot: the button's four lines,
// the input channels the slot adds, whether the slot chooses its period, and
// the row of the module selection list.

#include "drivers/common/CListChoiceDlg.h"

#include <vector>

namespace Mw100ModuleChoices {

struct ModuleView {
    int Code;
    const char* ButtonText;
    int Channels;
    bool ChoosesPeriod;
    const char* ListText;
};

// The rows of the selection list, in their order.
const std::vector<ModuleView>& Views();
// The view of a code; the empty slot's for a code no row has.
const ModuleView& ViewOf(int code);
std::vector<ListChoice> ListChoices();

} // namespace Mw100ModuleChoices
