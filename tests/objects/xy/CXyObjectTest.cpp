#include "objects/xy/CXyObject.h"

#include "XyTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "objects/shapes/CBitMapObject.h"
#include "objects/xy/XyObjectTypes.h"

#include <gtest/gtest.h>


using xytest::kTypeName;
using xytest::SavedText;
using xytest::XyTestApp;

namespace {

std::unique_ptr<CXyObject> XyObjectNewGraph()
{
    auto graph = std::make_unique<CXyObject>();
    graph->SetTypeName(kTypeName);
    return graph;
}

CXyObject::ScaleEntry Entry(int channel, const std::string& tag)
{
    auto entry = std::make_unique<CXySCaleInfo>();
    entry->ChIdx = channel;
    entry->TagNo = tag;
    entry->YScaleMax = 250.5;
    entry->YScaleMin = -12.25;
    entry->LinePattern = 7;
    entry->GlidColor = 0x405060;
    return entry;
}

void AddEntries(CXyObject& graph, std::initializer_list<int> channels)
{
    for (int channel : channels)
        graph.ScaleInfos.push_back(Entry(channel, "T" + std::to_string(channel)));
}

} // namespace

TEST(CXyObject, NewGraphDefaults)
{
    XyTestApp app;
    auto graph = XyObjectNewGraph();
    EXPECT_EQ(200, graph->MinSize.right);
    EXPECT_EQ(100, graph->MinSize.bottom);
    EXPECT_NE(0u, graph->itemState & CDisplayObjectInfo::kScaledGraph);
    EXPECT_EQ(1, graph->YScaleType);
    EXPECT_TRUE(graph->ScaleInfos.empty());
    EXPECT_EQ(20000, graph->RedrawPntNum);
    EXPECT_EQ(1, graph->PixelSize);
    const int columns[] = { graph->ItemChNoFlag, graph->ItemNameFlag, graph->ItemTagFlag, graph->ItemDataFlag,
        graph->ItemUnitFlag, graph->ItemScNoFlag, graph->ItemSpanFlag, graph->ItemTimFlag, graph->ItemPntFlag };
    EXPECT_EQ(
        (std::vector<int> { 1, 0, 0, 1, 1, 0, 0, 0, 0 }), std::vector<int>(std::begin(columns), std::end(columns)))
        << "number, value and unit";
    for (const LOGFONT* font : { &graph->XScaleLogFont, &graph->YScaleLogFont, &graph->ItemLogFont }) {
        EXPECT_EQ(-16, font->lfHeight);
        EXPECT_EQ(1, font->lfCharSet);
        EXPECT_EQ(1, font->lfPitchAndFamily);
        EXPECT_STREQ("ＭＳ ゴシック", font->lfFaceName);
    }
    EXPECT_EQ(-1, graph->ClickedChannel);
    EXPECT_EQ(0, graph->SelectedChannel);
}

TEST(CXyObject, FactoryMakesTheGraphUnderItsTypeName)
{
    RegisterXyObjectTypes();
    std::unique_ptr<CDisplayObjectInfo> object(CreateDisplayObject(kTypeName));
    ASSERT_NE(nullptr, dynamic_cast<CXyObject*>(object.get()));
    EXPECT_EQ(kTypeName, object->GetTypeName());
}

TEST(CXyObject, CopiesComeOnlyFromXyGraphsAndMakeNewEntries)
{
    XyTestApp app;
    auto graph = XyObjectNewGraph();
    graph->DrawRect = RECT { 1, 2, 301, 202 };
    const std::string before = SavedText(*graph);
    CBitMapObject picture;
    picture.SetTypeName("ビットマップ");
    picture.DrawRect = RECT { 50, 60, 70, 80 };
    graph->CopyFrom(picture);
    graph->CopySettings(picture);
    EXPECT_EQ(before, SavedText(*graph));

    auto other = XyObjectNewGraph();
    AddEntries(*other, { 4, 6 });
    other->RedrawPntNum = 500;
    other->DrawRect = RECT { 100, 100, 400, 300 };
    other->SelectedChannel = 1;
    other->LastDrawnRecord = 77;
    graph->CopySettings(*other);
    EXPECT_EQ(500, graph->RedrawPntNum);
    EXPECT_EQ(301, graph->DrawRect.right) << "settings only, not the place";
    EXPECT_EQ(0, graph->SelectedChannel);

    graph->CopyFrom(*other);
    EXPECT_EQ(400, graph->DrawRect.right);
    EXPECT_EQ(1, graph->SelectedChannel);
    EXPECT_EQ(0, graph->LastDrawnRecord) << "run-time state stays";
    ASSERT_EQ(2u, graph->ScaleInfos.size());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(*other->ScaleInfos[i], *graph->ScaleInfos[i]);
        EXPECT_NE(other->ScaleInfos[i].get(), graph->ScaleInfos[i].get());
    }
    EXPECT_EQ(SavedText(*other), SavedText(*graph));
}

TEST(CXyObject, ChannelsOfTheXChannelAndTheEntries)
{
    XyTestApp app(0, { "A", "B", "C" });
    auto graph = XyObjectNewGraph();
    std::vector<int> channels { 9 };
    graph->XScaleChIdx = -1;
    EXPECT_FALSE(graph->GetChannels(channels));
    EXPECT_TRUE(channels.empty());

    AddEntries(*graph, { 2, 7 });
    EXPECT_TRUE(graph->GetChannels(channels));
    EXPECT_EQ((std::vector<int> { 2, 7 }), channels) << "entries unchecked, the X channel only when it exists";
    graph->XScaleChIdx = 1;
    graph->GetChannels(channels);
    EXPECT_EQ((std::vector<int> { 1, 2, 7 }), channels);
    graph->XScaleChIdx = 3;
    graph->GetChannels(channels);
    EXPECT_EQ((std::vector<int> { 2, 7 }), channels);
}

TEST(CXyObject, AnXChannelOutsideTheTableIsChannelZero)
{
    XyTestApp app(0, { "", "B", "C" });
    for (const int index : { -1, 3, 2 }) {
        auto graph = XyObjectNewGraph();
        graph->XAutoScale = 0;
        graph->XGridWidth = 5;
        graph->SetXChannel(index);
        const int expected = index == 2 ? 2 : 0;
        EXPECT_EQ(expected, graph->XScaleChIdx) << index;
        EXPECT_EQ(index == 2 ? "C" : "", graph->XScaleTagNo) << "the tag, without falling back to the number";
        EXPECT_DOUBLE_EQ(10.0 * expected, graph->XScaleMin);
        EXPECT_DOUBLE_EQ(100.0 * (expected + 1), graph->XScaleMax);
        EXPECT_EQ(1, graph->XAutoScale);
        EXPECT_DOUBLE_EQ(0.0, graph->XGridWidth);
    }
}

TEST(CXyObject, EditingANewGraphResetsItsXChannelEvenWhenNothingIsEdited)
{
    XyTestApp app(0, { "A", "B" });
    auto graph = XyObjectNewGraph();
    graph->XScaleChIdx = 1;
    graph->XScaleMax = 5;
    EXPECT_FALSE(graph->EditSettings(0));
    EXPECT_EQ(1, graph->XScaleChIdx);
    EXPECT_FALSE(graph->EditSettings(1));
    EXPECT_EQ(0, graph->XScaleChIdx);
    EXPECT_EQ("A", graph->XScaleTagNo);
    EXPECT_DOUBLE_EQ(100.0, graph->XScaleMax);
}
