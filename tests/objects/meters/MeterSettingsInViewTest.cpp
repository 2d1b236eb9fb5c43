// The meters' and digital read-outs' setting dialogs as the page view opens
// them in layout-change mode: a double click on the object, and the
// insertion commands that draw a new round meter or digital read-out.
#include "ui/frame/measure/ObjectEditingFixture.h"

#include "model/CConditionInfoAll.h"
#include "objects/meters/CDigitalListObject.h"
#include "objects/meters/CDigitalListObjectSetDlg.h"
#include "objects/meters/CDigitalOneObject.h"
#include "objects/meters/CDigitalOneObjectDlg.h"
#include "objects/meters/CMeterObject.h"
#include "objects/meters/CMeterObjectDlg.h"
#include "objects/meters/CMeterObjectNew.h"
#include "objects/meters/CMeterSetDlg.h"
#include "objects/meters/MeterObjectTypes.h"
#include "win/kernel/DialogResults.h"

#include <functional>

namespace {

using namespace objectediting;

constexpr UINT kInsertDigitalValue = 32813;
constexpr UINT kInsertDigitalList = 32814;
constexpr UINT kInsertRoundMeter = 32815;

class MeterSettingsInView : public ObjectEditing {
protected:
    void SetUp() override
    {
        ObjectEditing::SetUp();
        RegisterMeterObjectTypes();
        // The zoned meter's OK wants a channel.
        app.GetCurrentCondition()->SetChannelCounts(2, 0);
        app.GetCurrentCondition()->RebuildNameMap();
        Edit();
    }
    void TearDown() override
    {
        ObjectEditing::TearDown();
        RegisterDisplayObjectType("メーター", nullptr);
    }
};

TEST_F(MeterSettingsInView, ADoubleClickOpensEachMetersDialogOkStoresCancelKeeps)
{
    const int zoned = Place("メーター", RECT { 20, 20, 140, 120 });
    const int round = Place(kMeter, RECT { 200, 20, 320, 140 });
    auto& zonedMeter = dynamic_cast<CMeterObject&>(*Layout().GetObject(0, zoned));
    auto& roundMeter = dynamic_cast<CMeterObjectNew&>(*Layout().GetObject(0, round));
    auto compass = [](win::CDialog& shown) { win::testing::Click(shown, IDC_METER_OBJ_PICTURE_FIRST + 2); };
    auto threeD = [](win::CDialog& shown) { win::testing::SetCheck(shown, IDC_METER_SET_3D, true); };

    EXPECT_EQ(IDD_METER_OBJECT, Answering([this] { DoubleClick(80, 70); }, IDCANCEL, compass));
    EXPECT_EQ(CMeterObject::kPanel, zonedMeter.MeterType);
    EXPECT_EQ(IDD_METER_OBJECT, Answering([this] { DoubleClick(80, 70); }, IDOK, compass));
    EXPECT_EQ(CMeterObject::kCompass, zonedMeter.MeterType);

    EXPECT_EQ(IDD_METER_SET, Answering([this] { DoubleClick(260, 80); }, IDCANCEL, threeD));
    EXPECT_EQ(0, roundMeter.Frame3D);
    EXPECT_EQ(IDD_METER_SET, Answering([this] { DoubleClick(260, 80); }, IDOK, threeD));
    EXPECT_EQ(1, roundMeter.Frame3D);
    EXPECT_EQ(2, view->GetChangeCount()) << "one change for each OK, none for the cancelled dialogs";
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(MeterSettingsInView, ANewRoundMeterOpensItsDialogAndStaysOnlyAfterOk)
{
    auto drawn = [this] {
        Command(kInsertRoundMeter);
        Settle();
        Drag(40, 40, 200, 180);
    };
    EXPECT_EQ(IDD_METER_SET, Answering(drawn, IDCANCEL));
    EXPECT_EQ(0, Count()) << "a cancelled new meter is taken away";

    auto hideScale = [](win::CDialog& shown) {
        win::testing::SetCheck(shown, IDC_METER_SET_ROW_ENABLE_FIRST + CMeterSetDlg::kScaleRow, false);
    };
    EXPECT_EQ(IDD_METER_SET, Answering(drawn, IDOK, hideScale));
    ASSERT_EQ(1, Count());
    const auto& placed = dynamic_cast<const CMeterObjectNew&>(*Layout().GetObject(0, 0));
    EXPECT_EQ("40,40,200,180", Rect(0));
    EXPECT_EQ(0, placed.ScaleNumEnable);
    EXPECT_LT(0, placed.GetDialRect().right) << "laid out again after OK";
}

TEST_F(MeterSettingsInView, TheDigitalReadOutsOpenTheirDialogsAfterAnInsertionAndOnADoubleClick)
{
    auto fiveLines = [](win::CDialog& shown) { win::testing::SetText(shown, IDC_DIGITAL_LIST_LINES, "5"); };
    EXPECT_EQ(IDD_DIGITAL_LIST_SET, Answering(Inserting(kInsertDigitalList, { 20, 20 }, { 220, 160 }), IDCANCEL));
    EXPECT_EQ(0, Count()) << "a cancelled new list is taken away";
    EXPECT_EQ(
        IDD_DIGITAL_LIST_SET, Answering(Inserting(kInsertDigitalList, { 20, 20 }, { 220, 160 }), IDOK, fiveLines));
    ASSERT_EQ(1, Count());
    auto& list = dynamic_cast<CDigitalListObject&>(*Layout().GetObject(0, 0));
    EXPECT_EQ(5, list.LineCount);

    auto exponent = [](win::CDialog& shown) { win::testing::SetCheck(shown, IDC_DIGITAL_ONE_EXPONENT, true); };
    EXPECT_EQ(IDD_DIGITAL_ONE_SET, Answering(Inserting(kInsertDigitalValue, { 260, 20 }, { 380, 80 }), IDOK));
    ASSERT_EQ(2, Count());
    auto& value = dynamic_cast<CDigitalOneObject&>(*Layout().GetObject(0, 1));
    EXPECT_EQ(IDD_DIGITAL_ONE_SET, Answering([this] { DoubleClick(320, 50); }, IDCANCEL, exponent));
    EXPECT_EQ(0, value.IndexDisp);
    EXPECT_EQ(IDD_DIGITAL_ONE_SET, Answering([this] { DoubleClick(320, 50); }, IDOK, exponent));
    EXPECT_EQ(1, value.IndexDisp);
    EXPECT_EQ(IDD_DIGITAL_LIST_SET, Answering([this] { DoubleClick(120, 90); }, IDCANCEL));
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

} // namespace
