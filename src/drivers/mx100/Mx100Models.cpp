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

struct ModeRanges {
    const char* Mode;
    std::vector<const char*> Ranges;
};

const char* const kRtd1UniversalH04[] = { "Pt100", "JPt100", "HQ Pt100", "HQ JPt100", "Ni100:SAMA", "Ni100:DIN",
    "Ni120", "Pt100 N", "JPt100 N" };

// "Pt100 N" and "JPt100 N" stand twice in the long RTD1 list, as the unit's menus show them.
const ModeRanges kRangeNames[] = {
    { "VOLT", { "20mV", "60mV", "200mV", "2V", "6V", "20V", "100V", "HQ 60mV", "1V", "HQ 6V" } },
    { kTc, { "Type-R", "Type-S", "Type-B", "Type-K", "Type-E", "Type-J", "Type-T", "Type-N", "Type-W", "Type-L",
               "Type-U", "KpvsAu7Fe", "PLATINEL", "PR40-20", "NiNiMo", "WRe3-25", "W/WRe26", "Type-N(AWG14)" } },
    { "RTD1", { "Pt100", "JPt100", "HQ Pt100", "HQ JPt100", "Ni100:SAMA", "Ni100:DIN", "Ni120", "Pt50", "Cu10:GE",
                  "Cu10:L&H", "Cu10:WEED", "Cu10:BAILEY", "J263B", "Pt100 N", "JPt100 N", "CU10 A392", "CU10 A393",
                  "CU25", "CU53", "CU100", "PT25", "CU10:GE H", "CU10:L&N H", "CU10:WEED H", "CU10:BAILEY H",
                  "Pt100 N", "JPt100 N" } },
    { "RTD2", { "Pt100", "JPt100", "HQ Pt100", "HQ JPt100", "Pt50", "Cu10:GE", "Cu10:L&H", "Cu10:WEED", "Cu10:BAILEY",
                  "J263B", "Pt100 N", "JPt100 N", "CU10 A392", "CU10 A393", "CU25", "CU53", "CU100", "PT25",
                  "CU10:GE H", "CU10:L&N H", "CU10:WEED H", "CU10:BAILEY H" } },
    { "RTD0.25", { "PT500", "PT1000" } },
    { "DI", { "LEVEL", "CONTACT" } },
    { "DI24", { "LEVEL" } },
    { "A4DI", { "LEVEL", "CONTACT(HS)" } },
    { "ADI", { "LEVEL", "CONTACT(SC)" } },
    { "STRAIN", { "2000uSTR", "20000uSTR", "200000uSTR" } },
    { "PULSE", { "LEVEL", "CONTACT" } },
    { "COM", { "CAN" } },
};

struct ItemEntry {
    int Code;
    const char* Name;
};

const ItemEntry kItemNames[] = {
    { -1, "不明" },
    { 0, "ホスト名" },
    { 1, "IPアドレス" },
    { 2, "ポート番号" },
    { 3, "サブネットマスク" },
    { 4, "ゲートウェイアドレス" },
    { 5, "ユニット種類" },
    { 6, "スタイル" },
    { 7, "ユニット番号が範囲外の値です。" },
    { 8, "温度単位種類が範囲外の値です。" },
    { 9, "タイムアウト値が計算外の値です。" },
    { 10, "CF書き込み種類が範囲外の値です。" },
    { 11, "電源周波数" },
    { 12, "パート番号" },
    { 13, "オプション" },
    { 14, "シリアル番号" },
    { 15, "MACアドレス" },
    { 16, "ユニットステータス値" },
    { 17, "設定番号" },
    { 18, "時刻番号" },
    { 19, "FIFOの有効個数" },
    { 20, "バックアップの有無" },
    { 21, "CFステータス種類" },
    { 22, "容量" },
    { 23, "残容量" },
    { 24, "FIFOステータス値" },
    { 28, "周期種類" },
    { 32, "最古のデータ番号" },
    { 36, "最新のデータ番号" },
    { 40, "モジュール種類が範囲外の値です。" },
    { 48, "チャネル数が範囲外の値です。" },
    { 56, "周期種類が範囲外の値です。" },
    { 64, "AD積分時間種類が範囲外の値です。" },
    { 72, "起動時モジュール種類" },
    { 80, "実際のモジュール種類" },
    { 88, "モジュール有効, 無効" },
    { 96, "モジュールバージョン" },
    { 104, "端子種類" },
    { 112, "FIFO番号" },
    { 120, "シリアル番号" },
    { 128, "チャネルステータス" },
    { 192, "小数点位置が範囲外の値です。" },
    { 256, "チャネル種類が範囲外の値です。" },
    { 320, "レンジ種類が範囲外の値です。" },
    { 384, "スケール種類が範囲外の値です。" },
    { 448, "単位名" },
    { 512, "タグ" },
    { 576, "コメント" },
    { 640, "アラーム種類が範囲外の値です。" },
    { 768, "アラームOn値が範囲外の値です。" },
    { 896, "アラームOff値が範囲外の値です。" },
    { 1024, "スパン値が範囲外の値です。" },
    { 1088, "スパン値が範囲外の値です。" },
    { 1152, "スケール値が範囲外の値です。" },
    { 1216, "スケール値が範囲外の値です。" },
    { 1280, "基準チャネル番号が範囲外の値です。" },
    { 1344, "フィルタ係数が範囲外の値です。" },
    { 1408, "RJC種類が範囲外の値です。" },
    { 1472, "RJC電圧値が範囲外の値です。" },
    { 1536, "バーンアウトが範囲外の値です。" },
    { 1600, "非励磁" },
    { 1664, "全参照チャネルのアラーム" },
    { 1792, "保持" },
    { 1856, "出力種類が範囲外の値です。" },
    { 1920, "アイドル時の選択値が範囲外の値です。" },
    { 1984, "エラー時の選択値が範囲外の値です。" },
    { 2048, "選択値が指定値の場合の値が範囲外の値です。" },
    { 2112, "パルス周期倍率が範囲外の値です。" },
    { 2176, "有効/無効" },
    { 2240, "初期バランス値が範囲外の値です。" },
    { 2304, "秒数" },
    { 2305, "ミリ秒" },
    { 2368, "チャタリングフィルタ" },
    { 2432, "アラーム種類が範囲外の値です。" },
    { 2560, "アラームOn値が範囲外の値です。" },
    { 2688, "アラームOff値が範囲外の値です。" },
    { 2816, "全参照チャネルのアラーム" },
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

std::vector<std::string> RangeNames(int code, const std::string& mode)
{
    const char* const tableMode = mode == kRrjc ? kTc : mode.c_str();
    if (mode == "RTD1" && code == kUniversalH04)
        return std::vector<std::string>(std::begin(kRtd1UniversalH04), std::end(kRtd1UniversalH04));
    for (const ModeRanges& entry : kRangeNames)
        if (std::string_view(entry.Mode) == tableMode)
            return std::vector<std::string>(entry.Ranges.begin(), entry.Ranges.end());
    return {};
}

std::string ItemName(int code)
{
    for (const ItemEntry& entry : kItemNames)
        if (entry.Code == code)
            return entry.Name;
    return kItemNames[0].Name;
}

} // namespace Mx100Models
