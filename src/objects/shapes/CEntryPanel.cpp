#include "objects/shapes/CEntryPanel.h"

#include "core/DrawUtility.h"
#include "core/OperationLog.h"
#include "objects/shapes/LineFeedText.h"
#include "ui/controls/CCustomButton.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CVexa95View.h"
#include "win/controls/CEdit.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;
// The button's label never follows the object's font.
constexpr int kLabelFontHeight = -16;
// Room right of a row's name for its edit.
constexpr int kEditRoom = 68;
constexpr DWORD kEditStyle = WS_CHILD | WS_TABSTOP | ES_RIGHT;
constexpr UINT kMultiLineFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
constexpr UINT kSingleLineFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;


COLORREF PageBackColor()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetPageBackColor() : 0xFFFFFF;
}

int RowTop(const RECT& draw, int fontHeight, int row)
{
    return draw.top + row * (fontHeight + 4);
}

void HideAndDisable(win::CWnd& window)
{
    window.ShowWindow(SW_HIDE);
    window.EnableWindow(FALSE);
}

} // namespace

CEntryPanel::CEntryPanel() = default;

CEntryPanel::~CEntryPanel()
{
    Destroy();
}

RECT CEntryPanel::ButtonRect(const RECT& draw)
{
    const int width = draw.right - draw.left;
    if (width < kButtonWidth)
        return RECT { draw.left, draw.bottom - kButtonHeight, draw.right, draw.bottom };
    const int centre = draw.left + width / 2;
    return RECT { centre - kButtonWidth / 2, draw.bottom - kButtonHeight, centre + kButtonWidth / 2, draw.bottom };
}

RECT CEntryPanel::EditRect(const RECT& draw, int fontHeight, int row)
{
    const int top = RowTop(draw, fontHeight, row);
    return RECT { draw.right - (fontHeight / 2) * 8 - 2, top, draw.right - 2, top + fontHeight + 2 };
}

RECT CEntryPanel::LabelRect(const RECT& draw, int fontHeight, int row)
{
    const int top = RowTop(draw, fontHeight, row);
    return RECT { draw.left + 2, top, draw.right - kEditRoom, top + fontHeight + 2 };
}

std::string CEntryPanel::Caption(const std::string& title, int textMode)
{
    return textMode ? UnescapeLineFeeds(title) : title;
}

RECT CEntryPanel::OnView(const RECT& page) const
{
    const auto* view = dynamic_cast<const CVexa95View*>(m_view);
    const POINT scroll = view != nullptr ? view->GetScrollPosition() : POINT {};
    return RECT { page.left - scroll.x, page.top - scroll.y, page.right - scroll.x, page.bottom - scroll.y };
}

bool CEntryPanel::HasEditWindow(int row) const
{
    return m_edits[static_cast<std::size_t>(row)] && m_edits[static_cast<std::size_t>(row)]->GetSafeHwnd() != nullptr;
}

win::CEdit* CEntryPanel::GetEdit(int row) const
{
    return row >= 0 && row < kRows ? m_edits[static_cast<std::size_t>(row)].get() : nullptr;
}

bool CEntryPanel::FitsAboveButton(const RECT& draw, const RECT& edit)
{
    return edit.bottom <= draw.bottom - kButtonHeight;
}

void CEntryPanel::Attach(
    win::CView* view, const RECT& draw, const std::string& caption, int shape, const LOGFONT& font)
{
    m_view = view;
    if (m_button) {
        m_button->SetWindowText(caption);
    } else {
        auto button = std::make_unique<CCustomButton>();
        if (button->CreateShaped(caption, kButtonStyle, ButtonRect(draw), view, kButtonId, shape)) {
            button->PlaceAt(OnView(ButtonRect(draw)));
            button->ShowWindow(SW_HIDE);
            m_button = std::move(button);
        } else {
            WriteLog("送信ボタンのウィンドウを作成できません [%s]\n", caption.c_str());
        }
    }
    const int fontHeight = std::abs(static_cast<int>(font.lfHeight));
    if (m_editFont.GetSafeHandle() == nullptr)
        m_editFont.CreateFontIndirect(&font);
    for (int row = 0; row < kRows; ++row)
        MakeEdit(row, draw, fontHeight);
}

void CEntryPanel::MakeEdit(int row, const RECT& draw, int fontHeight)
{
    std::unique_ptr<win::CEdit>& edit = m_edits[static_cast<std::size_t>(row)];
    if (!edit)
        edit = std::make_unique<win::CEdit>();
    if (edit->GetSafeHwnd() != nullptr)
        return;
    const RECT rect = EditRect(draw, fontHeight, row);
    if (!edit->Create("", kEditStyle, rect, m_view, kFirstEditId + static_cast<UINT>(row))) {
        WriteLog("入力欄のウィンドウを作成できません [%d]\n", row + 1);
        return;
    }
    edit->SetFont(&m_editFont);
    edit->MoveWindow(OnView(rect));
    edit->ShowWindow(SW_HIDE);
}

void CEntryPanel::Destroy()
{
    if (m_button && m_button->GetSafeHwnd() != nullptr)
        m_button->DestroyWindow();
    m_button.reset();
    for (std::unique_ptr<win::CEdit>& edit : m_edits) {
        if (edit && edit->GetSafeHwnd() != nullptr)
            edit->DestroyWindow();
        edit.reset();
    }
    m_editFont.DeleteObject();
}

void CEntryPanel::RemakeFont(const LOGFONT& font)
{
    m_editFont.DeleteObject();
    m_editFont.CreateFontIndirect(&font);
}

void CEntryPanel::Prepare(const RECT& draw, const ButtonLook& look, const std::string& caption,
    const LOGFONT& font, const std::vector<std::string>& values, const std::vector<bool>& active)
{
    if (m_button)
        DressButton(look, caption, draw);
    RemakeFont(font);
    const int fontHeight = std::abs(static_cast<int>(font.lfHeight));
    const int rows = static_cast<int>(active.size());
    for (int row = 0; row < kRows; ++row) {
        if (!HasEditWindow(row))
            continue;
        win::CEdit& edit = *m_edits[static_cast<std::size_t>(row)];
        edit.SetFont(&m_editFont);
        const RECT rect = EditRect(draw, fontHeight, row);
        if (!FitsAboveButton(draw, rect)) {
            edit.ShowWindow(SW_HIDE);
            continue;
        }
        edit.MoveWindow(OnView(rect));
        if (row < rows && row < static_cast<int>(values.size()))
            edit.SetWindowText(values[static_cast<std::size_t>(row)]);
        if (row >= rows || !active[static_cast<std::size_t>(row)])
            edit.ShowWindow(SW_HIDE);
    }
}

void CEntryPanel::DressButton(const ButtonLook& look, const std::string& caption, const RECT& draw)
{
    CCustomButton& button = *m_button;
    button.m_emboss = look.raised;
    button.m_shape = look.shape;
    button.m_textFormat = static_cast<int>(look.textMode ? kMultiLineFormat : kSingleLineFormat);
    button.SetColors(look.face, RGB(0, 0, 0), PageBackColor());
    button.SetLogFont(DefaultFixedPitchFont(kLabelFontHeight));
    button.SetBitmap(nullptr);
    button.PlaceAt(OnView(ButtonRect(draw)));
    button.SetWindowText(caption);
}

void CEntryPanel::Show(bool show, const RECT& draw, const LOGFONT& font, const std::vector<bool>& active)
{
    if (!m_button)
        return;
    const int rows = std::min(static_cast<int>(active.size()), kRows);
    if (!show) {
        HideAndDisable(*m_button);
        for (int row = 0; row < rows; ++row)
            if (HasEditWindow(row))
                HideAndDisable(*m_edits[static_cast<std::size_t>(row)]);
        m_shown = 0;
        return;
    }
    if (!m_button->IsWindowVisible()) {
        m_button->PlaceAt(OnView(ButtonRect(draw)));
        m_button->ShowWindow(SW_SHOW);
        m_button->EnableWindow(TRUE);
    }
    const int fontHeight = std::abs(static_cast<int>(font.lfHeight));
    for (int row = 0; row < rows; ++row) {
        if (!HasEditWindow(row) || m_edits[static_cast<std::size_t>(row)]->IsWindowVisible())
            continue;
        win::CEdit& edit = *m_edits[static_cast<std::size_t>(row)];
        const RECT rect = EditRect(draw, fontHeight, row);
        if (!FitsAboveButton(draw, rect) || !active[static_cast<std::size_t>(row)]) {
            edit.ShowWindow(SW_HIDE);
            continue;
        }
        edit.MoveWindow(OnView(rect));
        edit.ShowWindow(SW_SHOW);
        edit.EnableWindow(TRUE);
    }
    m_shown = 1;
}

void CEntryPanel::DrawState(win::CDC& dc, const RECT& draw, int rows)
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    if (host == nullptr || !host->IsLayoutChangeMode()) {
        EnableForUse(rows);
        return;
    }
    win::CBrush frame(win::GetSysColor(COLOR_BTNFACE));
    const RECT area { draw.left, draw.top, draw.right + 1, draw.bottom + 1 };
    dc.FrameRect(&area, &frame);
}

void CEntryPanel::GiveClicksToWindows(CDisplayObjectInfo& object) const
{
    object.HitRegion.DeleteObject();
    object.HitRegion.CreateRectRgn(0, 0, 0, 0);
    if (m_view == nullptr || m_view->GetSafeHwnd() == nullptr)
        return;
    const RECT shown = OnView(object.DrawRect);
    const RECT area { shown.left, shown.top, shown.right + 1, shown.bottom + 1 };
    m_view->InvalidateRect(&area);
}

void CEntryPanel::EnableForUse(int rows)
{
    if (m_button && !m_button->IsWindowEnabled())
        m_button->EnableWindow(TRUE);
    for (int row = 0; row < std::min(rows, kRows); ++row) {
        if (HasEditWindow(row) && !m_edits[static_cast<std::size_t>(row)]->IsWindowEnabled())
            m_edits[static_cast<std::size_t>(row)]->EnableWindow(TRUE);
    }
}

bool CEntryPanel::IsSendClick(const win::MSG& msg) const
{
    if (!m_button || msg.message != WM_LBUTTONUP || msg.hwnd != m_button->GetSafeHwnd())
        return false;
    RECT client {};
    m_button->GetClientRect(&client);
    const int x = GET_X_LPARAM(msg.lParam);
    const int y = GET_Y_LPARAM(msg.lParam);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

int CEntryPanel::RowOfEdit(win::HWND window) const
{
    for (int row = 0; row < kRows; ++row) {
        if (HasEditWindow(row) && m_edits[static_cast<std::size_t>(row)]->GetSafeHwnd() == window)
            return row;
    }
    return -1;
}

// A hidden edit cannot take the focus, so rows whose edit does not fit are passed over.
int CEntryPanel::FocusTarget(int row, bool backwards, const std::vector<bool>& active) const
{
    const int rows = std::min(static_cast<int>(active.size()), kRows);
    const int step = backwards ? -1 : 1;
    for (int next = row + step; next >= 0 && next < rows; next += step) {
        if (active[static_cast<std::size_t>(next)] && HasEditWindow(next)
            && m_edits[static_cast<std::size_t>(next)]->IsWindowVisible())
            return next;
    }
    return -1;
}

void CEntryPanel::MoveFocusOnEnter(const win::MSG& msg, const std::vector<bool>& active)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN)
        return;
    const int row = RowOfEdit(msg.hwnd);
    if (row < 0 || !m_edits[static_cast<std::size_t>(row)]->IsWindowVisible())
        return;
    const int target = FocusTarget(row, win::IsKeyDown(VK_SHIFT), active);
    if (target < 0)
        return;
    win::CEdit& edit = *m_edits[static_cast<std::size_t>(target)];
    edit.SetFocus();
    // Selecting scrolls the caret into view.
    edit.SetSel(0, -1);
}

bool CEntryPanel::GetTypedText(int row, std::string& text) const
{
    if (row < 0 || row >= kRows || !HasEditWindow(row))
        return false;
    text = m_edits[static_cast<std::size_t>(row)]->GetWindowText();
    return true;
}
