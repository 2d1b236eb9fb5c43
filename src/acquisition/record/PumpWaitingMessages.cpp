#include "acquisition/record/PumpWaitingMessages.h"

#include "core/ControlUtility.h"

void PumpWaitingMessages(win::CWnd* dialog)
{
    PumpMessages(dialog);
}
