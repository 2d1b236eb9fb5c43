// The creators of the condition and channel dialogs and pages, the condition
// choice and the expression editor service, so that a build can substitute
// any of them.

#include "app/services/CAlarmChangeListDlg.h"
#include "app/shared/CAlarmListDlg.h"
#include "app/services/CCalcChnSetDlg.h"
#include "app/services/CChannelSetDlg.h"
#include "app/services/CChannelSetListDlg.h"
#include "app/shared/CConditionOneSelectDlg.h"
#include "app/services/CConditionSelectDlg.h"
#include "app/shared/CHisMsgDispDlg.h"
#include "app/shared/CHisMsgEnvDlg.h"
#include "app/services/CLoggerSetDlg.h"
#include "app/services/CLoggerSingleSetDlg.h"
#include "app/shared/CMessageServices.h"
#include "app/shared/CTeisuSetDlg.h"
#include "app/services/CVexa95App.h"
#include "model/CHisMsgFreeDlg.h"
#include "win/kernel/DialogResults.h"

#include <new>

CChannelSetDlg* CVexa95App::CreateChannelSetDialog(
    int channel, CConditionInfoAll* condition, CAllLogger* loggers, win::CWnd* parent)
{
    return new (std::nothrow) CChannelSetDlg(channel, condition, loggers, parent);
}

CChannelSetListDlg* CVexa95App::CreateChannelSetListDialog(
    CConditionInfoAll* condition, CAllLogger* loggers, win::CWnd* parent)
{
    return new (std::nothrow) CChannelSetListDlg(condition, loggers, parent);
}

CLoggerDlg* CVexa95App::CreateConditionDialog(const std::string& name)
{
    if (GetOptionBits() & CLoggerDlg::kSingleLoggerOption)
        return new (std::nothrow) CLoggerSingleSetDlg(name, nullptr);
    return new (std::nothrow) CLoggerSetDlg(name, nullptr);
}

void CVexa95App::RunConditionSelection()
{
    CConditionSelectDlg dialog(GetMainWindow());
    dialog.DoModal();
}

BOOL CVexa95App::RunAlarmChangeList()
{
    CAlarmChangeListDlg dialog(GetMainWindow());
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
}

CCalcChnSetDlg* CVexa95App::CreateCalcChannelPage()
{
    return new (std::nothrow) CCalcChnSetDlg(nullptr);
}

void CVexa95App::DeleteObject(win::CWnd* object)
{
    delete object;
}

BOOL CVexa95App::ForwardToChildPage(
    CCalcChnSetDlg* page, int pageIndex, CDispChannelInfo* record, win::CWnd* parent, int top)
{
    return page != nullptr ? page->CreateForChannel(pageIndex, record, parent, top) : FALSE;
}
