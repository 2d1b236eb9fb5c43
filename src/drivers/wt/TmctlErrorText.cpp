#include "drivers/wt/TmctlErrorText.h"

#include <string>


std::string GetTmctlErrorText(int code)
{
    switch (code) {
    case 2:
        return "対象デバイスが見つかりません。";
    case 4:
        return "デバイスとの接続に失敗しました。";
    case 8:
        return "デバイスとの接続がされてません。";
    case 16:
        return "デバイスはすでに接続されています。";
    case 32:
        return "パソコンが対応していません。";
    case 64:
        return "関数の引数不正です。";
    case 256:
        return "送信エラーです。";
    case 512:
        return "受信エラーです。";
    case 1024:
        return "受信データはブロックデータではありません。";
    case 4096:
        return "システムエラーです。";
    case 8192:
        return "デバイスID値が不正です。";
    case 16384:
        return "サポートされていない機能です。";
    case 32768:
        return "十分なバッファがありません。";
    default:
        return "Tmcエラー[" + std::to_string(code) + "]です。";
    }
}
