#include "app/shared/CFileSelectSimpleDlg.h"
#include "app/services/CVexa95App.h"
#include "core/OperationLog.h"
#include "support/TestEnvironment.h"
#include "ui/frame/CTextConvV4Dlg.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "ui/frame/measure/CMainFrameExt.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

constexpr char kTextConvCommandDocStrings[]
    = "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document";

class TextConvCommandTestFrame : public CMainFrameExt {
protected:
    std::string GetFrameClassName() const override
    {
        return CMainFrameExt::GetFrameClassName() + "-" + std::to_string(getpid());
    }
};

// The command of the menu and the tool bar reaches the conversion, which
// asks the application for the data file while no measurement runs.
TEST(MainFrameTextConversion, TheCommandIsAlwaysEnabledAndAsksForADataFile)
{
    SetLogFolder(zmotest::TestFolder());
    win::testing::Reset();
    CVexa95App app;
    app.CreateModelObjects();
    app.AddDocTemplate(new win::CSingleDocTemplate(
        501, kTextConvCommandDocStrings, [] { return new CZmoDoc; }, [] { return new TextConvCommandTestFrame; },
        [] { return new CZmoView; }));
    ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
    auto* frame = dynamic_cast<CMainFrameExt*>(app.m_pMainWnd);
    ASSERT_NE(nullptr, frame);

    EXPECT_EQ(UINT(MF_ENABLED),
        win::testing::OpenMenuBarPopup(*frame, "ファイル")->GetMenuState(32778, MF_BYCOMMAND)
            & (MF_GRAYED | MF_DISABLED));
    bool asked = false;
    win::testing::ScriptNextDialog([&asked](win::CDialog& dialog) {
        asked = dialog.GetTemplate().id == IDD_FILE_SELECT_SIMPLE;
        win::testing::Click(dialog, IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, CMainFrame::kTextConvertCommand);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(win::testing::Unanswered().empty());
    frame->DestroyWindow();
}

} // namespace
