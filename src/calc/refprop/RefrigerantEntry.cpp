/*
 * Holds the shared list and the built-in chart ranges that a new entry starts with.
 */
#include "calc/refprop/RefrigerantEntry.h"

RefrigerantList g_RefrigerantList;

RefrigerantEntry InitChartRanges()
{
    RefrigerantEntry entry;
    // Read as X 20 to 600, Y 0.4 to 100, then from, to, step: IsoTP -100 to 300 by 20.
    entry.ph = { 20.0, 600.0, 0.4, 100.0, -100.0, 300.0, 20.0, -4.0, 4.0, 0.4, 50.0, 900.0, 50.0 };
    entry.ts = { 0.1, 5.0, -150.0, 300.0, 20.0, 50.0, 5.0, 400.0, 700.0, 100.0, 50.0, 900.0, 50.0 };
    return entry;
}
