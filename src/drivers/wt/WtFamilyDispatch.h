#pragma once
// Calls the member of the model's family out of the six given in family order;
// a model of no family answers true without a call.

#include "drivers/wt/WtModels.h"

#include <array>
#include <utility>

template <class Driver, class Member, class... Args>
bool CallFamilyMember(Driver& driver, WtModelFamily family, const std::array<Member, 6>& members, Args&&... args)
{
    if (family == WtModelFamily::None)
        return true;
    return (driver.*members[static_cast<std::size_t>(family) - 1])(std::forward<Args>(args)...);
}
