/*
 * Sets the scroll range to the page size of the settings, after the base class has done its own
 * set-up; without a frame host it is left alone.
 */
#include "ui/frame/CZmoView.h"

#include "app/CEnvironmentSettings.h"
#include "ui/frame/CFrameHost.h"

void CZmoView::OnInitialUpdate()
{
    CVexa95View::OnInitialUpdate();
    if (CFrameHost* app = GetFrameHost())
        SetScrollSizes(
            SIZE { static_cast<LONG>(app->Settings().PageWidth), static_cast<LONG>(app->Settings().PageHeight) });
}
