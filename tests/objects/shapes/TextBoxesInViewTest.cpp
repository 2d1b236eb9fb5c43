// The text box and the system-information box on the page view: their
// dialogs open from a double click in layout-change mode and after an
// insertion, and a straight line placed above a text stays visible while the
// text redraws itself on the view's timer.
#include "ui/frame/measure/ObjectEditingFixture.h"

#include "objects/shapes/CInsideDisp.h"
#include "objects/shapes/CInsideInfoSelDlg.h"
#include "objects/shapes/CLineDisp.h"
#include "objects/shapes/CTextDisp.h"
#include "objects/shapes/CTextObject.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/TimerMessages.h"
#include "win/painting/CClientDC.h"

#include <functional>

namespace {

using namespace objectediting;

constexpr UINT kInsertText = 32818;
constexpr UINT kInsertInfo = 32819;

class TextBoxesInView : public ObjectEditing {
protected:
    void SetUp() override
    {
        ObjectEditing::SetUp();
        RegisterShapeObjectTypes();
        app.BuildSystemInfoTables();
        Edit();
    }
};

TEST_F(TextBoxesInView, BothDialogsOpenAfterAnInsertionAndOnADoubleClick)
{
    auto typed = [](win::CDialog& shown) { win::testing::SetText(shown, IDC_TEXT_OBJECT_LINES, "hello"); };
    EXPECT_EQ(IDD_TEXT_OBJECT, Answering(Inserting(kInsertText, { 20, 20 }, { 160, 60 }), IDCANCEL, typed));
    EXPECT_EQ(0, Count()) << "a cancelled insertion leaves nothing";
    EXPECT_EQ(IDD_TEXT_OBJECT, Answering(Inserting(kInsertText, { 20, 20 }, { 160, 60 }), IDOK, typed));
    ASSERT_EQ(1, Count());
    auto& text = dynamic_cast<CTextDisp&>(*Layout().GetObject(0, 0));
    EXPECT_EQ(std::vector<std::string> { "hello" }, text.Lines);

    auto firstItem = [](win::CDialog& shown) { win::testing::ChooseComboItem(shown, IDC_INSIDE_INFO_ITEM, 0); };
    EXPECT_EQ(IDD_INSIDE_INFO_SEL, Answering(Inserting(kInsertInfo, { 20, 100 }, { 160, 130 }), IDOK, firstItem));
    ASSERT_EQ(2, Count());
    auto& info = dynamic_cast<CInsideDisp&>(*Layout().GetObject(0, 1));
    EXPECT_EQ(1, info.ID);

    auto renamed = [](win::CDialog& shown) { win::testing::SetText(shown, IDC_TEXT_OBJECT_LINES, "again"); };
    EXPECT_EQ(IDD_TEXT_OBJECT, Answering([this] { DoubleClick(90, 40); }, IDCANCEL, renamed));
    EXPECT_EQ(std::vector<std::string> { "hello" }, text.Lines);
    EXPECT_EQ(IDD_TEXT_OBJECT, Answering([this] { DoubleClick(90, 40); }, IDOK, renamed));
    EXPECT_EQ(std::vector<std::string> { "again" }, text.Lines);
    EXPECT_EQ(IDD_INSIDE_INFO_SEL, Answering([this] { DoubleClick(90, 115); }, IDCANCEL));
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

// The text's timer redraws copy its off-screen picture over the page; the line above it is drawn into that
// picture again.
TEST_F(TextBoxesInView, ALineAboveAScrollingTextStaysVisibleThroughItsTimerRedraws)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    const int text = Place("テキスト", RECT { 20, 20, 200, 80 });
    const int line = Place(kLine, RECT { 10, 50, 210, 50 });
    auto& box = dynamic_cast<CTextDisp&>(*Layout().GetObject(0, text));
    box.Lines = { "moving" };
    box.Scroll = 1;
    dynamic_cast<CLineDisp&>(*Layout().GetObject(0, line)).LineColor = kRed;
    app.SetLayoutChangeMode(FALSE);
    app.SetMeasuring(TRUE);
    Layout().PrepareObjects(0, -1);
    Settle();
    {
        win::CClientDC dc(view);
        for (int index : { text, line })
            Layout().GetObject(0, index)->Draw(&dc, nullptr, 0);
    }
    win::Image& screen = view->GetPaintImage();
    ASSERT_EQ(kRed, screen.GetPixel(100, 50));
    win::MSG timer {};
    timer.message = WM_TIMER;
    timer.wParam = 106;
    for (int tick = 0; tick < 3; ++tick) {
        box.OnMessage(&timer);
        EXPECT_EQ(kRed, screen.GetPixel(100, 50)) << tick;
        EXPECT_EQ(kRed, screen.GetPixel(30, 50)) << tick;
    }
    EXPECT_EQ(RGB(255, 255, 255), screen.GetPixel(100, 30)) << "the text's background around it";
}

} // namespace
