#include "model/ScanChannels.h"
#include "ui/frame/measure/CMainFrameExt.h"

#include "acquisition/engine/CSamplingThreadUser.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "app/services/CVexa95App.h"
#include "core/OperationLog.h"
#include "model/CDispChannelInfo.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/ScrollMessages.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

constexpr char kDocStrings[] = "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document";

// The measurement build's frame under a name of this test process, so that
// tests running side by side never find each other's windows.
class TestFrame : public CMainFrameExt {
protected:
    std::string GetFrameClassName() const override
    {
        return CMainFrameExt::GetFrameClassName() + "-" + std::to_string(getpid());
    }
};

class MainFrame : public testing::Test {
protected:
    void SetUp() override { SetLogFolder(zmotest::TestFolder()); }

    // Document, frame and view as start-up makes them.
    void OpenMainWindow()
    {
        app.AddDocTemplate(new win::CSingleDocTemplate(
            501, kDocStrings, [] { return new CZmoDoc; }, [] { return new TestFrame; }, [] { return new CZmoView; }));
        document = dynamic_cast<CZmoDoc*>(app.OpenDocumentFile(nullptr));
        ASSERT_NE(nullptr, document);
        frame = dynamic_cast<CMainFrameExt*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        view = dynamic_cast<CZmoView*>(frame->GetActiveView());
        ASSERT_NE(nullptr, view);
    }

    std::string ClassName() const { return app.GetWindowClassName() + "-" + std::to_string(getpid()); }

    CVexa95App app;
    CZmoDoc* document = nullptr;
    CMainFrameExt* frame = nullptr;
    CZmoView* view = nullptr;
};

TEST_F(MainFrame, RegistersUnderTheApplicationsClassAtTheStoredPlaceAndOwnsASimulatingEngine)
{
    app.m_engineMode = 1;
    app.Settings().MainWindowRect = RECT { 40, 30, 540, 430 };
    OpenMainWindow();

    const win::RemoteWindow found = win::FindWindow(ClassName().c_str(), nullptr);
    ASSERT_TRUE(found);
    EXPECT_EQ(frame->GetRemoteWindow(), found);
    RECT placed;
    frame->GetWindowRect(&placed);
    EXPECT_EQ(40, placed.left) << placed.top << " " << placed.right << " " << placed.bottom;
    EXPECT_EQ(30, placed.top);

    auto* engine = dynamic_cast<CSamplingThreadUser*>(frame->GetSamplingThread());
    ASSERT_NE(nullptr, engine);
    EXPECT_EQ(engine, app.GetAcquisitionEngine());
    EXPECT_TRUE(engine->IsSimulation());
    EXPECT_FALSE(engine->IsDummyFilePlayback());
}

TEST_F(MainFrame, WithoutTheEngineModeFlagTheEngineUsesTheInstruments)
{
    OpenMainWindow();
    EXPECT_FALSE(frame->GetSamplingThread()->IsSimulation());
}

TEST_F(MainFrame, CloseRequestClosesTheWindowAndKeepsItsPlace)
{
    OpenMainWindow();

    EXPECT_EQ(0, frame->SendMessage(CMainFrame::kCloseRequest));
    EXPECT_TRUE(win::FindWindow(ClassName().c_str(), nullptr)) << "the close is posted, not done at once";

    win::testing::PumpMessages(50);
    EXPECT_FALSE(win::FindWindow(ClassName().c_str(), nullptr));
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_EQ(nullptr, app.GetAcquisitionEngine());
    EXPECT_EQ("VEXA4.1", app.Profile().GetProfileString("Program", "Version"));
    const RECT& stored = app.Settings().MainWindowRect;
    EXPECT_GT(stored.right - stored.left, 0) << "the window's place is kept for the next run";
}

TEST_F(MainFrame, TheViewDrawsTheStartupPageOnTheBackgroundColourAndScrolls)
{
    const COLORREF navy = RGB(0, 0, 128);
    app.Settings().BackColor = navy;
    app.Settings().MainWindowRect = RECT { 0, 0, 400, 300 };
    WriteFileBytes(zmotest::TestFolder() + "/_BootDisplay.dpg",
        "[共通情報]\r\nModuleMax=1\r\n[ページ情報_001]\r\nPageSize=600,900\r\n"
        "[モジュール000-000]\r\nObjectName=四角\r\nDrawRect=20,40,60,80\r\n");
    app.CreateModelObjects();
    CGraphLayout& startup = *app.GetBootLayout();
    ASSERT_TRUE(startup.LoadLayout(CVexa95App::kBootLayoutName, -1));
    OpenMainWindow();

    document->UpdateAllViews(nullptr, CVexa95View::kHintStartupDone);

    const CDisplayObjectInfo* object = startup.GetObject(0, 0);
    EXPECT_EQ(view, object->GetOwnerView());
    EXPECT_EQ(view, app.GetCurrentLayout()->GetView());
    EXPECT_EQ(900, view->GetTotalSize().cy);
    win::Image image = win::testing::RenderWindow(*view);
    EXPECT_EQ(navy, image.GetPixel(5, 5));
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(20, 40));
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(60, 80));
    EXPECT_EQ(navy, image.GetPixel(40, 60));
    EXPECT_EQ(0, view->SendMessage(CVexa95View::kScrollPosition));

    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30));

    EXPECT_EQ(30 << 16, view->SendMessage(CVexa95View::kScrollPosition));
    image = win::testing::RenderWindow(*view);
    // The outline's top edge at page row 40 and its bottom edge at row 80, 30 rows up.
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(40, 10));
    EXPECT_EQ(navy, image.GetPixel(40, 30));
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(40, 50));
    EXPECT_EQ(navy, image.GetPixel(40, 70));
}

TEST_F(MainFrame, WhileMeasuringTheViewFollowsTheNewestRecord)
{
    app.CreateModelObjects();
    DispChannelList channels;
    channels.push_back(std::make_unique<CDispChannelInfo>());
    CGetBuffer scan(ScanChannelsOf(channels));
    CDataMem* store = app.GetDataStore();
    ASSERT_EQ(0, store->Init(0, 1, 0, channels, scan.GetScanRecordSize()));
    OpenMainWindow();
    EXPECT_EQ(app.GetBootLayout(), view->GetShownLayout());
    app.SetMeasuring(TRUE);
    EXPECT_EQ(app.GetCurrentLayout(), view->GetShownLayout());

    document->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
    EXPECT_EQ(-1, view->GetDisplayPoint()) << "no record yet";
    for (int second = 1; second <= 5; ++second) {
        scan.SetTime(1714532400 + second, 0);
        store->AppendRecord(scan);
    }
    document->UpdateAllViews(nullptr, CVexa95View::kHintRedraw);
    EXPECT_EQ(-1, view->GetDisplayPoint());
    document->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
    EXPECT_EQ(4, view->GetDisplayPoint());

    app.SetMeasuring(FALSE);
    view->SendMessage(CVexa95View::kTearDownRunningDisplay);
    EXPECT_EQ(-1, view->GetDisplayPoint());
}

} // namespace
