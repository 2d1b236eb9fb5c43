#include "win/testing/FontDialog.h"

#include "win/controls/CComboBox.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/testing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace win::testing {
namespace {

std::vector<FontDialogRecord>& Records()
{
    static std::vector<FontDialogRecord> records;
    return records;
}

std::string Face(const LOGFONT& font)
{
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

int Points(const LOGFONT& font)
{
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    return int(std::lround(std::abs(double(font.lfHeight)) * 72 / screen.GetDeviceCaps(LOGPIXELSY)));
}

int ColorIndex(CComboBox& colors, COLORREF color)
{
    for (int i = 0; i < colors.GetCount(); ++i) {
        if (COLORREF(colors.GetItemData(i)) == color)
            return i;
    }
    return -1;
}

void Answer(CFontDialog& dialog, const LOGFONT& font, COLORREF color)
{
    auto* faces = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_FONT_FACE));
    ChooseComboItem(dialog, IDC_FONT_FACE, faces->FindStringExact(-1, Face(font)));
    const int style = (font.lfWeight >= 600 ? CFontDialog::kBold : CFontDialog::kRegular) + (font.lfItalic ? 1 : 0);
    ChooseComboItem(dialog, IDC_FONT_STYLE, style);
    SetText(dialog, IDC_FONT_SIZE, std::to_string(Points(font)));
    if (!(dialog.m_cf.Flags & CF_EFFECTS))
        return;
    SetCheck(dialog, IDC_FONT_STRIKEOUT, font.lfStrikeOut != 0);
    SetCheck(dialog, IDC_FONT_UNDERLINE, font.lfUnderline != 0);
    auto* colors = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_FONT_COLOR));
    const int index = ColorIndex(*colors, color);
    if (index < 0)
        std::fprintf(stderr, "testing: the font dialog offers no colour %06lx\n", static_cast<unsigned long>(color));
    ChooseComboItem(dialog, IDC_FONT_COLOR, index);
}

} // namespace

void AnswerNextFontDialog(bool ok, const LOGFONT& font, COLORREF color)
{
    ScriptNextDialog([ok, font, color](CDialog& dialog) {
        auto* fonts = dynamic_cast<CFontDialog*>(&dialog);
        if (fonts == nullptr) {
            std::fprintf(stderr, "testing: dialog %u is not the font dialog\n", dialog.GetTemplate().id);
            Click(dialog, IDCANCEL);
            return;
        }
        Records().push_back({ *fonts->m_cf.lpLogFont, fonts->m_cf.Flags, fonts->m_cf.rgbColors });
        if (ok)
            Answer(*fonts, font, color);
        Click(dialog, ok ? IDOK : IDCANCEL);
    });
}

const std::vector<FontDialogRecord>& FontDialogs()
{
    return Records();
}

void ClearFontDialogs()
{
    Records().clear();
}

} // namespace win::testing
