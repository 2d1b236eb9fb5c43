#include "drivers/smartdac/CSmartDaqDevOpt.h"

#include "core/TextUtility.h"

#include <algorithm>

const char* const CSmartDaqDevOpt::kCodes[kUsedFlags]
    = { "/C2", "/C3", "/C8", "/D5", "/FL", "/MT", "/MC", "/P1", "/UH", "/AS", "/E1", "/E2", "/CG" };

void CSmartDaqDevOpt::Reset()
{
    std::fill(std::begin(Flags), std::end(Flags), 0);
    UX1 = UX2 = CR1 = CR2 = "_";
}

std::string CSmartDaqDevOpt::GetUXCode() const
{
    return FormatText("/U%s%s0", UX1.c_str(), UX2.c_str());
}

std::string CSmartDaqDevOpt::GetCRCode() const
{
    return FormatText("/CR%s%s0", CR1.c_str(), CR2.c_str());
}
