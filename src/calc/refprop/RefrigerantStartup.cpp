/*
 * Chooses by option bits which refrigerant data start-up loads, and fills g_RefrigerantList to
 * match. A CO2 table loader has to be installed before BindRefrigerantData runs, since it is
 * called only from there.
 */
#include "calc/refprop/RefrigerantStartup.h"

#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefrigerantListing.h"
#include "core/OperationLog.h"

namespace {

Co2TableLoader g_co2TableLoader = nullptr;

} // namespace

void SetCo2TableLoader(Co2TableLoader loader)
{
    g_co2TableLoader = loader;
}

void BindRefrigerantData(UINT optionBits)
{
    const bool properties = (optionBits & kRefrigerantPropertiesOption) != 0;
    const bool co2Tables = (optionBits & kCo2TableOption) != 0;
    const bool library = (optionBits & kRefrigerantLibraryOption) != 0;
    // Tested first, so these two bits win even when the library bit is set too.
    if (properties && co2Tables) {
        ListCo2Refrigerant(g_RefrigerantList);
        if (g_co2TableLoader != nullptr)
            g_co2TableLoader();
        return;
    }
    // The CO2 bit alone ends here.
    if (!properties && !library)
        return;
    // A failed load is only logged; the list is still filled from the folders.
    if (!RefPropObj().LoadLibrary())
        WriteLog("refprop 読込 エラー。 Refprop による演算をおこないません。\n");
    ListRefrigerants(g_RefrigerantList);
}
