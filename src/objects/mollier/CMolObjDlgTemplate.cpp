#include "objects/mollier/CMolObjDlg.h"

#include "objects/shapes/ShapeDialogs.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::DialogItem;
using win::Units;

constexpr int kLinesTop = 150;
constexpr int kLineRowHeight = 15;
constexpr DWORD kListStyle = CBS_DROPDOWNLIST | WS_VSCROLL;
// The width boxes take typed numbers too.
constexpr DWORD kWidthStyle = CBS_DROPDOWN | WS_VSCROLL;
constexpr DWORD kReadOnly = ES_AUTOHSCROLL | ES_READONLY;

// A face edit, a size edit and a font button at x, y.
void AddFontRow(std::vector<DialogItem>& items, int x, int y, int face, int size, int button, int faceWidth)
{
    items.push_back({ face, ControlKind::Edit, "", Units(x, y, faceWidth, 12), kReadOnly });
    items.push_back({ size, ControlKind::Edit, "", Units(x + faceWidth + 3, y, 18, 12), kReadOnly });
    items.push_back({ button, ControlKind::PushButton, "フォント", Units(x + faceWidth + 25, y - 1, 38, 14) });
}

// Captions come from the chart kind once the dialog opens.
void AddLineRow(std::vector<DialogItem>& items, int line, int y)
{
    const auto id = [line](CMolObjDlg::LineControl control) { return CMolObjDlg::LineControlId(line, control); };
    items.push_back({ id(CMolObjDlg::kShown), ControlKind::CheckBox, "", Units(14, y + 2, 84, 10) });
    items.push_back({ id(CMolObjDlg::kStyle), ControlKind::ComboBox, "", Units(100, y, 64, 80), kShapeLineComboStyle });
    items.push_back({ id(CMolObjDlg::kWidth), ControlKind::ComboBox, "", Units(170, y, 34, 100), kWidthStyle });
    items.push_back({ id(CMolObjDlg::kColour), ControlKind::OwnerDrawButton, "色", Units(210, y, 40, 13) });
    if (CMolObjDlg::HasDigitBox(line))
        items.push_back({ id(CMolObjDlg::kDigit), ControlKind::CheckBox, "目盛", Units(258, y + 2, 30, 10) });
    if (CMolObjDlg::HasRangeButton(line))
        items.push_back({ id(CMolObjDlg::kRange), ControlKind::PushButton, "範囲", Units(292, y, 34, 13) });
}

} // namespace

win::DialogTemplate CMolObjDlg::Template()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MOL_SETTINGS;
    dialog.caption = "プロパティ";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 460;
    dialog.cy = 356;
    dialog.items = {
        { 0, ControlKind::Static, "物性種類", Units(7, 9, 36, 8) },
        { IDC_MOL_FLUID, ControlKind::ComboBox, "", Units(45, 7, 110, 150), kListStyle },
        { 0, ControlKind::Static, "グラフ種類", Units(165, 9, 40, 8) },
        { IDC_MOL_DIAGRAM, ControlKind::ComboBox, "", Units(207, 7, 70, 60), kListStyle },
        { IDC_MOL_REBUILD, ControlKind::CheckBox, "グラフデータ再構築", Units(290, 8, 100, 10) },

        { 0, ControlKind::GroupBox, "品質", Units(7, 22, 130, 28) },
        { IDC_MOL_QUALITY_LOW, ControlKind::RadioButton, "低", Units(15, 34, 30, 10), WS_GROUP },
        { IDC_MOL_QUALITY_MIDDLE, ControlKind::RadioButton, "中", Units(52, 34, 30, 10) },
        { IDC_MOL_QUALITY_HIGH, ControlKind::RadioButton, "高", Units(89, 34, 30, 10) },
        { 0, ControlKind::GroupBox, "タイトル", Units(145, 22, 308, 28), WS_GROUP },
        { IDC_MOL_BACKGROUND, ControlKind::OwnerDrawButton, "背景色", Units(395, 32, 50, 14) },

        { IDC_MOL_CHANNEL_SET1, ControlKind::PushButton, "チャネル1 設定", Units(7, 55, 70, 14) },
        { IDC_MOL_CHANNEL_SET2, ControlKind::PushButton, "チャネル2 設定", Units(82, 55, 70, 14) },
        { IDC_MOL_BASE_POINTS, ControlKind::PushButton, "基準値設定", Units(157, 55, 70, 14) },

        { 0, ControlKind::GroupBox, "スケール", Units(7, 74, 280, 68) },
        { IDC_MOL_Y_LABEL, ControlKind::Static, "", Units(14, 87, 122, 8) },
        { IDC_MOL_Y_MIN, ControlKind::Edit, "", Units(140, 85, 50, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "～", Units(193, 87, 10, 8) },
        { IDC_MOL_Y_MAX, ControlKind::Edit, "", Units(205, 85, 50, 12), ES_AUTOHSCROLL },
        { IDC_MOL_Y_LOG, ControlKind::CheckBox, "対数", Units(259, 86, 26, 10) },
        { IDC_MOL_X_LABEL, ControlKind::Static, "", Units(14, 104, 122, 8) },
        { IDC_MOL_X_MIN, ControlKind::Edit, "", Units(140, 102, 50, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "～", Units(193, 104, 10, 8) },
        { IDC_MOL_X_MAX, ControlKind::Edit, "", Units(205, 102, 50, 12), ES_AUTOHSCROLL },

        { 0, ControlKind::GroupBox, "デジタル値", Units(292, 74, 161, 68) },
        { IDC_MOL_DIGIT_P, ControlKind::CheckBox, "P = 圧力", Units(298, 85, 72, 10) },
        { IDC_MOL_DIGIT_T, ControlKind::CheckBox, "T = 温度", Units(374, 85, 72, 10) },
        { IDC_MOL_DIGIT_D, ControlKind::CheckBox, "D = 密度", Units(298, 96, 72, 10) },
        { IDC_MOL_DIGIT_H, ControlKind::CheckBox, "H = エンタルピー", Units(374, 96, 76, 10) },
        { IDC_MOL_DIGIT_S, ControlKind::CheckBox, "S = エントロピー", Units(298, 107, 72, 10) },
        { IDC_MOL_DIGIT_V, ControlKind::CheckBox, "V = 体積", Units(374, 107, 72, 10) },

        { 0, ControlKind::GroupBox, "ライン情報", Units(7, 146, 446, 184) },
        { 0, ControlKind::Static, "線種", Units(100, kLinesTop, 30, 8) },
        { 0, ControlKind::Static, "線幅", Units(170, kLinesTop, 30, 8) },
        { 0, ControlKind::Static, "ラベルフォント", Units(340, kLinesTop + 10, 100, 8) },
        { IDOK, ControlKind::PushButton, "OK", Units(340, 336, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(396, 336, 57, 14) },
    };
    AddFontRow(dialog.items, 152, 33, IDC_MOL_TITLE_FACE, IDC_MOL_TITLE_SIZE, IDC_MOL_TITLE_FONT, 170);
    AddFontRow(dialog.items, 14, 122, IDC_MOL_SCALE_FACE, IDC_MOL_SCALE_SIZE, IDC_MOL_SCALE_FONT, 150);
    AddFontRow(dialog.items, 298, 122, IDC_MOL_DIGIT_FACE, IDC_MOL_DIGIT_SIZE, IDC_MOL_DIGIT_FONT, 86);
    AddFontRow(dialog.items, 340, kLinesTop + 22, IDC_MOL_LINE_FACE, IDC_MOL_LINE_SIZE, IDC_MOL_LINE_FONT, 46);
    for (int line = 0; line < kMolLineKinds; ++line)
        AddLineRow(dialog.items, line, kLinesTop + 10 + line * kLineRowHeight);
    return dialog;
}
