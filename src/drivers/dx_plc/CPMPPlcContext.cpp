#include "drivers/dx_plc/CPMPPlcContext.h"

CPMPPlcContext::CPMPPlcContext()
    : Records(kRecords)
{
    Socket.SetTimeout(kSocketTimeoutSeconds);
}
