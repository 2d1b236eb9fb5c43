#include "acquisition/files/CZmdTbl2Sort.h"

#include "win/text/Cp932.h"

namespace {

template <typename Number> int CompareNumbers(Number a, Number b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareTexts(const std::string& a, const std::string& b)
{
    return CompareNumbers(win::CompareMultibyteNoCase(a, b), 0);
}

int CompareExtParams(std::size_t index, const CZmdTbl2Data& a, const CZmdTbl2Data& b)
{
    if (index >= a.ExtParams.size() || index >= b.ExtParams.size())
        return 0;
    return CompareTexts(a.ExtParams[index].Value, b.ExtParams[index].Value);
}

} // namespace

int CZmdTbl2Sort::Compare(int key, const CZmdTbl2Data& a, const CZmdTbl2Data& b) const
{
    switch (key) {
    case kFilePath:
        return CompareTexts(a.FilePath, b.FilePath);
    case kFileSize:
        return CompareNumbers(a.FileSize, b.FileSize);
    case kFileTimeM:
        return CompareNumbers(a.FileTimeM, b.FileTimeM);
    case kFileTimeC:
        return CompareNumbers(a.FileTimeC, b.FileTimeC);
    case kCondition:
        return CompareTexts(a.Condition, b.Condition);
    case kStartTime:
        return CompareNumbers(a.StartTime, b.StartTime);
    case kFirstTime:
        return CompareNumbers(a.FirstTime, b.FirstTime);
    case kLastTime:
        return CompareNumbers(a.LastTime, b.LastTime);
    case kComment:
        return CompareTexts(a.Comment, b.Comment);
    case kVersion:
        return CompareNumbers(a.Version, b.Version);
    case kChNum:
        return CompareNumbers(a.ChNum, b.ChNum);
    case kRecSize:
        return CompareNumbers(a.RecSize, b.RecSize);
    case kRecNum:
        return CompareNumbers(a.RecNum, b.RecNum);
    default:
        if (key >= kFirstExtParam && key <= kLastExtParam)
            return CompareExtParams(static_cast<std::size_t>(key - kFirstExtParam), a, b);
        return 0;
    }
}
