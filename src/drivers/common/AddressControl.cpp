#include "drivers/common/AddressControl.h"

#include "core/TextUtility.h"
#include "win/controls/CIPAddressCtrl.h"

#include <cstdlib>
#include <vector>

void ShowAddressText(win::CIPAddressCtrl& control, const std::string& text)
{
    std::vector<std::string> parts;
    SplitFields(text, ".", parts);
    parts.resize(4);
    auto field
        = [&parts](int n) { return static_cast<BYTE>(std::atoi(parts[static_cast<std::size_t>(n)].c_str()) & 0xFF); };
    control.SetAddress(field(0), field(1), field(2), field(3));
}

std::string AddressTextOf(const win::CIPAddressCtrl& control)
{
    BYTE a = 0, b = 0, c = 0, d = 0;
    control.GetAddress(a, b, c, d);
    return FormatText("%d.%d.%d.%d", a, b, c, d);
}
