// The WT model tables as the meters define them: every written-out list,
// row by row. Generated lists and the look-ups are in WtModels.cpp.

#include "drivers/wt/WtModelData.h"

namespace WtModelData {

// Each row gives a key, a label, a unit, two flags, a number, then a lower and an upper bound. The
// fields are filled by position, so a swapped pair of strings or flags still compiles. Here the
// bounds are -180 to 180 for the angle, 0 to 100 for the two frequencies, 0 to 86400 seconds for
// TIME (24 x 60 x 60, one day) and -100 to 100 for the rest. WT110 and WT130 share this table, so
// an edit changes both.
const FunctionRow kFunctions110[] = {
    { "V", "V", "V", true, false, 4, -100, 100 },
    { "A", "A", "A", true, false, 4, -100, 100 },
    { "W", "W", "W", true, false, 4, -100, 100 },
    { "VA", "VA", "VA", true, false, 4, -100, 100 },
    { "VAR", "var", "var", true, false, 4, -100, 100 },
    { "PF", "PF", "", true, false, 4, -100, 100 },
    { "DEGR", "deg", "°", true, false, 4, -180, 180 },
    { "VHZ", "VHz", "Hz", true, false, 4, 0, 100 },
    { "AHZ", "AHz", "Hz", true, false, 4, 0, 100 },
    { "WH", "Wh", "Wh", true, false, 4, -100, 100 },
    { "WHP", "Wh+", "Wh", true, false, 4, -100, 100 },
    { "WHM", "Wh-", "Wh", true, false, 4, -100, 100 },
    { "AH", "Ah", "Ah", true, false, 4, -100, 100 },
    { "AHP", "Ah+", "Ah", true, false, 4, -100, 100 },
    { "AHM", "Ah-", "Ah", true, false, 4, -100, 100 },
    { "TIME", "TIME", "sec", false, false, 0, 0, 86400 },
};

// The first fifteen rows repeat kFunctions110. VPK and APK then come before TIME and MATH after
// it, which puts TIME at index 17 here but at index 15 there, so a fixed index does not carry over
// from one table to the other. The order is also that of WtMatrixRows::Rows(true), as
// kFunctions110 follows Rows(false); a row added on one side alone breaks that match.
const FunctionRow kFunctions210[] = {
    { "V", "V", "V", true, false, 4, -100, 100 },
    { "A", "A", "A", true, false, 4, -100, 100 },
    { "W", "W", "W", true, false, 4, -100, 100 },
    { "VA", "VA", "VA", true, false, 4, -100, 100 },
    { "VAR", "var", "var", true, false, 4, -100, 100 },
    { "PF", "PF", "", true, false, 4, -100, 100 },
    { "DEGR", "deg", "°", true, false, 4, -180, 180 },
    { "VHZ", "VHz", "Hz", true, false, 4, 0, 100 },
    { "AHZ", "AHz", "Hz", true, false, 4, 0, 100 },
    { "WH", "Wh", "Wh", true, false, 4, -100, 100 },
    { "WHP", "Wh+", "Wh", true, false, 4, -100, 100 },
    { "WHM", "Wh-", "Wh", true, false, 4, -100, 100 },
    { "AH", "Ah", "Ah", true, false, 4, -100, 100 },
    { "AHP", "Ah+", "Ah", true, false, 4, -100, 100 },
    { "AHM", "Ah-", "Ah", true, false, 4, -100, 100 },
    { "VPK", "Vpk", "V", true, false, 4, -100, 100 },
    { "APK", "Apk", "A", true, false, 4, -100, 100 },
    { "TIME", "TIME", "sec", false, false, 0, 0, 86400 },
    { "MATH", "MATH", "", false, false, 4, -100, 100 },
};

// The keys differ from those of the tables above: power factor is LAMB and not PF, the angle is
// PHI and not DEGR, and the frequencies are FU and FI. A key saved for a WT210 therefore need not
// exist here. UPPeak and UMPeak are the highest and lowest value while UPeak is the peak value, so
// one letter separates different quantities. The labels hold characters outside ASCII, and the
// file has to be saved and compiled in one and the same encoding or they come out garbled.
const FunctionRow kFunctions310[] = {
    { "NONE", "None", "", true, false, 4, -100, 100 },
    { "U", "電圧 U", "V", true, false, 4, -100, 100 },
    { "I", "電流 I", "A", true, false, 4, -100, 100 },
    { "P", "有効電力 P", "W", true, false, 4, -100, 100 },
    { "S", "皮相電力 S", "VA", true, false, 4, -100, 100 },
    { "Q", "無効電力 Q", "var", true, false, 4, -100, 100 },
    { "LAMB", "力率 λ", "", true, false, 4, -100, 100 },
    { "PHI", "位相差 Φ", "°", true, false, 4, -180, 180 },
    { "FU", "電圧の周波数 fU", "Hz", true, false, 4, 0, 100 },
    { "FI", "電流の周波数 fI", "Hz", true, false, 4, 0, 100 },
    { "UPPeak", "電圧の最大値 U+pk", "V", true, false, 4, -100, 100 },
    { "UMPeak", "電圧の最小値 U-pk", "V", true, false, 4, -100, 100 },
    { "IPPeak", "電流の最大値 I+pk", "A", true, false, 4, -100, 100 },
    { "IMPeak", "電流の最小値 I-pk", "A", true, false, 4, -100, 100 },
    { "PPPeak", "電力の最大値 P+pk", "W", true, false, 4, -100, 100 },
    { "PMPeak", "電力の最小値 P-pk", "W", true, false, 4, -100, 100 },
    { "TIME", "Time", "sec", true, false, 0, 0, 86400 },
    { "WH", "電力量 WP", "Wh", true, false, 4, -100, 100 },
    { "WHP", "正方向の電力量 WP+", "Wh", true, false, 4, -100, 100 },
    { "WHM", "負方向の電力量 WP-", "Wh", true, false, 4, -100, 100 },
    { "AH", "電流量 q", "Ah", true, false, 4, -100, 100 },
    { "AHP", "正方向の電流量 q+", "Ah", true, false, 4, -100, 100 },
    { "AHM", "負方向の電流量 q-", "Ah", true, false, 4, -100, 100 },
    { "MATH", "MATH", "MATH", false, false, 4, -100, 100 },
    { "URange", "電圧レンジ", "", false, false, 4, -100, 100 },
    { "IRange", "電流レンジ", "", false, false, 4, -100, 100 },
    { "UPeak", "電圧のピーク値 Upk", "V", true, false, 4, -100, 100 },
    { "IPeak", "電流のピーク値 Ipk", "A", true, false, 4, -100, 100 },
};

const FunctionRow kFunctions500[] = {
    { "NONE", "None", "", false, false, 4, -100, 100 },
    { "URMS", "Urms", "V", true, false, 4, -100, 100 },
    { "UMN", "Umn", "V", true, false, 4, -100, 100 },
    { "UDC", "Udc", "V", true, false, 4, -100, 100 },
    { "URMN", "Urmn", "V", true, false, 4, -100, 100 },
    { "UAC", "Uac", "V", true, false, 4, -100, 100 },
    { "IRMS", "Irms", "A", true, false, 4, -100, 100 },
    { "IMN", "Imn", "A", true, false, 4, -100, 100 },
    { "IDC", "Idc", "A", true, false, 4, -100, 100 },
    { "IRMN", "Irmn", "A", true, false, 4, -100, 100 },
    { "IAC", "Iac", "A", true, false, 4, -100, 100 },
    { "P", "P", "W", true, false, 4, -100, 100 },
    { "S", "S", "VA", true, false, 4, -100, 100 },
    { "Q", "Q", "var", true, false, 4, -100, 100 },
    { "LAMB", "PF", "", true, false, 4, -100, 100 },
    { "PHI", "Phi", "°", true, false, 4, -180, 180 },
    { "FU", "FreqU", "Hz", true, false, 4, 0, 100 },
    { "FI", "FreqI", "Hz", true, false, 4, 0, 100 },
    { "UPP", "Uppeak", "V", true, false, 4, -100, 100 },
    { "UMP", "Umpeak", "V", true, false, 4, -100, 100 },
    { "IPP", "Ippeak", "A", true, false, 4, -100, 100 },
    { "IMP", "Impeak", "A", true, false, 4, -100, 100 },
    { "CFU", "CfU", "", true, false, 4, -100, 100 },
    { "CFI", "CfI", "", true, false, 4, -100, 100 },
    { "TIME", "Time", "sec", true, false, 0, 0, 86400 },
    { "WH", "WP", "Wh", true, false, 4, -100, 100 },
    { "WHP", "WPp", "Wh", true, false, 4, -100, 100 },
    { "WHM", "WPm", "Wh", true, false, 4, -100, 100 },
    { "AH", "q", "Ah", true, false, 4, -100, 100 },
    { "AHP", "qp", "Ah", true, false, 4, -100, 100 },
    { "AHM", "qm", "Ah", true, false, 4, -100, 100 },
    { "WS", "WS", "VAh", true, false, 4, -100, 100 },
    { "WQ", "WQ", "varh", true, false, 4, -100, 100 },
    { "ETA1", "Eta1", "%", false, false, 4, -100, 100 },
    { "ETA2", "Eta2", "%", false, false, 4, -100, 100 },
    { "F1", "F1", "", false, false, 4, -100, 100 },
    { "F2", "F2", "", false, false, 4, -100, 100 },
    { "F3", "F3", "", false, false, 4, -100, 100 },
    { "F4", "F4", "", false, false, 4, -100, 100 },
    { "F5", "F5", "", false, false, 4, -100, 100 },
    { "F6", "F6", "", false, false, 4, -100, 100 },
    { "F7", "F7", "", false, false, 4, -100, 100 },
    { "F8", "F8", "", false, false, 4, -100, 100 },
};

// Unlike kFunctions500 this list has no URMN or IRMN, and kIntegCurrentModes18, the mode list of
// the same model, has no RMEAN either; the two have to change together. The keys with a leading D,
// DURMS to DIAC, repeat the eight voltage and current keys as differences. RS, XS, RP and XP have
// the second flag false here but true in kFunctions1800, so a flag must be read from the model's
// own table and not looked up by key alone.
const FunctionRow kFunctions1600[] = {
    { "NONE", "None", "", false, false, 4, -100, 100 },
    { "URMS", "Urms", "V", true, false, 4, -100, 100 },
    { "UMN", "Umn", "V", true, false, 4, -100, 100 },
    { "UDC", "Udc", "V", true, false, 4, -100, 100 },
    { "UAC", "Uac", "V", true, false, 4, -100, 100 },
    { "IRMS", "Irms", "A", true, false, 4, -100, 100 },
    { "IMN", "Imn", "A", true, false, 4, -100, 100 },
    { "IDC", "Idc", "A", true, false, 4, -100, 100 },
    { "IAC", "Iac", "A", true, false, 4, -100, 100 },
    { "P", "P", "W", true, false, 4, -100, 100 },
    { "S", "S", "VA", true, false, 4, -100, 100 },
    { "Q", "Q", "var", true, false, 4, -100, 100 },
    { "LAMB", "PF", "", true, false, 4, -100, 100 },
    { "PHI", "Phi", "°", true, false, 4, -180, 180 },
    { "FU", "FreqU", "Hz", true, false, 4, 0, 100 },
    { "FI", "FreqI", "Hz", true, false, 4, 0, 100 },
    { "UPP", "Uppeak", "V", true, false, 4, -100, 100 },
    { "UMP", "Umpeak", "V", true, false, 4, -100, 100 },
    { "IPP", "Ippeak", "A", true, false, 4, -100, 100 },
    { "IMP", "Impeak", "A", true, false, 4, -100, 100 },
    { "CFU", "CfU", "", true, false, 4, -100, 100 },
    { "CFI", "CfI", "", true, false, 4, -100, 100 },
    { "FFU", "FfU", "", true, false, 4, -100, 100 },
    { "FFI", "FfI", "", true, false, 4, -100, 100 },
    { "Z", "Z", "Ω", true, false, 4, -100, 100 },
    { "RS", "Rs", "Ω", true, false, 4, -100, 100 },
    { "XS", "Xs", "Ω", true, false, 4, -100, 100 },
    { "RP", "Rp", "Ω", true, false, 4, -100, 100 },
    { "XP", "Xp", "Ω", true, false, 4, -100, 100 },
    { "PC", "Pc", "W", true, false, 4, -100, 100 },
    { "TIME", "IntegTime", "sec", true, false, 0, 0, 86400 },
    { "WH", "WP", "Wh", true, false, 4, -100, 100 },
    { "WHP", "WPp", "Wh", true, false, 4, -100, 100 },
    { "WHM", "WPm", "Wh", true, false, 4, -100, 100 },
    { "AH", "q", "Ah", true, false, 4, -100, 100 },
    { "AHP", "qp", "Ah", true, false, 4, -100, 100 },
    { "AHM", "qm", "Ah", true, false, 4, -100, 100 },
    { "ETA", "Eta", "%", false, false, 4, -100, 100 },
    { "SETA", "1/Eta", "%", false, false, 4, -100, 100 },
    { "F1", "F1", "", false, false, 4, -100, 100 },
    { "F2", "F2", "", false, false, 4, -100, 100 },
    { "F3", "F3", "", false, false, 4, -100, 100 },
    { "F4", "F4", "", false, false, 4, -100, 100 },
    { "DURMS", "DeltaUrms", "V", true, false, 4, -100, 100 },
    { "DUMN", "DeltaUmn", "V", true, false, 4, -100, 100 },
    { "DUDC", "DeltaUdc", "V", true, false, 4, -100, 100 },
    { "DUAC", "DeltaUac", "V", true, false, 4, -100, 100 },
    { "DIRMS", "DeltaIrms", "A", true, false, 4, -100, 100 },
    { "DIMN", "DeltaImn", "A", true, false, 4, -100, 100 },
    { "DIDC", "DeltaIdc", "A", true, false, 4, -100, 100 },
    { "DIAC", "DeltaIac", "A", true, false, 4, -100, 100 },
    { "SPE", "Speed", "", false, false, 4, -100, 100 },
    { "TORQ", "Torque", "", false, false, 4, -100, 100 },
    { "SYNC", "SyncSpd", "", false, false, 4, -100, 100 },
    { "SLIP", "Slip", "%", false, false, 4, -100, 100 },
    { "PM", "Pm", "", false, false, 4, -100, 100 },
    { "MAET", "nmA", "%", false, false, 4, -100, 100 },
    { "MBET", "nmB", "%", false, false, 4, -100, 100 },
};

// The second flag is true on exactly the rows whose label carries (k), the harmonic order: UK to
// PHDF, 17 in a row. The distortion rows that follow, such as UTHD, give one figure over the
// orders and have it false. So UK needs an order to name one value, while URMS and UTHD do not.
// The key of the impedance row is Zk with a small k, unlike Z in kFunctions1600, which matters to
// a comparison that respects case.
const FunctionRow kFunctions1800[] = {
    { "NONE", "None", "", false, false, 4, -100, 100 },
    { "URMS", "電圧(Urms)", "V", true, false, 4, -100, 100 },
    { "UMN", "電圧の平均値整流実効値校正(Umn)", "V", true, false, 4, -100, 100 },
    { "UDC", "電圧の単純平均(Udc)", "V", true, false, 4, -100, 100 },
    { "URMN", "電圧の平均値整流(Urmn)", "V", true, false, 4, -100, 100 },
    { "UAC", "電圧の交流成分(Uac)", "V", true, false, 4, -100, 100 },
    { "IRMS", "電流(Irms)", "A", true, false, 4, -100, 100 },
    { "IMN", "電流の平均値整流実効値校正(Imn)", "A", true, false, 4, -100, 100 },
    { "IDC", "電流の単純平均(Idc)", "A", true, false, 4, -100, 100 },
    { "IRMN", "電流の平均値整流(Irmn)", "A", true, false, 4, -100, 100 },
    { "IAC", "電流の交流成分(Iac)", "A", true, false, 4, -100, 100 },
    { "P", "有効電力(P)", "W", true, false, 4, -100, 100 },
    { "S", "皮相電力(S)", "VA", true, false, 4, -100, 100 },
    { "Q", "無効電力(Q)", "var", true, false, 4, -100, 100 },
    { "LAMB", "力率(λ)", "", true, false, 4, -100, 100 },
    { "PHI", "位相差(φ)", "°", true, false, 4, -100, 100 },
    { "FU", "電圧の周波数(FreqU)", "Hz", true, false, 4, -100, 100 },
    { "FI", "電流の周波数(FreqI)", "Hz", true, false, 4, -100, 100 },
    { "UPP", "電圧の最大値(U+peak)", "V", true, false, 4, -100, 100 },
    { "UMP", "電圧の最小値(U-peak)", "V", true, false, 4, -100, 100 },
    { "IPP", "電流の最大値(I+peak)", "A", true, false, 4, -100, 100 },
    { "IMP", "電流の最小値(I-peak)", "A", true, false, 4, -100, 100 },
    { "CFU", "電圧のｸﾚｽﾄﾌｧｸﾀ(Cfu)", "", true, false, 4, -100, 100 },
    { "CFI", "電流のｸﾚｽﾄﾌｧｸﾀ(CfI)", "", true, false, 4, -100, 100 },
    { "PC", "Corrected Power(Pc)", "W", true, false, 4, -100, 100 },
    { "PPP", "電力の最大値(P+peak)", "W", true, false, 4, -100, 100 },
    { "PMP", "電力の最小値(P-peak)", "W", true, false, 4, -100, 100 },
    { "TIME", "積算時間", "sec", true, false, 0, 0, 86400 },
    { "WH", "電力量(WP)", "Wh", true, false, 4, -100, 100 },
    { "WHP", "正方向のP の和(WP+)", "Wh", true, false, 4, -100, 100 },
    { "WHM", "負方向のP の和(WP-)", "Wh", true, false, 4, -100, 100 },
    { "AH", "正負両方向の電流量の和(q)", "Ah", true, false, 4, -100, 100 },
    { "AHP", "正方向のI の和(q+)", "Ah", true, false, 4, -100, 100 },
    { "AHM", "負方向のI の和(q-)", "Ah", true, false, 4, -100, 100 },
    { "WS", "皮相電力量(WS)", "VAh", true, false, 4, -100, 100 },
    { "WQ", "無効電力量(WQ)", "varh", true, false, 4, -100, 100 },
    { "ETA1", "効率(η1)", "%", false, false, 4, -100, 100 },
    { "ETA2", "効率(η2)", "%", false, false, 4, -100, 100 },
    { "ETA3", "効率(η3)", "%", false, false, 4, -100, 100 },
    { "ETA4", "効率(η4)", "%", false, false, 4, -100, 100 },
    { "F1", "F1", "", false, false, 4, -100, 100 },
    { "F2", "F2", "", false, false, 4, -100, 100 },
    { "F3", "F3", "", false, false, 4, -100, 100 },
    { "F4", "F4", "", false, false, 4, -100, 100 },
    { "F5", "F5", "", false, false, 4, -100, 100 },
    { "F6", "F6", "", false, false, 4, -100, 100 },
    { "F7", "F7", "", false, false, 4, -100, 100 },
    { "F8", "F8", "", false, false, 4, -100, 100 },
    { "F9", "F9", "", false, false, 4, -100, 100 },
    { "F10", "F10", "", false, false, 4, -100, 100 },
    { "F11", "F11", "", false, false, 4, -100, 100 },
    { "F12", "F12", "", false, false, 4, -100, 100 },
    { "F13", "F13", "", false, false, 4, -100, 100 },
    { "F14", "F14", "", false, false, 4, -100, 100 },
    { "F15", "F15", "", false, false, 4, -100, 100 },
    { "F16", "F16", "", false, false, 4, -100, 100 },
    { "F17", "F17", "", false, false, 4, -100, 100 },
    { "F18", "F18", "", false, false, 4, -100, 100 },
    { "F19", "F19", "", false, false, 4, -100, 100 },
    { "F20", "F20", "", false, false, 4, -100, 100 },
    { "EV1", "Event1", "", false, false, 4, -100, 100 },
    { "EV2", "Event2", "", false, false, 4, -100, 100 },
    { "EV3", "Event3", "", false, false, 4, -100, 100 },
    { "EV4", "Event4", "", false, false, 4, -100, 100 },
    { "EV5", "Event5", "", false, false, 4, -100, 100 },
    { "EV6", "Event6", "", false, false, 4, -100, 100 },
    { "EV7", "Event7", "", false, false, 4, -100, 100 },
    { "EV8", "Event8", "", false, false, 4, -100, 100 },
    { "UK", "U(k)次数kの高調波電圧の実効値", "V", true, true, 4, -100, 100 },
    { "IK", "I(k)次数kの高調波電流の実効値", "A", true, true, 4, -100, 100 },
    { "PK", "P(k)次数kの高調波の有効電力", "W", true, true, 4, -100, 100 },
    { "SK", "S(k)次数kの高調波の皮相電力", "VA", true, true, 4, -100, 100 },
    { "QK", "Q(k)次数kの高調波の無効電力", "var", true, true, 4, -100, 100 },
    { "LAMBDAK", "λ(k)次数kの高調波の力率", "", true, true, 4, -100, 100 },
    { "PHIK", "φ(k)次数kの高調波電圧と高調波電流の位相差", "°", true, true, 4, -100, 100 },
    { "PHIU", "φU(k)基本波U(1) に対する各高調波電圧", "°", true, true, 4, -100, 100 },
    { "PHII", "φI(k)基本波I(1) に対する各高調波電流I(k)", "°", true, true, 4, -100, 100 },
    { "Zk", "Z(k)負荷回路のインピーダンス", "Ω", true, true, 4, -100, 100 },
    { "RS", "Rs(k)負荷回路の直列抵抗", "Ω", true, true, 4, -100, 100 },
    { "XS", "Xs(k)負荷回路の直列リアクタンス", "Ω", true, true, 4, -100, 100 },
    { "RP", "Rp(k)負荷回路の並列抵抗", "Ω", true, true, 4, -100, 100 },
    { "XP", "Xp(k)負荷回路の並列リアクタンス", "Ω", true, true, 4, -100, 100 },
    { "UHDF", "Uhdf(k)電圧の高調波含有率", "%", true, true, 4, -100, 100 },
    { "IHDF", "Ihdf(k)電流の高調波含有率", "%", true, true, 4, -100, 100 },
    { "PHDF", "Phdf(k)有効電力の高調波含有率", "%", true, true, 4, -100, 100 },
    { "UTHD", "Uthd 電圧の全高調波ひずみ", "%", true, false, 4, -100, 100 },
    { "ITHD", "Ithd 電流の全高調波ひずみ", "%", true, false, 4, -100, 100 },
    { "PTHD", "Pthd 有効電力の全高調波ひずみ", "%", true, false, 4, -100, 100 },
    { "UTHF", "Uthf 電圧のtelephone harmonic factor", "%", true, false, 4, -100, 100 },
    { "ITHF", "Ithf 電流のtelephone harmonic factor", "%", true, false, 4, -100, 100 },
    { "UTIF", "Utif 電圧のtelephone influence factor", "", true, false, 4, -100, 100 },
    { "ITIF", "Itif 電流のtelephone influence factor", "", true, false, 4, -100, 100 },
    { "HVF ", "hvf Harmonic voltage factor", "%", true, false, 4, -100, 100 },
    { "HCF ", "hcf Harmonic current factor", "%", true, false, 4, -100, 100 },
    { "KFAC", "K-factor", "", true, false, 4, -100, 100 },
    { "PHI_U1U2", "φUi-Uj", "°", true, false, 4, -100, 100 },
    { "PHI_U1U3", "φUi-Uk", "°", true, false, 4, -100, 100 },
    { "PHI_U1I1", "φUi-Ii", "°", true, false, 4, -100, 100 },
    { "PHI_U2I2", "φUj-Ij", "°", true, false, 4, -100, 100 },
    { "PHI_U3I3", "φUj-Ik", "°", true, false, 4, -100, 100 },
    { "FPLL1", "PLL1 の周波数*1(fPLL1)", "Hz", false, false, 4, -100, 100 },
    { "FPLL2", "PLL2 の周波数*2(fPLL2)", "Hz", false, false, 4, -100, 100 },
    { "SPE", "Speed", "", false, false, 4, -100, 100 },
    { "TORQ", "Torque", "", false, false, 4, -100, 100 },
    { "SYNC", "SyncSp", "", false, false, 4, -100, 100 },
    { "SLIP", "Slip", "%", false, false, 4, -100, 100 },
    { "PM", "Pm", "", false, false, 4, -100, 100 },
    { "EAU", "EaU", "°", true, false, 4, -100, 100 },
    { "EAI", "EaI", "°", true, false, 4, -100, 100 },
};

// The harmonic flag sits on the plain quantities here: NONE, U, I, P, S, Q, LAMB and PHI have both
// flags true, and no separate UK or IK rows exist as they do in kFunctions1800. One key such as U
// thus serves with and without an order. From FU on the second flag is false in every row.
const FunctionRow kFunctions3000[] = {
    { "NONE", "None", "", true, true, 4, -100, 100 },
    { "U", "U", "V", true, true, 4, -100, 100 },
    { "I", "I", "A", true, true, 4, -100, 100 },
    { "P", "P", "W", true, true, 4, -100, 100 },
    { "S", "S", "VA", true, true, 4, -100, 100 },
    { "Q", "Q", "var", true, true, 4, -100, 100 },
    { "LAMB", "PF", "", true, true, 4, -100, 100 },
    { "PHI", "Phi", "°", true, true, 4, -180, 180 },
    { "FU", "FreqU", "Hz", true, false, 4, 0, 100 },
    { "FI", "FreqI", "Hz", true, false, 4, 0, 100 },
    { "UPP", "Uppeak", "V", true, false, 4, -100, 100 },
    { "UMP", "Umpeak", "V", true, false, 4, -100, 100 },
    { "IPP", "Ippeak", "A", true, false, 4, -100, 100 },
    { "IMP", "Impeak", "A", true, false, 4, -100, 100 },
    { "CFU", "CfU", "", true, false, 4, -100, 100 },
    { "CFI", "CfI", "", true, false, 4, -100, 100 },
    { "TIME", "Time", "sec", true, false, 0, 0, 86400 },
    { "WH", "WP", "Wh", true, false, 4, -100, 100 },
    { "WHP", "WPp", "Wh", true, false, 4, -100, 100 },
    { "WHM", "WPm", "Wh", true, false, 4, -100, 100 },
    { "AH", "q", "Ah", true, false, 4, -100, 100 },
    { "AHP", "qp", "Ah", true, false, 4, -100, 100 },
    { "AHM", "qm", "Ah", true, false, 4, -100, 100 },
    { "WS", "WS", "VAh", true, false, 4, -100, 100 },
    { "WQ", "WQ", "varh", true, false, 4, -100, 100 },
    { "ETA1", "Eta1", "%", false, false, 4, -100, 100 },
    { "ETA2", "Eta2", "%", false, false, 4, -100, 100 },
    { "ETA3", "Eta3", "%", false, false, 4, -100, 100 },
    { "ETA4", "Eta4", "%", false, false, 4, -100, 100 },
    { "F1", "F1", "", false, false, 4, -100, 100 },
    { "F2", "F2", "", false, false, 4, -100, 100 },
    { "F3", "F3", "", false, false, 4, -100, 100 },
    { "F4", "F4", "", false, false, 4, -100, 100 },
    { "F5", "F5", "", false, false, 4, -100, 100 },
    { "F6", "F6", "", false, false, 4, -100, 100 },
    { "F7", "F7", "", false, false, 4, -100, 100 },
    { "F8", "F8", "", false, false, 4, -100, 100 },
    { "F9", "F9", "", false, false, 4, -100, 100 },
    { "F10", "F10", "", false, false, 4, -100, 100 },
    { "F11", "F11", "", false, false, 4, -100, 100 },
    { "F12", "F12", "", false, false, 4, -100, 100 },
    { "F13", "F13", "", false, false, 4, -100, 100 },
    { "F14", "F14", "", false, false, 4, -100, 100 },
    { "F15", "F15", "", false, false, 4, -100, 100 },
    { "F16", "F16", "", false, false, 4, -100, 100 },
    { "F17", "F17", "", false, false, 4, -100, 100 },
    { "F18", "F18", "", false, false, 4, -100, 100 },
    { "F19", "F19", "", false, false, 4, -100, 100 },
    { "F20", "F20", "", false, false, 4, -100, 100 },
};

// Ties a model name to its rows. The row arrays differ in length and a pointer does not keep the
// length, so the count is stored beside it; std::size takes it from the array itself and follows
// when rows are added. The array named in std::size must be the one pointed to, or a reader runs
// past the end or stops early. The row arrays have to be defined above this table, because
// std::size needs their full type. WT230, for example, gives kFunctions210 and 19.
const FunctionList kFunctionLists[] = {
    { "WT110", kFunctions110, std::size(kFunctions110) },
    { "WT130", kFunctions110, std::size(kFunctions110) },
    { "WT210", kFunctions210, std::size(kFunctions210) },
    { "WT230", kFunctions210, std::size(kFunctions210) },
    { "WT310", kFunctions310, std::size(kFunctions310) },
    { "WT330", kFunctions310, std::size(kFunctions310) },
    { "WT500", kFunctions500, std::size(kFunctions500) },
    { "WT1600", kFunctions1600, std::size(kFunctions1600) },
    { "WT1800", kFunctions1800, std::size(kFunctions1800) },
    { "WT3000", kFunctions3000, std::size(kFunctions3000) },
};
// The length is taken here, where the initialiser fixes the array bound, and it limits any loop
// over the table, which has no end marker. The other counts below work the same way.
const std::size_t kFunctionListsCount = std::size(kFunctionLists);

// Range rows pair the value in exponent form with the label shown for it. Auto comes first in
// every voltage and current list, so the first fixed range is at index 1. This is the list for
// crest factor 3, and kVoltage1 is its partner for 6.
const Row kVoltage0[] = {
    { "", "Auto" },
    { "15.0E+00", "15V" },
    { "30.0E+00", "30V" },
    { "60.0E+00", "60V" },
    { "150.0E+00", "150V" },
    { "300.0E+00", "300V" },
    { "600.0E+00", "600V" },
};

// Each range is half of the one at the same index in kVoltage0: 15V becomes 7.5V and 600V becomes
// 300V. Both lists have seven rows, so an index keeps its step when the crest factor changes, but
// its voltage does not stay the same.
const Row kVoltage1[] = {
    { "", "Auto" },
    { "7.5E+00", "7.5V" },
    { "15.0E+00", "15V" },
    { "30.0E+00", "30V" },
    { "75.0E+00", "75V" },
    { "150.0E+00", "150V" },
    { "300.0E+00", "300V" },
};

// Adds 100V and 1000V to the ranges of kVoltage0. From 100V on the indexes differ from that list:
// index 4 is 100V here and 150V there.
const Row kVoltage2[] = {
    { "", "Auto" },
    { "15.0E+00", "15V" },
    { "30.0E+00", "30V" },
    { "60.0E+00", "60V" },
    { "100.0E+00", "100V" },
    { "150.0E+00", "150V" },
    { "300.0E+00", "300V" },
    { "600.0E+00", "600V" },
    { "1.00E+03", "1000V" },
};

// Half of kVoltage2 row by row, from 7.5V for 15V to 500V for 1000V. A range added to one of the
// two needs its half or double at the same place in the other.
const Row kVoltage3[] = {
    { "", "Auto" },
    { "7.5E+00", "7.5V" },
    { "15.0E+00", "15V" },
    { "30.0E+00", "30V" },
    { "50.0E+00", "50V" },
    { "75.0E+00", "75V" },
    { "150.0E+00", "150V" },
    { "300.0E+00", "300V" },
    { "500.0E+00", "500V" },
};

// Goes down to 1.5V, so 15V is at index 5 and not at index 1 as in kVoltage2. The digits of the
// mantissa vary from row to row, 60.00E+00 but 100.0E+00, and that spelling is part of the value:
// code that compares text finds no match for 60.0E+00.
const Row kVoltage4[] = {
    { "", "Auto" },
    { "1.50E+00", "1.5V" },
    { "3.00E+00", "3V" },
    { "6.00E+00", "6V" },
    { "10.00E+00", "10V" },
    { "15.00E+00", "15V" },
    { "30.00E+00", "30V" },
    { "60.00E+00", "60V" },
    { "100.0E+00", "100V" },
    { "150.0E+00", "150V" },
    { "300.0E+00", "300V" },
    { "600.0E+00", "600V" },
    { "1.00E+03", "1000V" },
};

// The crest factor 6 partner of kVoltage4, with 0.75V for 1.5V up to 500V for 1000V. The smallest
// range is written 0.75E+00, where kVoltage7 has 750.0E-03 for the same voltage.
const Row kVoltage5[] = {
    { "", "Auto" },
    { "0.75E+00", "0.75V" },
    { "1.50E+00", "1.5V" },
    { "3.00E+00", "3V" },
    { "5.00E+00", "5V" },
    { "7.5E+00", "7.5V" },
    { "15.0E+00", "15V" },
    { "30.0E+00", "30V" },
    { "50.0E+00", "50V" },
    { "75.0E+00", "75V" },
    { "150.0E+00", "150V" },
    { "300.0E+00", "300V" },
    { "500.0E+00", "500V" },
};

// Has the same voltages and labels as kVoltage4, in the same order, but spells the values
// differently: 1.5E+00 for 1.50E+00 and 1.0000E+03 for 1.00E+03. Merging the two would change the
// value text for one of the models.
const Row kVoltage6[] = {
    { "", "Auto" },
    { "1.5E+00", "1.5V" },
    { "3.0E+00", "3V" },
    { "6.0E+00", "6V" },
    { "10.0E+00", "10V" },
    { "15.0E+00", "15V" },
    { "30.0E+00", "30V" },
    { "60.0E+00", "60V" },
    { "100.0E+00", "100V" },
    { "150.0E+00", "150V" },
    { "300.0E+00", "300V" },
    { "600.0E+00", "600V" },
    { "1.0000E+03", "1000V" },
};

// Half of kVoltage6 row by row. The labels equal those of kVoltage5 while most value texts do not,
// 7.50E+00 against 7.5E+00 for instance, so a value taken from one list should not be searched for
// in the other.
const Row kVoltage7[] = {
    { "", "Auto" },
    { "750.0E-03", "0.75V" },
    { "1.50E+00", "1.5V" },
    { "3.00E+00", "3V" },
    { "5.00E+00", "5V" },
    { "7.50E+00", "7.5V" },
    { "15.00E+00", "15V" },
    { "30.00E+00", "30V" },
    { "50.00E+00", "50V" },
    { "75.00E+00", "75V" },
    { "150.00E+00", "150V" },
    { "300.00E+00", "300V" },
    { "500.00E+00", "500V" },
};

// A row is chosen by model name and crest factor together, the third field holding the same "3" or
// "6" as the keys of kCrestFactors7. Each of the ten models has one row for each crest factor, 20
// rows in all, so a pair matches once at most. WT1800 with "6" leads to kVoltage7. The rows are
// grouped by shared list and not by model, so the two rows of a model need not be neighbours.
const RangeList kVoltageRanges[] = {
    { "WT110", "", "3", kVoltage0, std::size(kVoltage0) },
    { "WT130", "", "3", kVoltage0, std::size(kVoltage0) },
    { "WT210", "", "3", kVoltage0, std::size(kVoltage0) },
    { "WT230", "", "3", kVoltage0, std::size(kVoltage0) },
    { "WT310", "", "3", kVoltage0, std::size(kVoltage0) },
    { "WT330", "", "3", kVoltage0, std::size(kVoltage0) },
    { "WT110", "", "6", kVoltage1, std::size(kVoltage1) },
    { "WT130", "", "6", kVoltage1, std::size(kVoltage1) },
    { "WT210", "", "6", kVoltage1, std::size(kVoltage1) },
    { "WT230", "", "6", kVoltage1, std::size(kVoltage1) },
    { "WT310", "", "6", kVoltage1, std::size(kVoltage1) },
    { "WT330", "", "6", kVoltage1, std::size(kVoltage1) },
    { "WT500", "", "3", kVoltage2, std::size(kVoltage2) },
    { "WT3000", "", "3", kVoltage2, std::size(kVoltage2) },
    { "WT500", "", "6", kVoltage3, std::size(kVoltage3) },
    { "WT3000", "", "6", kVoltage3, std::size(kVoltage3) },
    { "WT1600", "", "3", kVoltage4, std::size(kVoltage4) },
    { "WT1600", "", "6", kVoltage5, std::size(kVoltage5) },
    { "WT1800", "", "3", kVoltage6, std::size(kVoltage6) },
    { "WT1800", "", "6", kVoltage7, std::size(kVoltage7) },
};
const std::size_t kVoltageRangesCount = std::size(kVoltageRanges);

// Values are in amperes whatever the label says: 500.0E-03 is 0.5 A and is shown as 500mA. Used
// for crest factor 3, with kCurrent1 as the partner for 6.
const Row kCurrent0[] = {
    { "", "Auto" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.0E+00", "2A" },
    { "5.0E+00", "5A" },
    { "10.0E+00", "10A" },
    { "20.0E+00", "20A" },
};

// Half of kCurrent0 at each index, so 2A becomes 1A and 5A becomes 2.5A. The label 1A appears in
// both lists, at index 2 there and index 3 here.
const Row kCurrent1[] = {
    { "", "Auto" },
    { "250.0E-03", "250mA" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.5E+00", "2.5A" },
    { "5.0E+00", "5A" },
    { "10.0E+00", "10A" },
};

// Extends kCurrent0 downwards to 5mA. The leading spaces pad the short mantissas to the nine
// characters of 100.0E-03 and belong to the string, so an exact comparison with "5.0E-03" fails
// unless the spaces are taken off first. The rows from 1A up are not padded.
const Row kCurrent2[] = {
    { "", "Auto" },
    { "  5.0E-03", "5mA" },
    { " 10.0E-03", "10mA" },
    { " 20.0E-03", "20mA" },
    { " 50.0E-03", "50mA" },
    { "100.0E-03", "100mA" },
    { "200.0E-03", "200mA" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.0E+00", "2A" },
    { "5.0E+00", "5A" },
    { "10.0E+00", "10A" },
    { "20.0E+00", "20A" },
};

// Half of kCurrent2 row by row, from 2.5mA to 10A, with the same padding below 100mA. Both lists
// have thirteen rows with Auto, which keeps the indexes of the pair aligned.
const Row kCurrent3[] = {
    { "", "Auto" },
    { "  2.5E-03", "2.5mA" },
    { "  5.0E-03", "5mA" },
    { " 10.0E-03", "10mA" },
    { " 25.0E-03", "25mA" },
    { " 50.0E-03", "50mA" },
    { "100.0E-03", "100mA" },
    { "250.0E-03", "250mA" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.5E+00", "2.5A" },
    { "5.0E+00", "5A" },
    { "10.0E+00", "10A" },
};

// The rows of kCurrent0 with 40A added at the end, so the indexes up to 20A are the same in both
// lists.
const Row kCurrent4[] = {
    { "", "Auto" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.0E+00", "2A" },
    { "5.0E+00", "5A" },
    { "10.0E+00", "10A" },
    { "20.0E+00", "20A" },
    { "40.0E+00", "40A" },
};

// Half of kCurrent4, ending at 20A for 40A. Up to 10A it equals kCurrent1, but it stays a list of
// its own because of the extra last range.
const Row kCurrent5[] = {
    { "", "Auto" },
    { "250.0E-03", "250mA" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.5E+00", "2.5A" },
    { "5.0E+00", "5A" },
    { "10.0E+00", "10A" },
    { "20.0E+00", "20A" },
};

// For the 50A element type at crest factor 3. The element type names the highest range of this
// list; at crest factor 6 the same element ends at 25A, in kCurrent7.
const Row kCurrent6[] = {
    { "", "Auto" },
    { "1.0E+00", "1A" },
    { "2.0E+00", "2A" },
    { "5.0E+00", "5A" },
    { "10.0E+00", "10A" },
    { "20.0E+00", "20A" },
    { "50.0E+00", "50A" },
};

// Half of kCurrent6, from 500mA for 1A to 25A for 50A. The type is still called 50A in the range
// table, so the name is not an upper limit for the ranges of this list.
const Row kCurrent7[] = {
    { "", "Auto" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.5E+00", "2.5A" },
    { "5.0E+00", "5A" },
    { "10.0E+00", "10A" },
    { "25.0E+00", "25A" },
};

// For the 5A element type at crest factor 3, from 10mA to 5A. Unlike kCurrent2, its small values
// have no padding.
const Row kCurrent8[] = {
    { "", "Auto" },
    { "10.0E-03", "10mA" },
    { "20.0E-03", "20mA" },
    { "50.0E-03", "50mA" },
    { "100.0E-03", "100mA" },
    { "200.0E-03", "200mA" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.0E+00", "2A" },
    { "5.0E+00", "5A" },
};

// Half of kCurrent8 row by row, so 10mA becomes 5mA and 5A becomes 2.5A.
const Row kCurrent9[] = {
    { "", "Auto" },
    { "5.0E-03", "5mA" },
    { "10.0E-03", "10mA" },
    { "25.0E-03", "25mA" },
    { "50.0E-03", "50mA" },
    { "100.0E-03", "100mA" },
    { "250.0E-03", "250mA" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.5E+00", "2.5A" },
};

// Differs from kCurrent8 only in the text of the three ampere rows, 1.00E+00 for 1.0E+00 and so
// on. The labels are the same, so a mix-up of the two does not show on screen.
const Row kCurrent10[] = {
    { "", "Auto" },
    { "10.0E-03", "10mA" },
    { "20.0E-03", "20mA" },
    { "50.0E-03", "50mA" },
    { "100.0E-03", "100mA" },
    { "200.0E-03", "200mA" },
    { "500.0E-03", "500mA" },
    { "1.00E+00", "1A" },
    { "2.00E+00", "2A" },
    { "5.00E+00", "5A" },
};

// Half of kCurrent10. The last two values have three decimals, 1.000E+00 and 2.500E+00, where
// kCurrent9 has one; the rows below 1A are spelled alike in both.
const Row kCurrent11[] = {
    { "", "Auto" },
    { "5.0E-03", "5mA" },
    { "10.0E-03", "10mA" },
    { "25.0E-03", "25mA" },
    { "50.0E-03", "50mA" },
    { "100.0E-03", "100mA" },
    { "250.0E-03", "250mA" },
    { "500.0E-03", "500mA" },
    { "1.000E+00", "1A" },
    { "2.500E+00", "2.5A" },
};

// For the 30A element type at crest factor 3. It follows kCurrent0 up to 20A and then adds 30A.
const Row kCurrent12[] = {
    { "", "Auto" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.0E+00", "2A" },
    { "5.0E+00", "5A" },
    { "10.0E+00", "10A" },
    { "20.0E+00", "20A" },
    { "30.0E+00", "30A" },
};

// Half of kCurrent12, with 15A for 30A. It shares its first rows with kCurrent5 and parts from it
// at the last one, 15A against 20A.
const Row kCurrent13[] = {
    { "", "Auto" },
    { "250.0E-03", "250mA" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.5E+00", "2.5A" },
    { "5.0E+00", "5A" },
    { "10.0E+00", "10A" },
    { "15.0E+00", "15A" },
};

// For the 2A element type at crest factor 3. It starts at 5mA, one step below kCurrent8, and ends
// at 2A, so both have ten rows but no fixed range at the same index.
const Row kCurrent14[] = {
    { "", "Auto" },
    { "5.0E-03", "5mA" },
    { "10.0E-03", "10mA" },
    { "20.0E-03", "20mA" },
    { "50.0E-03", "50mA" },
    { "100.0E-03", "100mA" },
    { "200.0E-03", "200mA" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
    { "2.0E+00", "2A" },
};

// Half of kCurrent14, from 2.5mA to 1A. With this the crest factor 6 lists end; each has as many
// rows as its partner for 3.
const Row kCurrent15[] = {
    { "", "Auto" },
    { "2.5E-03", "2.5mA" },
    { "5.0E-03", "5mA" },
    { "10.0E-03", "10mA" },
    { "25.0E-03", "25mA" },
    { "50.0E-03", "50mA" },
    { "100.0E-03", "100mA" },
    { "250.0E-03", "250mA" },
    { "500.0E-03", "500mA" },
    { "1.0E+00", "1A" },
};

// Current needs three fields to find a row: model, element type and crest factor. WT1600, WT1800
// and WT3000 have four rows each, two element types by two crest factors, and the other seven
// models have two, which makes 26. For WT1800 with 5A elements at crest factor 6 the match is
// kCurrent11. The type text has to equal a key of kElementTypes0 or kElementTypes1. A search by
// model and crest factor alone would stop at the first element type listed, 50A or 30A.
const RangeList kCurrentRanges[] = {
    { "WT110", "", "3", kCurrent0, std::size(kCurrent0) },
    { "WT130", "", "3", kCurrent0, std::size(kCurrent0) },
    { "WT230", "", "3", kCurrent0, std::size(kCurrent0) },
    { "WT330", "", "3", kCurrent0, std::size(kCurrent0) },
    { "WT110", "", "6", kCurrent1, std::size(kCurrent1) },
    { "WT130", "", "6", kCurrent1, std::size(kCurrent1) },
    { "WT230", "", "6", kCurrent1, std::size(kCurrent1) },
    { "WT330", "", "6", kCurrent1, std::size(kCurrent1) },
    { "WT210", "", "3", kCurrent2, std::size(kCurrent2) },
    { "WT310", "", "3", kCurrent2, std::size(kCurrent2) },
    { "WT210", "", "6", kCurrent3, std::size(kCurrent3) },
    { "WT310", "", "6", kCurrent3, std::size(kCurrent3) },
    { "WT500", "", "3", kCurrent4, std::size(kCurrent4) },
    { "WT500", "", "6", kCurrent5, std::size(kCurrent5) },
    { "WT1600", "50A", "3", kCurrent6, std::size(kCurrent6) },
    { "WT1800", "50A", "3", kCurrent6, std::size(kCurrent6) },
    { "WT1600", "50A", "6", kCurrent7, std::size(kCurrent7) },
    { "WT1800", "50A", "6", kCurrent7, std::size(kCurrent7) },
    { "WT1600", "5A", "3", kCurrent8, std::size(kCurrent8) },
    { "WT1600", "5A", "6", kCurrent9, std::size(kCurrent9) },
    { "WT1800", "5A", "3", kCurrent10, std::size(kCurrent10) },
    { "WT1800", "5A", "6", kCurrent11, std::size(kCurrent11) },
    { "WT3000", "30A", "3", kCurrent12, std::size(kCurrent12) },
    { "WT3000", "30A", "6", kCurrent13, std::size(kCurrent13) },
    { "WT3000", "2A", "3", kCurrent14, std::size(kCurrent14) },
    { "WT3000", "2A", "6", kCurrent15, std::size(kCurrent15) },
};
const std::size_t kCurrentRangesCount = std::size(kCurrentRanges);

// The key names the wiring and the label draws it as a bracketed box. With a single element 1P2W
// is the one choice, so the models with a one-element row share this list.
const Row kWiring0[] = {
    { "P1W2", "[   1P2W   ]" },
};

// For two elements. The boxes are as wide as those of kWiring2, so the spaces in the labels are
// deliberate layout and should survive an edit.
const Row kWiring1[] = {
    { "P1W3", "[               1P3W               ]" },
    { "P3W3", "[               3P3W               ]" },
};

// The first two rows repeat kWiring1, then 3P4W and 3V3A follow. A key here names one wiring for
// the meter as a whole and holds no comma, unlike the keys from kWiring3 on.
const Row kWiring2[] = {
    { "P1W3", "[               1P3W               ]" },
    { "P3W3", "[               3P3W               ]" },
    { "P3W4", "[               3P4W               ]" },
    { "V3A3", "[               3V3A               ]" },
};

// From here on a key may list several groups, parted by commas, in element order. 1P2W takes one
// element, 1P3W and 3P3W take two, and 3P4W and 3V3A take three; the sum over a key must equal the
// element count given in kWirings. So "P1W2,P1W2" is 1 + 1 and "P1W3" alone is 2.
const Row kWiring3[] = {
    { "P1W2,P1W2", "[   1P2W   ][   1P2W   ]" },
    { "P1W3", "[       1P3W:Σ        ]" },
    { "P3W3", "[       3P3W:Σ        ]" },
};

// The ways to share out three elements: 1+1+1, 2+1, 1+2 and 3. No row holds more than one group of
// several elements, so a plain Σ is enough, in line with the single SIGM entry of kElements20.
const Row kWiring4[] = {
    { "P1W2,P1W2,P1W2", "[   1P2W   ][   1P2W   ][   1P2W   ]" },
    { "P1W3,P1W2", "[       1P3W:Σ        ][   1P2W   ]" },
    { "P3W3,P1W2", "[       3P3W:Σ        ][   1P2W   ]" },
    { "P1W2,P1W3", "[   1P2W   ][       1P3W:Σ        ]" },
    { "P1W2,P3W3", "[   1P2W   ][       3P3W:Σ        ]" },
    { "P3W4", "[             3P4W:Σ              ]" },
    { "V3A3", "[             3V3A:Σ              ]" },
};

// The keys of kWiring3, but with ΣA in the labels, for models whose element lists tell SigmaA from
// SigmaB. WT1600 and WT3000 can share it because no row sets a single element beside a larger
// group, the case where their lettering differs.
const Row kWiring5[] = {
    { "P1W2,P1W2", "[   1P2W   ][   1P2W   ]" },
    { "P1W3", "[       1P3W:ΣA       ]" },
    { "P3W3", "[       3P3W:ΣA       ]" },
};

// In this list and the next three, once a row has a larger group every group gets a letter in
// order, even a single element. "P1W2,P1W3" therefore makes the 1P2W element ΣA and the 1P3W pair
// ΣB. The row of three single elements carries no letters.
const Row kWiring6[] = {
    { "P1W2,P1W2,P1W2", "[   1P2W   ][   1P2W   ][   1P2W   ]" },
    { "P1W3,P1W2", "[       1P3W:ΣA       ][ 1P2W:ΣB ]" },
    { "P3W3,P1W2", "[       3P3W:ΣA       ][ 1P2W:ΣB ]" },
    { "P1W2,P1W3", "[ 1P2W:ΣA ][       1P3W:ΣB       ]" },
    { "P1W2,P3W3", "[ 1P2W:ΣA ][       3P3W:ΣB       ]" },
    { "P3W4", "[             3P4W:ΣA             ]" },
    { "V3A3", "[             3V3A:ΣA             ]" },
};

// Four elements as 1+1+1+1, 2+2, 3+1 or 1+3. A pair can be 1P3W or 3P3W and a triple 3P4W or 3V3A,
// which gives 1 + 4 + 2 + 2 = 9 rows. Splits such as 2+1+1 are in kWiring11 but not here.
const Row kWiring7[] = {
    { "P1W2,P1W2,P1W2,P1W2", "[   1P2W   ][   1P2W   ][   1P2W   ][   1P2W   ]" },
    { "P1W3,P1W3", "[       1P3W:ΣA       ][       1P3W:ΣB       ]" },
    { "P1W3,P3W3", "[       1P3W:ΣA       ][       3P3W:ΣB       ]" },
    { "P3W3,P1W3", "[       3P3W:ΣA       ][       1P3W:ΣB       ]" },
    { "P3W3,P3W3", "[       3P3W:ΣA       ][       3P3W:ΣB       ]" },
    { "P3W4,P1W2", "[             3P4W:ΣA             ][ 1P2W:ΣB ]" },
    { "V3A3,P1W2", "[             3V3A:ΣA             ][ 1P2W:ΣB ]" },
    { "P1W2,P3W4", "[ 1P2W:ΣA ][             3P4W:ΣB             ]" },
    { "P1W2,V3A3", "[ 1P2W:ΣA ][             3V3A:ΣB             ]" },
};

// Five elements as five singles, 2+2+1, 2+3 or 3+2: 1 + 4 + 4 + 4 = 13 rows. Single elements come
// last in the mixed rows, so here a lone 1P2W is always ΣC. "P3W3,P3W4" reads as elements 1 and 2
// in ΣA and 3 to 5 in ΣB.
const Row kWiring8[] = {
    { "P1W2,P1W2,P1W2,P1W2,P1W2", "[   1P2W   ][   1P2W   ][   1P2W   ][   1P2W   ][   1P2W   ]" },
    { "P1W3,P1W3,P1W2", "[       1P3W:ΣA       ][       1P3W:ΣB       ][ 1P2W:ΣC ]" },
    { "P1W3,P3W3,P1W2", "[       1P3W:ΣA       ][       3P3W:ΣB       ][ 1P2W:ΣC ]" },
    { "P3W3,P1W3,P1W2", "[       3P3W:ΣA       ][       1P3W:ΣB       ][ 1P2W:ΣC ]" },
    { "P3W3,P3W3,P1W2", "[       3P3W:ΣA       ][       3P3W:ΣB       ][ 1P2W:ΣC ]" },
    { "P1W3,P3W4", "[       1P3W:ΣA       ][             3P4W:ΣB             ]" },
    { "P1W3,V3A3", "[       1P3W:ΣA       ][             3V3A:ΣB             ]" },
    { "P3W3,P3W4", "[       3P3W:ΣA       ][             3P4W:ΣB             ]" },
    { "P3W3,V3A3", "[       3P3W:ΣA       ][             3V3A:ΣB             ]" },
    { "P3W4,P1W3", "[             3P4W:ΣA             ][       1P3W:ΣB       ]" },
    { "P3W4,P3W3", "[             3P4W:ΣA             ][       3P3W:ΣB       ]" },
    { "V3A3,P1W3", "[             3V3A:ΣA             ][       1P3W:ΣB       ]" },
    { "V3A3,P3W3", "[             3V3A:ΣA             ][       3P3W:ΣB       ]" },
};

// Six elements as six singles, 2+2+2, 2+3+1, 3+2+1 or 3+3: 1 + 8 + 4 + 4 + 4 = 21 rows. No row has
// more than three lettered groups, which agrees with the SIGMA, SIGMB and SIGMC entries of
// kElements21; a split with a fourth group would have no entry there.
const Row kWiring9[] = {
    { "P1W2,P1W2,P1W2,P1W2,P1W2,P1W2", "[   1P2W   ][   1P2W   ][   1P2W   ][   1P2W   ][   1P2W   ][   1P2W   ]" },
    { "P1W3,P1W3,P1W3", "[       1P3W:ΣA       ][       1P3W:ΣB       ][       1P3W:ΣC       ]" },
    { "P1W3,P1W3,P3W3", "[       1P3W:ΣA       ][       1P3W:ΣB       ][       3P3W:ΣC       ]" },
    { "P1W3,P3W3,P1W3", "[       1P3W:ΣA       ][       3P3W:ΣB       ][       1P3W:ΣC       ]" },
    { "P1W3,P3W3,P3W3", "[       1P3W:ΣA       ][       3P3W:ΣB       ][       3P3W:ΣC       ]" },
    { "P3W3,P1W3,P1W3", "[       3P3W:ΣA       ][       1P3W:ΣB       ][       1P3W:ΣC       ]" },
    { "P3W3,P1W3,P3W3", "[       3P3W:ΣA       ][       1P3W:ΣB       ][       3P3W:ΣC       ]" },
    { "P3W3,P3W3,P1W3", "[       3P3W:ΣA       ][       3P3W:ΣB       ][       1P3W:ΣC       ]" },
    { "P3W3,P3W3,P3W3", "[       3P3W:ΣA       ][       3P3W:ΣB       ][       3P3W:ΣC       ]" },
    { "P1W3,P3W4,P1W2", "[       1P3W:ΣA       ][             3P4W:ΣB             ][ 1P2W:ΣC ]" },
    { "P1W3,V3A3,P1W2", "[       1P3W:ΣA       ][             3V3A:ΣB             ][ 1P2W:ΣC ]" },
    { "P3W3,P3W4,P1W2", "[       3P3W:ΣA       ][             3P4W:ΣB             ][ 1P2W:ΣC ]" },
    { "P3W3,V3A3,P1W2", "[       3P3W:ΣA       ][             3V3A:ΣB             ][ 1P2W:ΣC ]" },
    { "P3W4,P1W3,P1W2", "[             3P4W:ΣA             ][       1P3W:ΣB       ][ 1P2W:ΣC ]" },
    { "P3W4,P3W3,P1W2", "[             3P4W:ΣA             ][       3P3W:ΣB       ][ 1P2W:ΣC ]" },
    { "V3A3,P1W3,P1W2", "[             3V3A:ΣA             ][       1P3W:ΣB       ][ 1P2W:ΣC ]" },
    { "V3A3,P3W3,P1W2", "[             3V3A:ΣA             ][       3P3W:ΣB       ][ 1P2W:ΣC ]" },
    { "P3W4,P3W4", "[             3P4W:ΣA             ][             3P4W:ΣB             ]" },
    { "P3W4,V3A3", "[             3P4W:ΣA             ][             3V3A:ΣB             ]" },
    { "V3A3,P3W4", "[             3V3A:ΣA             ][             3P4W:ΣB             ]" },
    { "V3A3,V3A3", "[             3V3A:ΣA             ][             3V3A:ΣB             ]" },
};

// Has the same keys as kWiring6 but another lettering: single elements get no letter, and only
// larger groups count. For "P1W2,P1W3" the 1P3W pair is ΣA here and ΣB in kWiring6. Using one list
// for both models would show a sum under the wrong letter.
const Row kWiring10[] = {
    { "P1W2,P1W2,P1W2", "[   1P2W   ][   1P2W   ][   1P2W   ]" },
    { "P1W3,P1W2", "[       1P3W:ΣA       ][   1P2W   ]" },
    { "P3W3,P1W2", "[       3P3W:ΣA       ][   1P2W   ]" },
    { "P1W2,P1W3", "[   1P2W   ][       1P3W:ΣA       ]" },
    { "P1W2,P3W3", "[   1P2W   ][       3P3W:ΣA       ]" },
    { "P3W4", "[             3P4W:ΣA             ]" },
    { "V3A3", "[             3V3A:ΣA             ]" },
};

// Four elements with the lettering of kWiring10. The pair may stand first, in the middle or last
// beside two singles, and it is ΣA in each place. ΣB occurs only in the four rows of two pairs, so
// two letters are enough, as in kElements22. In all 1 + 6 + 4 + 2 + 2 = 15 rows.
const Row kWiring11[] = {
    { "P1W2,P1W2,P1W2,P1W2", "[   1P2W   ][   1P2W   ][   1P2W   ][   1P2W   ]" },
    { "P1W3,P1W2,P1W2", "[       1P3W:ΣA       ][   1P2W   ][   1P2W   ]" },
    { "P3W3,P1W2,P1W2", "[       3P3W:ΣA       ][   1P2W   ][   1P2W   ]" },
    { "P1W2,P1W3,P1W2", "[   1P2W   ][       1P3W:ΣA       ][   1P2W   ]" },
    { "P1W2,P3W3,P1W2", "[   1P2W   ][       3P3W:ΣA       ][   1P2W   ]" },
    { "P1W2,P1W2,P1W3", "[   1P2W   ][   1P2W   ][       1P3W:ΣA       ]" },
    { "P1W2,P1W2,P3W3", "[   1P2W   ][   1P2W   ][       3P3W:ΣA       ]" },
    { "P1W3,P1W3", "[       1P3W:ΣA       ][       1P3W:ΣB       ]" },
    { "P1W3,P3W3", "[       1P3W:ΣA       ][       3P3W:ΣB       ]" },
    { "P3W3,P1W3", "[       3P3W:ΣA       ][       1P3W:ΣB       ]" },
    { "P3W3,P3W3", "[       3P3W:ΣA       ][       3P3W:ΣB       ]" },
    { "P3W4,P1W2", "[             3P4W:ΣA             ][   1P2W   ]" },
    { "V3A3,P1W2", "[             3V3A:ΣA             ][   1P2W   ]" },
    { "P1W2,P3W4", "[   1P2W   ][             3P4W:ΣA             ]" },
    { "P1W2,V3A3", "[   1P2W   ][             3V3A:ΣA             ]" },
};

// A row is found by model and number of elements, so both have to match: WT1600 with 5 gives
// kWiring8 and WT3000 with 4 gives kWiring11. WT1600 covers 1 to 6 elements, WT3000 1 to 4 and
// WT500 1 to 3. WT1800 is not in this table, so a search of it for that name ends without a match
// and the caller has to allow for that.
const WiringList kWirings[] = {
    { "WT110", 1, kWiring0, std::size(kWiring0) },
    { "WT210", 1, kWiring0, std::size(kWiring0) },
    { "WT310", 1, kWiring0, std::size(kWiring0) },
    { "WT500", 1, kWiring0, std::size(kWiring0) },
    { "WT1600", 1, kWiring0, std::size(kWiring0) },
    { "WT3000", 1, kWiring0, std::size(kWiring0) },
    { "WT130", 2, kWiring1, std::size(kWiring1) },
    { "WT230", 2, kWiring1, std::size(kWiring1) },
    { "WT130", 3, kWiring2, std::size(kWiring2) },
    { "WT230", 3, kWiring2, std::size(kWiring2) },
    { "WT330", 2, kWiring2, std::size(kWiring2) },
    { "WT330", 3, kWiring2, std::size(kWiring2) },
    { "WT500", 2, kWiring3, std::size(kWiring3) },
    { "WT500", 3, kWiring4, std::size(kWiring4) },
    { "WT1600", 2, kWiring5, std::size(kWiring5) },
    { "WT3000", 2, kWiring5, std::size(kWiring5) },
    { "WT1600", 3, kWiring6, std::size(kWiring6) },
    { "WT1600", 4, kWiring7, std::size(kWiring7) },
    { "WT1600", 5, kWiring8, std::size(kWiring8) },
    { "WT1600", 6, kWiring9, std::size(kWiring9) },
    { "WT3000", 3, kWiring10, std::size(kWiring10) },
    { "WT3000", 4, kWiring11, std::size(kWiring11) },
};
const std::size_t kWiringsCount = std::size(kWirings);

// The keys are used again as the second field of kCurrentRanges. A type added or renamed here
// needs its two range rows there, one for each crest factor.
const Row kElementTypes0[] = {
    { "50A", "50A" },
    { "5A", "5A" },
};

// The pair for WT3000, leading to kCurrent12 and kCurrent13 for 30A and to kCurrent14 and
// kCurrent15 for 2A.
const Row kElementTypes1[] = {
    { "30A", "30A" },
    { "2A", "2A" },
};

// Values are in seconds: 0.25E+00 is shown as 250MS. Auto is not offered, so index 0 is already a
// real rate.
const Row kUpdateRates2[] = {
    { "0.10E+00", "100MS" },
    { "0.25E+00", "250MS" },
    { "0.50E+00", "500MS" },
    { "1.0E+00", "1S" },
    { "2.0E+00", "2S" },
    { "5.0E+00", "5S" },
};

// Differs from kUpdateRates2 in its second row alone, 200MS in place of 250MS. The same index thus
// means another rate on another model.
const Row kUpdateRates3[] = {
    { "0.10E+00", "100MS" },
    { "0.20E+00", "200MS" },
    { "0.50E+00", "500MS" },
    { "1.0E+00", "1S" },
    { "2.0E+00", "2S" },
    { "5.0E+00", "5S" },
};

// Starts at 50MS, which moves the rest down by one, and writes the short rates with E-03: 100MS is
// 100.0E-03 here but 0.10E+00 in kUpdateRates3.
const Row kUpdateRates4[] = {
    { "50.0E-03", "50MS" },
    { "100.0E-03", "100MS" },
    { "200.0E-03", "200MS" },
    { "500.0E-03", "500MS" },
    { "1.00E+00", "1S" },
    { "2.00E+00", "2S" },
    { "5.00E+00", "5S" },
};

// The rows of kUpdateRates4 followed by 10S and 20S, so an index from the shorter list keeps its
// meaning here.
const Row kUpdateRates5[] = {
    { "50.0E-03", "50MS" },
    { "100.0E-03", "100MS" },
    { "200.0E-03", "200MS" },
    { "500.0E-03", "500MS" },
    { "1.00E+00", "1S" },
    { "2.00E+00", "2S" },
    { "5.00E+00", "5S" },
    { "10.00E+00", "10S" },
    { "20.00E+00", "20S" },
};

// As kUpdateRates5 but with 250MS in place of 200MS, at index 2. A rate of 200.0E-03 carried over
// from a WT1800 finds no row.
const Row kUpdateRates6[] = {
    { "50.0E-03", "50MS" },
    { "100.0E-03", "100MS" },
    { "250.0E-03", "250MS" },
    { "500.0E-03", "500MS" },
    { "1.00E+00", "1S" },
    { "2.00E+00", "2S" },
    { "5.00E+00", "5S" },
    { "10.00E+00", "10S" },
    { "20.00E+00", "20S" },
};

// These keys select the rows of kVoltageRanges and kCurrentRanges by their third field. A new
// crest factor needs range rows for every model that offers it; a changed spelling would leave the
// ranges without a match.
const Row kCrestFactors7[] = {
    { "3", "3" },
    { "6", "6" },
};

// A plain switch: the value is a digit and not a frequency, unlike the cut-off lists that follow.
const Row kLineFilters9[] = {
    { "0", "OFF" },
    { "1", "ON" },
};

// Off is the word OFF here, not "0" as in kLineFilters9, and the other values are frequencies in
// hertz: 5.5E+03 is 5500 Hz. Code that parses the value as a number has to treat OFF apart.
const Row kLineFilters10[] = {
    { "OFF", "OFF" },
    { "500.0E+00", "500Hz" },
    { "5.5E+03", "5.5kHz" },
};

// The rows of kLineFilters10 with 50kHz added last, so the first three indexes agree.
const Row kLineFilters11[] = {
    { "OFF", "OFF" },
    { "500.0E+00", "500Hz" },
    { "5.5E+03", "5.5kHz" },
    { "50.0E+03", "50kHz" },
};

// Equal to kLineFilters9 row for row but kept apart, so that either filter can gain a choice
// without changing the other.
const Row kFreqFilters12[] = {
    { "0", "OFF" },
    { "1", "ON" },
};

// Offers one cut-off, so the choice is still on or off, but the value for on is the frequency text
// and not "1".
const Row kFreqFilters13[] = {
    { "OFF", "OFF" },
    { "500.0E+00", "500Hz" },
};

// Two cut-offs, 100Hz and 1kHz. The 500Hz of kFreqFilters13 is missing, so beyond OFF the two
// lists have no value in common.
const Row kFreqFilters14[] = {
    { "OFF", "OFF" },
    { "100.0E+00", "100Hz" },
    { "1.0E+03", "1kHz" },
};

// The key VME is not the MEAN of kModes16, so a mode kept as key text does not carry over between
// the two lists; RMS and DC do.
const Row kModes15[] = {
    { "RMS", "RMS" },
    { "VME", "V MEAN" },
    { "DC", "DC" },
};

// Four modes, the first four of kIntegCurrentModes17 in the same order. AC is not among them.
const Row kModes16[] = {
    { "RMS", "RMS" },
    { "MEAN", "MEAN" },
    { "DC", "DC" },
    { "RMEAN", "RMEAN" },
};

// The five modes match the five current keys of kFunctions500 and kFunctions1800, IRMS, IMN, IDC,
// IRMN and IAC, in the same order.
const Row kIntegCurrentModes17[] = {
    { "RMS", "RMS" },
    { "MEAN", "MEAN" },
    { "DC", "DC" },
    { "RMEAN", "RMEAN" },
    { "AC", "AC" },
};

// Leaves out RMEAN, as kFunctions1600 has no IRMN. AC therefore moves up to index 3, the place of
// RMEAN in kIntegCurrentModes17.
const Row kIntegCurrentModes18[] = {
    { "RMS", "RMS" },
    { "MEAN", "MEAN" },
    { "DC", "DC" },
    { "AC", "AC" },
};

// One element and no sum entry, as there is nothing to add up.
const Row kElements19[] = {
    { "1", "1" },
};

// Three elements and one sum, SIGM. The list is fixed at three whatever number of elements a meter
// has, so the count used for kWirings cannot be taken from its length.
const Row kElements20[] = {
    { "1", "1" },
    { "2", "2" },
    { "3", "3" },
    { "SIGM", "Sigma" },
};

// Six elements, then three sums. SIGMA is the key of group A, that is SIGM plus A, and not the
// single sum that kElements20 calls SIGM. The groups are the lettered boxes in kWiring5 to
// kWiring9.
const Row kElements21[] = {
    { "1", "1" },
    { "2", "2" },
    { "3", "3" },
    { "4", "4" },
    { "5", "5" },
    { "6", "6" },
    { "SIGMA", "SigmaA" },
    { "SIGMB", "SigmaB" },
    { "SIGMC", "SigmaC" },
};

// Four elements and two sums. SIGMA is at index 4 here and index 6 in kElements21, so a sum has to
// be found by key.
const Row kElements22[] = {
    { "1", "1" },
    { "2", "2" },
    { "3", "3" },
    { "4", "4" },
    { "SIGMA", "SigmaA" },
    { "SIGMB", "SigmaB" },
};

// Only these three models have element types, the same three whose rows in kCurrentRanges name
// one. For the other models a search finds no row, and that is the normal case.
const EntryList kElementTypesLists[] = {
    { "WT1600", kElementTypes0, std::size(kElementTypes0) },
    { "WT1800", kElementTypes0, std::size(kElementTypes0) },
    { "WT3000", kElementTypes1, std::size(kElementTypes1) },
};
const std::size_t kElementTypesListsCount = std::size(kElementTypesLists);

// The name must be matched in full and not by its beginning. Positions do not carry over to the
// tables below, since some of them leave models out or list them in another order.
const EntryList kUpdateRatesLists[] = {
    { "WT110", kUpdateRates2, std::size(kUpdateRates2) },
    { "WT130", kUpdateRates2, std::size(kUpdateRates2) },
    { "WT210", kUpdateRates2, std::size(kUpdateRates2) },
    { "WT230", kUpdateRates2, std::size(kUpdateRates2) },
    { "WT310", kUpdateRates2, std::size(kUpdateRates2) },
    { "WT330", kUpdateRates2, std::size(kUpdateRates2) },
    { "WT500", kUpdateRates3, std::size(kUpdateRates3) },
    { "WT1600", kUpdateRates4, std::size(kUpdateRates4) },
    { "WT1800", kUpdateRates5, std::size(kUpdateRates5) },
    { "WT3000", kUpdateRates6, std::size(kUpdateRates6) },
};
const std::size_t kUpdateRatesListsCount = std::size(kUpdateRatesLists);

// All ten models share one array, so an edit of kCrestFactors7 reaches every one of them. Separate
// rows let a single model be pointed to a list of its own.
const EntryList kCrestFactorsLists[] = {
    { "WT110", kCrestFactors7, std::size(kCrestFactors7) },
    { "WT130", kCrestFactors7, std::size(kCrestFactors7) },
    { "WT210", kCrestFactors7, std::size(kCrestFactors7) },
    { "WT230", kCrestFactors7, std::size(kCrestFactors7) },
    { "WT310", kCrestFactors7, std::size(kCrestFactors7) },
    { "WT330", kCrestFactors7, std::size(kCrestFactors7) },
    { "WT500", kCrestFactors7, std::size(kCrestFactors7) },
    { "WT1600", kCrestFactors7, std::size(kCrestFactors7) },
    { "WT1800", kCrestFactors7, std::size(kCrestFactors7) },
    { "WT3000", kCrestFactors7, std::size(kCrestFactors7) },
};
const std::size_t kCrestFactorsListsCount = std::size(kCrestFactorsLists);

// WT110 and WT130 have a row with a null pointer and a count of 0: the model is known and offers
// no choices. A loop bounded by the count does nothing for them, but reading the first entry
// without a check would go through null. WT1800 has no row at all, which a search has to tell
// apart from an empty list.
const EntryList kLineFiltersLists[] = {
    { "WT110", nullptr, 0 },
    { "WT130", nullptr, 0 },
    { "WT210", kLineFilters9, std::size(kLineFilters9) },
    { "WT230", kLineFilters9, std::size(kLineFilters9) },
    { "WT310", kLineFilters9, std::size(kLineFilters9) },
    { "WT330", kLineFilters9, std::size(kLineFilters9) },
    { "WT500", kLineFilters10, std::size(kLineFilters10) },
    { "WT1600", kLineFilters10, std::size(kLineFilters10) },
    { "WT3000", kLineFilters11, std::size(kLineFilters11) },
};
const std::size_t kLineFiltersListsCount = std::size(kLineFiltersLists);

// WT3000 stands before WT1600, as the rows are grouped by shared list. Its line filter has
// cut-offs, in kLineFilters11, while its frequency filter is the plain switch.
const EntryList kFreqFiltersLists[] = {
    { "WT110", kFreqFilters12, std::size(kFreqFilters12) },
    { "WT130", kFreqFilters12, std::size(kFreqFilters12) },
    { "WT210", kFreqFilters12, std::size(kFreqFilters12) },
    { "WT230", kFreqFilters12, std::size(kFreqFilters12) },
    { "WT310", kFreqFilters12, std::size(kFreqFilters12) },
    { "WT330", kFreqFilters12, std::size(kFreqFilters12) },
    { "WT500", kFreqFilters12, std::size(kFreqFilters12) },
    { "WT3000", kFreqFilters12, std::size(kFreqFilters12) },
    { "WT1600", kFreqFilters13, std::size(kFreqFilters13) },
    { "WT1800", kFreqFilters14, std::size(kFreqFilters14) },
};
const std::size_t kFreqFiltersListsCount = std::size(kFreqFiltersLists);

// Holds the seven models that are not in kIntegCurrentModesLists. The two tables together name
// each of the ten models once, so a model found in one is not expected in the other.
const EntryList kModesLists[] = {
    { "WT110", kModes15, std::size(kModes15) },
    { "WT130", kModes15, std::size(kModes15) },
    { "WT210", kModes15, std::size(kModes15) },
    { "WT230", kModes15, std::size(kModes15) },
    { "WT310", kModes15, std::size(kModes15) },
    { "WT330", kModes15, std::size(kModes15) },
    { "WT3000", kModes16, std::size(kModes16) },
};
const std::size_t kModesListsCount = std::size(kModesLists);

// WT1800 stands next to WT500 because both use the list with RMEAN; WT1600 has the shorter one. A
// model moved here from kModesLists should be taken out there to keep the two tables disjoint.
const EntryList kIntegCurrentModesLists[] = {
    { "WT500", kIntegCurrentModes17, std::size(kIntegCurrentModes17) },
    { "WT1800", kIntegCurrentModes17, std::size(kIntegCurrentModes17) },
    { "WT1600", kIntegCurrentModes18, std::size(kIntegCurrentModes18) },
};
const std::size_t kIntegCurrentModesListsCount = std::size(kIntegCurrentModesLists);

// Grouped by the size of the list: one element, three with one sum, six with three sums, four with
// two. The highest element number agrees with the highest count of the model in kWirings where it
// has rows there, 6 for WT1600 and 4 for WT3000.
const EntryList kElementsLists[] = {
    { "WT110", kElements19, std::size(kElements19) },
    { "WT210", kElements19, std::size(kElements19) },
    { "WT310", kElements19, std::size(kElements19) },
    { "WT130", kElements20, std::size(kElements20) },
    { "WT230", kElements20, std::size(kElements20) },
    { "WT330", kElements20, std::size(kElements20) },
    { "WT500", kElements20, std::size(kElements20) },
    { "WT1600", kElements21, std::size(kElements21) },
    { "WT1800", kElements21, std::size(kElements21) },
    { "WT3000", kElements22, std::size(kElements22) },
};
const std::size_t kElementsListsCount = std::size(kElementsLists);

} // namespace WtModelData
