#include "viewer/ViewerFrameResources.h"

#include "ui/frame/FrameResources.h"

#include <mutex>

void RegisterViewerFrameResources()
{
    static std::once_flag once;
    std::call_once(once, [] {
        AddToolBarResources(kViewerToolBarResource, kViewerToolBarBitmap,
            { 57601, 32778, 57607, 57609, 32805, 32775, 32802, 32781, 32780, 32782, 32783, 32785, 32804 });
    });
}

const std::vector<win::MenuTableEntry>& ViewerMenuTable()
{
    static const std::vector<win::MenuTableEntry> table {
        { MF_POPUP, 0, "ファイル(&F)" },
        { MF_STRING, 57601, "開く(&O)...\tCtrl+O" },
        { MF_STRING, 57602, "閉じる(&C)" },
        { MF_STRING, 57603, "上書き保存(&S)" },
        { MF_STRING, 57604, "名前を付けて保存(&A)..." },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32803, "ファイル情報(&F)" },
        { MF_STRING, 32879, "CFファイル読み込み..." },
        { MF_STRING, 32778, "テキスト変換(&T)..." },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 57607, "印刷(&P)...\tCtrl+P" },
        { MF_STRING, 57609, "印刷プレビュー(&V)" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 0xE110, "最近使ったファイル" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 0xE141, "アプリケーションの終了(&X)" },
        { MF_END, 0, "" },
        { MF_POPUP, 0, "表示(&V)" },
        { MF_STRING, 0xE800, "ツール バー(&T)" },
        { MF_STRING, 59393, "ステータス バー(&S)" },
        { MF_STRING, 32854, "データリンク バー(&L)" },
        { MF_STRING, 32869, "メッセージ バー(&M)" },
        { MF_STRING, 32870, "データ オブジェクト バー(&D)" },
        { MF_STRING, 32871, "ブート オブジェクト バー(&B)" },
        { MF_STRING, 32872, "レイアウト バー(&O)" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32781, "前画面" },
        { MF_STRING, 32780, "次画面" },
        { MF_POPUP, 0, "画面切替(&P)" },
        { MF_END, 0, "" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32782, "前のポイント" },
        { MF_STRING, 32783, "次のポイント" },
        { MF_STRING, 32784, "表示ポイント指定" },
        { MF_STRING, 32785, "表示ポイントの同期" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32846, "データリスト表示" },
        { MF_STRING, 32800, "アラーム履歴表示(&H)" },
        { MF_STRING, 32861, "メッセージ履歴表示(&M)" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32804, "レイアウト変更" },
        { MF_STRING, 32805, "起動画面作成" },
        { MF_END, 0, "" },
        { MF_POPUP, 0, "設定(&O)" },
        { MF_STRING, 32775, "環境設定(&E)...\tCtrl+E" },
        { MF_STRING, 32849, "ファンクションキー割り当て(&F)" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32802, "チャネル情報表示(&D)...\tCtrl+D" },
        { MF_STRING, 32848, "演算式変更(&C)" },
        { MF_STRING, 32801, "再計算(&N)" },
        { MF_STRING, 32860, "メッセージ変更" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32842, "表示設定ファイルの読み込み(&R)..." },
        { MF_STRING, 32843, "表示設定ファイルを別名で保存(&H)..." },
        { MF_STRING, 32841, "計測側の表示設定読み込み" },
        { MF_END, 0, "" },
        { MF_POPUP, 0, "ヘルプ(&H)" },
        { MF_STRING, 57664, "バージョン情報 (&A)..." },
        { MF_END, 0, "" },
    };
    return table;
}
