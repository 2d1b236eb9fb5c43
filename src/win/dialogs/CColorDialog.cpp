#include "win/dialogs/CColorDialog.h"

#include "win/kernel/DialogResults.h"
#include "win/kernel/ModalOwner_p.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/ScriptHooks_p.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"

#include <QColorDialog>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace win {
namespace {

QColor ToQt(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF FromQt(const QColor& color)
{
    return RGB(unsigned(color.red()), unsigned(color.green()), unsigned(color.blue()));
}

void ShareCustomColors(const COLORREF* colors)
{
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, ToQt(colors[i]));
}

void TakeCustomColors(COLORREF* colors)
{
    for (int i = 0; i < 16; ++i)
        colors[i] = FromQt(QColorDialog::customColor(i));
}

// Lets the caller's OnColorOK keep the dialog open.
class ColorWidget : public QColorDialog {
public:
    ColorWidget(QWidget* parent, std::function<bool(COLORREF)> confirm)
        : QColorDialog(parent)
        , m_confirm(std::move(confirm))
    {
    }

    void done(int result) override
    {
        if (result == QDialog::Accepted && !m_confirm(FromQt(currentColor())))
            return;
        QColorDialog::done(result);
    }

private:
    std::function<bool(COLORREF)> m_confirm;
};

} // namespace

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
    : m_parent(parent)
{
    m_cc.Flags = flags | CC_RGBINIT;
    m_cc.rgbResult = initial;
    m_cc.lpCustColors = GetSavedCustomColors();
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    static COLORREF colors[16] = { RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255) };
    return colors;
}

INT_PTR CColorDialog::DoModal()
{
    EnsureQtApplication();
    COLORREF* custom = m_cc.lpCustColors != nullptr ? m_cc.lpCustColors : GetSavedCustomColors();
    scripting::ColorDialogCall call;
    call.initial = m_cc.rgbResult;
    call.flags = m_cc.Flags;
    std::copy(custom, custom + 16, call.customColors);
    bool ok = false;
    COLORREF chosen = m_cc.rgbResult;
    COLORREF mixed[16];
    std::copy(custom, custom + 16, mixed);
    if (scripting::InterceptColorDialog(call, ok, chosen, mixed)) {
        std::copy(mixed, mixed + 16, custom);
        if (!ok)
            return IDCANCEL;
        m_cc.rgbResult = chosen;
        return OnColorOK() ? IDCANCEL : IDOK;
    }
    QWidget* owner = ModalSafeOwner(m_parent);
    ShareCustomColors(custom);
    QPointer<ColorWidget> dialog = new ColorWidget(owner, [this, custom](COLORREF color) {
        TakeCustomColors(custom);
        m_cc.rgbResult = color;
        return OnColorOK() == FALSE;
    });
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setCurrentColor(ToQt(m_cc.rgbResult));
    WindowAccess::Attach(*this, dialog, m_parent, 0, WS_POPUP | WS_CAPTION);
    ok = dialog->exec() == QDialog::Accepted;
    // Mixed colours stay with the process whatever the answer.
    TakeCustomColors(custom);
    DestroyWindow();
    return ok ? IDOK : IDCANCEL;
}

BOOL CColorDialog::OnColorOK()
{
    return FALSE;
}

} // namespace win
