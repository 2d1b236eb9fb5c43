#include "objects/shapes/CUTSPSetObject.h"

#include "OutputPanelFixture.h"
#include "core/IniFile.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing/InputScript.h"

#include <algorithm>

namespace {

using namespace paneltest;

// Rows 0, 1 and 3 labelled, row 2 not.
std::vector<SetPointRow> FourRows()
{
    return { { "SP1", "" }, { "SP2", "" }, { "", "" }, { "SP4", "" } };
}

class SetPointPanel : public PanelFixture {
protected:
    void PlaceFourRows(CUTSPSetObject& panel)
    {
        panel.Rows = FourRows();
        Place(panel);
    }
};

TEST_F(SetPointPanel, ThePressHandsOneCommandPerLabelledRowToTheControllerInRowOrder)
{
    app.controller = std::vector<SetPointEntry> {};
    CUTSPSetObject panel;
    PlaceFourRows(panel);
    Type(panel, 0, "10");
    Type(panel, 1, "20");
    Type(panel, 2, "30");
    Type(panel, 3, "40");
    Release(panel);
    ASSERT_EQ(1u, app.handed.size());
    EXPECT_EQ((std::vector<std::string> { "SP,0,10", "SP,1,20", "SP,3,40" }), app.handed[0]);
    EXPECT_EQ("40", panel.Rows[3].Value);
    EXPECT_EQ("", panel.Rows[2].Value) << "an unlabelled row is not read";

    Type(panel, 1, "");
    Type(panel, 3, "1,2");
    Release(panel);
    ASSERT_EQ(2u, app.handed.size());
    EXPECT_EQ((std::vector<std::string> { "SP,0,10", "SP,1," }), app.handed[1])
        << "an empty value is sent, one with a comma is not";
    EXPECT_EQ("1,2", panel.Rows[3].Value);
}

TEST_F(SetPointPanel, WithoutAControllerNothingIsHandedOverAndTheValuesAreKept)
{
    CUTSPSetObject panel;
    PlaceFourRows(panel);
    Type(panel, 0, "10");
    Release(panel);
    EXPECT_TRUE(app.handed.empty());
    EXPECT_EQ("10", panel.Rows[0].Value);
    EXPECT_NE(std::string::npos, zmotest::SavedText(panel).find("EntryUTV01=10\r\n"));

    CUTSPSetObject empty;
    app.controller = std::vector<SetPointEntry> {};
    Place(empty);
    Release(empty);
    EXPECT_TRUE(app.handed.empty()) << "a new panel has no rows";
}

TEST_F(SetPointPanel, TheControllersTableLabelsTheRowsOnEveryPreparation)
{
    CUTSPSetObject panel;
    PlaceFourRows(panel);
    app.controller = std::vector<SetPointEntry> { { "温度", "1" }, { "圧力", "" }, { "流量", "3" } };
    panel.Prepare();
    EXPECT_EQ("温度", panel.Rows[0].Label);
    EXPECT_EQ("", panel.Rows[1].Label) << "an entry without its setting is not configured";
    EXPECT_EQ("流量", panel.Rows[2].Label);
    EXPECT_EQ("SP4", panel.Rows[3].Label) << "beyond the table the row keeps its label";
    panel.ShowChildWindows(FALSE);
    panel.ShowChildWindows(TRUE);
    EXPECT_EQ((std::vector<int> { 0, 2, 3 }), ShownRows(panel));
}

TEST_F(SetPointPanel, EnterMovesBetweenTheLabelledRowsAndStopsAtTheEnds)
{
    CUTSPSetObject panel;
    PlaceFourRows(panel);
    EXPECT_EQ((std::vector<int> { 0, 1, 3 }), ShownRows(panel));
    panel.Windows().GetEdit(1)->SetFocus();
    Enter(panel, 1);
    EXPECT_EQ(3, FocusedRow(panel));
    Enter(panel, 3);
    EXPECT_EQ(3, FocusedRow(panel)) << "the last labelled edit keeps the focus";
    const win::testing::HeldKeys shift({ VK_SHIFT });
    Enter(panel, 3);
    EXPECT_EQ(1, FocusedRow(panel));
    panel.Windows().GetEdit(0)->SetFocus();
    Enter(panel, 0);
    EXPECT_EQ(0, FocusedRow(panel)) << "so does the first";
}

TEST_F(SetPointPanel, LayoutKeysHoldTwentyRowsOnLoadingAndTheExistingRowsOnSaving)
{
    IniFile store;
    store.SetString("M", "EntryUTT02", "SP2");
    store.SetString("M", "EntryUTV02", "7");
    CUTSPSetObject panel;
    panel.Load(store, "M");
    ASSERT_EQ(20u, panel.Rows.size());
    EXPECT_EQ("SP2", panel.Rows[1].Label);
    EXPECT_EQ("7", panel.Rows[1].Value);
    EXPECT_EQ(0xFFFFFFu, panel.BackColor);
    EXPECT_EQ("送信", panel.Title);

    panel.Rows.resize(3);
    panel.TitleAlignment = CUTSPSetObject::kRight;
    const std::string text = zmotest::SavedText(panel);
    EXPECT_NE(std::string::npos, text.find("EntryUTT03="));
    EXPECT_EQ(std::string::npos, text.find("EntryUTT04"));
    EXPECT_NE(std::string::npos, text.find("TitleAlignment=2"));

    CUTSPSetObject look;
    look.CopySettings(panel);
    EXPECT_EQ(CUTSPSetObject::kRight, look.TitleAlignment);
    EXPECT_TRUE(look.Rows.empty());
    look.CopyFrom(panel);
    EXPECT_EQ(text, zmotest::SavedText(look));
}

TEST_F(SetPointPanel, LabelsStandOnTheirBackgroundColourAtTheirAlignment)
{
    constexpr COLORREF kPage = RGB(0, 0, 255);
    constexpr COLORREF kBack = RGB(0, 200, 0);
    struct Case {
        int alignment;
        int inkFrom;
        int inkTo;
    };
    // The label rectangle runs from 2 to 132; one block of 16 pixels sits at its left, centre or right.
    for (const Case& c : std::vector<Case> { { CUTSPSetObject::kLeft, 2, 18 },
             { CUTSPSetObject::kCentre, 59, 75 }, { CUTSPSetObject::kRight, 116, 132 } }) {
        CUTSPSetObject panel;
        panel.DrawRect = kPlace;
        panel.BackColor = kBack;
        panel.StrColor = RGB(0, 0, 0);
        panel.TitleAlignment = c.alignment;
        panel.Rows = { { "■", "" } };
        win::Image image(220, 150, kPage);
        win::CDC dc(image);
        panel.Draw(&dc, nullptr, 0);
        int inkLeft = 220;
        int inkRight = -1;
        for (int x = 0; x < 140; ++x) {
            if (image.GetPixel(x, 9) == RGB(0, 0, 0)) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
        ASSERT_GE(inkRight, 0) << c.alignment;
        EXPECT_GE(inkLeft, c.inkFrom - 1) << c.alignment;
        EXPECT_LE(inkRight, c.inkTo + 1) << c.alignment;
        int behind = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 2; x < 132; ++x)
                behind += image.GetPixel(x, y) == kBack ? 1 : 0;
        EXPECT_GT(behind, 0) << c.alignment;
        EXPECT_EQ(kPage, image.GetPixel(150, 9)) << "the edit's place is left to the edit";
    }
}

} // namespace
