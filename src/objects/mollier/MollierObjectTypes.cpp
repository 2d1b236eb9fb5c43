#include "objects/mollier/MollierObjectTypes.h"

#include "app/DisplayObjectFactory.h"
#include "calc/refprop/RefrigerantStartup.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/CMolObjDlg.h"
#include "objects/mollier/MolCo2Tables.h"
#include "objects/mollier/MollierImages.h"

#include <new>

namespace {

CDisplayObjectInfo* CreateChart(const char* typeName)
{
    auto* chart = new (std::nothrow) CMolObj;
    if (chart != nullptr)
        chart->SetTypeName(typeName);
    return chart;
}

} // namespace

void RegisterMollierObjectTypes()
{
    RegisterDisplayObjectType(CMolObj::kTypeName, CreateChart);
    SetCo2TableLoader(LoadMolCo2Tables);
    CMolObj::SetSettingsDialog(CMolObjDlg::Run);
    RegisterMollierImages();
}
