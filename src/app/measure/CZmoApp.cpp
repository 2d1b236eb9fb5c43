#include "app/measure/CZmoApp.h"

CZmoApp::CZmoApp()
{
    m_engineMode = 1;
    // Its driver installs the factory once it is part of the program.
    RegisterDeviceType(kSmartDaqKind, "SMARTDAC+", nullptr);
}
