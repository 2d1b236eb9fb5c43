// The chart drawn off-screen over the build's property library with R134A:
// its grid and scales, the list beside the plot and its up-down control,
// the operating points' markers, the frames without a property source, the
// lines above it and printing, checked by the texts drawn and by pixels.

#include "objects/mollier/CMolObj.h"

#include "MolLibraryBinding.h"
#include "MollierTestApp.h"
#include "app/CEnvironmentSettings.h"
#include "calc/refprop/CRefPropObj.h"
#include "core/DrawUtility.h"
#include "core/RectGeometry.h"
#include "support/PrintingDc.h"
#include "support/TestEnvironment.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/DisplayDrawContext.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WinHandles.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/CPdfDocument.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using moltest::MollierTestApp;
using win::testing::DrawnText;

namespace {

// An 800 by 550 pixel place inside the 840 by 580 image and view, so pixels on its right and
// bottom edges still lie on the image and can be read.
constexpr RECT kPlace { 20, 10, 820, 560 };
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(192, 192, 192);
// What the chart did not paint.
constexpr COLORREF kSentinel = RGB(1, 2, 3);

// Starts from MolPoint::Zero(), so a test names just the pressure, temperature and enthalpy it
// needs and the other fields keep their zero state.
MolPoint DrawPoint(double p, double t, double h)
{
    MolPoint point = MolPoint::Zero();
    point.P = p;
    point.T = t;
    point.H = h;
    return point;
}

// Points as a measurement would give them, and a count of the diagram's renders.
class ScriptedChart : public CMolObj {
public:
    // The scripted set replaces whatever Ch1Points held and the argument is ignored, so a test
    // fixes the points by filling set1 before it calls Prepare or Draw.
    void ComputeCh1Points(INT64) override { Ch1Points = set1; }
    void ComputeCh2Points(INT64) override { Ch2Points = set2; }
    // Counts first and then hands over to the base class, so the real diagram is still drawn while
    // a test can tell a fresh render from a reuse.
    void RenderDiagram(win::CDC* dc) override
    {
        ++diagramRenders;
        CMolObj::RenderDiagram(dc);
    }

    std::vector<MolPoint> set1;
    std::vector<MolPoint> set2;
    int diagramRenders = 0;
};

// A straight line placed above the chart; its pixels are painted by the test.
class LineAbove : public CDisplayObjectInfo {
public:
    LineAbove() { SetTypeName("直線"); }
};

// The chart on the first page of the current layout, in a page view, over the library.
class MolDrawing : public ::testing::Test {
protected:
    // Builds the chain the chart hangs on, from the library through the layout and view to the
    // chart itself. The assertions end the set-up early, because later steps use what Load and
    // Create provide.
    void SetUp() override
    {
        ASSERT_TRUE(library.Load());
        layout.Pages.resize(1);
        layout.SetCurrentPage(0);
        app.layout = &layout;
        auto placed = std::make_unique<ScriptedChart>();
        // The raw pointer has to be taken before the unique_ptr is moved into the page. From then
        // on the page owns the chart and this pointer merely borrows it.
        chart = placed.get();
        chart->SetTypeName(CMolObj::kTypeName);
        layout.GetPage(0)->AppendObject(std::move(placed));
        ASSERT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 840, 580 }, nullptr));
        view.ShowWindow(SW_SHOW);
        view.OnInitialUpdate();
        chart->Attach(&view, &kPlace, 0);
        // Fixed pitch fonts let the list's width be checked as a number of characters times the
        // average character width.
        chart->ScaleFont = DefaultFixedPitchFont(-12);
        chart->TitleFont = DefaultFixedPitchFont(-14);
        chart->DigitFont = DefaultFixedPitchFont(-12);
        chart->LineFont = DefaultFixedPitchFont(-10);
        chart->Lines[kBasDat].Disp = 0;
        // The default axes are pressure from 0.1 to 10 on a logarithmic scale and enthalpy from
        // 100 to 600 on a linear one. Tests that do not call SetAxes rely on these numbers.
        SetAxes(0.1, 10, 1, 100, 600);
    }
    // Sets just the fields of the chart. The tests call Prepare after it, before they convert
    // values to pixels or draw.
    void SetAxes(double yMin, double yMax, int yLog, double xMin, double xMax)
    {
        chart->YsclMin = yMin;
        chart->YsclMax = yMax;
        chart->YsclLog = yLog;
        chart->XsclMin = xMin;
        chart->XsclMax = xMax;
        chart->XsclLog = 0;
    }
    // Passes the chart's own DrawRect back in, so a test can resize the chart by changing DrawRect
    // and calling this again. Without a target the fixture's image is used.
    void Prepare(win::CDC* target = nullptr) { chart->Prepare(&chart->DrawRect, target != nullptr ? target : &dc); }
    std::vector<DrawnText> Draw(win::CDC* target = nullptr)
    {
        // A colour the chart is not expected to use keeps a pixel it left alone from passing as
        // white background.
        image.Fill(kSentinel);
        // The recorder lives just for this call, so texts drawn during an earlier Prepare are not
        // in the result. The test of the line labels therefore sets up its own recorder around
        // Prepare.
        const win::testing::TextRecorder recorder;
        DisplayDrawContext context;
        context.DisplayPoint = 0;
        chart->Draw(target != nullptr ? target : &dc, &context, 0);
        return recorder.Texts();
    }
    // ValueToPixel counts upwards from the lower end of the axis while image rows count downwards,
    // hence the subtraction from the bottom edge. Axis 0 is the vertical one, axis 1 the
    // horizontal one.
    int Row(double value) const { return chart->PlotRect.bottom - chart->ValueToPixel(0, value); }
    int Column(double value) const { return chart->PlotRect.left + chart->ValueToPixel(1, value); }
    // The texts drawn right-aligned beside the plot, or centred under it.
    std::vector<DrawnText> YLabels(const std::vector<DrawnText>& texts) const
    {
        std::vector<DrawnText> labels;
        // The scale's rectangles end half a text height left of the plot. This must match the
        // chart's own spacing, or no label is found.
        const int right = chart->PlotRect.left - chart->ScaleMetrics.tmHeight / 2;
        // Copies in drawing order, which the tests compare directly: the labels come from the
        // lowest value to the highest.
        std::copy_if(texts.begin(), texts.end(), std::back_inserter(labels),
            [right](const DrawnText& t) { return t.inRect && t.rect.right == right && (t.format & DT_RIGHT); });
        return labels;
    }
    std::vector<std::string> XLabels(const std::vector<DrawnText>& texts) const
    {
        std::vector<std::string> labels;
        // The rectangles' top, half a text height below the plot, is enough to pick these labels
        // out; their alignment is not looked at.
        const int top = chart->PlotRect.bottom + chart->ScaleMetrics.tmHeight / 2;
        for (const DrawnText& t : texts)
            if (t.inRect && t.rect.top == top)
                labels.push_back(t.text);
        return labels;
    }
    // Recognises a list line by its left edge alone, so it also returns lines scrolled partly or
    // wholly above the list's rectangle.
    std::vector<std::string> ListTexts(const std::vector<DrawnText>& texts) const
    {
        std::vector<std::string> lines;
        for (const DrawnText& t : texts)
            if (t.inRect && t.rect.left == chart->DigitRect.left)
                lines.push_back(t.text);
        return lines;
    }
    static std::vector<std::string> TextsOf(const std::vector<DrawnText>& drawn)
    {
        std::vector<std::string> texts;
        for (const DrawnText& t : drawn)
            texts.push_back(t.text);
        return texts;
    }
    // Rows of the colour through the point, up and down from it.
    int ColourRun(POINT at, COLORREF color) const
    {
        // Both walks look at the neighbouring pixel and never at the start itself, which is tested
        // in the return. With a start at row 100 and the colour on rows 93 to 106, top ends at 93
        // and bottom at 106, giving 14. A start of another colour gives 0.
        int top = at.y;
        while (image.GetPixel(at.x, top - 1) == color)
            --top;
        int bottom = at.y;
        while (image.GetPixel(at.x, bottom + 1) == color)
            ++bottom;
        return image.GetPixel(at.x, at.y) == color ? bottom - top + 1 : 0;
    }
    int CountOnPlot(COLORREF color) const
    {
        int count = 0;
        // Right and bottom are exclusive, as usual for a RECT, so the pixels on those two edges
        // are not counted.
        for (int y = chart->PlotRect.top; y < chart->PlotRect.bottom; ++y)
            for (int x = chart->PlotRect.left; x < chart->PlotRect.right; ++x)
                count += image.GetPixel(x, y) == color ? 1 : 0;
        return count;
    }
    // The chart keeps its marker positions relative to the plot's top left corner; this turns them
    // into image coordinates.
    POINT OnPlot(POINT pixel) const { return POINT { chart->PlotRect.left + pixel.x, chart->PlotRect.top + pixel.y }; }

    // Members are destroyed in reverse order of declaration. The application and library therefore
    // outlive the layout with its chart, and the image outlives the device context that draws on
    // it.
    MollierTestApp app;
    moltest::LibraryBinding library;
    CGraphLayout layout;
    CVexa95View view;
    win::Image image { 840, 580 };
    win::CDC dc { image };
    ScriptedChart* chart = nullptr;
};

} // namespace

// Samples single pixels: grey where a grid line must run, white between two lines. Horizontal and
// vertical lines are checked apart, so that one cannot stand in for the other.
TEST_F(MolDrawing, TheGridLiesAtTheValuesOfEachAxisKind)
{
    struct Case {
        const char* name;
        double yMin, yMax;
        int yLog;
        std::vector<double> rows;
        double between;
    };
    // The logarithmic case leaves out 0.4, 0.6, 0.9, 7 and 9, so 0.4 serves as the empty spot. The
    // linear case steps by 20 from -30 to 90, and -20 lies midway between two lines.
    const Case cases[] = {
        { "log 0.1 to 10", 0.1, 10, 1, { 0.3, 0.5, 0.7, 1, 2, 3, 4, 5, 6, 8 }, 0.4 },
        { "linear -50 to 100", -50, 100, 0, { -30, -10, 10, 30, 50, 70, 90 }, -20 },
    };
    for (const Case& c : cases) {
        SetAxes(c.yMin, c.yMax, c.yLog, 100, 600);
        Prepare();
        Draw();
        // Halfway between the plot's left edge at 100 and the first vertical line at 150, so a
        // grey pixel here can come from a horizontal line but not from a vertical one.
        const int off = Column(125);
        for (double value : c.rows)
            EXPECT_EQ(kGrey, image.GetPixel(off, Row(value))) << c.name << " at " << value;
        EXPECT_EQ(kWhite, image.GetPixel(off, Row(c.between))) << c.name;
        // A row without a horizontal line, so grey pixels along it belong to the vertical lines at
        // 150, 200 and so on to 550.
        const int row = Row(c.between);
        for (double x = 150; x <= 550; x += 50)
            EXPECT_EQ(kGrey, image.GetPixel(Column(x), row)) << c.name << " column " << x;
        EXPECT_EQ(kWhite, image.GetPixel(Column(175), row)) << c.name;
    }
}

// Checks the label texts at full height, then with too little height, then with an axis that
// starts inside a run of grid values.
TEST_F(MolDrawing, TheScalesLabelTheGridAndLeaveOutLabelsThatWouldMeet)
{
    Prepare();
    const std::vector<DrawnText> texts = Draw();
    std::vector<std::string> yLabels = TextsOf(YLabels(texts));
    // The twelve labels are the two axis ends and the ten grid values between them. Whole numbers
    // are padded to two characters, which is why the search below looks for \" 2\" with its space.
    EXPECT_EQ((std::vector<std::string> { "0.1", "0.3", "0.5", "0.7", " 1", " 2", " 3", " 4", " 5", " 6", " 8", "10" }),
        yLabels);
    EXPECT_EQ((std::vector<std::string> { "100.0", "150.0", "200.0", "250.0", "300.0", "350.0", "400.0", "450.0",
                  "500.0", "550.0", "600.0" }),
        XLabels(texts));
    const auto label = std::find_if(texts.begin(), texts.end(), [](const DrawnText& t) { return t.text == " 2"; });
    ASSERT_NE(texts.end(), label);
    EXPECT_EQ(Row(2), (label->rect.top + label->rect.bottom) / 2) << "centred on its grid line";

    // At 160 pixels the twelve labels no longer fit. Some must go, but the one at the axis minimum
    // has to stay.
    chart->DrawRect.bottom = chart->DrawRect.top + 160;
    Prepare();
    const std::vector<DrawnText> squeezed = YLabels(Draw());
    EXPECT_LT(squeezed.size(), 12u);
    EXPECT_EQ("0.1", squeezed.front().text);
    // Compares each pair once. Two rectangles meet when each one's bottom lies below the other's
    // top; rectangles that merely touch are allowed.
    for (std::size_t i = 0; i < squeezed.size(); ++i)
        for (std::size_t j = i + 1; j < squeezed.size(); ++j)
            EXPECT_FALSE(squeezed[i].rect.bottom > squeezed[j].rect.top && squeezed[j].rect.bottom > squeezed[i].rect.top)
                << squeezed[i].text << " meets " << squeezed[j].text;

    // Back to full height, so that a label missing below is due to the axis range and not to lack
    // of room. The value 2 is both axis minimum and grid value, yet is labelled once.
    chart->DrawRect = kPlace;
    SetAxes(2, 10, 1, 100, 600);
    Prepare();
    EXPECT_EQ((std::vector<std::string> { " 2", " 3", " 4", " 5", " 6", " 8", "10" }), TextsOf(YLabels(Draw())))
        << "a run's value below the axis minimum gets no label under the plot";
}

TEST_F(MolDrawing, TheListTakesItsWidthFromThePlotsRightEdge)
{
    struct Case {
        int list, first, second;
        int chars;
    };
    // The width is 12 characters plus 10 for each set shown: 12 + 10 + 10 = 32 with both, 22 with
    // one, and 12 with none.
    const Case cases[] = { { 1, 1, 1, 32 }, { 1, 0, 1, 22 }, { 1, 1, 0, 22 }, { 1, 0, 0, 12 } };
    chart->DigitDisp = 0;
    Prepare();
    // Without the list the plot ends 30 pixels short of the place, at 820 - 30 = 790.
    EXPECT_EQ(kPlace.right - 30, chart->PlotRect.right);
    EXPECT_TRUE(RectGeometry::IsEmpty(chart->DigitRect));
    for (const Case& c : cases) {
        chart->DigitDisp = c.list;
        chart->Lines[kChnDat].Disp = c.first;
        chart->Lines[kCh2Dat].Disp = c.second;
        Prepare();
        // The 20 pixels are the two gaps of 10 checked below, one on either side of the list. If a
        // character were 7 pixels wide, 32 of them would put the plot's edge at 820 - 20 - 224 =
        // 576.
        EXPECT_EQ(kPlace.right - 20 - c.chars * chart->DigitMetrics.tmAveCharWidth, chart->PlotRect.right) << c.chars;
        EXPECT_EQ(chart->PlotRect.right + 10, chart->DigitRect.left);
        EXPECT_EQ(kPlace.right - 10, chart->DigitRect.right);
    }
}

// Sizes the list to five and a half lines, checks the scroll range, then sends the control's
// message by hand and looks at where the list starts.
TEST_F(MolDrawing, TheUpDownControlScrollsTheListByLinesOfItsPoints)
{
    chart->DigitDisp = 1;
    chart->DigitP = chart->DigitT = 1;
    // The channel infos are given as many entries as the scripted sets have points, since the
    // scroll range is expected to follow them.
    chart->Ch1.ChnInfs.resize(3);
    chart->Ch2.ChnInfs.resize(3);
    chart->set1 = { DrawPoint(1, 20, 400), DrawPoint(1.5, 30, 410), DrawPoint(2, 40, 420) };
    chart->set2 = chart->set1;
    // This first pass is needed for the digit font's height and the list's present height; the
    // next lines compute the new size from both.
    Prepare();
    const int line = chart->DigitMetrics.tmHeight;
    // Lengthens the place by the difference between the wanted and the present list height. The
    // extra half line shows that a line cut off at the bottom does not count as shown.
    chart->DrawRect.bottom += 5 * line + line / 2 - RectGeometry::Height(chart->DigitRect);
    Prepare();
    ASSERT_EQ(5, RectGeometry::Height(chart->DigitRect) / line);
    // A heading, P, T and one line of spacing. Three points take 3 * 4 - 1 = 11 lines, as the last
    // one needs no spacing, and 11 - 5 leaves 6 to scroll.
    EXPECT_EQ(4, chart->LinesPerPoint);
    EXPECT_EQ(6, chart->ScrollMax) << "11 lines, 5 shown";
    int lower = 0;
    int upper = 0;
    chart->Spin->GetRange32(lower, upper);
    // The range is set upside down, from 6 to 0, because an up-down control counts upwards with
    // its up arrow. Reversed, that arrow moves the list towards its start.
    EXPECT_EQ(6, lower);
    EXPECT_EQ(0, upper);
    EXPECT_TRUE(chart->Spin->IsWindowVisible());
    EXPECT_EQ("プロット: 1", ListTexts(Draw()).front());

    chart->Spin->SetPos32(5);
    // Clears any pending update region, so that the rectangle read after the message is the one
    // the message itself invalidated.
    view.ValidateRect(nullptr);
    win::MSG msg {};
    msg.message = WM_VSCROLL;
    msg.hwnd = chart->Spin->GetSafeHwnd();
    // The scroll code goes in the low word and the position in the high word, the same position
    // the control was given above.
    msg.wParam = MAKEWPARAM(SB_THUMBPOSITION, 5);
    EXPECT_EQ(1, chart->OnMessage(&msg));
    EXPECT_TRUE(RectGeometry::SameRect(chart->DigitRect, view.GetUpdateRect()));
    const std::vector<DrawnText> texts = Draw();
    const auto first = std::find_if(texts.begin(), texts.end(),
        [this](const DrawnText& t) { return t.inRect && t.rect.left == chart->DigitRect.left; });
    ASSERT_NE(texts.end(), first);
    // Position 5 is split by the 4 lines of a point: one whole point is skipped and one line
    // remains. Drawing starts at point 2's heading, one line above the list's top, so that its P
    // line is the first inside.
    EXPECT_EQ("プロット: 2", first->text) << "point 2 from its second line";
    EXPECT_EQ(chart->DigitRect.top - line, first->rect.top);

    // The scripted sets keep their three points; shrinking the channel infos is enough to end
    // scrolling, as one point's lines fit into the five shown.
    chart->Ch2.ChnInfs.resize(1);
    chart->Ch1.ChnInfs.resize(1);
    Prepare();
    EXPECT_EQ(0, chart->ScrollMax);
    EXPECT_FALSE(chart->Spin->IsWindowVisible()) << "nothing to scroll";
}

// The sets differ in length on purpose. Point 2 exists in the first set alone, so its lines carry
// one value and no padding for the missing one.
TEST_F(MolDrawing, TheListShowsBothSetsValuesStarsForInvalidOnesAndNothingForASetSwitchedOff)
{
    chart->DigitDisp = 1;
    chart->DigitP = chart->DigitT = 1;
    MolPoint noTemperature = DrawPoint(1.2, 0, 400);
    // The invalid mark is put on the temperature alone, so the pressure of the same point must
    // still appear as a number.
    noTemperature.T = kMolInvalid;
    chart->set1 = { DrawPoint(1, 20, 400), noTemperature };
    chart->set2 = { DrawPoint(0.5, 10, 390) };
    struct Case {
        int second;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { 1,
            { "プロット: 1", "P :    1.000     0.500 MPa abs", "T :    20.00     10.00 ℃", "プロット: 2",
                "P :    1.200 MPa abs", "T :    ***** ℃" } },
        { 0,
            { "プロット: 1", "P :    1.000 MPa abs", "T :    20.00 ℃", "プロット: 2", "P :    1.200 MPa abs",
                "T :    ***** ℃" } },
    };
    for (const Case& c : cases) {
        // Switching the second set off must remove its column even though the set still delivers
        // its point.
        chart->Lines[kCh2Dat].Disp = c.second;
        Prepare();
        EXPECT_EQ(c.lines, ListTexts(Draw())) << c.second;
    }
}

// Measures the markers in the image: first plain dots at two line widths, then a numbered circle.
TEST_F(MolDrawing, MarkersTakeTheirSizeAndColoursFromTheMarkAndNumberFlags)
{
    const COLORREF line = chart->Lines[kChnDat].Color;
    chart->Lines[kChnDat].Width = 5;
    chart->set1 = { DrawPoint(0.4, 0, 250), DrawPoint(0.4, 0, 450) };
    struct Case {
        int mark, number, width;
        int dot;
    };
    // Both sizes fit twice the line width plus 4: 2 * 5 + 4 = 14 and 2 * 2 + 4 = 8.
    const Case dots[] = { { 1, 0, 5, 14 }, { 1, 0, 2, 8 } };
    for (const Case& c : dots) {
        chart->Ch1.PlotMark = c.mark;
        chart->Ch1.PlotNumb = c.number;
        chart->Lines[kChnDat].Width = c.width;
        Prepare();
        Draw();
        ASSERT_EQ(2u, chart->Ch1Pixels.size());
        // The run goes through the marker's centre, so its length is the dot's height in pixels.
        EXPECT_EQ(c.dot, ColourRun(OnPlot(chart->Ch1Pixels[0]), line)) << c.width;
    }

    // The line width is still 2 from the last dot, while the circle is expected to be 20 pixels
    // across: black 10 rows above the centre and white fill 8 rows above it.
    chart->Ch1.PlotMark = 0;
    chart->Ch1.PlotNumb = 1;
    Prepare();
    const std::vector<DrawnText> texts = Draw();
    // Takes the second point, whose number \"02\" is looked up below; the numbers count from 1 and
    // have two digits.
    const POINT at = OnPlot(chart->Ch1Pixels[1]);
    EXPECT_EQ(kBlack, image.GetPixel(at.x, at.y - 10)) << "the ring";
    EXPECT_EQ(kWhite, image.GetPixel(at.x, at.y - 8)) << "the fill";
    EXPECT_NE(kBlack, image.GetPixel(at.x, at.y - 11)) << "20 pixels across";
    const auto number = std::find_if(texts.begin(), texts.end(), [](const DrawnText& t) { return t.text == "02"; });
    ASSERT_NE(texts.end(), number);
    EXPECT_EQ(kBlack, number->textColor);
    EXPECT_EQ(10, number->font.lfHeight) << "half the circle";
}

// Goes through the two reasons for drawing no plot: a property object that was never loaded, which
// gives a message, and a fluid the library does not list, which gives no text.
TEST_F(MolDrawing, WithoutAPropertySourceOrWithAnUnlistedFluidOnlyTheFrameIsDrawn)
{
    CRefPropObj unloaded;
    struct Case {
        const char* name;
        CRefPropObj* service;
        std::string fluid;
        std::vector<std::string> texts;
    };
    // The order matters. The first case installs the address of a local object as the property
    // source, and the last one puts the library's binding back before that object goes out of
    // scope.
    const Case cases[] = {
        { "no library", &unloaded, "R134A", { "Refprop が読み込まれていません。" } },
        { "unlisted fluid", &library.Binding(), "NOSUCHFLUID", {} },
    };
    for (const Case& c : cases) {
        SetRefPropObj(c.service);
        chart->FldName = c.fluid;
        Prepare();
        const std::vector<DrawnText> texts = Draw();
        EXPECT_EQ(c.texts, TextsOf(texts)) << c.name;
        if (!texts.empty()) {
            EXPECT_TRUE(RectGeometry::SameRect(kPlace, texts.front().rect)) << c.name;
            EXPECT_NE(0u, texts.front().format & DT_CENTER) << c.name;
        }
        const int middle = (kPlace.top + kPlace.bottom) / 2;
        EXPECT_NE(kWhite, image.GetPixel(kPlace.left, middle)) << c.name << ": the frame";
        // With a plot this pixel would be on its left border; white means the background was
        // painted here and nothing else.
        EXPECT_EQ(kWhite, image.GetPixel(chart->PlotRect.left, middle)) << c.name << ": no plot";
    }
}

TEST_F(MolDrawing, LinesAboveStayVisibleAndLiveUpdatesOnlyCopyTheDiagram)
{
    // Measuring has to be on for the chart to treat the draws below as live updates.
    app.SetMeasuring(TRUE);
    chart->RebuildFlag = 1;
    chart->FldName = "R134A";
    chart->set1 = { DrawPoint(0.4, 0, 250), DrawPoint(2, 0, 450) };
    Prepare();
    // Prepare renders the diagram once. The count must still be 1 after the three draws, which
    // shows that they reuse the stored picture.
    EXPECT_EQ(1, chart->diagramRenders);
    auto above = std::make_unique<LineAbove>();
    const RECT across { kPlace.left, 300, kPlace.right, 300 };
    above->Prepare(&across, &dc);
    // Appending puts the line behind the chart in the page's order, which places it above the
    // chart.
    layout.GetPage(0)->AppendObject(std::move(above));
    for (int update = 0; update < 3; ++update) {
        // The fixture's Draw is not used here, because its fill would wipe the line. The line is
        // painted first and the chart drawn afterwards, so black pixels left on row 300 show that
        // the chart kept off them.
        image.Fill(kWhite);
        // One pixel wider than the difference of the edges, so that the column at the right edge
        // is covered too.
        dc.FillSolidRect(kPlace.left, 300, kPlace.right - kPlace.left + 1, 1, kBlack);
        DisplayDrawContext context;
        context.DisplayPoint = update;
        chart->Draw(&dc, &context, 0);
        for (int x : { chart->PlotRect.left + 5, Column(300), chart->PlotRect.right - 5 })
            EXPECT_EQ(kBlack, image.GetPixel(x, 300)) << "update " << update << " at " << x;
        // The image was just filled with white, so these pixels must come from this draw. Without
        // them a chart that drew nothing would pass the check above.
        EXPECT_GT(CountOnPlot(chart->Lines[kSatLiq].Color), 50) << "the diagram is copied";
    }
    EXPECT_EQ(1, chart->diagramRenders) << "a live update copies the diagram";
    EXPECT_GT(chart->SatY.size(), 5u);
}

// Prints into the fixture's image so that pixels can be read, returns to the screen, and last
// prints to a real PDF page, where just the recorded texts are checked.
TEST_F(MolDrawing, PrintingFramesThePlotInBlackOnAWhitePageUnlessBackgroundsArePrinted)
{
    app.Settings().BackColor = RGB(200, 220, 255);
    chart->GrBkClr = RGB(255, 255, 200);
    struct Case {
        int printBackground;
        COLORREF page;
        COLORREF plot;
    };
    // Page and plot get different colours, so a mix-up of the two would show. With the setting at
    // 0 both must come out white in spite of the colours chosen above.
    const Case cases[] = { { 0, kWhite, kWhite }, { 1, RGB(200, 220, 255), RGB(255, 255, 200) } };
    zmotest::PrintingDc printer(image);
    for (const Case& c : cases) {
        app.Settings().BackPrintColor = c.printBackground;
        Prepare(&printer);
        const std::vector<DrawnText> texts = Draw(&printer);
        const int middle = (chart->PlotRect.top + chart->PlotRect.bottom) / 2;
        EXPECT_EQ(kBlack, image.GetPixel(chart->PlotRect.left, middle));
        EXPECT_NE(kBlack, image.GetPixel(chart->PlotRect.left + 1, middle)) << "one pixel";
        EXPECT_EQ(c.page, image.GetPixel(kPlace.left + 2, kPlace.top + 2)) << c.printBackground;
        // Between the grid lines at 150 and 200 and those at 0.3 and 0.5, so the pixel shows the
        // plot's background and no line.
        EXPECT_EQ(c.plot, image.GetPixel(Column(175), Row(0.4))) << c.printBackground;
    }
    // Prepared for the screen right after the printer, the chart must have off-screen surfaces
    // again.
    Prepare();
    EXPECT_TRUE(chart->DiagramSurface->IsOffscreen()) << "the printer's surfaces are not kept for the screen";
    EXPECT_TRUE(chart->ObjectSurface->IsOffscreen());
    Draw();
    EXPECT_NE(kBlack, image.GetPixel(chart->PlotRect.left, (chart->PlotRect.top + chart->PlotRect.bottom) / 2))
        << "a sunken grey frame on the screen";

    win::CPdfDocument page;
    ASSERT_GT(page.StartDoc(zmotest::TestFolder() + "/mollier.pdf"), 0);
    ASSERT_GT(page.StartPage(), 0);
    // Has to come between StartPage and EndPage, as does the drawing. Prepare is repeated because
    // the chart was last prepared for the screen.
    chart->Prepare(&kPlace, &page);
    const std::vector<DrawnText> printed = Draw(&page);
    page.EndPage();
    page.EndDoc();
    const auto title = std::find_if(printed.begin(), printed.end(), [](const DrawnText& t) { return t.text == "Pressure [MPa abs]"; });
    ASSERT_NE(printed.end(), title);
    EXPECT_TRUE(title->printing);
    // The escapement is in tenths of a degree, so 900 is a quarter turn and the title reads
    // upwards.
    EXPECT_EQ(900, title->font.lfEscapement);
}

// Collects the labels of two line families in a tall and a short chart and compares them as one
// set, since a label may not cover one of another family either.
TEST_F(MolDrawing, LineLabelsAvoidEachOtherAcrossFamiliesAndOneWithoutRoomIsLeftOut)
{
    chart->RebuildFlag = 1;
    chart->Lines[kIsoTP].Digit = 1;
    chart->Lines[kIsoHS].Digit = 1;
    chart->Lines[kSatLiq].Digit = 1;
    // Picks texts that end in the unit and have something before it. The units are passed with a
    // trailing space, which the lines of the list beside the plot do not have.
    const auto labelsOf = [this](const std::vector<DrawnText>& texts, const std::string& unit) {
        std::vector<DrawnText> labels;
        for (const DrawnText& t : texts)
            if (t.text.size() > unit.size() && t.text.compare(t.text.size() - unit.size(), unit.size(), unit) == 0)
                labels.push_back(t);
        return labels;
    };
    struct Case {
        const char* name;
        int height;
    };
    const Case cases[] = { { "tall", 550 }, { "short", 200 } };
    for (const Case& c : cases) {
        chart->DrawRect.bottom = chart->DrawRect.top + c.height;
        chart->RebuildFlag = 1;
        // Line labels are part of the diagram and are drawn while Prepare renders it, so the
        // recorder has to exist before that call.
        const win::testing::TextRecorder recorder;
        Prepare();
        const std::vector<DrawnText> texts = recorder.Texts();
        const std::vector<DrawnText> isotherms = labelsOf(texts, " ℃ ");
        std::vector<DrawnText> all = isotherms;
        for (const DrawnText& t : labelsOf(texts, " kJ/kg-K "))
            all.push_back(t);
        ASSERT_FALSE(isotherms.empty()) << c.name;
        EXPECT_GT(all.size(), isotherms.size()) << c.name << ": isentropes labelled too";
        for (std::size_t i = 0; i < all.size(); ++i) {
            // An opaque background in the plot's colour blanks the curves beneath the label and
            // keeps its text readable.
            EXPECT_EQ(chart->PlotBkClr, all[i].backColor) << all[i].text;
            EXPECT_EQ(OPAQUE, all[i].backMode) << all[i].text;
            // Two rectangles overlap when they do so in both directions at once; labels that share
            // a row or a column without touching are fine.
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(all[i].rect.left < all[j].rect.right && all[j].rect.left < all[i].rect.right
                    && all[i].rect.top < all[j].rect.bottom && all[j].rect.top < all[i].rect.bottom)
                    << c.name << ": " << all[i].text << " meets " << all[j].text;
        }
        // Values beside the liquid line are told apart from the family labels by the line's own
        // colour and their transparent background.
        const auto crossing = std::find_if(texts.begin(), texts.end(), [this](const DrawnText& t) {
            return t.textColor == chart->Lines[kSatLiq].Color && t.backMode == TRANSPARENT;
        });
        EXPECT_NE(texts.end(), crossing) << c.name << ": a value beside the liquid line";
    }

    // Two isotherms of one point each at the same place: the second finds no room.
    chart->ClearLines();
    // The three lists run in parallel, one entry per isotherm. RebuildFlag is not set again, so
    // that Prepare labels these hand-made lines instead of computing new ones.
    chart->IsoTPVal = { 10, 20 };
    chart->IsoTPX = { { 300 }, { 300 } };
    chart->IsoTPY = { { 1 }, { 1 } };
    const win::testing::TextRecorder recorder;
    Prepare();
    // The first isotherm in the list takes the place and the second is dropped, not moved or drawn
    // over it.
    EXPECT_EQ((std::vector<std::string> { " 10 ℃ " }), TextsOf(labelsOf(recorder.Texts(), " ℃ ")));
}
