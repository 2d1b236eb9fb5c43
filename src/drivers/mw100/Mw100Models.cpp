// The MW100 tables as constant data.

#include "drivers/mw100/Mw100Models.h"

#include "drivers/common/NumberedTexts.h"

#include <algorithm>
#include <iterator>

namespace Mw100Models {

namespace {

const RangeRow kRangeRows[] = {
    { "VOLT", "20mV", "20mV", 20000, -20000, 3 },
    { "VOLT", "60mV", "60mV", 6000, -6000, 2 },
    { "VOLT", "200mV", "200mV", 20000, -20000, 2 },
    { "VOLT", "2V", "2V", 20000, -20000, 4 },
    { "VOLT", "6V", "6V", 6000, -6000, 3 },
    { "VOLT", "20V", "20V", 20000, -20000, 3 },
    { "VOLT", "100V", "100V", 10000, -10000, 2 },
    { "VOLT", "HQ 60mV", "60mVH", 60000, 0, 3 },
    { "VOLT", "1V", "1V", 10000, -10000, 4 },
    { "VOLT", "HQ 6V", "6VH", 60000, 0, 4 },
    { "TC", "TYPE R", "R", 17600, 0, 1 },
    { "TC", "TYPE S", "S", 17600, 0, 1 },
    { "TC", "TYPE B", "B", 18200, 0, 1 },
    { "TC", "TYPE K", "K", 13700, -2000, 1 },
    { "TC", "TYPE E", "E", 8000, -2000, 1 },
    { "TC", "TYPE J", "J", 11000, -2000, 1 },
    { "TC", "TYPE T", "T", 4000, -2000, 1 },
    { "TC", "TYPE N", "N", 13000, 0, 1 },
    { "TC", "TYPE W", "W", 23150, 0, 1 },
    { "TC", "TYPE L", "L", 9000, -2000, 1 },
    { "TC", "TYPE U", "U", 4000, -2000, 1 },
    { "TC", "KpvsAu7Fe", "KpvsAu7Fe", 3000, 0, 1 },
    { "TC", "PLATINEL", "PLATINEL", 14000, 0, 1 },
    { "TC", "PR40-20", "PR40-20", 19000, 0, 1 },
    { "TC", "NiNiMo", "NiNiMo", 13100, 0, 1 },
    { "TC", "WRe3-25", "WRe3-25", 24000, 0, 1 },
    { "TC", "W/WRe26", "WWRe26", 24000, 0, 1 },
    { "TC", "TYPE N(AWG14)", "N14", 13000, 0, 1 },
    { "TC", "TYPE XK GOST", "XK", 6000, -2000, 1 },
    { "RTD", "Pt100 1mA", "Pt100-1", 6000, -2000, 1 },
    { "RTD", "Pt100 2mA", "Pt100-2", 2500, -2000, 1 },
    { "RTD", "JPt100 1mA", "JPt100-1", 5500, -2000, 1 },
    { "RTD", "JPt100 2mA", "JPt100-2", 2500, -2000, 1 },
    { "RTD", "HQ Pt100 1mA", "Pt100-1H", 15000, -14000, 2 },
    { "RTD", "HQ Pt100 2mA", "Pt100-2H", 15000, -14000, 2 },
    { "RTD", "HQ JPt100 1mA", "JPt100-1H", 15000, -14000, 2 },
    { "RTD", "HQ JPt100 2mA", "JPt100-2H", 15000, -14000, 2 },
    { "RTD", "Ni100 SAMA", "Ni100SAMA", 2500, -2000, 1 },
    { "RTD", "Ni100 DIN", "Ni100DIN", 1800, -600, 1 },
    { "RTD", "Ni120", "Ni120", 2000, -700, 1 },
    { "RTD", "Pt50", "Pt50", 5500, -2000, 1 },
    { "RTD", "Cu10 GE", "Cu10GE", 3000, -2000, 1 },
    { "RTD", "Cu10 L&N", "Cu10LN", 3000, -2000, 1 },
    { "RTD", "Cu10 WEED", "Cu10WEED", 3000, -2000, 1 },
    { "RTD", "Cu10 BAILEY", "Cu10BAILEY", 3000, -2000, 1 },
    { "RTD", "J263B", "J263B", 3000, 0, 1 },
    { "RTD", "Cu10 a392", "Cu10a392", 3000, -2000, 1 },
    { "RTD", "Cu10 a393", "Cu10a393", 3000, -2000, 1 },
    { "RTD", "Cu25", "Cu25", 3000, -2000, 1 },
    { "RTD", "Cu53", "Cu53", 1500, -500, 1 },
    { "RTD", "Cu100", "Cu100", 1500, -500, 1 },
    { "RTD", "Pt25", "Pt25", 5500, -2000, 1 },
    { "RTD", "HQ Cu10 GE", "Cu10GEH", 3000, -2000, 1 },
    { "RTD", "HQ Cu10 L&N", "Cu10LNH", 3000, -2000, 1 },
    { "RTD", "HQ Cu10 WEED", "Cu10WEEDH", 3000, -2000, 1 },
    { "RTD", "HQ Cu10 BAILEY", "Cu10BAILEYH", 3000, -2000, 1 },
    { "RTD", "Pt100 1mA R", "Pt100-1R", 6000, -2000, 1 },
    { "RTD", "Pt100 2mA R", "Pt100-2R", 2500, -2000, 1 },
    { "RTD", "JPt100 1mA R", "JPt100-1R", 5500, -2000, 1 },
    { "RTD", "JPt100 2mA R", "JPt100-2R", 2500, -2000, 1 },
    { "RTD", "Pt100 GOST", "Pt100G", 6000, -2000, 1 },
    { "RTD", "Cu100 GOST", "Cu100G", 2000, -2000, 1 },
    { "RTD", "Cu50 GOST", "Cu50G", 2000, -2000, 1 },
    { "RTD", "Cu10 GOST", "Cu10G", 2000, -2000, 1 },
    { "RTD", "Pt500", "Pt500", 6000, -2000, 1 },
    { "RTD", "Pt1000", "Pt1000", 6000, -2000, 1 },
    { "OHM", "20Ω", "20ohm", 20000, 0, 3 },
    { "OHM", "200Ω", "200ohm", 20000, 0, 2 },
    { "OHM", "2kΩ", "2000ohm", 20000, 0, 1 },
    { "STR", "2000μSTR", "2000uSTR", 20000, -20000, 1 },
    { "STR", "20000μSTR", "20000uSTR", 20000, -20000, 0 },
    { "STR", "200000μSTR", "200000uSTR", 20000, -20000, 0 },
    { "DI", "LEVEL", "LEVEL", 1, 0, 0 },
    { "DI", "CONTACT", "CONTACT", 1, 0, 0 },
    { "PULSE", "LEVEL", "LEVEL", 30000, 0, 0 },
    { "PULSE", "CONTACT", "CONTACT", 30000, 0, 0 },
    { "COM", "CAN", "CAN", 30000, -30000, 0 },
    { "MATH", "----", "", 30000, -30000, 0 },
    { "SKIP", "", "", 0, 0, 0 },
};

// Offered by the 1 mA universal module: the RTD rows by their position.
bool IsOneMilliampRtd(int row)
{
    return row == 0 || row == 2 || row == 4 || row == 6 || (row >= 8 && row <= 26) || (row >= 31 && row <= 34);
}

bool IsHighResistanceRtd(const std::string& range)
{
    return range == "Pt500" || range == "Pt1000";
}

bool OffersRtd(int code, int row, const std::string& range)
{
    if (code == kUniversalH04)
        return !IsHighResistanceRtd(range);
    if (code == kUniversalM10)
        return IsOneMilliampRtd(row);
    if (code == kVoltRtd)
        return IsOneMilliampRtd(row) || IsHighResistanceRtd(range);
    return true;
}

const ModuleModel kModules[] = {
    { "MX110UNVH04", kUniversalH04, 4, 10, { "VOLT", "TC", "RTD", "DI", "RRJC" } },
    { "MX110UNVM10", kUniversalM10, 10, 100, { "VOLT", "TC", "RTD", "DI", "RRJC" } },
    { "MX115D05H10", kDigital, 10, 10, { "DI" } },
    { "MX115D24H10", kDigitalLevel, 10, 10, { "DI" } },
    { "MX110V4RM06", kVoltRtd, 6, 100, { "VOLT", "RTD", "OHM", "DI" } },
    { "MX112NDIM04", kStrainNdi, 4, 100, { "STR" } },
    { "MX112B35M04", kStrainB35, 4, 100, { "STR" } },
    { "MX112B12M04", kStrainB12, 4, 100, { "STR" } },
    { "MX114PLSM10", kPulse, 10, 100, { "PULSE" } },
    { "MX110VTDL30", kVtd, 10, 500, { "VOLT", "TC", "DI", "RRJC" } },
    { "MX118CANM10", kCan, 10, 0, { "COM" } },
    { "MX118CANM20", kCanDouble, 10, 0, { "COM" } },
    { "MX118CANM30", kCanTriple, 10, 0, { "COM" } },
    { "MX118CAN", kCanContinued, 10, 0, { "COM" } },
    { "MX125MKCM10", kDoModule, 0, 0, {} },
    { "MX120VAOM08", kAoModule, 0, 0, {} },
    { "MX120PWMM08", kPwmModule, 0, 0, {} },
};

const ChannelDefault kDigitalDefault { "DI", "LEVEL", 1, 0, 0 };
const ChannelDefault kStrainDefault { "STR", "2000uSTR", 2000, 0, 0 };
const ChannelDefault kPulseDefault { "PULSE", "LEVEL", 30000, 0, 0 };
const ChannelDefault kCanDefault { "COM", "CAN", 30000, -30000, 0 };
const ChannelDefault kVoltDefault { "VOLT", "20mV", 20000, -20000, 3 };

const NumberedText kErrors[] = {
    { 1, "パラメータの設定が正しくありません。" },
    { 2, "数値の設定範囲を超えています。" },
    { 3, "実数値の書式が正しくありません。" },
    { 4, "実数値の設定範囲を超えています。" },
    { 5, "文字列の記述が正しくありません。" },
    { 6, "設定可能な文字列長を超えています。" },
    { 7, "表示色の書式が正しくありません。" },
    { 8, "日付の書式が正しくありません。" },
    { 9, "日付の設定範囲を超えています。" },
    { 10, "時刻の書式が正しくありません。" },
    { 11, "時刻の設定範囲を超えています。" },
    { 12, "タイムゾーンの書式が正しくありません。" },
    { 13, "タイムゾーンの設定範囲を超えています。" },
    { 14, "IP アドレスの書式が正しくありません。" },
    { 20, "チャネル番号の設定が正しくありません。" },
    { 21, "先頭チャネルと最終チャネルの順序が正しくありません。" },
    { 22, "アラーム番号の設定が正しくありません。" },
    { 23, "リレー番号の設定が正しくありません。" },
    { 24, "先頭リレーと最終リレーの順序が正しくありません。" },
    { 25, "演算グループ番号の設定が正しくありません。" },
    { 26, "ボックス番号の設定が正しくありません。" },
    { 27, "タイマ番号の設定が正しくありません。" },
    { 28, "マッチタイム番号の設定が正しくありません。" },
    { 29, "測定グループ番号の設定が正しくありません。" },
    { 30, "モジュール番号の設定が正しくありません。" },
    { 32, "表示グループ番号の設定が正しくありません。" },
    { 33, "トリップライン番号の設定が正しくありません。" },
    { 34, "メッセージ番号の設定が正しくありません。" },
    { 35, "ユーザ番号の設定が正しくありません。" },
    { 36, "接続先の種類の設定が正しくありません。" },
    { 37, "送信内容の設定が正しくありません。" },
    { 38, "サーバ番号の設定が正しくありません。" },
    { 39, "コマンド番号の設定が正しくありません。" },
    { 40, "クライアントの種類が正しくありません。" },
    { 41, "サーバの種類が正しくありません。" },
    { 50, "入力の種類の設定が正しくありません。" },
    { 51, "範囲指定したチャネルの中に入力の種類が正しくないモジュールがあります。" },
    { 52, "測定レンジの設定が正しくありません。" },
    { 53, "範囲指定したチャネルの中に測定レンジが正しくないモジュールがあります。" },
    { 54, "スパンの上限値と下限値に同じ値は設定できません。" },
    { 55, "スケール上限値と下限値に同じ値は設定できません。" },
    { 56, "基準チャネルの設定が正しくありません。" },
    { 60, "スキップのチャネルにアラームは設定できません。" },
    { 61, "演算OFF のチャネルにアラームは設定できません。" },
    { 62, "アラーム種類の設定が正しくありません。" },
    { 63, "アラームリレー番号の設定が正しくありません。" },
    { 65, "アラームOFF のチャネルにヒステリシスは設定できません。" },
    { 70, "演算式で指定されたチャネルがありません。" },
    { 71, "演算式で指定された演算定数がありません。" },
    { 72, "演算式の文法が正しくありません。" },
    { 73, "演算式で使用可能な演算子の数を超えています。" },
    { 74, "演算子の順序が正しくありません。" },
    { 75, "演算スパンの上限値と下限値に同じ値は設定できません。" },
    { 80, "演算グループの書式が正しくありません。" },
    { 81, "演算グループで指定されたチャネルが正しくありません。" },
    { 82, "演算グループで設定可能なチャネル数を超えています。" },
    { 90, "折れ点の書式が正しくありません。" },
    { 91, "折れ点の時間が設定範囲を超えています。" },
    { 92, "折れ点の出力値が設定範囲を超えています。" },
    { 93, "折れ点の設定がありません。" },
    { 94, "折れ点1 の時間の設定が正しくありません。" },
    { 95, "折れ点の時間の順序が正しくありません。" },
    { 100, "出力の種類の設定が正しくありません。" },
    { 101, "範囲指定したチャネルの中で出力の種類が正しくないモジュールがあります。" },
    { 102, "出力レンジの設定が正しくありません。" },
    { 103, "範囲指定したチャネルの中で出力レンジが正しくないモジュールがあります。" },
    { 104, "出力スパンの上限値と下限値に同じ値は設定できません。" },
    { 105, "伝送出力する参照チャネルの設定が正しくありません。" },
    { 110, "接点イベントのチャネル番号の設定が正しくありません。" },
    { 111, "アラーム発生イベントのチャネル番号の設定が正しくありません。" },
    { 112, "リレー動作イベントのリレー番号の設定が正しくありません。" },
    { 113, "アクションの種類の設定が正しくありません。" },
    { 114, "エッジ検知とレベル検知のアクションの組み合わせが正しくありません。" },
    { 115, "レベル検知のアクションの組合わせが正しくありません。" },
    { 116, "フラグ番号の設定が正しくありません。" },
    { 120, "測定グループ番号の設定が正しくありません。" },
    { 121, "演算周期の測定グループ番号の設定が正しくありません。" },
    { 130, "測定グループ1 のデータファイルの大きさが作成可能なサイズの上限を超えています。" },
    { 131, "測定グループ2 のデータファイルの大きさが作成可能なサイズの上限を超えています。" },
    { 132, "測定グループ3 のデータファイルの大きさが作成可能なサイズの上限を超えています。" },
    { 133, "演算データファイルの大きさが作成可能なサイズの上限を超えています。" },
    { 134, "間引きデータファイルの大きさが作成可能なサイズの上限を超えています。" },
    { 135, "間引き記録周期に測定周期または演算周期より小さい値は設定できません。" },
    { 136, "間引き記録周期、測定周期と演算周期の組み合わせが正しくありません。" },
    { 137, "間引き記録周期と間引き記録データ長の組み合わせが正しくありません。" },
    { 138, "測定周期を設定していない測定グループ番号に記録動作は設定できません。" },
    { 139, "記録周期の設定が正しくありません。" },
    { 140, "表示ゾーンの下端値と上端値に同じ値は設定できません。" },
    { 141, "表示ゾーンの上端値に表示ゾーンの下端値以下の値は設定できません。" },
    { 142, "表示ゾーンの幅は表示全体の5％以上でなければなりません。" },
    { 145, "表示グループの書式が正しくありません。" },
    { 150, "IP アドレスがクラスA、B、C のいずれにも属しません。" },
    { 151, "IP アドレスをマスクした結果がすべて0 または1 です。" },
    { 152, "サブネットマスクの設定が正しくありません。" },
    { 153, "ゲートウェイの設定が正しくありません。" },
    { 160, "アラーム送信のチャネルの書式が正しくありません。" },
    { 165, "Modbus コマンドのチャネルの設定が正しくありません。" },
    { 166, "Modbus コマンドの先頭チャネルと最終チャネルに異なる種類のチャネルは設定できません。" },
    { 167, "Modbus コマンドの先頭チャネルと最終チャネルの順序関係が正しくありません。" },
    { 168, "コマンド番号で設定可能なチャネル数を超えています。" },
    { 170, "レポート指定チャネル設定エラー。" },
    { 201, "動作モードが異なるため実行できません。" },
    { 202, "設定モード中は実行できません。" },
    { 203, "測定モード中は実行できません。" },
    { 204, "メモリ保存中は変更/ 実行できません。" },
    { 205, "演算中は実行できません。" },
    { 206, "演算中は変更/ 実行できません。" },
    { 207, "設定値セーブ/ ロード中は変更/ 実行できません。" },
    { 209, "メモリ保存停止中は実行できません。" },
    { 211, "通信設定に対応したリレーが1 つもありません。" },
    { 212, "初期バランスに失敗しました。" },
    { 213, "初期バランスを実行できるチャネルが1 つもありません。" },
    { 214, "伝送出力を実行できるチャネルが1 つもありません。" },
    { 215, "任意出力を実行できるチャネルが1 つもありません。" },
    { 221, "測定するチャネルがありません。" },
    { 222, "測定周期の設定が正しくありません。" },
    { 223, "設定可能な測定チャネル数を超えています。" },
    { 224, "演算するチャネルがありません。" },
    { 225, "演算周期の設定が正しくありません。" },
    { 226, "演算の開始/ 停止は実行できません。" },
    { 227, "記録開始/ 停止は実行できません。" },
    { 301, "CF カードのエラーが検出されました。" },
    { 302, "CF カードの容量が不足しています。" },
    { 303, "CF カードが書込禁止になっています。" },
    { 311, "CF カードが挿入されていません。" },
    { 312, "CF カードのフォーマットにエラーが検出されました。" },
    { 313, "CF カードが壊れているか、フォーマットされていません。" },
    { 314, "ファイルが書込禁止になっています。" },
    { 315, "指定したファイルまたはディレクトリがありません。" },
    { 316, "作成可能なファイル数を超えています。" },
    { 317, "ファイルまたはディレクトリの名前が正しくありません。" },
    { 318, "本機器では扱えない形式のファイルです。" },
    { 319, "同じファイルまたはディレクトリが存在します。" },
    { 320, "ファイルまたはディレクトリの操作が不適切です。" },
    { 321, "指定のファイルはアクセス中です。" },
    { 331, "設定ファイルがありません。" },
    { 332, "設定ファイルの内容が異常です。" },
    { 341, "データ格納バッファの回り込みが発生しました。" },
    { 342, "ファイルに保存するデータがありません。" },
    { 343, "ファイルオープン中に停電がありました。" },
    { 344, "停電復帰時の記録データのリカバーができません。" },
    { 345, "停電復帰後の記録再開に失敗しました。" },
    { 346, "停電により記録を中止しました。" },
    { 401, "コマンドの文字列が長過ぎます。" },
    { 402, "羅列可能なコマンド数を超えています。" },
    { 403, "羅列できないコマンドです。" },
    { 404, "登録されていないコマンドです。" },
    { 405, "コマンドを実行する権限がありません。" },
    { 406, "動作モードが異なるためコマンドを実行できません。" },
    { 407, "パラメータの個数が正しくありません。" },
    { 408, "パラメータ文字列が長過ぎます。" },
    { 413, "演算オプションが有効ではありません。" },
    { 414, "シリアル通信インタフェースオプションが有効ではありません。" },
    { 415, "レポートオプションが有効ではありません。" },
    { 501, "ログインしてください。" },
    { 502, "ログインに失敗しました。" },
    { 503, "同時接続できるコネクション数の上限を超えています。" },
    { 504, "コネクションが切断されました。" },
    { 505, "コネクションのタイムアウトが発生しました。" },
    { 520, "FTP の機能が有効ではありません。" },
    { 521, "FTP サーバへのコントロール接続に失敗しました。" },
    { 530, "SMTP の機能が有効ではありません。" },
    { 531, "SMTP サーバへの接続に失敗しました。" },
    { 532, "POP3 サーバへの接続に失敗しました。" },
    { 550, "SNTP の機能が有効ではありません。" },
    { 551, "SNTP サーバとの通信に失敗しました。" },
    { 999, "システムエラー。" },
};

} // namespace

void FillRangeTable(RangeDefinitionTable& table)
{
    for (const RangeRow& row : kRangeRows) {
        RangeDefinition& entry = table[row.Kind][row.Range];
        entry.Upper = row.Upper;
        entry.Lower = row.Lower;
        entry.Decimals = row.Decimals;
        entry.CommandText = row.CommandText;
        if (std::string(row.Kind) == "TC")
            table["RRJC"][row.Range] = entry;
    }
}

void RangeNames(int code, const std::string& kind, std::vector<std::string>& names)
{
    names.clear();
    if (kind == "SKIP")
        return;
    const std::string rowKind = kind == "RRJC" ? "TC" : kind;
    int rtdRow = 0;
    for (const RangeRow& row : kRangeRows) {
        if (rowKind != row.Kind)
            continue;
        const std::string range = row.Range;
        if (kind == "RTD" && !OffersRtd(code, rtdRow++, range))
            continue;
        if (kind == "DI" && code == kDigitalLevel && range != "LEVEL")
            continue;
        names.push_back(range);
    }
}

const ModuleModel* FindModule(int code)
{
    if (code == 0)
        return nullptr;
    const auto found = std::find_if(
        std::begin(kModules), std::end(kModules), [code](const ModuleModel& m) { return m.Code == code; });
    return found == std::end(kModules) ? nullptr : &*found;
}

int FindModuleCode(const std::string& model)
{
    const auto found = std::find_if(
        std::begin(kModules), std::end(kModules), [&model](const ModuleModel& m) { return model == m.Model; });
    return found == std::end(kModules) ? 0 : found->Code;
}

bool IsOutputModule(int code)
{
    return code == kDoModule || code == kAoModule || code == kPwmModule;
}

bool HasInputChannels(int code)
{
    return code != 0 && !IsOutputModule(code);
}

int SlotChannels(int code)
{
    if (!HasInputChannels(code))
        return 0;
    const ModuleModel* model = FindModule(code);
    return model == nullptr ? kChannelsPerSlot : model->Channels;
}

int CoveredSlots(int code)
{
    if (code == kVtd || code == kCanTriple)
        return 2;
    return code == kCanDouble ? 1 : 0;
}

const ChannelDefault& DefaultFor(int code)
{
    switch (code) {
    case kDigital:
    case kDigitalLevel:
        return kDigitalDefault;
    case kStrainNdi:
    case kStrainB35:
    case kStrainB12:
        return kStrainDefault;
    case kPulse:
        return kPulseDefault;
    case kCan:
    case kCanDouble:
    case kCanTriple:
    case kCanContinued:
        return kCanDefault;
    default:
        return kVoltDefault;
    }
}

bool KeepsMode(int code, const std::string& mode)
{
    if (mode == "SKIP")
        return true;
    auto oneOf = [&mode](std::initializer_list<const char*> kinds) {
        return std::any_of(kinds.begin(), kinds.end(), [&mode](const char* k) { return mode == k; });
    };
    switch (code) {
    case kUniversalH04:
    case kUniversalM10:
        return oneOf({ "VOLT", "TC", "RTD", "DI", "RRJC" });
    case kVoltRtd:
        return oneOf({ "VOLT", "RTD", "OHM", "DI" });
    case kVtd:
        return oneOf({ "VOLT", "TC", "DI", "RRJC" });
    default:
        return mode == DefaultFor(code).Mode;
    }
}

std::string ErrorText(int number)
{
    return TextOfNumber(kErrors, number);
}

} // namespace Mw100Models
