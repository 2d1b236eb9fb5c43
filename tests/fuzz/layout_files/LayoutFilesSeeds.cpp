#include "app/DisplayObjectFactory.h"
#include "objects/meters/MeterObjectTypes.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MollierObjectTypes.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "objects/trend/TrendObjectTypes.h"
#include "support/FuzzEnvironment.h"
#include "support/SeedWriters.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"

#include <string>

namespace zmofuzz {
namespace {

CDisplayObjectInfo* CreateByName(const char* typeName)
{
    return CreateDisplayObjectByName(std::string(typeName != nullptr ? typeName : ""));
}

// A Mollier chart with two operating points and a reference point, under a
// stamp of its own so that the seed stays the same from run to run.
void WriteMollierSeed(const SeedFolder& seeds)
{
    CGraphLayout layout;
    layout.SetFolder(WorkFolder());
    const int index = layout.InsertObject(0, CMolObj::kTypeName, RECT { 10, 10, 810, 610 }, nullptr, 0);
    if (auto* chart = dynamic_cast<CMolObj*>(layout.GetObject(0, index))) {
        chart->DatFile = "1700000000123";
        chart->Ch1.ChnInfs.resize(2);
        chart->Ch1.ChnInfs[1].RefH = 1;
        chart->BasInfs = { MolBaseInfo { 0.3, 10, 0 } };
    }
    if (layout.SaveLayout("Mollier", -1))
        seeds.CopyFile("mollier.dpg", WorkFolder() + "/Mollier.dpg");
}

} // namespace

// Two pages written by the layout itself: the picture, animation and button
// objects on the first, a trend, a single value, a value list and a single bar graph on the second;
// and a page with a Mollier chart.
void WriteLayoutFilesSeeds(const SeedFolder& seeds)
{
    RegisterShapeObjectTypes();
    RegisterTrendObjectTypes();
    RegisterMeterObjectTypes();
    RegisterMollierObjectTypes();
    SetDisplayObjectFactory(CreateByName);
    CGraphLayout layout;
    layout.SetFolder(WorkFolder());
    const char* const types[] = { "ビットマップ", "アニメーション表示", "ボタン" };
    int left = 0;
    for (const char* type : types) {
        layout.InsertObject(0, type, RECT { left, 10, left + 80, 90 }, nullptr, 0);
        left += 90;
    }
    layout.InsertObject(1, "トレンドグラフ", RECT { 10, 10, 600, 400 }, nullptr, 0);
    layout.InsertObject(1, "瞬時値", RECT { 610, 10, 810, 70 }, nullptr, 0);
    layout.InsertObject(1, "瞬時値一覧", RECT { 610, 80, 1010, 400 }, nullptr, 0);
    layout.InsertObject(1, "単一棒グラフ", RECT { 1020, 10, 1120, 400 }, nullptr, 0);
    if (layout.SaveLayout("Seed", -1))
        seeds.CopyFile("pages.dpg", WorkFolder() + "/Seed.dpg");
    WriteMollierSeed(seeds);
    SetDisplayObjectFactory(nullptr);
}

} // namespace zmofuzz
