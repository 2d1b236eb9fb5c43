#include "objects/xy/CXySCaleInfo.h"

void CXySCaleInfo::CopyFrom(const CXySCaleInfo& other)
{
    *this = other;
}
