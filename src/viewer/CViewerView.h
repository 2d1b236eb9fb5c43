#pragma once
// The viewer's page view: the pages of the loaded data set at the display
// point, or the start-up page while none is loaded.

#include "ui/frame/CZmoView.h"

class CViewerView : public CZmoView { };
