#include "acquisition/PumpWaitingMessages.h"

#include "app/ControlUtility.h"

void PumpWaitingMessages(win::CWnd* dialog)
{
    PumpMessages(dialog);
}
