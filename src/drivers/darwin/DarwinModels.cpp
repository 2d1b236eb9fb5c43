#include "drivers/darwin/DarwinModels.h"

#include <cstring>

namespace DarwinModels {

const RangeRow kRangeRows[kRangeRowCount] = {
    { "SKIP", "", 0, 0, 0, "" },
    { "VOLT", "20mV", 20000, -20000, 3, "" },
    { "VOLT", "60mV", 6000, -6000, 2, "" },
    { "VOLT", "200mV", 20000, -20000, 2, "" },
    { "VOLT", "2V", 20000, -20000, 4, "" },
    { "VOLT", "6V", 6000, -6000, 3, "" },
    { "VOLT", "20V", 20000, -20000, 3, "" },
    { "VOLT", "50V", 5000, -5000, 2, "" },
    { "TC", "Type-R", 17600, 0, 1, "R" },
    { "TC", "Type-S", 17600, 0, 1, "S" },
    { "TC", "Type-B", 18200, 0, 1, "B" },
    { "TC", "Type-K", 13700, -2000, 1, "K" },
    { "TC", "Type-E", 8000, -2000, 1, "E" },
    { "TC", "Type-J", 11000, -2000, 1, "J" },
    { "TC", "Type-T", 4000, -2000, 1, "T" },
    { "TC", "Type-N", 13000, 0, 1, "N" },
    { "TC", "Type-W", 23150, 0, 1, "W" },
    { "TC", "Type-L", 9000, -2000, 1, "L" },
    { "TC", "Type-U", 4000, -2000, 1, "U" },
    { "TC", "Kp-Au7Fe", 3000, 0, 1, "KP" },
    { "RTD", "Pt100:1mA", 6000, -2000, 1, "PT1" },
    { "RTD", "Pt100:2mA", 2500, -2000, 1, "PT2" },
    { "RTD", "JPt100:1mA", 5500, -2000, 1, "JPT1" },
    { "RTD", "JPt100:2mA", 2500, -2000, 1, "JPT2" },
    { "RTD", "Pt50:2mA", 5500, -2000, 1, "JPT50" },
    { "RTD", "Ni100:1mA-S", 2500, -2000, 1, "NI1" },
    { "RTD", "Ni100:1mA-D", 1800, -600, 1, "NI2" },
    { "RTD", "Ni120:1mA", 2000, -700, 1, "NI3" },
    { "RTD", "Cu10:GE", 3000, -2000, 1, "CU1" },
    { "RTD", "Cu10:L&N", 3000, -2000, 1, "CU2" },
    { "RTD", "Cu10:WEED", 3000, -2000, 1, "CU3" },
    { "RTD", "Cu10:BAILEY", 3000, -2000, 1, "CU4" },
    { "RTD", "Pt100:1mA-H", 15000, -14000, 2, "PT1S" },
    { "RTD", "Pt100:2mA-H", 7000, -7000, 2, "PT2S" },
    { "RTD", "JPt100:1mA-H", 15000, -14000, 2, "JPT1S" },
    { "RTD", "JPt100:2mA-H", 7000, -7000, 2, "JPT2S" },
    { "RTD", "J263*B", 3000, 0, 1, "J263B" },
    { "DI", "LEVEL", 1, 0, 0, "LEVL" },
    { "DI", "CONTACT", 1, 0, 0, "CONT" },
    { "mA", "20mA", 20000, -20000, 3, "20mA" },
    { "PULSE", "RATE", 30000, 0, 0, "" },
    { "PULSE", "GATE", 30000, 0, 0, "" },
    { "STRAIN", "2k", 20000, -20000, 1, "" },
    { "STRAIN", "20k", 20000, -20000, 0, "" },
    { "STRAIN", "200k", 20000, -20000, 0, "" },
    { "MATH", "----", 30000, -30000, 0, "" },
    { "AC", "25V-0.5A", 2500, 0, 0, "25V-0.5A" },
    { "AC", "25V-5A", 2500, 0, 0, "25V-5A" },
    { "AC", "250V-0.5A", 2500, 0, 0, "250V-0.5A" },
    { "AC", "250V-5A", 2500, 0, 0, "250V-5A" },
};

const std::array<const char*, kAcRangeCount> kAcRanges = { "25V-0.5A", "25V-5A", "250V-0.5A", "250V-5A" };

const AcWiring kAcWirings[kAcWiringCount] = {
    { "1Ph2W", "単相２線式" },
    { "1Ph3W", "単相３線式" },
    { "3Ph3W-2I", "３相３線式（２電圧２電流）" },
    { "3Ph3W-3I", "３相３線式（３電圧３電流）" },
    { "3Ph4W", "３相４線式" },
};

namespace {

constexpr std::array<int, kAcRangeCount> kVoltDecimals = { 2, 2, 1, 1 };
constexpr std::array<int, kAcRangeCount> kCurrentDecimals = { 4, 3, 4, 3 };
constexpr std::array<int, kAcRangeCount> kPowerDecimals = { 2, 1, 1, 0 };
constexpr std::array<int, kAcRangeCount> kFactorDecimals = { 2, 2, 2, 2 };
constexpr std::array<int, kAcRangeCount> kPhaseDecimals = { 1, 1, 1, 1 };

} // namespace

const AcItem kAcItems[kAcItemCount] = {
    { "V1", "実効電圧V1", "V", 2500, 0, kVoltDecimals },
    { "V2", "実効電圧V2", "V", 2500, 0, kVoltDecimals },
    { "V3", "実効電圧V3", "V", 2500, 0, kVoltDecimals },
    { "V13", "実効電圧V13=(V1+V3)/2", "V", 2500, 0, kVoltDecimals },
    { "V0", "実効電圧V0=(V1+V2+V3)/3", "V", 2500, 0, kVoltDecimals },
    { "I1", "実効電流I1", "A", 5000, 0, kCurrentDecimals },
    { "I2", "実効電流I2", "A", 5000, 0, kCurrentDecimals },
    { "I3", "実効電流I3", "A", 5000, 0, kCurrentDecimals },
    { "I13", "実効電流I13=(I1+I3)/2", "A", 5000, 0, kCurrentDecimals },
    { "I0", "実効電流I0=(I1+I2+I3)/3", "A", 5000, 0, kCurrentDecimals },
    { "P1", "有効電力P1", "W", 1250, -1250, kPowerDecimals },
    { "P2", "有効電力P2", "W", 1250, -1250, kPowerDecimals },
    { "P3", "有効電力P3", "W", 1250, -1250, kPowerDecimals },
    { "P13", "有効電力P13=(P1+P3)", "W", 2500, -2500, kPowerDecimals },
    { "P0", "有効電力P0=(P1+P2+P3)/3", "W", 3750, -3750, kPowerDecimals },
    { "VA1", "皮相電力VA1", "VA", 1250, 0, kPowerDecimals },
    { "VA2", "皮相電力VA2", "VA", 1250, 0, kPowerDecimals },
    { "VA3", "皮相電力VA3", "VA", 1250, 0, kPowerDecimals },
    { "VA13", "皮相電力VA13=(VA1+VA3)", "VA", 2500, 0, kPowerDecimals },
    { "VA0", "皮相電力VA0=(VA1+AV2+VA3)", "VA", 3750, 0, kPowerDecimals },
    { "Var1", "無効電力Var1", "Var", 1250, 0, kPowerDecimals },
    { "Var2", "無効電力Var2", "Var", 1250, 0, kPowerDecimals },
    { "Var3", "無効電力Var3", "Var", 1250, 0, kPowerDecimals },
    { "Var13", "無効電力Var13=(Var1+Var3)", "Var", 2500, 0, kPowerDecimals },
    { "Var0", "無効電力Var0=(Var1+Var2+Var3)", "Var", 3750, 0, kPowerDecimals },
    { "PF1", "力率PF1", "", 100, -100, kFactorDecimals },
    { "PF2", "力率PF2", "", 100, -100, kFactorDecimals },
    { "PF3", "力率PF3", "", 100, -100, kFactorDecimals },
    { "PF13", "力率PF13=P13/VA13", "", 100, -100, kFactorDecimals },
    { "PF0", "力率PF0=P0/VA0", "", 100, -100, kFactorDecimals },
    { "PH1", "位相PH1", "deg", 800, -800, kPhaseDecimals },
    { "PH2", "位相PH2", "deg", 800, -800, kPhaseDecimals },
    { "PH3", "位相PH3", "deg", 800, -800, kPhaseDecimals },
    { "PH13", "位相PH13=tan-1(Var13/P13)", "deg", 800, -800, kPhaseDecimals },
    { "PH0", "位相PH0tan-1(Var0/P0)", "deg", 800, -800, kPhaseDecimals },
    { "FREQ", "周波数", "Hz", 6500, 4500, kFactorDecimals },
};

// Blocks 1 and 2 (1Ph3W, 3Ph3W-2I) share their lists.
const char* const kAcItemLists[kAcBlocks][kAcPositions][kAcListLength] = {
    {
        { "P1" },
        { "VA1" },
        { "V1" },
        { "I1" },
        { "PF1", "Var1", "FREQ" },
        { "PH1", "PF1", "V1" },
    },
    {
        { "P1", "P3", "P13" },
        { "VA1", "VA3", "VA13" },
        { "V1", "V3" },
        { "I1", "I3" },
        { "PF1", "PF3", "PF13", "V1", "V3", "V13", "FREQ", "Var1", "Var3", "Var13" },
        { "PH1", "PH3", "PH13", "I1", "I3", "I13", "V1", "PF1", "PF3", "PF13" },
    },
    {
        { "P1", "P3", "P13" },
        { "VA1", "VA3", "VA13" },
        { "V1", "V3" },
        { "I1", "I3" },
        { "PF1", "PF3", "PF13", "V1", "V3", "V13", "FREQ", "Var1", "Var3", "Var13" },
        { "PH1", "PH3", "PH13", "I1", "I3", "I13", "V1", "PF1", "PF3", "PF13" },
    },
    {
        { "P1", "P2", "P3", "P13", "V0", "V1", "V2", "V3" },
        { "VA1", "VA2", "VA3", "VA13" },
        { "V1", "V2", "V3" },
        { "I1", "I2", "I3" },
        { "PF1", "PF2", "PF3", "PF13", "V1", "V2", "V3", "V13", "FREQ", "Var1", "Var2", "Var3", "Var13" },
        { "PH1", "PH2", "PH3", "PH13", "I1", "I2", "I3", "I13", "V1", "PF1", "PF2", "PF3", "PF13" },
    },
    {
        { "P0", "P1", "P2", "P3", "V0", "V1", "V2", "V3" },
        { "VA0", "VA1", "VA2", "VA3" },
        { "V1", "V2", "V3", "P0", "P1", "P2", "P3", "P13" },
        { "I1", "I2", "I3", "VA0", "VA1", "VA2", "VA3", "VA13" },
        { "PF0", "PF1", "PF2", "PF3", "V1", "V2", "V3", "V13", "FREQ", "Var0", "Var1", "Var2", "Var3", "P0", "P1",
            "P2", "P3", "P13" },
        { "PH0", "PH1", "PH2", "PH3", "I1", "I2", "I3", "I13", "V1", "PF0", "PF1", "PF2", "PF3", "VA0", "VA1", "VA2",
            "VA3", "VA13" },
    },
    {
        { "P1", "P2", "P3", "P13", "V0", "V1", "V2", "V3" },
        { "I0", "I1", "I2", "I3" },
        { "V1", "V2", "V3" },
        { "I1", "I2", "I3" },
        { "V1", "V2", "V3" },
        { "I1", "I2", "I3" },
    },
    {
        { "P0", "P1", "P2", "P3", "V0", "V1", "V2", "V3" },
        { "I0", "I1", "I2", "I3" },
        { "V1", "V2", "V3" },
        { "I1", "I2", "I3" },
        { "V1", "V2", "V3" },
        { "I1", "I2", "I3" },
    },
};

int ModuleChannels(int kind)
{
    if (kind == kAcModule)
        return 6;
    return kind >= kUniversalModule && kind <= kDigitalInputModule ? 10 : 0;
}

const RangeDefinitionTable& RangeTable()
{
    static const RangeDefinitionTable table = [] {
        RangeDefinitionTable rows;
        for (const RangeRow& row : kRangeRows) {
            RangeDefinition& definition = rows[row.Mode][row.Range];
            definition.Number = std::strcmp(row.Mode, "SKIP") == 0 ? 0 : 1;
            definition.Upper = row.Upper;
            definition.Lower = row.Lower;
            definition.Decimals = row.Decimals;
            definition.CommandText = row.Code;
        }
        return rows;
    }();
    return table;
}

int AcItemIndex(const std::string& code)
{
    for (int index = 0; index < kAcItemCount; ++index) {
        if (code == kAcItems[index].Code)
            return index;
    }
    return -1;
}

int AcWiringIndex(const std::string& code)
{
    for (int index = 0; index < kAcWiringCount; ++index) {
        if (code == kAcWirings[index].Code)
            return index;
    }
    return -1;
}

int AcRangeIndex(const std::string& range)
{
    for (int index = 0; index < kAcRangeCount; ++index) {
        if (range == kAcRanges[static_cast<std::size_t>(index)])
            return index;
    }
    return -1;
}

} // namespace DarwinModels
