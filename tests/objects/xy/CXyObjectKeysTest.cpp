#include "objects/xy/CXyObject.h"

#include "XyTestApp.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using xytest::kSection;
using xytest::kTypeName;
using xytest::SavedText;
using xytest::XyTestApp;

namespace {

constexpr UINT kBaseDisplayOption = 0x10;

std::unique_ptr<CXyObject> NewGraph()
{
    auto graph = std::make_unique<CXyObject>();
    graph->SetTypeName(kTypeName);
    return graph;
}

// Every saved setting away from its constructor value and from its load default.
void SetEveryField(CXyObject& graph)
{
    int next = 2;
    for (int* field : { &graph.XAutoScale, &graph.XScaleChIdx, &graph.YScaleType, &graph.YSclIgnUnit,
             &graph.ItemChNoFlag, &graph.ItemNameFlag, &graph.ItemTagFlag, &graph.ItemDataFlag, &graph.ItemUnitFlag,
             &graph.ItemScNoFlag, &graph.ItemSpanFlag, &graph.ItemTimFlag, &graph.ItemPntFlag, &graph.ItemChNoLen,
             &graph.ItemNameLen, &graph.ItemTagLen, &graph.ItemDataLen, &graph.ItemUnitLen, &graph.ItemScNoLen,
             &graph.ObjectBackFlag, &graph.KeikaDispFlag, &graph.KyoukaiFlag, &graph.VDispFlag, &graph.AutoSplit,
             &graph.PixelFlag, &graph.PixelSize, &graph.RedrawPntNum, &graph.BaseDisp, &graph.XsclUnitNone,
             &graph.XsclLogMode, &graph.YsclUnitNone, &graph.YsclLogMode, &graph.IndexMode, &graph.IndexFlp })
        *field = 100 + next++;
    for (COLORREF* field : { &graph.XScaleColor, &graph.YScaleColor, &graph.ItemColor, &graph.ItemDataColor,
             &graph.BackColor, &graph.ObjectBackColor })
        *field = static_cast<COLORREF>(0x010101 * next++);
    for (LOGFONT* font : { &graph.XScaleLogFont, &graph.YScaleLogFont, &graph.ItemLogFont })
        font->lfHeight = -next++;
    graph.XGridWidth = 12.5;
    graph.XScaleMax = 1234.5;
    graph.XScaleMin = -0.125;
    graph.XScaleTagNo = "XTAG";
    for (int i = 0; i < 2; ++i) {
        auto entry = graph.NewScaleEntry();
        const int base = 10 * (i + 1);
        entry->ChIdx = base;
        entry->TagNo = "T" + std::to_string(base);
        entry->YScaleMax = base + 0.5;
        entry->YScaleMin = -base - 0.25;
        entry->YPosMax = base + 1;
        entry->YPosMin = base + 2;
        entry->ScalePosition = base + 3;
        entry->ScaleNone = 1;
        entry->ScaleAutoDiv = 1;
        entry->ScaleWidth = base + 0.75;
        entry->LinePattern = base + 4;
        entry->LineColor = static_cast<COLORREF>(base + 5);
        entry->GlidFlag = base + 6;
        entry->GlidColor = static_cast<COLORREF>(base + 7);
        entry->BasePattern = base + 8;
        entry->BaseColor = static_cast<COLORREF>(base + 9);
        graph.ScaleInfos.push_back(std::move(entry));
    }
}

std::unique_ptr<CXyObject> LoadedFrom(IniFile& store, const std::string& section)
{
    auto graph = NewGraph();
    graph->Load(store, section);
    return graph;
}

std::unique_ptr<CXyObject> LoadedFixture(const std::string& section)
{
    IniFile store;
    EXPECT_TRUE(store.Load(FixturePath("xy/OlderLayouts.ini")));
    return LoadedFrom(store, section);
}

} // namespace

TEST(CXyObjectKeys, SaveThenLoadKeepsEverySetting)
{
    XyTestApp app(kBaseDisplayOption);
    auto graph = NewGraph();
    SetEveryField(*graph);
    IniFile store;
    graph->Save(store, kSection);
    auto loaded = LoadedFrom(store, kSection);
    EXPECT_EQ(SavedText(*graph), SavedText(*loaded));
    EXPECT_DOUBLE_EQ(12.5, loaded->XGridWidth);
    EXPECT_DOUBLE_EQ(-0.125, loaded->XScaleMin);
    EXPECT_EQ("XTAG", loaded->XScaleTagNo);
    ASSERT_EQ(2u, loaded->ScaleInfos.size());
    EXPECT_EQ(*graph->ScaleInfos[1], *loaded->ScaleInfos[1]);
    EXPECT_EQ(graph->BaseDisp, loaded->BaseDisp);
    EXPECT_NE(0, loaded->BaseDisp);
}

// The section of a new graph with one entry, byte for byte: the keys in their order, entries numbered "%u".
TEST(CXyObjectKeys, TheSavedSectionOfANewGraph)
{
    XyTestApp app;
    auto graph = NewGraph();
    graph->DrawRect = RECT { 10, 20, 310, 220 };
    graph->ScaleInfos.push_back(graph->NewScaleEntry());
    EXPECT_EQ(ReadFileBytes(FixturePath("xy/NewGraphSection.ini")), SavedText(*graph));
}

TEST(CXyObjectKeys, PreviousValuesStayOnlyInBuildsThatShowThem)
{
    for (const UINT bits : { 0u, kBaseDisplayOption }) {
        XyTestApp app(bits);
        auto graph = NewGraph();
        graph->BaseDisp = 1;
        IniFile store;
        graph->Save(store, kSection);
        const int kept = bits != 0 ? 1 : 0;
        EXPECT_EQ(kept, store.GetInt(kSection, "BaseDisp", -1)) << bits;
        EXPECT_EQ(kept, graph->BaseDisp) << "the saved object too";
        store.SetInt(kSection, "BaseDisp", 1);
        EXPECT_EQ(kept, LoadedFrom(store, kSection)->BaseDisp);
        store.SetString(kSection, "Version", "1.1");
        store.SetInt(kSection, "KijyunDispFlag", 1);
        EXPECT_EQ(kept, LoadedFrom(store, kSection)->BaseDisp) << "older layouts alike";
    }
}

// Missing keys take the loader's defaults, which need not be a new graph's.
TEST(CXyObjectKeys, ASectionWithoutVersionReadsTheCurrentKeys)
{
    XyTestApp app;
    IniFile store;
    store.SetInt(kSection, "XScaleChIdx", 4);
    store.SetInt(kSection, "ScaleInfoMax", 1);
    store.SetInt(kSection, "ChIdx-0", 2);
    store.SetString(kSection, "TagNo-0", "T2");
    store.SetInt(kSection, "ScaleAutoDiv-0", 7);
    auto graph = LoadedFrom(store, kSection);
    EXPECT_EQ(4, graph->XScaleChIdx);
    EXPECT_EQ(0, graph->YScaleType);
    EXPECT_EQ(0, graph->PixelSize);
    EXPECT_EQ(1, graph->IndexFlp);
    EXPECT_EQ(20000, graph->RedrawPntNum);
    EXPECT_EQ(0xFFFFFFu, graph->BackColor);
    ASSERT_EQ(1u, graph->ScaleInfos.size());
    const CXySCaleInfo& entry = *graph->ScaleInfos[0];
    EXPECT_EQ(2, entry.ChIdx);
    EXPECT_EQ("T2", entry.TagNo);
    EXPECT_EQ(1, entry.ScaleAutoDiv) << "read as 0 or 1";
    EXPECT_DOUBLE_EQ(100.0, entry.YScaleMax);
    EXPECT_EQ(100, entry.YPosMax);
    EXPECT_EQ(1, entry.LinePattern);
    EXPECT_EQ(0x808080u, entry.GlidColor);
}

TEST(CXyObjectKeys, EntryCountsAreBounded)
{
    XyTestApp app;
    for (const char* version : { "2.0", "1.1" }) {
        IniFile store;
        store.SetString(kSection, "Version", version);
        store.SetInt(kSection, "ScaleInfoMax", -3);
        auto graph = NewGraph();
        graph->ScaleInfos.push_back(graph->NewScaleEntry());
        graph->Load(store, kSection);
        EXPECT_TRUE(graph->ScaleInfos.empty()) << version;
        store.SetInt(kSection, "ScaleInfoMax", 5000);
        graph->Load(store, kSection);
        EXPECT_EQ(3000u, graph->ScaleInfos.size()) << version;
    }
    EXPECT_NE(std::string::npos,
        ReadFileBytes(GetLogFilePath()).find("相関グラフのチャネル数 5000 を 3000 として読み込みます"));
}

TEST(CXyObjectKeys, OlderLayoutsCountChannelsFromOne)
{
    XyTestApp app;
    auto graph = LoadedFixture("ChannelsCountedFromOne");
    EXPECT_EQ(0, graph->XScaleChIdx);
    EXPECT_EQ("", graph->XScaleTagNo);
    ASSERT_EQ(1u, graph->ScaleInfos.size());
    EXPECT_EQ(2, graph->ScaleInfos[0]->ChIdx);
    EXPECT_EQ("", graph->ScaleInfos[0]->TagNo);
    EXPECT_EQ(1, graph->XAutoScale);
    EXPECT_EQ(1, graph->ItemTimFlag);
    EXPECT_EQ(1, graph->ItemPntFlag);
}

TEST(CXyObjectKeys, OlderFontSizesReplaceTheFontHeights)
{
    XyTestApp app;
    auto sized = LoadedFixture("FontSizeForBothScales");
    EXPECT_EQ(-20, sized->XScaleLogFont.lfHeight);
    EXPECT_EQ(-20, sized->YScaleLogFont.lfHeight);
    EXPECT_EQ(-18, sized->ItemLogFont.lfHeight);
    EXPECT_STREQ("Gothic", sized->XScaleLogFont.lfFaceName);

    auto unsized = LoadedFixture("FontsWithoutFontSize");
    EXPECT_EQ(-12, unsized->XScaleLogFont.lfHeight);
    EXPECT_EQ(-14, unsized->YScaleLogFont.lfHeight);
    EXPECT_EQ(-16, unsized->ItemLogFont.lfHeight) << "a missing font stays as it was";
    EXPECT_EQ(255u, unsized->XScaleColor);
    EXPECT_EQ(255u, unsized->YScaleColor);
}

TEST(CXyObjectKeys, OlderTextBackgroundTurnsTheObjectBackgroundOnOrOff)
{
    XyTestApp app(kBaseDisplayOption);
    auto white = LoadedFixture("WhiteTextBackground");
    EXPECT_EQ(0, white->ObjectBackFlag);
    EXPECT_EQ(0xFFFFFFu, white->ObjectBackColor);
    auto coloured = LoadedFixture("ColouredTextBackground");
    EXPECT_EQ(1, coloured->ObjectBackFlag);
    EXPECT_EQ(0x00FF00u, coloured->ObjectBackColor);
    EXPECT_EQ(1, coloured->BaseDisp);
    EXPECT_EQ(1, coloured->YsclLogMode);
    EXPECT_EQ(3, coloured->IndexFlp);
}

TEST(CXyObjectKeys, LineTypesBeforeVersionOneAreConverted)
{
    XyTestApp app;
    struct Expected {
        int linePattern;
        int gridFlag;
    };
    const std::pair<const char*, std::vector<Expected>> cases[] = {
        { "OldestLineModel", { { 8, 0 }, { 3, 6 }, { 1, 6 } } },
        { "LineModelOf11", { { 2, 1 }, { 2, 0 } } },
    };
    for (const auto& [section, expected] : cases) {
        auto graph = LoadedFixture(section);
        ASSERT_EQ(expected.size(), graph->ScaleInfos.size()) << section;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(expected[i].linePattern, graph->ScaleInfos[i]->LinePattern) << section << " " << i;
            EXPECT_EQ(expected[i].gridFlag, graph->ScaleInfos[i]->GlidFlag) << section << " " << i;
        }
    }
}
