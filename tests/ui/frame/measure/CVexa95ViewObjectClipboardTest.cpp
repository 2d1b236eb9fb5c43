#include "ObjectEditingFixture.h"
#include "support/ClipboardText.h"

#include "win/system/Clipboard.h"

namespace {

using namespace objectediting;

class ViewObjectClipboard : public ObjectEditing {
protected:
    void SetUp() override
    {
        ObjectEditing::SetUp();
        zmotest::PutClipboardText("not objects");
        Place(kBox, RECT { 10, 10, 60, 60 });
        Place(kTrend, RECT { 100, 10, 200, 60 });
        Object(1).Colour = 9;
    }
    static void PutObjects(const std::string& block)
    {
        ASSERT_TRUE(win::OpenClipboard());
        win::EmptyClipboard();
        win::SetClipboardData(win::RegisterClipboardFormat("CF_ZMODP"), block);
        win::CloseClipboard();
    }
};

TEST_F(ViewObjectClipboard, CopyThenPastePutsSelectedCopiesOnTheShownPage)
{
    Edit();
    Select({ 0, 1 });
    view->ShrinkSteps().push_back(CDisplayObjectPageInfo());
    Command(CVexa95View::kCopyCommand);
    ASSERT_TRUE(win::IsClipboardFormatAvailable(win::RegisterClipboardFormat("CF_ZMODP")));
    Command(CVexa95View::kObjectPasteCommand);
    ASSERT_EQ(4, Count());
    EXPECT_EQ("10,10,60,60", Rect(2));
    EXPECT_EQ("100,10,200,60", Rect(3));
    EXPECT_EQ(kTrend, Object(3).GetTypeName());
    EXPECT_EQ(9, Object(3).Colour);
    EXPECT_FALSE(Selected(0));
    EXPECT_FALSE(Selected(1));
    EXPECT_TRUE(Selected(2));
    EXPECT_TRUE(Selected(3));
    EXPECT_EQ(3, Layout().GetCurrentObject(0));
    EXPECT_EQ(1u, Layout().UndoList.size());
    EXPECT_EQ(1, view->GetChangeCount());
    EXPECT_TRUE(view->ShrinkSteps().empty());
}

TEST_F(ViewObjectClipboard, CopyAndPasteStatesFollowTheModeTheSelectionAndTheClipboard)
{
    EXPECT_EQ(0, State(CVexa95View::kCopyCommand)) << "no marked area";
    EXPECT_EQ(0, State(CVexa95View::kObjectPasteCommand));
    Edit();
    EXPECT_EQ(0, State(CVexa95View::kCopyCommand)) << "nothing selected";
    EXPECT_EQ(0, State(CVexa95View::kObjectPasteCommand)) << "only text on the clipboard";
    Select({ 1 });
    EXPECT_EQ(1, State(CVexa95View::kCopyCommand));
    Command(CVexa95View::kCopyCommand);
    EXPECT_EQ(1, State(CVexa95View::kObjectPasteCommand));
    view->LeaveLayoutMode();
    EXPECT_EQ(0, State(CVexa95View::kObjectPasteCommand));
    Command(CVexa95View::kObjectPasteCommand);
    EXPECT_EQ(2, Count()) << "no paste outside the mode";
}

TEST_F(ViewObjectClipboard, APointMovesThePastedObjectsAndTheTextEndsAtItsZero)
{
    Edit();
    const std::string circle = "[COPY00]\r\nObjectName=丸\r\nDrawRect=5,6,25,36\r\nitemState=1\r\n";
    PutObjects("[CLIPCOPY]\r\nMax=1\r\n" + circle + std::string(1, '\0'));
    const POINT by { 40, 30 };
    view->PasteFromClipboard(&by);
    ASSERT_EQ(3, Count());
    EXPECT_EQ(kCircle, Object(2).GetTypeName());
    EXPECT_EQ("45,36,65,66", Rect(2));
    EXPECT_TRUE(Selected(2));
    EXPECT_FALSE(Selected(0));

    PutObjects(circle + std::string(1, '\0') + "[CLIPCOPY]\r\nMax=1\r\n");
    view->PasteFromClipboard(nullptr);
    EXPECT_EQ(3, Count()) << "what follows the zero is not the text";
    zmotest::PutClipboardText("not objects");
    view->PasteFromClipboard(nullptr);
    EXPECT_EQ(3, Count());
}

} // namespace
