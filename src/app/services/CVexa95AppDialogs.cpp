// The creators of the channel dialogs and pages and the expression editor
// service, so that a build can substitute any of them.

#include "app/services/CCalcChnSetDlg.h"
#include "app/services/CChannelSetDlg.h"
#include "app/services/CChannelSetListDlg.h"
#include "app/services/CTeisuSetDlg.h"
#include "app/services/CVexa95App.h"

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

BOOL CVexa95App::EditConstants(CConditionInfoAll* condition, std::string* text)
{
    CTeisuSetDlg dialog(condition, text, GetMainWindow());
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
}
