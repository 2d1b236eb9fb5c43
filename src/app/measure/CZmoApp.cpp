#include "app/measure/CZmoApp.h"

#include "app/OperationLog.h"
#include "win/CWnd.h"

CZmoApp::CZmoApp()
{
    m_engineMode = ZMO_SIMULATED_ACQUISITION ? 1 : 0;
    SetOptionBits(kSingleLoggerOption);
    // Its driver installs the factory once it is part of the program.
    RegisterDeviceType(kSmartDaqKind, "SMARTDAC+", nullptr);
}

BOOL CZmoApp::InitInstance()
{
    SetLogFolder(GetProgramFolder());
    if (!CVexa95App::InitInstance())
        return FALSE;
    if (Settings().AutoStart != 0)
        SetStartOnLaunch(TRUE);
    if (IsStartOnLaunch())
        m_pMainWnd->PostMessage(WM_COMMAND, kStartCommand, 0);
    return TRUE;
}

int CZmoApp::ExitInstance()
{
    if (!HasShutDown())
        SaveSettings();
    CVexa95App::ExitInstance();
    return 0;
}

void CZmoApp::RefreshChannelListRows(CConditionInfoAll& set, CAllLogger& loggers, CListCtrlEx& list, int row)
{
    ChannelListServices().RefreshRowsAfterAcChannel(set, loggers, list, row);
}
