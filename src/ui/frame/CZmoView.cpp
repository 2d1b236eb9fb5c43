#include "ui/frame/CZmoView.h"

#include "app/services/CVexa95App.h"

void CZmoView::OnInitialUpdate()
{
    CVexa95View::OnInitialUpdate();
    if (CVexa95App* app = GetApp())
        SetScrollSizes(
            SIZE { static_cast<LONG>(app->Settings().PageWidth), static_cast<LONG>(app->Settings().PageHeight) });
}
