// The viewer's application: start-up in its order with the start-up page,
// the command line's results, the memory reserve, the display settings it
// copies from the measurement, the tables its buttons offer, and shut-down.

#include "viewer/CViewerApp.h"

#include "app/CEnvironmentSettings.h"
#include "app/DisplayObjectFactory.h"
#include "objects/shapes/CButtonObject.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CViewerFrame.h"
#include "viewer/CViewerView.h"
#include "win/io/FileSystem.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// Counts the File > Open commands instead of running the selection dialog.
class CountingViewerApp : public CViewerApp {
public:
    using CViewerApp::CViewerApp;
    void OnFileOpen() override { ++opened; }
    int opened = 0;
};

class ViewerApp : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        for (const char* name : { "ZelmoraViewer.ini", "ZmoViewer.mem", "_BootDisplay2.dpe", "Demo.chn", "Demo.dpg",
                 "Demo.dpe", "Other.chn", "Other.dpg", "Other.dpe" })
            std::remove(Path(name).c_str());
        WriteFileBytes(Path("_BootDisplay2.dpe"),
            "[共通情報]\r\nModuleMax=3\r\n[ページ情報_001]\r\nPageSize=300,200\r\n"
            "[モジュール000-000]\r\nObjectName=FAM3一括ワード書き込み\r\nDrawRect=10,50,200,150\r\n"
            "EntryDeviceMax=1\r\nEntryDeviceD01=D00100\r\n"
            "[モジュール000-001]\r\nObjectName=ボタン\r\nDrawRect=10,10,80,40\r\nEvent=1\r\n"
            "ButtonTitle=ファイル読み込み\r\nTitle=開く\r\n"
            "[モジュール000-002]\r\nObjectName=UTSP値書き込み\r\nDrawRect=210,50,290,150\r\n");
    }

    static std::string Path(const char* name) { return zmotest::TestFolder() + "/" + name; }

    // Refuses every block, so that no test holds a gigabyte of address space.
    static CViewerMemoryReserve::Allocator Refusing(int& asked)
    {
        return { [&asked](std::size_t) -> void* {
                    ++asked;
                    return nullptr;
                },
            [](void*) {} };
    }

    int m_asked = 0;
};

TEST_F(ViewerApp, StartsOnTheStartupPageAndWritesItsSettingsOnceAtTheEnd)
{
    WriteFileBytes(Path("ZmoViewer.mem"), "");
    CountingViewerApp app(Refusing(m_asked));
    app.SetArguments({});

    ASSERT_TRUE(app.InitInstance());

    EXPECT_EQ(0, m_asked) << "the probe file turns the reserve off";
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    ASSERT_NE(nullptr, dynamic_cast<CViewerFrame*>(app.m_pMainWnd));
    auto* view = dynamic_cast<CViewerView*>(app.GetMainView());
    ASSERT_NE(nullptr, view);
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(nullptr, app.GetAlarmTable());
    EXPECT_EQ(0u, app.GetOptionBits());
    EXPECT_EQ(Path("_BootDisplay2.dpe"), app.GetBootLayout()->GetLayoutPath());
    ASSERT_EQ(1, app.GetBootLayout()->GetObjectCount(0)) << "the viewer has no word-writing or set-point panels";
    const auto* button = dynamic_cast<const CButtonObject*>(app.GetBootLayout()->GetObject(0, 0));
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(view, button->GetOwnerView());
    ASSERT_NE(nullptr, button->GetEvent()) << "the start-up page's button takes its row of the start-up table";
    EXPECT_EQ("ファイル読み込み", button->GetEvent()->Name);
    EXPECT_EQ(8u, button->GetEventList().size());
    EXPECT_EQ("Zelmora", app.GetWindowTitle());
    EXPECT_TRUE(win::FolderExists(Path("Clip")));
    EXPECT_FALSE(win::FileExists(Path("ZelmoraViewer.ini"))) << "nothing is written before the end";
    win::testing::PumpMessages(20);
    EXPECT_EQ(0, app.opened);

    app.ExitInstance();
    app.ExitInstance();
    const std::string written = ReadFileBytes(Path("ZelmoraViewer.ini"));
    EXPECT_NE(std::string::npos, written.find("LastViewPath=")) << written;
    EXPECT_NE(std::string::npos, written.find("Event5=前ページ")) << written;
    EXPECT_NE(std::string::npos, written.find("Event6=次ページ")) << written;
}

TEST_F(ViewerApp, TakesTheCommandLinesStartPageFolderAndDisplaySetting)
{
    WriteFileBytes(Path("ZmoViewer.mem"), "");
    const std::string folder = zmotest::TestFolder() + "/recorded";
    win::CreateFolders(folder);
    CountingViewerApp app(Refusing(m_asked));
    app.SetArguments({ "-P", "3", "-I", "\"" + folder + "\"", "-dLine" });

    ASSERT_TRUE(app.InitInstance());

    EXPECT_EQ(3, app.GetStartPage());
    EXPECT_EQ(folder, app.GetLastViewFolder());
    EXPECT_EQ("Line", app.Selection().DisplaySettingName);
    win::testing::PumpMessages(20);
    EXPECT_EQ(1, app.opened) << "the selection opens at the end of start-up";
    app.ExitInstance();
}

TEST_F(ViewerApp, WithoutAnyReserveItSaysSoOnceAndStartsAnyway)
{
    CountingViewerApp app(Refusing(m_asked));
    app.SetArguments({});

    ASSERT_TRUE(app.InitInstance());

    EXPECT_EQ(2, m_asked) << "1 GiB, then 512 MiB";
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ(0u, win::testing::MessageBoxes()[0].text.find("十分なメモリの確保が出来ません。"));
    EXPECT_FALSE(app.MemoryReserve().IsHeld());
    app.ExitInstance();
}

TEST_F(ViewerApp, EveryConditionGetsItsMeasurementLayoutAsADisplaySettingButNoneIsOverwritten)
{
    WriteFileBytes(Path("ZmoViewer.mem"), "");
    WriteFileBytes(Path("Demo.chn"), "");
    WriteFileBytes(Path("Demo.dpg"), "measurement layout");
    WriteFileBytes(Path("Other.chn"), "");
    WriteFileBytes(Path("Other.dpg"), "measurement layout");
    WriteFileBytes(Path("Other.dpe"), "viewer layout");
    CountingViewerApp app(Refusing(m_asked));
    app.SetArguments({});

    ASSERT_TRUE(app.InitInstance());

    EXPECT_EQ("measurement layout", ReadFileBytes(Path("Demo.dpe")));
    EXPECT_EQ("viewer layout", ReadFileBytes(Path("Other.dpe")));
    app.ExitInstance();
}

TEST_F(ViewerApp, AButtonOffersTheStartupTableOnTheStartupPageAndTheMainTableElsewhere)
{
    WriteFileBytes(Path("ZmoViewer.mem"), "");
    CountingViewerApp app(Refusing(m_asked));
    app.SetArguments({});
    ASSERT_TRUE(app.InitInstance());

    app.SetStartupPage(TRUE);
    const auto onStartupPage = std::make_unique<CButtonObject>();
    app.SetStartupPage(FALSE);
    const auto onDataPage = std::make_unique<CButtonObject>();

    EXPECT_EQ(8u, onStartupPage->GetEventList().size());
    EXPECT_EQ(15u, onDataPage->GetEventList().size());
    EXPECT_EQ("ファイル読み込み", onStartupPage->GetEventList()[1].Name);
    EXPECT_EQ("前ページ", onDataPage->GetEventList()[1].Name);
    app.ExitInstance();
}

} // namespace
