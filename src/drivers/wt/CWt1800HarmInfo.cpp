#include "drivers/wt/CWt1800HarmInfo.h"

CWt1800HarmInfo& CWt1800HarmInfo::Reset()
{
    Enable = false;
    Dual = false;
    GrpE1 = GrpE2 = GrpE3 = GrpE4 = GrpE5 = GrpE6 = 1;
    H1Pll = 0;
    H1Omin = 1;
    H1Omax = 100;
    H1Thd = 0;
    H2Pll = 0;
    H2Omin = 1;
    H2Omax = 100;
    H2Thd = 0;
    return *this;
}
