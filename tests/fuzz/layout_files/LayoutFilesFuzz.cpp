// Layout files and pasted objects as the pages read them, with every object
// class of the measurement program: the bytes loaded as a layout, saved and
// loaded again, and pasted onto its first page as a clipboard text.

#include "app/DisplayObjectFactory.h"
#include "core/IniFile.h"
#include "objects/meters/MeterObjectTypes.h"
#include "objects/mollier/MollierObjectTypes.h"
#include "objects/shapes/OutputObjectTypes.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "objects/trend/TrendObjectTypes.h"
#include "objects/xy/XyObjectTypes.h"
#include "support/FuzzEnvironment.h"
#include "support/InputFile.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"
#include "ui/frame/LayoutLimits.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

CDisplayObjectInfo* CreateByName(const char* typeName)
{
    return CreateDisplayObjectByName(std::string(typeName != nullptr ? typeName : ""));
}

bool InstallObjectClasses()
{
    RegisterShapeObjectTypes();
    RegisterOutputObjectTypes();
    RegisterTrendObjectTypes();
    RegisterMeterObjectTypes();
    RegisterMollierObjectTypes();
    RegisterXyObjectTypes();
    SetDisplayObjectFactory(CreateByName);
    return true;
}

void CheckCounts(const CGraphLayout& layout)
{
    for (int page = 0; page < layout.GetPageCount(); ++page) {
        if (layout.GetObjectCount(page) < 0 || layout.GetObjectCount(page) > kMaxPageObjects)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    [[maybe_unused]] static const bool installed = InstallObjectClasses();
    zmofuzz::WriteInputFile(zmofuzz::WorkFolder() + "/Fuzz.dpg", data, size);
    CGraphLayout layout;
    layout.SetFolder(zmofuzz::WorkFolder());
    if (!layout.LoadLayout("Fuzz", -1))
        return 0;
    CheckCounts(layout);
    // A layout without pages is saved by removing its file.
    const int pages = layout.GetPageCount();
    if (pages == 0 || !layout.SaveLayout("Again", -1))
        return 0;
    CGraphLayout again;
    again.SetFolder(zmofuzz::WorkFolder());
    if (!again.LoadLayout("Again", -1) || again.GetPageCount() != pages)
        std::abort();
    IniFile pasted;
    std::string text(reinterpret_cast<const char*>(data), size);
    pasted.Parse(text.data());
    layout.PasteObjects(0, pasted, nullptr);
    CheckCounts(layout);
    return 0;
}
