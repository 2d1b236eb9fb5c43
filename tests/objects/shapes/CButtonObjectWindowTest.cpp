#include "ButtonTestFixture.h"
#include "support/DibBytes.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "app/CEnvironmentSettings.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"

#include <cstring>

namespace {

using namespace buttontest;

class PrinterDc : public win::CDC {
public:
    using win::CDC::CDC;
    BOOL IsPrinting() const override { return TRUE; }
};

class ButtonWindow : public ButtonFixture {
protected:
    static bool Shown(const CButtonObject& button) { return button.GetButtonWindow()->IsWindowVisible() != 0; }
    static bool Enabled(const CButtonObject& button) { return button.GetButtonWindow()->IsWindowEnabled() != 0; }

    void Draw(CButtonObject& button)
    {
        win::CDC dc(image);
        button.Draw(&dc, nullptr, 0);
    }

    win::Image image { 200, 120, RGB(0, 0, 255) };
};

TEST_F(ButtonWindow, AttachMakesTheHiddenShapedButtonAndPrepareDressesIt)
{
    auto button = std::make_unique<CButtonObject>();
    button->EventName = "次ページ";
    button->Label = "次の\\nページ";
    button->TextMode = 1;
    button->ButtonType = 2;
    button->Raised3d = 1;
    button->FaceColor = RGB(1, 2, 3);
    button->TextColor = RGB(4, 5, 6);
    button->Font.lfHeight = -21;
    button->Attach(view, &kPlace, 0);
    const CCustomButton* window = button->GetButtonWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(Shown(*button));
    EXPECT_EQ(110u, window->GetDlgCtrlID());
    EXPECT_EQ(2, window->m_shape);
    EXPECT_EQ("次の\nページ", window->GetWindowText());
    RECT placed {};
    window->GetWindowRect(&placed);
    view->ScreenToClient(&placed);
    EXPECT_EQ(kPlace.left, placed.left);
    EXPECT_EQ(kPlace.bottom, placed.bottom);

    button->Prepare();
    EXPECT_EQ(1, window->m_emboss);
    EXPECT_EQ(DT_CENTER | DT_WORDBREAK | DT_NOPREFIX, UINT(window->m_textFormat));
    EXPECT_EQ(RGB(1, 2, 3), window->m_faceColor);
    EXPECT_EQ(RGB(4, 5, 6), window->m_textColor);
    EXPECT_EQ(0xFFFFFFu, window->m_highlightColor) << "the page background";
    EXPECT_EQ(-21, window->m_logFont.lfHeight);
    EXPECT_FALSE(button->HitRegion.PtInRegion(50, 50)) << "the window takes the clicks";

    button->TextMode = 0;
    button->Prepare();
    EXPECT_EQ(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, UINT(window->m_textFormat));
    EXPECT_EQ("次の\\nページ", window->GetWindowText());
}

TEST_F(ButtonWindow, AStartupPageButtonFindsItsEventAgainInTheStartupList)
{
    auto button = std::make_unique<CButtonObject>();
    button->EventName = "計測開始";
    button->EventIndex = 0;
    app.SetStartupPage(TRUE);
    button->Attach(view, &kPlace, 0);
    EXPECT_EQ(app.EventCommandsB().size(), button->GetEventList().size());
    EXPECT_EQ(0, button->EventIndex);
    button->EventName = "無い名前";
    button->Attach(view, &kPlace, 0);
    EXPECT_EQ(CButtonObject::kNoEvent, button->EventIndex);
    app.SetStartupPage(FALSE);
}

TEST_F(ButtonWindow, ShownOnlyWhileItHasAnEventOutsideLayoutChangeMode)
{
    std::unique_ptr<CButtonObject> button = Placed("次ページ");
    button->ShowChildWindows(TRUE);
    EXPECT_TRUE(Shown(*button));
    EXPECT_TRUE(Enabled(*button));
    EXPECT_TRUE(button->IsWindowShown());
    button->ShowChildWindows(FALSE);
    EXPECT_FALSE(Shown(*button));
    EXPECT_FALSE(Enabled(*button));
    EXPECT_FALSE(button->IsWindowShown());

    button->EventName = "無い名前";
    button->Prepare();
    button->ShowChildWindows(TRUE);
    EXPECT_FALSE(Shown(*button));
    app.SetLayoutChangeMode(TRUE);
    button->ShowChildWindows(TRUE);
    EXPECT_TRUE(Shown(*button)) << "placed in layout-change mode all the same";
    app.SetLayoutChangeMode(FALSE);

    button->DestroyChildWindows();
    EXPECT_EQ(nullptr, button->GetButtonWindow());
    button->ShowChildWindows(TRUE);

    app.SetMonitorInstance(TRUE);
    EXPECT_FALSE(Placed("演算式変更")->IsRuntimeVisible()) << "a monitor instance may not change expressions";
    EXPECT_TRUE(Placed("次ページ")->IsRuntimeVisible());
    app.SetMonitorInstance(FALSE);
}

TEST_F(ButtonWindow, RecordStartIsEnabledOnlyWhileTheRecordingAllowsIt)
{
    std::unique_ptr<CButtonObject> button = Placed("記録開始");
    button->ShowChildWindows(TRUE);
    Draw(*button);
    EXPECT_FALSE(Enabled(*button)) << "nothing is measured";
    app.SetMeasuring(TRUE);
    app.Settings().SamplingStart.MonitorOnly = 1;
    Draw(*button);
    EXPECT_TRUE(Enabled(*button));
    app.Settings().SamplingStart.MonitorOnly = 0;
    Draw(*button);
    EXPECT_FALSE(Enabled(*button)) << "recording already";
    app.SetMeasuring(FALSE);
}

TEST_F(ButtonWindow, AMatchingLevelGivesItsColoursOnceAndCanDisableTheButton)
{
    std::unique_ptr<CButtonObject> button = Placed("次ページ");
    button->ShowChildWindows(TRUE);
    CCustomButton* window = button->GetButtonWindow();
    LEVEL_INFO level;
    level.Color = RGB(200, 0, 0);
    level.Color2 = RGB(0, 200, 0);
    level.Disable = 1;
    app.matchedLevel = level;
    Draw(*button);
    EXPECT_FALSE(Enabled(*button));
    EXPECT_EQ(RGB(200, 0, 0), window->m_faceColor);
    EXPECT_EQ(RGB(0, 200, 0), window->m_textColor);

    window->m_faceColor = RGB(9, 9, 9);
    Draw(*button);
    EXPECT_EQ(RGB(9, 9, 9), window->m_faceColor) << "unchanged colours are not handed over again";

    app.matchedLevel.reset();
    Draw(*button);
    EXPECT_TRUE(Enabled(*button));
    EXPECT_EQ(button->FaceColor, window->m_faceColor);

    app.matchedLevel = level;
    app.SetLayoutChangeMode(TRUE);
    Draw(*button);
    EXPECT_EQ(button->FaceColor, window->m_faceColor) << "no level applies while the layout is changed";
    app.SetLayoutChangeMode(FALSE);
}

// The page's own pixels: a button that lost its event stands as a grey box
// with a black frame; in layout-change mode every button gets a grey frame.
TEST_F(ButtonWindow, DrawsOnlyFramesOfItsOwn)
{
    const COLORREF face = win::GetSysColor(COLOR_BTNFACE);
    std::unique_ptr<CButtonObject> button = Placed("次ページ");
    Draw(*button);
    EXPECT_EQ(RGB(0, 0, 255), image.GetPixel(kPlace.left, kPlace.top)) << "the window draws the button";

    app.SetLayoutChangeMode(TRUE);
    Draw(*button);
    EXPECT_EQ(face, image.GetPixel(kPlace.left, kPlace.top));
    EXPECT_EQ(face, image.GetPixel(kPlace.right, kPlace.bottom));
    EXPECT_EQ(RGB(0, 0, 255), image.GetPixel(kPlace.left + 1, kPlace.top + 1));

    button->EventName = "無い名前";
    button->Prepare();
    image.Fill(RGB(0, 0, 255));
    Draw(*button);
    EXPECT_EQ(face, image.GetPixel(kPlace.left, kPlace.top)) << "the layout-change frame comes last";
    EXPECT_EQ(face, image.GetPixel(kPlace.left + 10, kPlace.top + 10));
    app.SetLayoutChangeMode(FALSE);

    image.Fill(RGB(0, 0, 255));
    Draw(*button);
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(kPlace.left, kPlace.top));
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(kPlace.right, kPlace.bottom));
    EXPECT_EQ(face, image.GetPixel(kPlace.left + 10, kPlace.top + 10));

    PrinterDc printer(image);
    image.Fill(RGB(0, 0, 255));
    button->Draw(&printer, nullptr, 0);
    EXPECT_EQ(RGB(0, 0, 255), image.GetPixel(kPlace.left + 10, kPlace.top + 10)) << "nothing is printed";
}

TEST_F(ButtonWindow, APictureInTheProgramFolderBecomesTheButtonsFace)
{
    using namespace zmotest;
    // 2 x 1 pixels, 24 bits, rows padded to 4 bytes.
    const Bytes dib = Joined({ InfoHeader(2, 1, 24), Bytes { 0, 0, 255, 0, 255, 0, 0, 0 } });
    WriteFileBytes(TestFolder() + "/face.bmp", BmpFile(dib, 40));
    WriteFileBytes(TestFolder() + "/broken.bmp", "BM");
    std::unique_ptr<CButtonObject> button = Placed("次ページ");
    const struct {
        std::string file;
        bool shown;
    } cases[] = { { "face.bmp", true }, { TestFolder() + "/face.bmp", true }, { "broken.bmp", false },
        { "missing.bmp", false }, { "f", false } };
    for (const auto& c : cases) {
        button->BitmapFile = c.file;
        button->Prepare();
        EXPECT_EQ(c.shown, button->GetButtonWindow()->GetBitmap() != nullptr) << c.file;
    }
}

} // namespace
