// The measurement program's start-up page of a few hundred bytes whose one object claims a rectangle of billions of
// pixels: the program starts, shows the page and ends, for every kind of object it makes, within a bound of memory.
// Each start runs in a child process whose address space may grow only so far, so that a surface of the claimed
// size shows as the allocation failure that ends the child, not as a machine that swaps.

#include "app/DisplayObjectFactory.h"
#include "app/measure/CZmoApp.h"
#include "support/MemoryBound.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/frame/CView.h"
#include "win/kernel/CWnd.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kMeasurePageShown = 0;
constexpr int kMeasureStartFailed = 2;
constexpr int kMeasureObjectMissing = 3;
constexpr int kMeasureKindNotMade = 4;

std::string MeasureStartUpPage(const std::string& typeName, const char* pageSize, const char* rectangle)
{
    // Version, ID and ButtonTitle keep a button and an information box; the other kinds read none of them.
    return "[共通情報]\r\nModuleMax=1\r\n[ページ情報_001]\r\nPageSize=" + std::string(pageSize)
        + "\r\n[モジュール000-000]\r\nObjectName=" + typeName + "\r\nDrawRect=" + rectangle
        + "\r\nVersion=2.0\r\nID=4\r\nButtonTitle=計測開始\r\n";
}

// In the child: the program's start with the page, its first paint and its end.
int StartMeasureShowAndEnd(const std::string& kind, const std::string& page)
{
    win::testing::Reset();
    const std::string folder = zmotest::TestFolder();
    std::remove((folder + "/ZmoMeasure.ini").c_str());
    WriteFileBytes(folder + "/_BootDisplay.dpg", page);
    CZmoApp app;
    app.SetArguments({ "-MW" + std::to_string(zmotest::UniqueInstanceNumber(10)) });
    if (!app.InitInstance())
        return kMeasureStartFailed;
    if (std::unique_ptr<CDisplayObjectInfo>(NewDisplayObject(kind)) == nullptr)
        return kMeasureKindNotMade;
    const int objects = app.GetBootLayout() != nullptr ? app.GetBootLayout()->GetObjectCount(0) : 0;
    if (app.GetMainView() != nullptr)
        win::testing::RenderWindow(*app.GetMainView());
    win::testing::DrainMessages();
    if (app.GetMainWindow() != nullptr)
        app.GetMainWindow()->DestroyWindow();
    app.ExitInstance();
    return objects == 1 ? kMeasurePageShown : kMeasureObjectMissing;
}

} // namespace

TEST(MeasureHugeObjectRectangles, EveryKindOfObjectStartsAndShowsWithinBoundedMemory)
{
    const std::string runtime = zmotest::TestFolder() + "/run";
    ::mkdir(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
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
    std::vector<std::string> shownKinds;
    for (const std::string& typeName : DisplayObjectTypeNames()) {
        for (const Case& c : cases) {
            const std::string page = MeasureStartUpPage(typeName, c.pageSize, c.rectangle);
            SCOPED_TRACE(typeName + " " + c.rectangle + " on " + c.pageSize);
            ASSERT_LT(page.size(), 256u) << "a few hundred bytes claim it all";
            const int result = zmotest::RunWithBoundedMemory(
                [&] { return StartMeasureShowAndEnd(typeName, page); }, std::size_t(1) << 30, 256 * 1024);
            if (result == kMeasureKindNotMade)
                break;
            EXPECT_EQ(kMeasurePageShown, result);
            if (&c == &cases[0])
                shownKinds.push_back(typeName);
        }
    }
    EXPECT_EQ(DisplayObjectTypeNames(), shownKinds) << "every kind is one the program makes";
}
