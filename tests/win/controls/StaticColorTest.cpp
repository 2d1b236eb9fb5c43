// A static paints on the brush its parent answers to WM_CTLCOLORSTATIC.
#include "win/controls/CStatic.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CBrush.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

constexpr int IDC_PREVIEW = 1001;
constexpr int IDC_PLAIN = 1002;
constexpr COLORREF kPreviewColor = RGB(0, 160, 80);
constexpr COLORREF kGrey = RGB(109, 109, 109);

win::DialogTemplate PreviewTemplate()
{
    win::DialogTemplate t;
    t.id = 902;
    t.caption = "色";
    t.items = {
        { IDC_PREVIEW, win::ControlKind::Static, "", win::Units(7, 7, 40, 14), SS_SUNKEN },
        { IDC_PLAIN, win::ControlKind::Static, "", win::Units(60, 7, 40, 14) },
    };
    return t;
}

// Answers for the preview only: its colour, grey while it is disabled.
class PreviewDialog : public win::CDialog {
public:
    PreviewDialog()
        : CDialog(PreviewTemplate())
    {
        // The brushes are members because the window procedure hands out their addresses, which
        // must stay valid while the statics paint.
        m_brush.CreateSolidBrush(kPreviewColor);
        m_grey.CreateSolidBrush(kGrey);
    }

    // Counts the questions for both statics, since it is raised before the control is told apart.
    int asked = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CTLCOLORSTATIC) {
            ++asked;
            win::CWnd* preview = GetDlgItem(IDC_PREVIEW);
            // The answer is the address of the brush object. The enabled state is read at each
            // question, so a change shows at the next paint without anything being stored.
            if (reinterpret_cast<win::HWND>(lParam) == preview->GetSafeHwnd())
                return reinterpret_cast<LRESULT>(preview->IsWindowEnabled() ? &m_brush : &m_grey);
        }
        // The plain static ends up here and gets the default brush, which is why its colour must
        // differ from both of the dialog's own.
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    win::CBrush m_brush;
    win::CBrush m_grey;
};

COLORREF Centre(const win::CWnd& wnd)
{
    const win::Image image = win::testing::RenderWindow(wnd);
    return image.GetPixel(image.Width() / 2, image.Height() / 2);
}

TEST(StaticColor, TheParentsBrushPaintsTheStaticGreyWhileDisabled)
{
    PreviewDialog dialog;
    ASSERT_TRUE(dialog.Create());
    win::CWnd* preview = dialog.GetDlgItem(IDC_PREVIEW);
    EXPECT_EQ(Centre(*preview), kPreviewColor);
    preview->EnableWindow(FALSE);
    // Centre renders the control anew, so the parent is asked again and now answers with the grey
    // brush.
    EXPECT_EQ(Centre(*preview), kGrey);
    const COLORREF plain = Centre(*dialog.GetDlgItem(IDC_PLAIN));
    EXPECT_NE(plain, kPreviewColor);
    EXPECT_NE(plain, kGrey);
    // Three renders have been made by now, two of the preview and one of the plain static, so at
    // least three questions are expected.
    EXPECT_GT(dialog.asked, 2);
    dialog.DestroyWindow();
}

} // namespace
