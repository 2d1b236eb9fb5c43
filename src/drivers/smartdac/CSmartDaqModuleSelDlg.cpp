/*
 * Offers a fixed list of module types, pairing each shown text with the code the caller gets back.
 * The codes do not follow the rows: 8 stands last, after 9 and 10, so a code must never be used as
 * a row number.
 */
#include "drivers/smartdac/CSmartDaqModuleSelDlg.h"

namespace {

std::vector<ListChoice> ModuleChoices()
{
    return {
        { "無し", 0 },
        { "アナログ入力(GX90XA-U2)", 1 },
        { "アナログ入力(GX90XA-T1)", 2 },
        { "アナログ入力(GX90XA-L1)", 3 },
        { "アナログ入力(GX90XA-C1)", 4 },
        { "ディジタル入力(GX90XD)", 5 },
        { "ディジタル出力(GX90YD)", 6 },
        { "ディジタル入出力(GX90WD)", 7 },
        { "パルス入力(GX90XP)", 9 },
        { "アナログ出力(GX90YA)", 10 },
        { "拡張モジュール", 8 },
    };
}

} // namespace

// Without a chosen item the dialog stays open.
CSmartDaqModuleSelDlg::CSmartDaqModuleSelDlg(int position, int code, win::CWnd* parent)
    : CListChoiceDlg(CListChoiceDlg::Form(IDD_SMARTDAQ_MODULE_SEL, "モジュール選択", "ＭＳ Ｐゴシック"),
        ModuleChoices(), code, WithoutChoice::StayOpen, parent)
    , m_position(position)
{
}
