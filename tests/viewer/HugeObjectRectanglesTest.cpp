// A start-up page of a few hundred bytes whose one object claims a rectangle of billions of pixels: the viewer
// starts, shows the page and ends, for every kind of object either program knows (the measurement program's
// output panels registered as it registers them), within a bound of memory. Each start runs in
// a child process whose address space may grow only so far, so that a surface of the claimed size shows as the
// allocation failure that ends the child, not as a machine that swaps.

#include "app/DisplayObjectFactory.h"
#include "objects/meters/MeterObjectTypes.h"
#include "objects/mollier/MollierObjectTypes.h"
#include "objects/shapes/OutputObjectTypes.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "objects/trend/TrendObjectTypes.h"
#include "objects/xy/XyObjectTypes.h"
#include "support/MemoryBound.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"
#include "viewer/CViewerApp.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kShown = 0;
constexpr int kStartFailed = 2;
constexpr int kObjectMissing = 3;
constexpr int kKindNotMadeByTheViewer = 4;

std::string ViewerFile(const char* name)
{
    return zmotest::TestFolder() + "/" + name;
}

std::string StartUpPage(const std::string& typeName, const char* pageSize, const char* rectangle)
{
    // Version, ID and ButtonTitle keep a button and an information box; the other kinds read none of them.
    return "[共通情報]\r\nModuleMax=1\r\n[ページ情報_001]\r\nPageSize=" + std::string(pageSize)
        + "\r\n[モジュール000-000]\r\nObjectName=" + typeName + "\r\nDrawRect=" + rectangle
        + "\r\nVersion=2.0\r\nID=4\r\nButtonTitle=ファイル読み込み\r\n";
}

// In the child: the viewer's start with the page, its first paint and its end.
int StartShowAndEnd(const std::string& typeName, const std::string& page)
{
    win::testing::Reset();
    std::remove(ViewerFile("ZelmoraViewer.ini").c_str());
    WriteFileBytes(ViewerFile("ZmoViewer.mem"), "");
    WriteFileBytes(ViewerFile("_BootDisplay2.dpe"), page);
    RegisterOutputObjectTypes();
    CViewerApp app;
    app.SetArguments({});
    if (!app.InitInstance())
        return kStartFailed;
    const bool made = std::unique_ptr<CDisplayObjectInfo>(NewDisplayObject(typeName)) != nullptr;
    const int objects = app.GetBootLayout() != nullptr ? app.GetBootLayout()->GetObjectCount(0) : 0;
    if (app.GetMainView() != nullptr)
        win::testing::RenderWindow(*app.GetMainView());
    win::testing::DrainMessages();
    app.ExitInstance();
    if (!made)
        return objects == 0 ? kKindNotMadeByTheViewer : kObjectMissing;
    return objects == 1 ? kShown : kObjectMissing;
}

// The kinds the programs register at their start.
bool IsMadeByAProgram(const std::string& typeName)
{
    RegisterOutputObjectTypes();
    RegisterTrendObjectTypes();
    RegisterMeterObjectTypes();
    RegisterMollierObjectTypes();
    RegisterXyObjectTypes();
    RegisterShapeObjectTypes();
    return std::unique_ptr<CDisplayObjectInfo>(CreateDisplayObjectByName(typeName)) != nullptr;
}

} // namespace

TEST(HugeObjectRectangles, EveryKindOfObjectStartsAndShowsWithinBoundedMemory)
{
    struct Case {
        const char* pageSize;
        const char* rectangle;
    };
    const Case cases[] = {
        { "800,600", "0,0,100000,100000" },
        { "800,600", "0,0,30000,30000" },
        { "800,600", "-100000,-100000,100000,100000" },
        { "100000,100000", "0,0,100000,100000" },
    };
    int kinds = 0;
    int shown = 0;
    for (const std::string& typeName : DisplayObjectTypeNames()) {
        if (!IsMadeByAProgram(typeName))
            continue;
        ++kinds;
        for (const Case& c : cases) {
            const std::string page = StartUpPage(typeName, c.pageSize, c.rectangle);
            SCOPED_TRACE(typeName + " " + c.rectangle + " on " + c.pageSize);
            ASSERT_LT(page.size(), 256u) << "a few hundred bytes claim it all";
            const int result = zmotest::RunWithBoundedMemory(
                [&] { return StartShowAndEnd(typeName, page); }, std::size_t(1) << 30, 256 * 1024);
            EXPECT_TRUE(result == kShown || result == kKindNotMadeByTheViewer) << result;
            shown += &c == &cases[0] && result == kShown ? 1 : 0;
        }
    }
    EXPECT_GE(kinds, 17) << "the programs' kinds of objects";
    EXPECT_GE(shown, 15) << "the viewer's kinds of objects";
}
