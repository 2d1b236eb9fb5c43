#include "drivers/mx100/Mx100Models.h"

#include <string_view>

namespace Mx100Models {

namespace {

struct RangeRow {
    const char* Mode;
    const char* Range;
    int Code;
    int Upper;
    int Lower;
    int Decimals;
};

constexpr char kTc[] = "TC";
constexpr char kRrjc[] = "RRJC(TC)";
constexpr int kRrjcRows = 12;
constexpr int kRrjcCodeOffset = 0x1000;

const RangeRow kRanges[] = {
    { "SKIP", "", -1, 0, 0, 0 },
    { "VOLT", "20mV", 0x0, 20000, -20000, 3 },
    { "VOLT", "60mV", 0x1, 6000, -6000, 2 },
    { "VOLT", "200mV", 0x2, 20000, -20000, 2 },
    { "VOLT", "2V", 0x3, 20000, -20000, 4 },
    { "VOLT", "6V", 0x4, 6000, -6000, 3 },
    { "VOLT", "20V", 0x5, 20000, -20000, 3 },
    { "VOLT", "100V", 0x6, 10000, -10000, 2 },
    { "VOLT", "HQ 60mV", 0x7, 60000, 0, 3 },
    { "VOLT", "1V", 0x8, 10000, -10000, 4 },
    { "VOLT", "HQ 6V", 0x9, 60000, 0, 4 },
    { kTc, "Type-R", 0x200, 17600, 0, 1 },
    { kTc, "Type-S", 0x201, 17600, 0, 1 },
    { kTc, "Type-B", 0x202, 18200, 0, 1 },
    { kTc, "Type-K", 0x203, 13700, -2000, 1 },
    { kTc, "Type-E", 0x204, 8000, -2000, 1 },
    { kTc, "Type-J", 0x205, 11000, -2000, 1 },
    { kTc, "Type-T", 0x206, 4000, -2000, 1 },
    { kTc, "Type-N", 0x207, 13000, 0, 1 },
    { kTc, "Type-W", 0x208, 23150, 0, 1 },
    { kTc, "Type-L", 0x209, 9000, -2000, 1 },
    { kTc, "Type-U", 0x20A, 4000, -2000, 1 },
    { kTc, "KpvsAu7Fe", 0x20B, 3000, 0, 1 },
    { kTc, "PLATINEL", 0x20C, 14000, 0, 1 },
    { kTc, "PR40-20", 0x20D, 19000, 0, 1 },
    { kTc, "NiNiMo", 0x20E, 13100, 0, 1 },
    { kTc, "WRe3-25", 0x20F, 24000, 0, 1 },
    { kTc, "W/WRe26", 0x210, 24000, 0, 1 },
    { kTc, "Type-N(AWG14)", 0x211, 13000, 0, 1 },
    { "RTD1", "Pt100", 0x300, 6000, -2000, 1 },
    { "RTD1", "JPt100", 0x301, 5500, -2000, 1 },
    { "RTD1", "HQ Pt100", 0x302, 15000, -14000, 2 },
    { "RTD1", "HQ JPt100", 0x303, 15000, -14000, 2 },
    { "RTD1", "Ni100:SAMA", 0x304, 2500, -2000, 1 },
    { "RTD1", "Ni100:DIN", 0x305, 1800, -600, 1 },
    { "RTD1", "Ni120", 0x306, 2000, -700, 1 },
    { "RTD1", "Pt50", 0x307, 5500, -2000, 1 },
    { "RTD1", "Cu10:GE", 0x308, 3000, -2000, 1 },
    { "RTD1", "Cu10:L&H", 0x309, 3000, -2000, 1 },
    { "RTD1", "Cu10:WEED", 0x30A, 3000, -2000, 1 },
    { "RTD1", "Cu10:BAILEY", 0x30B, 3000, -2000, 1 },
    { "RTD1", "J263B", 0x30C, 3000, 0, 1 },
    { "RTD1", "CU10 A392", 0x30D, 3000, 0, 1 },
    { "RTD1", "CU10 A393", 0x30E, 3000, -2000, 1 },
    // CU25 takes the code the sequence leaves free, apart from CU10 A393's.
    { "RTD1", "CU25", 0x30F, 3000, -2000, 1 },
    { "RTD1", "CU53", 0x310, 1500, -500, 1 },
    { "RTD1", "CU100", 0x311, 1500, -500, 1 },
    { "RTD1", "PT25", 0x312, 5500, -2000, 1 },
    { "RTD1", "CU10:GE H", 0x313, 3000, -2000, 1 },
    { "RTD1", "CU10:L&N H", 0x314, 3000, -2000, 1 },
    { "RTD1", "CU10:WEED H", 0x315, 3000, -2000, 1 },
    { "RTD1", "CU10:BAILEY H", 0x316, 3000, -2000, 1 },
    { "RTD1", "Pt100 N", 0x317, 6000, -2000, 1 },
    { "RTD1", "JPt100 N", 0x318, 5500, -2000, 1 },
    { "RTD2", "Pt100", 0x400, 2500, -2000, 1 },
    { "RTD2", "JPt100", 0x401, 2500, -2000, 1 },
    { "RTD2", "HQ Pt100", 0x402, 7000, -7000, 2 },
    { "RTD2", "HQ JPt100", 0x403, 7000, -7000, 2 },
    { "RTD2", "Pt50", 0x404, 5500, -2000, 1 },
    { "RTD2", "Cu10:GE", 0x405, 3000, -2000, 1 },
    { "RTD2", "Cu10:L&H", 0x406, 3000, -2000, 1 },
    { "RTD2", "Cu10:WEED", 0x407, 3000, -2000, 1 },
    { "RTD2", "Cu10:BAILEY", 0x408, 3000, -2000, 1 },
    { "RTD2", "J263B", 0x409, 3000, 0, 1 },
    { "RTD2", "CU10 A392", 0x40A, 3000, 0, 1 },
    { "RTD2", "CU10 A393", 0x40B, 3000, -2000, 1 },
    { "RTD2", "CU25", 0x40C, 3000, -2000, 1 },
    { "RTD2", "CU53", 0x40D, 1500, -500, 1 },
    { "RTD2", "CU100", 0x40E, 1500, -500, 1 },
    { "RTD2", "PT25", 0x40F, 5500, -2000, 1 },
    { "RTD2", "CU10:GE H", 0x410, 3000, -2000, 1 },
    { "RTD2", "CU10:L&N H", 0x411, 3000, -2000, 1 },
    { "RTD2", "CU10:WEED H", 0x412, 3000, -2000, 1 },
    { "RTD2", "CU10:BAILEY H", 0x413, 3000, -2000, 1 },
    { "RTD2", "Pt100 N", 0x414, 2500, -2000, 1 },
    { "RTD2", "JPt100 N", 0x415, 2500, -2000, 1 },
    { "RTD0.25", "PT500", 0x500, 6000, -2000, 1 },
    { "RTD0.25", "PT1000", 0x501, 6000, -2000, 1 },
    { "DI", "LEVEL", 0x103, 1, 0, 0 },
    { "DI", "CONTACT", 0x104, 1, 0, 0 },
    { "ADI", "LEVEL", 0x100, 1, 0, 0 },
    { "ADI", "CONTACT(SC)", 0x102, 1, 0, 0 },
    { "DI24", "LEVEL", 0x105, 1, 0, 0 },
    { "A4DI", "LEVEL", 0x100, 1, 0, 0 },
    { "A4DI", "CONTACT(HS)", 0x101, 1, 0, 0 },
    { "STRAIN", "2000uSTR", 0x700, 20000, -20000, 1 },
    { "STRAIN", "20000uSTR", 0x701, 20000, -20000, 0 },
    { "STRAIN", "200000uSTR", 0x702, 20000, -20000, -1 },
    { "PULSE", "LEVEL", 0x900, 30000, 0, 0 },
    { "PULSE", "CONTACT", 0x901, 30000, 0, 0 },
    { "COM", "CAN", 0x800, 30000, -30000, 0 },
};

const ModuleModel kModules[] = {
    { "", kNone, 0, 1 },
    { "MX110-UNV-M10", kUniversalM10, 10, 1 },
    { "MX110-UNV-H04", kUniversalH04, 4, 1 },
    { "MX110-V4R-M06", kFourWireRtd, 6, 1 },
    { "MX115-D05-H10", kDigital5V, 10, 1 },
    { "MX115-D24-H10", kDigital24V, 10, 1 },
    { "MX112-NDI-M04", kStrainNdi, 4, 1 },
    { "MX112-B35-M04", kStrainB35, 4, 1 },
    { "MX112-B12-M04", kStrainB12, 4, 1 },
    { "MX114-PLS-M10", kPulse, 10, 1 },
    { "MX110-VTD-L30", kVtd, 10, 3 },
    { "MX118-CAN-M10", kCan, 10, 1 },
    { "MX118-CAN-M20", kCanDouble, 10, 2 },
    { "MX118-CAN-M30", kCanTriple, 10, 3 },
    { "MX118-CAN----", kCanContinued, 10, 1 },
    { "MX125-MKC-M10", kDoModule, 0, 1 },
    { "MX120-VAO-M08", kAoModule, 0, 1 },
    { "MX120-PWM-M08", kPwmModule, 0, 1 },
};

void Store(RangeDefinitionTable& table, const char* mode, const RangeRow& row, int code)
{
    RangeDefinition& definition = table[mode][row.Range];
    definition.Number = code;
    definition.Upper = row.Upper;
    definition.Lower = row.Lower;
    definition.Decimals = row.Decimals;
}

} // namespace

void FillRangeTable(RangeDefinitionTable& table)
{
    int tcRows = 0;
    for (const RangeRow& row : kRanges) {
        Store(table, row.Mode, row, row.Code);
        if (std::string_view(row.Mode) == kTc && tcRows++ < kRrjcRows)
            Store(table, kRrjc, row, row.Code + kRrjcCodeOffset);
    }
}

const ModuleModel* FindModule(int code)
{
    for (const ModuleModel& model : kModules)
        if (model.Code == code)
            return &model;
    return nullptr;
}

bool IsOutputModule(int code)
{
    return code == kDoModule || code == kAoModule || code == kPwmModule;
}

bool IsInputModule(int code)
{
    return code != kNone && !IsOutputModule(code);
}

bool IsStrainModule(int code)
{
    return code == kStrainNdi || code == kStrainB35 || code == kStrainB12;
}

bool IsCanModule(int code)
{
    return code == kCan || code == kCanDouble || code == kCanTriple || code == kCanContinued;
}

int ModuleChannelCount(int code)
{
    if (!IsInputModule(code))
        return 0;
    const ModuleModel* model = FindModule(code);
    return model == nullptr ? kChannelsPerSlot : model->Channels;
}

int ModuleSlots(int code)
{
    const ModuleModel* model = FindModule(code);
    return model == nullptr ? 1 : model->Slots;
}

std::vector<std::string> InputModes(int code)
{
    std::vector<std::string> modes;
    if (IsCanModule(code))
        modes = { "COM" };
    else if (IsStrainModule(code))
        modes = { "STRAIN" };
    else if (code == kPulse)
        modes = { "PULSE" };
    else if (code == kDigital5V || code == kDigital24V)
        modes = { "DI" };
    else if (code == kFourWireRtd)
        modes = { "VOLT", "RTD1", "RTD0.25", "DI" };
    else if (code == kUniversalH04)
        modes = { "VOLT", kTc, "RTD1", "RTD2", "DI", kRrjc };
    else
        modes = { "VOLT", kTc, "RTD1", "DI", kRrjc };
    modes.push_back("SKIP");
    return modes;
}

} // namespace Mx100Models
