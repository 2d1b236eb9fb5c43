#include "drivers/smartdac/SmartDacPages.h"

#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/CSmartDaqCalcRangeSetDlg.h"
#include "drivers/smartdac/CSmartDaqDoRangeSetDlg.h"
#include "drivers/smartdac/CSmartDaqRangeSetDlg.h"
#include "drivers/smartdac/CSmartdacAoRangeDlg.h"

namespace SmartDacPages {

namespace {

constexpr int kDoModule = 6;
constexpr int kDioModule = 7;
constexpr int kAoModule = 10;

} // namespace

Page Choose(CSmartDaq& driver, int channel)
{
    if (channel >= driver.GetChannelMax())
        return Page::Calc;
    const CRangeInfo* record = driver.GetRangeInfo(channel);
    const int module = record != nullptr ? record->ModuleType : 0;
    const int number = record != nullptr ? record->LoggerChannel % 100 : 0;
    if (module == kDoModule || (module == kDioModule && number >= 9 && number <= 14))
        return Page::Do;
    return module == kAoModule ? Page::Ao : Page::Range;
}

CSmartDacChannelPage* Get(Page page)
{
    static CSmartDaqRangeSetDlg rangePage;
    static CSmartDaqCalcRangeSetDlg calcPage;
    static CSmartDaqDoRangeSetDlg doPage;
    static CSmartdacAoRangeDlg aoPage;
    switch (page) {
    case Page::Calc:
        return &calcPage;
    case Page::Do:
        return &doPage;
    case Page::Ao:
        return &aoPage;
    case Page::Range:
        break;
    }
    return &rangePage;
}

} // namespace SmartDacPages
