#include "ui/frame/CRecordCsvHost.h"

#include "win/kernel/CWinApp.h"

CRecordCsvHost* GetRecordCsvHost()
{
    return dynamic_cast<CRecordCsvHost*>(win::AfxGetApp());
}
