#include "drivers/wt/WtUnitDialogRules.h"

namespace {

using S = WtElementScope;

constexpr S _ = S::None;
constexpr S F = S::First;
constexpr S C = S::Counted;
constexpr S Sc = S::Scaling;

struct NamedRule {
    const char* Model;
    WtUnitDialogRule Rule;
};

// Rows: element model, voltage range, current range, scaling switch, VT, CT,
// power coefficient, line filter, frequency filter, voltage mode, current
// mode, integration current mode.
// Traits: function button, item count, single mode, fixed crest factor, motor, harmonics.
const NamedRule kRules[] = {
    { "WT110", { { _, F, F, F, F, F, F, F, F, F, F, _ }, true, false, true, true, false, false } },
    { "WT130", { { _, F, F, F, Sc, Sc, Sc, F, F, F, F, _ }, true, false, true, true, false, false } },
    { "WT210", { { _, F, F, F, F, F, F, F, F, F, F, _ }, true, false, true, false, false, false } },
    { "WT230", { { _, F, F, F, Sc, Sc, Sc, F, F, F, F, _ }, true, false, true, false, false, false } },
    { "WT310", { { _, F, F, F, F, F, F, F, F, F, F, _ }, false, true, true, false, false, false } },
    { "WT330", { { _, F, F, F, Sc, Sc, Sc, F, F, F, F, _ }, false, true, true, false, false, false } },
    { "WT500", { { _, C, C, C, C, C, C, C, C, _, _, F }, false, true, false, false, false, false } },
    { "WT1600", { { C, C, C, C, C, C, C, C, C, _, _, C }, false, true, false, false, true, false } },
    { "WT1800", { { C, C, C, C, C, C, C, C, C, _, _, C }, false, true, false, false, true, true } },
    { "WT3000", { { C, C, C, C, C, C, C, C, C, C, C, _ }, false, true, false, false, false, false } },
};

const WtUnitDialogRule kNothing {};

} // namespace

bool WtUnitDialogRule::IsEnabled(WtElementRow row, int element, int count) const
{
    switch (ScopeOf(row)) {
    case S::First:
        return element == 0;
    case S::Counted:
        return element >= 0 && element < count;
    case S::Scaling:
        return count == 2 ? element == 0 || element == 2 : element >= 0 && element < count;
    case S::None:
        break;
    }
    return false;
}

const WtUnitDialogRule& WtUnitDialogRule::Of(const std::string& model)
{
    for (const NamedRule& named : kRules) {
        if (model == named.Model)
            return named.Rule;
    }
    return kNothing;
}
