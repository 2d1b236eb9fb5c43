// The page colours of the environment that the display objects ask for.

#include "app/CEnvironmentSettings.h"
#include "app/services/CVexa95App.h"

COLORREF CVexa95App::GetPageBackColor() const
{
    return m_settings != nullptr ? m_settings->BackColor : RGB(255, 255, 255);
}

BOOL CVexa95App::IsBackPrintColor() const
{
    return m_settings != nullptr && m_settings->BackPrintColor != 0 ? TRUE : FALSE;
}
