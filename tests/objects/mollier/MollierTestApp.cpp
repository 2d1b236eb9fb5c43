#include "MollierTestApp.h"

#include "app/DisplayObjectFactory.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "objects/mollier/MolCo2Tables.h"
#include "objects/mollier/MollierObjectTypes.h"

namespace moltest {

namespace {

void ClearChartState()
{
    MolCo2TableMode = false;
    MolCo2BaseTable.clear();
    MolCo2DataTable.clear();
    g_RefrigerantList.clear();
    CMolObj::SetSettingsDialog(nullptr);
}

} // namespace

MollierTestApp::MollierTestApp()
{
    RegisterMollierObjectTypes();
    InstallTypeNameFactory();
    ClearChartState();
}

MollierTestApp::~MollierTestApp()
{
    ClearChartState();
}

std::unique_ptr<CMolObj> NewChart()
{
    return std::unique_ptr<CMolObj>(dynamic_cast<CMolObj*>(CreateDisplayObject(CMolObj::kTypeName)));
}

} // namespace moltest
