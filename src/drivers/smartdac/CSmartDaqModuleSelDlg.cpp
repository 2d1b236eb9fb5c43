#include "drivers/smartdac/CSmartDaqModuleSelDlg.h"

#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

const std::vector<ModuleChoice> kModules = {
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

win::DialogTemplate ModuleSelTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_SMARTDAQ_MODULE_SEL;
    dialog.caption = "モジュール選択";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.items = {
        { 0, win::ControlKind::Static, "モジュールの選択", win::Cell(0, 0, 1, 2) },
        { IDC_SMARTDAQ_MODULE_LIST, win::ControlKind::ListBox, "", win::Cell(1, 0, 6, 2) },
        { IDOK, win::ControlKind::PushButton, "OK", win::Cell(7, 0), BS_DEFPUSHBUTTON },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(7, 1) },
    };
    return dialog;
}

} // namespace

CSmartDaqModuleSelDlg::CSmartDaqModuleSelDlg(int position, int code, win::CWnd* parent)
    : CModuleChoiceDlg(ModuleSelTemplate(), IDC_SMARTDAQ_MODULE_LIST, kModules, code, parent)
    , m_position(position)
{
}
