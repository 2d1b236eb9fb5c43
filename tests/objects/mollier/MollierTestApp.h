#pragma once
// An application object for the Mollier chart tests: the object factory and
// the layout the charts look through; the CO2 tables, the refrigerant list
// and the settings dialog are cleared before and after each test.

#include "app/services/CVexa95App.h"
#include "objects/mollier/CMolObj.h"

#include <memory>

class CGraphLayout;

namespace moltest {

class MollierTestApp : public CVexa95App {
public:
    MollierTestApp();
    ~MollierTestApp() override;

    CGraphLayout* GetCurrentLayout() override { return layout; }
    BOOL IsViewerProgram() const override { return viewer ? TRUE : FALSE; }

    CGraphLayout* layout = nullptr;
    bool viewer = false;
};

// The section the tests save charts into.
inline constexpr char kSection[] = "Object";

// A chart from the factory, as the layout and the dialogs make one.
std::unique_ptr<CMolObj> NewChart();

} // namespace moltest
