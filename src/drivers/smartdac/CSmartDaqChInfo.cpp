#include "drivers/smartdac/CSmartDaqChInfo.h"

#include <cstdlib>
#include <cstring>

void CSmartDaqChInfo::Reset()
{
    Status = 'N';
    std::memset(Number, 0, sizeof Number);
    std::memset(Text, 0, sizeof Text);
    Value = 0;
}

int CSmartDaqChInfo::GetNumber() const
{
    const char* digits = IsMathChannel() || IsComChannel() ? Number + 1 : Number;
    return std::atoi(digits);
}
