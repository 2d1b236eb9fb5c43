// The creators of the condition and channel dialogs and pages, the condition
// choice and the expression editor service, so that a build can substitute
// any of them.

#include "app/services/CAlarmChangeListDlg.h"
#include "app/services/CAlarmListDlg.h"
#include "app/services/CCalcChnSetDlg.h"
#include "app/services/CChannelSetDlg.h"
#include "app/services/CChannelSetListDlg.h"
#include "app/services/CConditionOneSelectDlg.h"
#include "app/services/CConditionSelectDlg.h"
#include "app/services/CHisMsgDispDlg.h"
#include "app/services/CHisMsgEnvDlg.h"
#include "app/services/CLoggerSetDlg.h"
#include "app/services/CLoggerSingleSetDlg.h"
#include "app/services/CMessageServices.h"
#include "app/services/CTeisuSetDlg.h"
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

int CVexa95App::ChooseCondition(const std::vector<std::string>& names, const std::string& title)
{
    if (names.size() < 2)
        return 0;
    CConditionOneSelectDlg dialog(&names, title, GetMainWindow());
    return dialog.DoModal() == IDOK ? dialog.GetSelectedIndex() : -1;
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

void CVexa95App::RunAlarmHistory()
{
    CAlarmListDlg dialog(GetCurrentCondition(), GetMainWindow());
    dialog.DoModal();
}

void CVexa95App::RunMessageHistory()
{
    CHisMsgDispDlg dialog(GetCurrentCondition(), 1, GetMainWindow());
    dialog.DoModal();
}

BOOL CVexa95App::RunPresetMessageDialog(std::vector<std::string>& texts)
{
    CHisMsgEnvDlg dialog(texts, GetMainWindow());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetMessages(texts);
    return TRUE;
}

BOOL CVexa95App::EnterFreeMessage()
{
    CHisMsgFreeDlg dialog(0, GetMainWindow());
    dialog.SetMessage(m_messageServices->GetPresetMessages().front());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_messageServices->SetFreeMessage(dialog.GetMessage());
    AddPresetMessage(0);
    return TRUE;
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
