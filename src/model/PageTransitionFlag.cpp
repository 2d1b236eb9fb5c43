/*
 * Defines the one shared byte, lowered at program start.
 */
#include "model/PageTransitionFlag.h"

BYTE g_PageTransitionFlag = 0;
