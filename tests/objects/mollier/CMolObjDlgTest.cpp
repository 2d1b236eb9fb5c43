/*
 * Tests the chart's settings dialog: when it may open, how it shows a chart, which input OK
 * refuses and what it stores. The dialog works on a copy of the chart, which colours, default
 * ranges and the sub-dialogs change at once, while the chart itself changes only on OK. Scripts
 * drive the controls while the dialog runs, and answers for nested boxes and dialogs are queued
 * before the click that opens them. Many tests run the dialog twice, once to cancel and once to
 * accept, to show both sides of that rule. The refrigerant list and the CO2 table mode are global
 * and decide what the dialog offers.
 */
#include "objects/mollier/CMolObjDlg.h"

#include "MolDialogTestApp.h"
#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/CMolObjBasListDlg.h"
#include "objects/mollier/CMolObjBasSetDlg.h"
#include "objects/mollier/CMolObjChnListDlg.h"
#include "objects/mollier/CMolObjRngDlg.h"
#include "objects/mollier/MolCo2Tables.h"
#include "support/DialogControls.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using moltest::MolDialogTestApp;
using moltest::MolTestFluids;
using win::testing::Click;
using win::testing::GetText;
using win::testing::SetCheck;
using win::testing::SetText;

namespace {

using DlgDialog = CMolObjDlg;
using Script = std::function<void(DlgDialog&)>;

// The values are both what chart->Diagram holds and, with both kinds listed, the positions in the
// diagram combo box.
constexpr int kPh = 0;
constexpr int kTs = 1;

int Id(int line, DlgDialog::LineControl control)
{
    return DlgDialog::LineControlId(line, control);
}

std::string Number(double value)
{
    return FormatText("%g", value);
}

class MolChartDialog : public ::testing::Test {
protected:
    MolChartDialog()
        : chart(moltest::NewChart())
    {
        // Boxes, font dialogs and queued answers are kept outside the fixture, so leftovers of an
        // earlier test would disturb the counts.
        win::testing::Reset();
    }

    // The chart belongs to the fixture and outlives the run, so what one run stored with OK is
    // what the next one opens on.
    INT_PTR Run(const Script& script) { return dialogtest::RunSettingsScript<DlgDialog>(*chart, script); }

    // OK pressed; a refusal is answered, noted and the dialog cancelled.
    static void PressOk(DlgDialog& dialog, std::string* refusal = nullptr, int* focused = nullptr)
    {
        // Earlier boxes may already be on record, so a refusal is recognised by a growing count
        // and not by the list being filled.
        const std::size_t boxes = win::testing::MessageBoxes().size();
        // Queued before the click, because a modal box would have to be answered before the click
        // returns.
        win::testing::AnswerNextMessageBox(IDOK);
        Click(dialog, IDOK);
        if (win::testing::MessageBoxes().size() == boxes)
            return;
        if (refusal != nullptr)
            *refusal = win::testing::MessageBoxes().back().text;
        // Read while the dialog is still open, since Cancel closes it and moves the focus away
        // from the refused field; 0 stands for no focus at all.
        if (focused != nullptr)
            *focused = win::CWnd::GetFocus() != nullptr ? win::CWnd::GetFocus()->GetDlgCtrlID() : 0;
        Click(dialog, IDCANCEL);
    }

    static bool Shown(DlgDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != 0; }
    static bool Checked(DlgDialog& dialog, int id) { return dialog.IsDlgButtonChecked(id) != 0; }
    // The order X lower, X upper, Y lower, Y upper is that of the first four values of
    // ChartRanges, which lets the text be compared directly with AxesOf.
    static std::string Axes(DlgDialog& dialog)
    {
        return GetText(dialog, IDC_MOL_X_MIN) + " " + GetText(dialog, IDC_MOL_X_MAX) + " "
            + GetText(dialog, IDC_MOL_Y_MIN) + " " + GetText(dialog, IDC_MOL_Y_MAX);
    }
    static std::string AxesOf(const ChartRanges& r)
    {
        return Number(r[0]) + " " + Number(r[1]) + " " + Number(r[2]) + " " + Number(r[3]);
    }
    // Nine values, From, To and Step for three line families, in the order in which ChartRanges
    // holds them from index 4 on. Reordering either loop would break the comparison with
    // IsoRangesOf.
    static std::vector<double> IsoRanges(const CMolObj& chart)
    {
        std::vector<double> values;
        for (const int line : { kIsoTP, kIsoHS, kIsoVol })
            for (const double v : { chart.Lines[line].From, chart.Lines[line].To, chart.Lines[line].Step })
                values.push_back(v);
        return values;
    }
    static std::vector<double> IsoRangesOf(const ChartRanges& r) { return std::vector<double>(r.begin() + 4, r.end()); }

    // Declared before the chart so that it exists when the chart is made and is destroyed after
    // it.
    MolDialogTestApp app;
    std::unique_ptr<CMolObj> chart;
};

TEST_F(MolChartDialog, OpensOnlyWithAPropertySourceAndFluids)
{
    // EditSettings reaches the dialog through this registered function, so the test goes the way a
    // chart does and not through the fixture's Run.
    CMolObj::SetSettingsDialog(CMolObjDlg::Run);
    struct Case {
        const char* name;
        bool loaded;
        bool co2Tables;
        bool listed;
        const char* refusal;
    };
    const Case cases[] = {
        { "no library", false, false, true, "Refprop が読み込まれていません。" },
        { "no fluid", true, false, false, "物性ファイルが存在しません。\n" },
        { "CO2 tables in place of the library", false, true, true, nullptr },
        { "the library", true, false, true, nullptr },
    };
    // A copy is needed because the loop overwrites the global list, and the rows after "no fluid"
    // need the fluids back.
    const RefrigerantList listed = g_RefrigerantList;
    for (const Case& c : cases) {
        win::testing::Reset();
        app.fluids.binding.m_loaded = c.loaded;
        MolCo2TableMode = c.co2Tables;
        g_RefrigerantList = c.listed ? listed : RefrigerantList();
        chart->Quality = 1;
        bool opened = false;
        if (c.refusal != nullptr)
            win::testing::AnswerNextMessageBox(IDOK);
        else
            win::testing::ScriptNextDialog([&](win::CDialog& shown) {
                opened = shown.GetTemplate().id == IDD_MOL_SETTINGS;
                Click(shown, IDC_MOL_QUALITY_HIGH);
                Click(shown, IDCANCEL);
            });
        EXPECT_FALSE(chart->EditSettings(0)) << c.name;
        EXPECT_EQ(1, chart->Quality) << c.name << ": the chart is unchanged";
        // An unused answer or script would mean that the expected box or dialog did not appear.
        EXPECT_TRUE(win::testing::Unanswered().empty()) << c.name;
        if (c.refusal == nullptr) {
            EXPECT_TRUE(opened) << c.name;
            EXPECT_TRUE(win::testing::MessageBoxes().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(1u, win::testing::MessageBoxes().size()) << c.name;
        const win::testing::MessageBoxRecord& box = win::testing::MessageBoxes().front();
        EXPECT_EQ(c.refusal, box.text) << c.name;
        EXPECT_EQ("警告", box.caption);
        // The type also carries button bits, so the icon bits are masked out before comparing.
        EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), box.type & MB_ICONWARNING);
    }
}

TEST_F(MolChartDialog, OpensOnTheChartsSettings)
{
    chart->FldName = "r32";
    chart->Diagram = kTs;
    chart->Quality = 2;
    chart->GrBkClr = RGB(1, 2, 3);
    chart->YsclMax = 300;
    chart->YsclMin = -50.5;
    chart->YsclLog = 0;
    chart->XsclMax = 2.25;
    chart->XsclMin = 1e-7;
    chart->DigitD = 1;
    chart->TitleFont.lfHeight = -32;
    MolLineStyle& isoTP = chart->Lines[kIsoTP];
    // The values are Disp, Style, Width, Color and Digit; the checks below look for them in this
    // order.
    isoTP = { 0, 3, 4, RGB(4, 5, 6), 1 };
    chart->Lines[kChnDat].Width = 0;
    ASSERT_EQ(IDCANCEL, Run([](DlgDialog& dialog) {
        EXPECT_EQ("プロパティ", dialog.GetWindowText());
        win::CComboBox& fluids = dialogtest::ComboOf(dialog, IDC_MOL_FLUID);
        ASSERT_EQ(3, fluids.GetCount());
        EXPECT_EQ("R404A", fluids.GetLBText(2)) << "the list's order";
        EXPECT_EQ(1, fluids.GetCurSel()) << "the fluid without regard to case";
        EXPECT_EQ(2, dialogtest::ComboOf(dialog, IDC_MOL_DIAGRAM).GetCount());
        EXPECT_EQ(kTs, dialogtest::SelectedData(dialog, IDC_MOL_DIAGRAM));
        // The first two iso families change their meaning with the chart kind: kIsoTP is the
        // pressure line on a T-s chart and the temperature line on a p-h chart. kIsoHS is the
        // enthalpy line here.
        EXPECT_EQ("等圧力線", GetText(dialog, Id(kIsoTP, DlgDialog::kShown)));
        EXPECT_EQ("等ｴﾝﾀﾙﾋﾟｰ線", GetText(dialog, Id(kIsoHS, DlgDialog::kShown)));
        EXPECT_EQ("ﾁｬﾈﾙ2 ﾃﾞｰﾀ線", GetText(dialog, Id(kCh2Dat, DlgDialog::kShown)));
        EXPECT_EQ("Ｘ軸 ： エントロピー [kJ/kg-K]", GetText(dialog, IDC_MOL_X_LABEL));
        EXPECT_EQ("Ｙ軸 ： 温度 [℃]", GetText(dialog, IDC_MOL_Y_LABEL));
        EXPECT_TRUE(Checked(dialog, IDC_MOL_QUALITY_HIGH));
        EXPECT_FALSE(Checked(dialog, IDC_MOL_QUALITY_LOW));
        EXPECT_EQ(RGB(1, 2, 3), dialogtest::SwatchColour(dialog, IDC_MOL_BACKGROUND));
        EXPECT_EQ("1e-07 2.25 -50.5 300", Axes(dialog)) << "the chart's axes, not the fluid's defaults";
        EXPECT_FALSE(Checked(dialog, IDC_MOL_Y_LOG));
        EXPECT_FALSE(Checked(dialog, Id(kIsoTP, DlgDialog::kShown)));
        EXPECT_TRUE(Checked(dialog, Id(kSatLiq, DlgDialog::kShown)));
        EXPECT_EQ(3, dialogtest::ComboOf(dialog, Id(kIsoTP, DlgDialog::kStyle)).GetCurSel());
        EXPECT_EQ("4", GetText(dialog, Id(kIsoTP, DlgDialog::kWidth)));
        EXPECT_EQ("0", GetText(dialog, Id(kChnDat, DlgDialog::kWidth)));
        EXPECT_EQ(RGB(4, 5, 6), dialogtest::SwatchColour(dialog, Id(kIsoTP, DlgDialog::kColour)));
        EXPECT_TRUE(Checked(dialog, Id(kIsoTP, DlgDialog::kDigit)));
        EXPECT_TRUE(Checked(dialog, IDC_MOL_DIGIT_D));
        EXPECT_FALSE(Checked(dialog, IDC_MOL_DIGIT_P));
        EXPECT_FALSE(Checked(dialog, IDC_MOL_REBUILD));
        EXPECT_EQ(GetDefaultFontFace(), GetText(dialog, IDC_MOL_TITLE_FACE));
        // Points are pixels times 72 / 96, so the height -32 shows as 24; the sign is not part of
        // the size.
        EXPECT_EQ("24", GetText(dialog, IDC_MOL_TITLE_SIZE)) << "32 pixels at 96 per inch";
        EXPECT_EQ("12", GetText(dialog, IDC_MOL_DIGIT_SIZE));

        win::CComboBox& chartWidths = dialogtest::ComboOf(dialog, Id(kIsoVol, DlgDialog::kWidth));
        win::CComboBox& dataWidths = dialogtest::ComboOf(dialog, Id(kBasDat, DlgDialog::kWidth));
        // The lines of the chart itself are offered widths 1 to 8. Data lines have 0 as well,
        // which makes nine entries, and the position of an entry equals its width only for them.
        EXPECT_EQ(8, chartWidths.GetCount());
        EXPECT_EQ("1", chartWidths.GetLBText(0));
        EXPECT_EQ(9, dataWidths.GetCount());
        EXPECT_EQ("0", dataWidths.GetLBText(0));
        EXPECT_EQ("8", dataWidths.GetLBText(8));
        EXPECT_EQ(5, dialogtest::ComboOf(dialog, Id(kBasDat, DlgDialog::kStyle)).GetCount());
        for (const int line : { kBc1Dat, kBc2Dat })
            for (const auto control : { DlgDialog::kShown, DlgDialog::kStyle, DlgDialog::kWidth, DlgDialog::kColour })
                EXPECT_FALSE(Shown(dialog, Id(line, control))) << "previous values need option 0x10";
        EXPECT_TRUE(Shown(dialog, Id(kBasDat, DlgDialog::kWidth)));
        Click(dialog, IDCANCEL);
    }));

    // With this bit set, the two rows that were hidden in the first run must be visible.
    app.AddOptionBits(DlgDialog::kPreviousValuesOption);
    chart->FldName = "R22";
    ASSERT_EQ(IDCANCEL, Run([](DlgDialog& dialog) {
        EXPECT_EQ(0, dialogtest::ComboOf(dialog, IDC_MOL_FLUID).GetCurSel()) << "an unlisted fluid: the first";
        for (const int line : { kBc1Dat, kBc2Dat })
            EXPECT_TRUE(Shown(dialog, Id(line, DlgDialog::kWidth)));
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(MolChartDialog, ChoosingAFluidOrAChartKindTakesItsDefaults)
{
    const std::vector<double> kept = IsoRanges(*chart);
    // Shared by the cancelled and the accepted run, so both make the same choices and differ only
    // in how they end. The fluid comes first because the chart kind then takes its ranges from
    // that fluid.
    const auto choose = [](DlgDialog& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_MOL_FLUID, 1);
        EXPECT_EQ(AxesOf(MolTestFluids::Defaults(1, kPh)), Axes(dialog));
        EXPECT_TRUE(Checked(dialog, IDC_MOL_Y_LOG));
        // The iso ranges have no boxes here and are read from the working copy, which takes the
        // defaults at once.
        EXPECT_EQ(IsoRangesOf(MolTestFluids::Defaults(1, kPh)), IsoRanges(dialog.WorkingCopy()));
        win::testing::ChooseComboItem(dialog, IDC_MOL_DIAGRAM, kTs);
        EXPECT_EQ(AxesOf(MolTestFluids::Defaults(1, kTs)), Axes(dialog));
        EXPECT_FALSE(Checked(dialog, IDC_MOL_Y_LOG));
        EXPECT_EQ(IsoRangesOf(MolTestFluids::Defaults(1, kTs)), IsoRanges(dialog.WorkingCopy()));
        EXPECT_EQ("等圧力線", GetText(dialog, Id(kIsoTP, DlgDialog::kShown)));
        EXPECT_EQ("Ｙ軸 ： 温度 [℃]", GetText(dialog, IDC_MOL_Y_LABEL));
    };
    ASSERT_EQ(IDCANCEL, Run([&](DlgDialog& dialog) {
        choose(dialog);
        Click(dialog, IDCANCEL);
    }));
    // The chart must still hold its own ranges although the copy had already taken the new ones.
    EXPECT_EQ(kept, IsoRanges(*chart)) << "Cancel drops the defaults";
    EXPECT_EQ(kPh, chart->Diagram);

    ASSERT_EQ(IDOK, Run([&](DlgDialog& dialog) {
        choose(dialog);
        Click(dialog, IDOK);
    }));
    const ChartRanges ts = MolTestFluids::Defaults(1, kTs);
    EXPECT_EQ("R32", chart->FldName);
    EXPECT_EQ(kTs, chart->Diagram);
    EXPECT_EQ(IsoRangesOf(ts), IsoRanges(*chart));
    EXPECT_EQ(ts[0], chart->XsclMin);
    EXPECT_EQ(ts[3], chart->YsclMax);
    EXPECT_EQ(0, chart->YsclLog);

    ASSERT_EQ(IDCANCEL, Run([](DlgDialog& dialog) {
        // The index lies outside the list, so the built-in p-h ranges are used instead of a
        // fluid's.
        dialog.ApplyFluidDefaults(7, kPh);
        const ChartRanges builtIn = InitChartRanges().ph;
        EXPECT_EQ(AxesOf(builtIn), Axes(dialog)) << "outside the list: the built-in values";
        EXPECT_EQ(IsoRangesOf(builtIn), IsoRanges(dialog.WorkingCopy()));
        // A fluid without a chart kind gets fixed linear axes, while the iso ranges stay as the
        // call before left them.
        dialog.ApplyFluidDefaults(0, -1);
        EXPECT_EQ("100 600 1 20", Axes(dialog)) << "no chart kind";
        EXPECT_FALSE(Checked(dialog, IDC_MOL_Y_LOG));
        EXPECT_EQ(IsoRangesOf(builtIn), IsoRanges(dialog.WorkingCopy())) << "the ranges stay";
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(MolChartDialog, InTheCo2ModeTheChartIsAPhChartOfCo2)
{
    MolCo2TableMode = true;
    // The tables replace the library, so the dialog has to work with the library unloaded.
    app.fluids.binding.m_loaded = false;
    RefrigerantEntry co2 = InitChartRanges();
    co2.name = co2.fileName = "CO2";
    g_RefrigerantList = { co2 };
    // A chart saved as T-s is the awkward case: this mode offers p-h alone, so nothing is selected
    // and OK refuses until the user chooses. The chart keeps its old kind through the refusal.
    chart->FldName = "CO2";
    chart->Diagram = kTs;
    std::string refusal;
    int focused = 0;
    ASSERT_EQ(IDCANCEL, Run([&](DlgDialog& dialog) {
        win::CComboBox& diagrams = dialogtest::ComboOf(dialog, IDC_MOL_DIAGRAM);
        ASSERT_EQ(1, diagrams.GetCount());
        EXPECT_EQ("p-h 線図", diagrams.GetLBText(0));
        EXPECT_EQ(-1, diagrams.GetCurSel()) << "a T-s chart has no kind to show";
        EXPECT_EQ("等温度線", GetText(dialog, Id(kIsoTP, DlgDialog::kShown)));
        PressOk(dialog, &refusal, &focused);
    }));
    EXPECT_EQ("グラフを選択してください。\n", refusal);
    EXPECT_EQ(IDC_MOL_DIAGRAM, focused);
    EXPECT_EQ(kTs, chart->Diagram);

    ASSERT_EQ(IDOK, Run([](DlgDialog& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_MOL_DIAGRAM, 0);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(kPh, chart->Diagram);
    EXPECT_EQ("CO2", chart->FldName) << "no fluid file is needed";
}

TEST_F(MolChartDialog, OkRefusesTheFirstBadFieldAndKeepsTheDialogOpen)
{
    struct Case {
        const char* name;
        Script change;
        std::string refusal;
        int focus;
    };
    // A row spoils one field and names the expected text and the control that must get the focus.
    // The table is built inside the test because one message contains the folder of this run's
    // fluids.
    const Case cases[] = {
        { "fluid without its file", [](DlgDialog& d) { win::testing::ChooseComboItem(d, IDC_MOL_FLUID, 2); },
            "選択された物性のデータファイルが存在しません。\n\n名称：R404A\nファイル：" + app.fluids.folder
                + "fluids/R404A.FLD\n",
            IDC_MOL_FLUID },
        { "Y lower equal to upper",
            [](DlgDialog& d) {
                // Equal limits are refused like reversed ones, as an axis without length cannot be
                // scaled.
                SetText(d, IDC_MOL_Y_MIN, "5");
                SetText(d, IDC_MOL_Y_MAX, "5");
            },
            "Ｙ軸スケール値の大小関係が不正です。\n", IDC_MOL_Y_MIN },
        { "logarithmic Y from 0",
            [](DlgDialog& d) {
                // The scale must be set as well, since 0 is refused here only for a logarithmic
                // axis, where it has no logarithm.
                SetCheck(d, IDC_MOL_Y_LOG, true);
                SetText(d, IDC_MOL_Y_MIN, "0");
            },
            "Ｙ軸スケール最小値は、0.0 より大きい値を入力してください。\n", IDC_MOL_Y_MIN },
        { "X reversed",
            [](DlgDialog& d) {
                SetText(d, IDC_MOL_X_MIN, "600");
                // Text that is no number gets no message of its own; it ends in the same refusal
                // as reversed limits.
                SetText(d, IDC_MOL_X_MAX, "abc");
            },
            "Ｘ軸スケール値の大小関係が不正です。\n", IDC_MOL_X_MIN },
        { "no dash style", [](DlgDialog& d) { dialogtest::ComboOf(d, Id(kIsoVol, DlgDialog::kStyle)).SetCurSel(-1); },
            "等比体積線の線種を選択してください。\n", Id(kIsoVol, DlgDialog::kStyle) },
        { "a chart line of width 0", [](DlgDialog& d) { SetText(d, Id(kSatVap, DlgDialog::kWidth), "0"); },
            "飽和蒸気線の線幅は 1以上を設定してください。\n", Id(kSatVap, DlgDialog::kWidth) },
        { "a data line below 0", [](DlgDialog& d) { SetText(d, Id(kBasDat, DlgDialog::kWidth), "-1"); },
            "基準値ﾃﾞｰﾀ線の線幅は 0以上を設定してください。\n", Id(kBasDat, DlgDialog::kWidth) },
        { "no width, named for the T-s chart",
            [](DlgDialog& d) {
                // Changes the chart kind first, because the message must use the line's current
                // name: pressure line, not temperature line.
                win::testing::ChooseComboItem(d, IDC_MOL_DIAGRAM, kTs);
                SetText(d, Id(kIsoTP, DlgDialog::kWidth), "");
            },
            "等圧力線の線幅を設定してください。\n", Id(kIsoTP, DlgDialog::kWidth) },
    };
    for (const Case& c : cases) {
        win::testing::Reset();
        std::string refusal;
        int focused = 0;
        EXPECT_EQ(IDCANCEL, Run([&](DlgDialog& dialog) {
            c.change(dialog);
            PressOk(dialog, &refusal, &focused);
        })) << c.name;
        EXPECT_EQ(c.refusal, refusal) << c.name;
        EXPECT_EQ(c.focus, focused) << c.name;
        // The three values cover a fluid, an axis and a line style, so a refusal that stored part
        // of the input would be noticed.
        EXPECT_EQ("R134A", chart->FldName) << c.name;
        EXPECT_EQ(10.0, chart->YsclMax) << c.name;
        EXPECT_EQ(1, chart->Lines[kSatVap].Width) << c.name;
    }
}

TEST_F(MolChartDialog, OkStoresEveryControlIntoTheChart)
{
    // Both rows are hidden without the option bit. Their values include a width of 12, which the
    // list does not offer, so keeping them shows that OK does not rewrite hidden rows from the
    // controls.
    chart->Lines[kBc1Dat] = { 1, 4, 0, RGB(9, 9, 9) };
    chart->Lines[kBc2Dat] = { 0, 3, 12, RGB(8, 8, 8) };
    // The dialog is expected to store a linear X axis, so this 1 has to become 0.
    chart->XsclLog = 1;
    LOGFONT title = DefaultFixedPitchFont(-24);
    LOGFONT label = DefaultFixedPitchFont(-20);
    ASSERT_EQ(IDOK, Run([&](DlgDialog& dialog) {
        Click(dialog, IDC_MOL_QUALITY_MIDDLE);
        SetCheck(dialog, IDC_MOL_REBUILD, true);
        SetCheck(dialog, IDC_MOL_Y_LOG, false);
        SetText(dialog, IDC_MOL_Y_MIN, "-0.5");
        SetText(dialog, IDC_MOL_Y_MAX, "30");
        SetText(dialog, IDC_MOL_X_MIN, "150");
        SetText(dialog, IDC_MOL_X_MAX, "450.25");
        // Widths beyond the listed 8 may be typed and are stored as they are.
        SetText(dialog, Id(kSatLiq, DlgDialog::kWidth), "12");
        SetText(dialog, Id(kChnDat, DlgDialog::kWidth), "0");
        SetText(dialog, Id(kCh2Dat, DlgDialog::kWidth), "12");
        // Position 4 is width 5, because this list starts at 1. The style on the next line is
        // stored as its position, 4.
        win::testing::ChooseComboItem(dialog, Id(kSatVap, DlgDialog::kWidth), 4);
        win::testing::ChooseComboItem(dialog, Id(kIsoQua, DlgDialog::kStyle), 4);
        SetCheck(dialog, Id(kIsoHS, DlgDialog::kShown), false);
        SetCheck(dialog, Id(kIsoHS, DlgDialog::kDigit), true);
        SetCheck(dialog, IDC_MOL_DIGIT_S, true);
        win::testing::AnswerNextColorDialog(true, RGB(7, 7, 7));
        Click(dialog, Id(kIsoVol, DlgDialog::kColour));
        EXPECT_EQ(RGB(7, 7, 7), dialog.WorkingCopy().Lines[kIsoVol].Color) << "the copy takes it at once";
        EXPECT_EQ(RGB(7, 7, 7), dialogtest::SwatchColour(dialog, Id(kIsoVol, DlgDialog::kColour)));
        // The first argument false makes the colour dialog end with Cancel, so the offered colour
        // must not reach the background.
        win::testing::AnswerNextColorDialog(false, RGB(1, 1, 1));
        Click(dialog, IDC_MOL_BACKGROUND);
        win::testing::AnswerNextFontDialog(true, title, RGB(255, 0, 0));
        Click(dialog, IDC_MOL_TITLE_FONT);
        // The height -24 is 24 * 72 / 96 = 18 points, and -20 below is 15.
        EXPECT_EQ("18", GetText(dialog, IDC_MOL_TITLE_SIZE));
        win::testing::AnswerNextFontDialog(true, label);
        Click(dialog, IDC_MOL_LINE_FONT);
        EXPECT_EQ("15", GetText(dialog, IDC_MOL_LINE_SIZE));
        Click(dialog, IDOK);
    }));
    const CMolObj& c = *chart;
    EXPECT_EQ(1, c.Quality);
    EXPECT_EQ(1, c.RebuildRequest);
    EXPECT_EQ(0, c.YsclLog);
    EXPECT_EQ(-0.5, c.YsclMin);
    EXPECT_EQ(30, c.YsclMax);
    EXPECT_EQ(150, c.XsclMin);
    EXPECT_EQ(450.25, c.XsclMax);
    EXPECT_EQ(0, c.XsclLog);
    EXPECT_EQ(12, c.Lines[kSatLiq].Width);
    EXPECT_EQ(5, c.Lines[kSatVap].Width);
    EXPECT_EQ(0, c.Lines[kChnDat].Width);
    EXPECT_EQ(12, c.Lines[kCh2Dat].Width);
    EXPECT_EQ(4, c.Lines[kIsoQua].Style);
    EXPECT_EQ(0, c.Lines[kIsoHS].Disp);
    EXPECT_EQ(1, c.Lines[kIsoHS].Digit);
    EXPECT_EQ(RGB(7, 7, 7), c.Lines[kIsoVol].Color);
    EXPECT_EQ(RGB(255, 255, 255), c.GrBkClr) << "the colour dialog was cancelled";
    EXPECT_EQ(-24, c.TitleFont.lfHeight);
    EXPECT_EQ(RGB(255, 0, 0), c.TitleColor);
    EXPECT_EQ(-20, c.LineFont.lfHeight);
    ASSERT_EQ(2u, win::testing::FontDialogs().size());
    EXPECT_NE(0u, win::testing::FontDialogs()[0].flags & CF_EFFECTS) << "the title font with its colour";
    EXPECT_EQ(0u, win::testing::FontDialogs()[1].flags & CF_EFFECTS) << "the label font alone";
    EXPECT_EQ(1, c.DigitS);
    // DigitDisp has no control of its own: it follows from the value boxes and is 1 here because
    // one of them, S, is checked.
    EXPECT_EQ(1, c.DigitDisp);
    EXPECT_EQ(4, c.Lines[kBc1Dat].Style) << "the hidden rows keep their values";
    EXPECT_EQ(0, c.Lines[kBc1Dat].Width);
    EXPECT_EQ(1, c.Lines[kBc1Dat].Disp);
    EXPECT_EQ(12, c.Lines[kBc2Dat].Width);
    EXPECT_EQ(RGB(8, 8, 8), c.Lines[kBc2Dat].Color);

    ASSERT_EQ(IDOK, Run([](DlgDialog& dialog) {
        SetCheck(dialog, IDC_MOL_DIGIT_S, false);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, chart->DigitDisp) << "no value chosen: no list";
}

TEST_F(MolChartDialog, TheSubDialogsEditTheCopySoOnlyOkChangesTheChart)
{
    // Used for both runs, so the same edits are once dropped and once kept. The checks at its end
    // look at the working copy while the chart is still untouched.
    const auto edit = [](DlgDialog& dialog) {
        win::testing::ScriptNextDialog([](win::CDialog& range) {
            SetText(range, IDC_MOL_RANGE_START, "0");
            SetText(range, IDC_MOL_RANGE_END, "50");
            SetText(range, IDC_MOL_RANGE_STEP, "5");
            Click(range, IDOK);
        });
        Click(dialog, Id(kIsoTP, DlgDialog::kRange));
        win::testing::ScriptNextDialog([](win::CDialog& list) {
            EXPECT_EQ(IDD_MOL_BASE_LIST, list.GetTemplate().id);
            // Scripted from inside the list's script, because the point dialog opens on top of the
            // list and is the next dialog only from here on.
            win::testing::ScriptNextDialog([](win::CDialog& point) {
                SetText(point, IDC_MOL_BASE_PRESSURE, "1.5");
                SetText(point, IDC_MOL_BASE_TEMPERATURE, "40");
                Click(point, IDOK);
            });
            Click(list, IDC_MOL_POINT_ADD);
            Click(list, IDOK);
        });
        Click(dialog, IDC_MOL_BASE_POINTS);
        win::testing::ScriptNextDialog([](win::CDialog& set) {
            EXPECT_EQ(IDD_MOL_CHANNEL_LIST, set.GetTemplate().id);
            SetCheck(set, IDC_MOL_PLOT_MARK, true);
            Click(set, IDOK);
        });
        Click(dialog, IDC_MOL_CHANNEL_SET2);
        // The sub-dialogs were closed with OK, so their results must be in the copy before the
        // settings dialog itself is accepted.
        EXPECT_EQ(1, dialog.WorkingCopy().Ch2.PlotMark);
        EXPECT_EQ(1u, dialog.WorkingCopy().BasInfs.size());
        EXPECT_EQ(50, dialog.WorkingCopy().Lines[kIsoTP].To);
    };
    ASSERT_EQ(IDCANCEL, Run([&](DlgDialog& dialog) {
        edit(dialog);
        Click(dialog, IDCANCEL);
    }));
    // The accepted sub-dialogs do not count once the outer dialog is cancelled: the chart still
    // has its 300, no base points and no mark.
    EXPECT_EQ(300, chart->Lines[kIsoTP].To);
    EXPECT_TRUE(chart->BasInfs.empty());
    EXPECT_EQ(0, chart->Ch2.PlotMark);

    ASSERT_EQ(IDOK, Run([&](DlgDialog& dialog) {
        edit(dialog);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, chart->Lines[kIsoTP].From);
    EXPECT_EQ(50, chart->Lines[kIsoTP].To);
    EXPECT_EQ(5, chart->Lines[kIsoTP].Step);
    ASSERT_EQ(1u, chart->BasInfs.size());
    EXPECT_EQ(1.5, chart->BasInfs[0].P);
    EXPECT_EQ(40, chart->BasInfs[0].T);
    EXPECT_EQ(1, chart->Ch2.PlotMark);
    // The button for the second channel set must change Ch2 and leave Ch1 alone.
    EXPECT_EQ(0, chart->Ch1.PlotMark);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

} // namespace
