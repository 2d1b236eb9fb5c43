#include "MeasurementFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "ui/frame/CVexa95Doc.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/DialogResults.h"

namespace {

class PageViewPreview : public zmotest::MeasurementTest {
protected:
    CVexa95View* View() { return dynamic_cast<CVexa95View*>(frame->GetActiveView()); }
    CDataMem& Store() { return *app.GetDataStore(); }
};

TEST_F(PageViewPreview, WithoutConditionsTheWarningAppearsAndTheViewStaysAsItWas)
{
    OpenFrame();
    EXPECT_FALSE(View()->PrepareLayoutPreview());
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    const win::testing::MessageBoxRecord& box = win::testing::MessageBoxes().back();
    EXPECT_EQ("計測条件が登録されていません。", box.text);
    EXPECT_EQ("警告", box.caption);
    EXPECT_EQ(UINT(MB_ICONEXCLAMATION), box.type & MB_ICONEXCLAMATION);
    EXPECT_FALSE(app.RuntimeFlags().DisplayPrepared);
    EXPECT_FALSE(View()->IsPreviewMade());
}

TEST_F(PageViewPreview, OneConditionMakesAHundredRecordsAtItsIntervalWithoutAQuestion)
{
    zmotest::SteppedClock clock(1714532400);
    WriteCondition("Only", 2, 500, 500);
    OpenFrame();
    ASSERT_TRUE(View()->PrepareLayoutPreview());
    EXPECT_TRUE(win::testing::Unanswered().empty());
    ASSERT_EQ(100, Store().GetRecordCount());
    EXPECT_EQ(1714532400000, Store().GetRecordTimeMs(0));
    EXPECT_EQ(1714532400000 + 500 * 99, Store().GetRecordTimeMs(99));
    EXPECT_EQ(100, dynamic_cast<CVexa95Doc*>(View()->GetDocument())->m_previewRecords);
    EXPECT_TRUE(app.RuntimeFlags().DisplayPrepared);
    EXPECT_EQ(0, View()->GetDisplayPoint());
    EXPECT_EQ(1, app.GetDeviceList()->GetCount()) << "the condition's instrument";
    View()->DropLayoutPreview();
    EXPECT_EQ(0, Store().GetRecordCount());
    EXPECT_FALSE(app.RuntimeFlags().DisplayPrepared);
    EXPECT_EQ(-1, View()->GetDisplayPoint());
}

TEST_F(PageViewPreview, WithTwoConditionsTheChooserIsAskedAndCancelMakesNone)
{
    WriteCondition("First", 1, 1000, 1000);
    WriteCondition("Second", 1, 1000, 1000);
    OpenFrame();
    bool asked = false;
    win::testing::ScriptNextDialog([&asked](win::CDialog& shown) {
        asked = true;
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(View()->PrepareLayoutPreview());
    EXPECT_TRUE(asked);
    EXPECT_EQ(0, Store().GetRecordCount());
    EXPECT_FALSE(View()->IsPreviewMade());
}

} // namespace
