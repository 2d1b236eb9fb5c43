// The Mollier chart's settings dialog as the page view opens it in
// layout-change mode: a double click on the chart.
#include "ui/frame/measure/ObjectEditingFixture.h"

#include "MolTestFluids.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/CMolObjDlg.h"
#include "objects/mollier/MollierObjectTypes.h"
#include "win/kernel/DialogResults.h"

namespace {

using namespace objectediting;

class MolChartSettingsInView : public ObjectEditing {
protected:
    void SetUp() override
    {
        ObjectEditing::SetUp();
        RegisterMollierObjectTypes();
        Edit();
    }
    void TearDown() override
    {
        ObjectEditing::TearDown();
        RegisterDisplayObjectType(CMolObj::kTypeName, nullptr);
        CMolObj::SetSettingsDialog(nullptr);
        g_RefrigerantList.clear();
    }
    CMolObj& PlaceChart()
    {
        const int index = Place(CMolObj::kTypeName, RECT { 20, 20, 320, 240 });
        return dynamic_cast<CMolObj&>(*Layout().GetObject(0, index));
    }
};

TEST_F(MolChartSettingsInView, ADoubleClickOpensTheDialogOnTheChart)
{
    const moltest::MolTestFluids fluids;
    CMolObj& chart = PlaceChart();
    UINT opened = 0;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        opened = shown.GetTemplate().id;
        win::testing::SetCheck(shown, CMolObjDlg::LineControlId(kSatLiq, CMolObjDlg::kShown), false);
        win::testing::Click(shown, IDOK);
    });
    Settle();
    DoubleClick(160, 120);
    EXPECT_EQ(IDD_MOL_SETTINGS, opened);
    EXPECT_EQ(0, chart.Lines[kSatLiq].Disp);
    EXPECT_EQ(1, view->GetChangeCount());
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

// As the viewer and a build without the refrigerant option run it.
TEST_F(MolChartSettingsInView, WithoutThePropertyLibraryTheChartStaysAsItWas)
{
    RefrigerantEntry listed = InitChartRanges();
    listed.name = listed.fileName = "R134A";
    g_RefrigerantList = { listed };
    CMolObj& chart = PlaceChart();
    Settle();
    win::testing::AnswerNextMessageBox(IDOK);
    DoubleClick(160, 120);
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("Refprop が読み込まれていません。", win::testing::MessageBoxes()[0].text);
    EXPECT_EQ(1, chart.Lines[kSatLiq].Disp);
    EXPECT_EQ(0, view->GetChangeCount());
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "no dialog was shown";
}

} // namespace
