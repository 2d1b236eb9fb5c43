// The shapes' setting dialogs as the page view opens them in layout-change
// mode: a double click on the shape, and after a new shape is drawn.
#include "ui/frame/measure/ObjectEditingFixture.h"

#include "objects/shapes/CCircleObject.h"
#include "objects/shapes/CCircleSetDlg.h"
#include "objects/shapes/CLineDisp.h"
#include "objects/shapes/CLineSetDlg.h"
#include "objects/shapes/CRectDispSetDlg.h"
#include "objects/shapes/CRectObject.h"
#include "objects/shapes/ShapeDialogs.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "win/kernel/DialogResults.h"

#include <string>

namespace {

using namespace objectediting;

class ShapeSettingsInView : public ObjectEditing {
protected:
    void SetUp() override
    {
        ObjectEditing::SetUp();
        RegisterShapeObjectTypes();
        Edit();
    }
    // A new shape drawn with the insertion command: it stays without a dialog.
    int Draw(UINT command, POINT from, POINT to)
    {
        const int before = Count();
        Command(command);
        Settle();
        Drag(from.x, from.y, to.x, to.y);
        EXPECT_EQ(before + 1, Count()) << command;
        EXPECT_TRUE(win::testing::Unanswered().empty()) << "no dialog for a new shape";
        return Count() - 1;
    }
    // The caption of the dialog a double click at the point opened, answered with the button after the script.
    std::string DoubleClickAnswering(POINT at, int button, std::function<void(win::CDialog&)> script = {})
    {
        std::string caption;
        win::testing::ScriptNextDialog([&caption, button, script](win::CDialog& shown) {
            caption = shown.GetWindowText();
            if (script)
                script(shown);
            win::testing::Click(shown, button);
        });
        Settle();
        DoubleClick(at.x, at.y);
        return caption;
    }
};

TEST_F(ShapeSettingsInView, ADrawnCircleAndRectangleOpenTheirDialogsOnADoubleClickOkStoresCancelKeeps)
{
    const int circle = Draw(32822, { 40, 40 }, { 140, 120 });
    auto& drawnCircle = dynamic_cast<CCircleObject&>(*Layout().GetObject(0, circle));
    EXPECT_EQ("40,40,140,120", Rect(circle));
    auto tickTransparent = [](win::CDialog& shown) { win::testing::SetCheck(shown, IDC_CIRCLE_SET_TOUKA, true); };
    EXPECT_EQ("円表示", DoubleClickAnswering({ 90, 80 }, IDCANCEL, tickTransparent));
    EXPECT_EQ(0, drawnCircle.Touka);
    EXPECT_EQ("円表示", DoubleClickAnswering({ 90, 80 }, IDOK, tickTransparent));
    EXPECT_EQ(1, drawnCircle.Touka);

    const int rectangle = Draw(32821, { 200, 40 }, { 320, 120 });
    auto& drawnRectangle = dynamic_cast<CRectObject&>(*Layout().GetObject(0, rectangle));
    auto rounded = [](win::CDialog& shown) { win::testing::Click(shown, IDC_RECT_SET_ROUNDED); };
    EXPECT_EQ("矩形表示", DoubleClickAnswering({ 260, 80 }, IDCANCEL, rounded));
    EXPECT_EQ(0, drawnRectangle.Kadomaru);
    EXPECT_EQ("矩形表示", DoubleClickAnswering({ 260, 80 }, IDOK, rounded));
    EXPECT_EQ(1, drawnRectangle.Kadomaru);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(ShapeSettingsInView, ADrawnLineKeepsItsDirectionAndItsDialogWritesToIt)
{
    const int line = Draw(32820, { 300, 200 }, { 100, 150 });
    EXPECT_EQ("300,200,100,150", Rect(line));
    auto widest = [](win::CDialog& shown) { win::testing::ChooseComboItem(shown, IDC_LINE_SET_WIDTH, 5); };
    EXPECT_EQ("ライン表示", DoubleClickAnswering({ 200, 175 }, IDOK, widest));
    EXPECT_EQ(5, dynamic_cast<CLineDisp&>(*Layout().GetObject(0, line)).LineWidth);
    EXPECT_EQ("300,200,100,150", Rect(line));
}

} // namespace
