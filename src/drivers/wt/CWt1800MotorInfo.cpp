/*
 * Sets the motor settings to their defaults; the constructor relies on it, as the fields have no
 * initialisers of their own.
 */
#include "drivers/wt/CWt1800MotorInfo.h"

CWt1800MotorInfo& CWt1800MotorInfo::Reset()
{
    Enable = 0;
    SpeScal = 1.0;
    SpeUnit = "rpm";
    SpeType = 0;
    SpeRang = 0;
    SpeLscA = 1.0;
    SpeLscB = 0.0;
    // The default points fit A and B above: from (1, 1) to (-1, -1) the slope is -2 / -2 = 1 and
    // the offset 1 - 1 * 1 = 0.
    SpeLscP1X = 1.0;
    SpeLscP1Y = 1.0;
    SpeLscP2X = -1.0;
    SpeLscP2Y = -1.0;
    SpePRanU = 10000.0;
    SpePRanL = 0.0;
    SpePuls = 60;
    TorqScal = 1.0;
    TorqUnit = "Nm";
    TorqType = 0;
    TorqRang = 0;
    TorqLscA = 1.0;
    TorqLscB = 0.0;
    TorqLscP1X = 1.0;
    TorqLscP1Y = 1.0;
    TorqLscP2X = -1.0;
    TorqLscP2Y = -1.0;
    TorqPRanU = 50.0;
    TorqPRanL = -50.0;
    TorqRValU = 50.0;
    TorqRValL = -50.0;
    TorqRFrqU = 15000.0;
    TorqRFrqL = 5000.0;
    PmScal = 1.0;
    PmUnit = "W";
    Lflt = 0;
    Sync = 13;
    Pole = 2;
    Ssp = 1;
    EangEna = 0;
    EangVal = 0.0;
    EangTar = 0;
    return *this;
}
