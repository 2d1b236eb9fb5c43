#include "win/dialogs/CFontDialog.h"

#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

#include <QFontDatabase>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace win {
namespace {

constexpr int kRegularWeight = 400;
constexpr int kBoldWeight = 700;
constexpr int kPointsPerInch = 72;
const int kOfferedSizes[] = { 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72 };

struct NamedColor {
    const char* name;
    COLORREF color;
};

// The platform's sixteen text colours.
const NamedColor kColors[] = { { "黒", RGB(0, 0, 0) }, { "マルーン", RGB(128, 0, 0) }, { "緑", RGB(0, 128, 0) },
    { "オリーブ", RGB(128, 128, 0) }, { "ネイビー", RGB(0, 0, 128) }, { "紫", RGB(128, 0, 128) },
    { "ティール", RGB(0, 128, 128) }, { "灰色", RGB(128, 128, 128) }, { "銀", RGB(192, 192, 192) },
    { "赤", RGB(255, 0, 0) }, { "ライム", RGB(0, 255, 0) }, { "黄", RGB(255, 255, 0) }, { "青", RGB(0, 0, 255) },
    { "フクシア", RGB(255, 0, 255) }, { "水色", RGB(0, 255, 255) }, { "白", RGB(255, 255, 255) } };

DialogTemplate FontTemplate()
{
    auto cp932 = [](const char* utf8) { return Utf8ToCp932(utf8); };
    DialogTemplate dialog;
    dialog.id = IDD_FONT_DIALOG;
    dialog.caption = cp932("フォント");
    dialog.items = {
        { 0, ControlKind::Static, cp932("フォント名(F):"), Cell(0, 0) },
        { 0, ControlKind::Static, cp932("スタイル(Y):"), Cell(0, 1) },
        { 0, ControlKind::Static, cp932("サイズ(S):"), Cell(0, 2) },
        { IDC_FONT_FACE, ControlKind::ComboBox, "", Cell(1, 0), CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL },
        { IDC_FONT_STYLE, ControlKind::ComboBox, "", Cell(1, 1), CBS_DROPDOWNLIST },
        { IDC_FONT_SIZE, ControlKind::ComboBox, "", Cell(1, 2), CBS_DROPDOWN | WS_VSCROLL },
        { IDC_FONT_EFFECTS, ControlKind::GroupBox, cp932("文字飾り"), Cell(2, 0, 1, 3) },
        { IDC_FONT_STRIKEOUT, ControlKind::CheckBox, cp932("取り消し線(K)"), Cell(0, 0), 0, IDC_FONT_EFFECTS },
        { IDC_FONT_UNDERLINE, ControlKind::CheckBox, cp932("下線(U)"), Cell(1, 0), 0, IDC_FONT_EFFECTS },
        { 0, ControlKind::Static, cp932("色(C):"), Cell(2, 0), 0, IDC_FONT_EFFECTS },
        { IDC_FONT_COLOR, ControlKind::ComboBox, "", Cell(3, 0), CBS_DROPDOWNLIST | WS_VSCROLL, IDC_FONT_EFFECTS },
        { IDOK, ControlKind::PushButton, "OK", Cell(3, 1), BS_DEFPUSHBUTTON | WS_GROUP },
        { IDCANCEL, ControlKind::PushButton, cp932("キャンセル"), Cell(3, 2) },
    };
    return dialog;
}

int ScreenPixelsPerInch()
{
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    return screen.GetDeviceCaps(LOGPIXELSY);
}

// a × b / c rounded half away from zero.
int MulDivRounded(int a, int b, int c)
{
    return c != 0 ? int(std::lround(double(a) * b / c)) : -1;
}

// A positive size in points with at most one decimal, as tenths; 0 when the text is none.
int ParseTenths(const std::string& text)
{
    char* end = nullptr;
    const double points = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(points > 0) || points > 1638)
        return 0;
    return int(std::lround(points * 10));
}

CComboBox* Combo(CDialog& dialog, int id)
{
    return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
}

} // namespace

CFontDialog::CFontDialog(const LOGFONT* initial, DWORD flags, CWnd* parent)
    : CDialog(FontTemplate(), parent)
{
    if (initial != nullptr) {
        m_lf = *initial;
        flags |= CF_INITTOLOGFONTSTRUCT;
    }
    m_cf.Flags = flags;
    m_cf.lpLogFont = &m_lf;
}

void CFontDialog::GetCurrentFont(LOGFONT* font) const
{
    if (font != nullptr)
        *font = *m_cf.lpLogFont;
}

std::string CFontDialog::GetFaceName() const
{
    return std::string(m_cf.lpLogFont->lfFaceName, strnlen(m_cf.lpLogFont->lfFaceName, LF_FACESIZE));
}

BOOL CFontDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillFaces();
    if (CComboBox* styles = Combo(*this, IDC_FONT_STYLE)) {
        for (const char* style : { "標準", "斜体", "太字", "太字 斜体" })
            styles->AddString(Utf8ToCp932(style));
    }
    if (CComboBox* sizes = Combo(*this, IDC_FONT_SIZE)) {
        for (int size : kOfferedSizes)
            sizes->AddString(std::to_string(size));
    }
    FillColors();
    const bool effects = (m_cf.Flags & CF_EFFECTS) != 0;
    for (int id : { IDC_FONT_EFFECTS, IDC_FONT_STRIKEOUT, IDC_FONT_UNDERLINE, IDC_FONT_COLOR })
        GetDlgItem(id)->ShowWindow(effects ? SW_SHOW : SW_HIDE);
    if (m_cf.Flags & CF_INITTOLOGFONTSTRUCT)
        ShowFont();
    return TRUE;
}

void CFontDialog::FillFaces()
{
    CComboBox* faces = Combo(*this, IDC_FONT_FACE);
    if (faces == nullptr)
        return;
    for (const QString& family : QFontDatabase::families())
        faces->AddString(Utf8ToCp932(family.toStdString()));
}

// A colour outside the sixteen stays offered, so that OK keeps it.
void CFontDialog::FillColors()
{
    CComboBox* colors = Combo(*this, IDC_FONT_COLOR);
    if (colors == nullptr)
        return;
    int chosen = -1;
    for (const NamedColor& entry : kColors) {
        const int index = colors->AddString(Utf8ToCp932(entry.name));
        colors->SetItemData(index, entry.color);
        if (entry.color == m_cf.rgbColors)
            chosen = index;
    }
    if (chosen < 0) {
        chosen = colors->AddString(Utf8ToCp932("カスタム"));
        colors->SetItemData(chosen, m_cf.rgbColors);
    }
    colors->SetCurSel(chosen);
}

void CFontDialog::ShowFont()
{
    const std::string face = GetFaceName();
    if (CComboBox* faces = Combo(*this, IDC_FONT_FACE); faces != nullptr && !face.empty()) {
        int index = faces->FindStringExact(-1, face);
        if (index < 0)
            index = faces->AddString(face);
        faces->SetCurSel(index);
    }
    const bool bold = m_lf.lfWeight >= kBoldWeight - 100;
    if (CComboBox* styles = Combo(*this, IDC_FONT_STYLE))
        styles->SetCurSel((bold ? kBold : kRegular) + (m_lf.lfItalic ? 1 : 0));
    if (m_lf.lfHeight != 0) {
        const int points = MulDivRounded(std::abs(int(m_lf.lfHeight)), kPointsPerInch, ScreenPixelsPerInch());
        SetDlgItemText(IDC_FONT_SIZE, std::to_string(points));
    }
    CheckDlgButton(IDC_FONT_STRIKEOUT, m_lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FONT_UNDERLINE, m_lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
}

void CFontDialog::OnOK()
{
    if (TakeFont())
        CDialog::OnOK();
}

bool CFontDialog::TakeFont()
{
    const std::string face = GetDlgItemText(IDC_FONT_FACE);
    if (face.empty()) {
        AfxMessageBox(Utf8ToCp932("フォント名を選択してください。"), MB_OK | MB_ICONEXCLAMATION);
        GetDlgItem(IDC_FONT_FACE)->SetFocus();
        return false;
    }
    const int tenths = ParseTenths(GetDlgItemText(IDC_FONT_SIZE));
    if (tenths <= 0) {
        AfxMessageBox(Utf8ToCp932("サイズは数値で指定してください。"), MB_OK | MB_ICONEXCLAMATION);
        GetDlgItem(IDC_FONT_SIZE)->SetFocus();
        return false;
    }
    LOGFONT chosen = m_lf;
    SetFaceName(chosen, face);
    const CComboBox* styles = Combo(*this, IDC_FONT_STYLE);
    const int style = styles != nullptr && styles->GetCurSel() >= 0 ? styles->GetCurSel() : kRegular;
    chosen.lfWeight = (style == kBold || style == kBoldItalic) ? kBoldWeight : kRegularWeight;
    chosen.lfItalic = (style == kItalic || style == kBoldItalic) ? 1 : 0;
    chosen.lfHeight = -MulDivRounded(tenths, ScreenPixelsPerInch(), kPointsPerInch * 10);
    chosen.lfWidth = 0;
    if (m_cf.Flags & CF_EFFECTS) {
        chosen.lfStrikeOut = IsDlgButtonChecked(IDC_FONT_STRIKEOUT) == BST_CHECKED ? 1 : 0;
        chosen.lfUnderline = IsDlgButtonChecked(IDC_FONT_UNDERLINE) == BST_CHECKED ? 1 : 0;
        const CComboBox* colors = Combo(*this, IDC_FONT_COLOR);
        if (colors != nullptr && colors->GetCurSel() >= 0)
            m_cf.rgbColors = COLORREF(colors->GetItemData(colors->GetCurSel()));
    }
    *m_cf.lpLogFont = chosen;
    m_cf.iPointSize = tenths;
    return true;
}

} // namespace win
