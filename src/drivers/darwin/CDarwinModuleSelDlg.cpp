/*
 * Builds a list dialog in which the user picks a module kind for a slot. The constructor prepares
 * the template and the pairs of text and kind, and the base class runs the list and keeps the
 * choice. GetModuleType then hands that choice back as a module kind, not as a list position.
 */
#include "drivers/darwin/CDarwinModuleSelDlg.h"

#include "drivers/darwin/DarwinModels.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

constexpr int kSlotsPerUnit = 6;

std::vector<ListChoice> Modules(int slot)
{
    using namespace DarwinModels;
    std::vector<ListChoice> modules = {
        { "無し", kNoModule },
        { "ユニバーサル入力(DU100/DU200)", kUniversalModule },
        { "mA入力モジュール(DU300)", kCurrentModule },
        { "ひずみ入力(DU500)", kStrainModule },
        { "パルス入力モジュール(DU600)", kPulseModule },
        { "ディジタル入力モジュール(DU700)", kDigitalInputModule },
        { "DI/DOモジュール(DT100)", kDiDoModule },
        { "パワーモニタモジュール(DU400)", kAcModule },
        { "アラーム出力モジュール(DT200)", kAlarmModule },
        { "通信モジュール", kCommunicationModule },
    };
    // Slots count from 0, so slots 5, 11 and 17 are the last of their units. The entry is removed
    // by position: index 3 must stay the strain module when the list is changed.
    if (slot % kSlotsPerUnit == kSlotsPerUnit - 1)
        modules.erase(modules.begin() + 3);
    return modules;
}

win::DialogTemplate ModuleSelTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_DARWIN_MODULE_SEL;
    dialog.caption = "モジュール選択";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.cx = 186;
    dialog.cy = 150;
    dialog.items = {
        { 0, ControlKind::Static, "モジュールの選択", Units(7, 7, 120, 10) },
        { IDC_DARWIN_MODULE_LIST, ControlKind::ListBox, "", Units(7, 19, 172, 104), WS_VSCROLL },
        { IDOK, ControlKind::PushButton, "OK", Units(70, 129, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(129, 129, 50, 14) },
    };
    return dialog;
}

} // namespace

CDarwinModuleSelDlg::CDarwinModuleSelDlg(int slot, int kind, win::CWnd* parent)
    : CListChoiceDlg(ModuleSelTemplate(), Modules(slot), kind, WithoutChoice::StayOpen, parent)
{
}
