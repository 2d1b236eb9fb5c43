/*
 * Hands the compile-time option macro to code that tests its bits at run time.
 */
#include "calc/refprop/RefrigerantStartup.h"

UINT BuildRefrigerantOptions()
{
    return ZMO_REFRIGERANT_OPTIONS;
}
