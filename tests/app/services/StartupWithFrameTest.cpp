#include "app/DisplayObjectFactory.h"
#include "app/services/CVexa95App.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "ui/frame/measure/CMainFrameExt.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/ipc/RemoteMessages.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

// The application with the measurement build's document, frame and view.
class FramedApp : public CVexa95App {
public:
    win::CSingleDocTemplate* CreateDocTemplate() override
    {
        return new win::CSingleDocTemplate(
            501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
            [] { return new CZmoDoc; }, [] { return new CMainFrameExt; }, [] { return new CZmoView; });
    }
};

// The rectangle's class stands in for the real one: a base object, which draws its outline.
CDisplayObjectInfo* CreateOutlinedObject(const char* typeName)
{
    auto* object = new CDisplayObjectInfo;
    object->SetTypeName(typeName);
    return object;
}

// An instance number of this test process keeps its window, lock and shared
// block apart from those of tests running beside it.
std::string InstanceSwitch()
{
    return "-MW" + std::to_string(zmotest::UniqueInstanceNumber(1));
}

TEST(StartupWithFrame, TheMainWindowShowsTheStartupLayoutAndClosesOnRequest)
{
    const std::string folder = zmotest::TestFolder();
    WriteFileBytes(folder + "/ZmoMeasure.ini", "[Environment]\r\nBACK_COLOR=32768\r\n");
    WriteFileBytes(folder + "/_BootDisplay.dpg",
        "[共通情報]\r\nModuleMax=1\r\n[ページ情報_001]\r\nPageSize=300,200\r\n"
        "[モジュール000-000]\r\nObjectName=四角\r\nDrawRect=10,10,50,30\r\n");
    RegisterDisplayObjectType("四角", CreateOutlinedObject);
    FramedApp app;
    app.SetArguments({ InstanceSwitch() });

    ASSERT_TRUE(app.InitInstance());

    const std::string className = app.GetWindowClassName();
    EXPECT_NE("ZelmoraMeasure", className);
    ASSERT_TRUE(win::FindWindow(className.c_str(), nullptr));
    auto* frame = dynamic_cast<CMainFrameExt*>(app.m_pMainWnd);
    ASSERT_NE(nullptr, frame);
    auto* view = dynamic_cast<CZmoView*>(app.GetMainView());
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(frame->GetSamplingThread(), app.GetAcquisitionEngine());
    EXPECT_EQ(view, app.GetCurrentLayout()->GetView());
    EXPECT_EQ(folder + "/_BootDisplay.dpg", app.GetBootLayout()->GetLayoutPath());
    ASSERT_EQ(1, app.GetBootLayout()->GetObjectCount(0));
    const CDisplayObjectInfo* object = app.GetBootLayout()->GetObject(0, 0);
    EXPECT_EQ("四角", object->GetTypeName());
    EXPECT_EQ(view, object->GetOwnerView());

    const win::Image image = win::testing::RenderWindow(*view);
    EXPECT_EQ(RGB(0, 128, 0), image.GetPixel(5, 5));
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(10, 10));
    EXPECT_EQ(RGB(0, 128, 0), image.GetPixel(30, 20));

    frame->SendMessage(CMainFrame::kCloseRequest);
    win::testing::PumpMessages(50);
    EXPECT_FALSE(win::FindWindow(className.c_str(), nullptr));
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    app.ExitInstance();
}

} // namespace
