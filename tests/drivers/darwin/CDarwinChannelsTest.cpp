#include "drivers/darwin/CDarwin.h"

#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinModels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> ChannelNumbers(CDarwin& darwin)
{
    std::vector<int> numbers;
    for (int channel = 0; channel < darwin.GetChannelMax(); ++channel)
        numbers.push_back(darwin.GetChannelNumber(channel));
    return numbers;
}

std::vector<int> Span(int first, int last)
{
    std::vector<int> numbers;
    for (int number = first; number <= last; ++number)
        numbers.push_back(number);
    return numbers;
}

TEST(CDarwinChannels, SingleUnitNumbersItsSlotsAndSetsTheAcModuleDefaults)
{
    CDarwin darwin;
    darwin.Context().RangeInfo[3].Range = "250V-5A";
    darwin.SetModuleType(0, DarwinModels::kAcModule);
    darwin.SetModuleType(1, DarwinModels::kUniversalModule);
    std::vector<int> expected = Span(1, 6);
    const std::vector<int> second = Span(11, 20);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(ChannelNumbers(darwin), expected);
    for (int channel = 0; channel < 6; ++channel) {
        const CDarwinRangeInfo& record = darwin.Context().RangeInfo[static_cast<std::size_t>(channel)];
        EXPECT_EQ(record.Mode, "AC") << channel;
        EXPECT_EQ(record.AcKessen, "1Ph2W") << channel;
        EXPECT_EQ(record.Range, "25V-0.5A") << channel << ": every channel copies the module's first";
        EXPECT_EQ(record.ModuleType, DarwinModels::kAcModule);
    }
    EXPECT_EQ(darwin.Context().RangeInfo[6].Mode, "VOLT");
}

TEST(CDarwinChannels, ExpandableSystemSkipsTheMainUnitAndStrainGetsItsRange)
{
    CDarwin darwin;
    darwin.SetUnitType(1);
    darwin.Context().ModuleType[0] = DarwinModels::kUniversalModule;
    darwin.Context().ModuleType[6] = DarwinModels::kUniversalModule;
    darwin.Context().ModuleType[13] = DarwinModels::kStrainModule;
    darwin.Context().ModuleType[14] = DarwinModels::kAlarmModule;
    darwin.BuildChannelList();
    std::vector<int> expected = Span(1, 10);
    const std::vector<int> strain = Span(111, 120);
    expected.insert(expected.end(), strain.begin(), strain.end());
    EXPECT_EQ(ChannelNumbers(darwin), expected);
    EXPECT_EQ(darwin.Context().RangeInfo[10].Mode, "STRAIN");
    EXPECT_EQ(darwin.Context().RangeInfo[10].Range, "2k");
}

TEST(CDarwinChannels, ModulesPastTheRecordsGetNoChannels)
{
    CDarwin darwin;
    for (int slot = 0; slot < DarwinContext::kSlots; ++slot)
        darwin.Context().ModuleType[slot] = DarwinModels::kUniversalModule;
    darwin.BuildChannelList();
    EXPECT_EQ(darwin.GetChannelMax(), DarwinContext::kRecords);
    EXPECT_EQ(darwin.GetChannelNumber(359), 560) << "unit 5, slot 5, channel 10: unit 6 gets none";
}

TEST(CDarwinChannels, LabelsAndKinds)
{
    CDarwin darwin;
    darwin.SetModuleType(0, DarwinModels::kUniversalModule);
    darwin.SetModuleType(1, DarwinModels::kDigitalInputModule);
    DarwinContext& context = darwin.Context();
    context.RangeInfo[2].Mode = "SKIP";
    context.RangeInfo[11].Mode = "DI";
    context.CalcChannelNo[1] = 4;
    EXPECT_EQ(darwin.GetChannelLabel(0), "001");
    EXPECT_EQ(darwin.GetChannelLabel(19), "020");
    EXPECT_EQ(darwin.GetChannelLabel(20), "A--");
    EXPECT_EQ(darwin.GetChannelLabel(21), "A05");
    EXPECT_EQ(darwin.GetChannelKind(2), -1) << "SKIP below ChannelMax";
    EXPECT_EQ(darwin.GetChannelKind(11), 6);
    EXPECT_EQ(darwin.GetChannelKind(0), 0);
    EXPECT_EQ(darwin.GetChannelKind(21), 2);
    EXPECT_EQ(darwin.GetChannelKind(400), -1);
}

std::vector<std::string> ItemCodes(CDarwin& darwin, int channel)
{
    std::vector<std::string> codes;
    for (int item : darwin.GetAcItemList(channel))
        codes.push_back(DarwinModels::kAcItems[item].Code);
    return codes;
}

TEST(CDarwinChannels, AcItemListsByWiringPositionAndTheFirstChannelsItem)
{
    struct Case {
        const char* wiring;
        const char* firstItem;
        int channel;
        const char* previousItem;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        { "3Ph4W", "", 1, "", { "VA0", "VA1", "VA2", "VA3" } },
        { "3Ph3W-3I", "V1", 4, "", { "V1", "V2", "V3" } },
        { "3Ph3W-3I", "V1", 1, "", { "I1" } },
        { "3Ph3W-3I", "P1", 4, "", { "PF1", "PF2", "PF3", "PF13", "V1", "V2", "V3", "V13", "FREQ", "Var1", "Var2",
                                         "Var3", "Var13" } },
        { "1Ph2W", "P1", 3, "V1", { "I1" } },
        { "1Ph2W", "P1", 5, "FREQ", {} },
        { "unknown", "P1", 0, "", { "P1" } },
    };
    for (const Case& c : cases) {
        CDarwin darwin;
        darwin.SetModuleType(0, DarwinModels::kAcModule);
        DarwinContext& context = darwin.Context();
        context.RangeInfo[0].AcKessen = c.wiring;
        context.RangeInfo[0].AcSampleMode = c.firstItem;
        if (c.channel > 0 && *c.previousItem != '\0')
            context.RangeInfo[static_cast<std::size_t>(c.channel - 1)].AcSampleMode = c.previousItem;
        EXPECT_EQ(ItemCodes(darwin, c.channel), c.codes) << c.wiring << " channel " << c.channel;
    }
}

} // namespace
