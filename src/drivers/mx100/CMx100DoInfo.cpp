#include "drivers/mx100/CMx100DoInfo.h"

void CMx100DoInfo::Init(int type)
{
    Type = type == kManual || type == kFail || type == kError ? type : kAlarm;
    // An error output relay is held energised until the error comes.
    Deenergize = Type == kError ? 1 : 0;
    Hold = 0;
}
