/*
 * Keeps one list of buttons and separators and works out their places from styles and sizes each
 * time they are needed, so the sums in GetItemRect and CalcFixedLayout must agree. A mouse press
 * is remembered with the capture held, and only a release over the same button sends the command
 * to the docking frame. The frame's idle pass enters through OnUpdateCmdUI, which turns the
 * command route's answers into style bits that painting and the next press go by.
 */
#include "win/frame/CToolBar.h"

#include "win/controls/CImageList.h"
#include "win/frame/CCmdUI.h"
#include "win/frame/CFrameWnd.h"
#include "win/frame/CMenu.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CPaintDC.h"
#include "win/system/Resources.h"
#include "win/text/Cp932.h"

#include <QWidget>

#include <algorithm>

namespace win {
namespace {

constexpr COLORREF kTransparentGrey = RGB(192, 192, 192);
// GetItemRect and CalcFixedLayout both reserve this much ahead of the first button; the mark Paint
// draws from 2 to 5 lies inside it.
constexpr int kGripperWidth = 8;
// Room around a label beside the image's margin.
constexpr int kLabelMargin = 8;
// With the default 16 by 15 image this gives 16 + 7 = 23 and 15 + 7 = 22, the default button size.
constexpr int kImageMargin = 7;

// "開始(&S)...\tCtrl+S" → "開始(S)"; the menu's words without its decorations.
std::string PlainMenuText(std::string text)
{
    // The accelerator goes first, so that dots in front of it end the text, where the last loop
    // looks for them.
    if (const auto tab = text.find('\t'); tab != std::string::npos)
        text.erase(tab);
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A two-byte character is copied whole; a lead byte with nothing after it is copied alone.
        if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            plain += text.substr(i, 2);
            ++i;
        } else if (text[i] != '&')
            plain += text[i];
    }
    // Dots go in threes: six leave none, four leave one.
    while (plain.size() >= 3 && plain.compare(plain.size() - 3, 3, "...") == 0)
        plain.erase(plain.size() - 3);
    return plain;
}

} // namespace

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, const RECT& borders, UINT id)
{
    m_controlStyle = controlStyle;
    SetBorders(borders.left, borders.top, borders.right, borders.bottom);
    return CreateBar(parent, style, id);
}

void CToolBar::ModifyControlStyle(DWORD remove, DWORD add)
{
    m_controlStyle = (m_controlStyle & ~remove) | add;
    Invalidate();
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    const std::vector<UINT>* buttons = FindToolBarResource(resourceId);
    if (buttons == nullptr || !SetButtons(*buttons))
        return FALSE;
    // The images are optional: without a bitmap of this id the bar keeps the list it had and the
    // call still succeeds.
    CBitmap probe;
    if (LoadBitmapResource(resourceId, probe))
        LoadBitmap(resourceId);
    return TRUE;
}

BOOL CToolBar::SetButtons(const std::vector<UINT>& ids)
{
    // Labels, styles and widths of the former buttons are lost; an empty list leaves an empty bar.
    m_buttons.clear();
    int image = 0;
    for (const UINT id : ids) {
        Button button;
        button.id = id;
        // Separators use up no image: ids 100, 0, 101 give the two buttons images 0 and 1.
        if (id == ID_SEPARATOR)
            button.style = TBBS_SEPARATOR;
        else
            button.image = image++;
        m_buttons.push_back(button);
    }
    Invalidate();
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT resourceId)
{
    CBitmap bitmap;
    if (!LoadBitmapResource(resourceId, bitmap))
        return FALSE;
    // The new list is filled before the members change, so a failed Add leaves the bar its former
    // images.
    auto images = std::make_unique<CImageList>();
    images->Create(16, bitmap.GetHeight(), ILC_MASK | ILC_COLOR32, 0, 0);
    if (images->Add(&bitmap, kTransparentGrey) < 0)
        return FALSE;
    // The move destroys the list loaded before, so m_imageList must point at the new one before
    // anything draws. Unlike SetImageList, this leaves the button size alone.
    m_ownImages = std::move(images);
    m_imageList = m_ownImages.get();
    m_imageSize = SIZE { 16, bitmap.GetHeight() };
    Invalidate();
    return TRUE;
}

void CToolBar::SetImageList(CImageList* list)
{
    m_imageList = list;
    // Buttons only grow here: a 32 by 32 image takes the default 23 by 22 to 39 by 39, a smaller
    // image leaves the button size. With nullptr both sizes stay and the buttons are drawn without
    // images.
    if (list != nullptr && list->IsCreated()) {
        m_imageSize = list->GetImageSize();
        m_buttonSize = SIZE { std::max<LONG>(m_buttonSize.cx, m_imageSize.cx + kImageMargin),
            std::max<LONG>(m_buttonSize.cy, m_imageSize.cy + kImageMargin) };
    }
    Invalidate();
}

CImageList* CToolBar::GetImageList() const
{
    return m_imageList;
}

BOOL CToolBar::InsertButton(int index, UINT id, int image)
{
    // An index equal to the count appends. A separator starts at its default width of 8, which
    // SetButtonInfo can change.
    if (index < 0 || index > GetCount())
        return FALSE;
    Button button;
    button.id = id;
    button.image = image;
    if (id == ID_SEPARATOR)
        button.style = TBBS_SEPARATOR;
    m_buttons.insert(m_buttons.begin() + index, button);
    Invalidate();
    return TRUE;
}

UINT CToolBar::GetItemID(int index) const
{
    // The 0 for a bad index is also ID_SEPARATOR, so the result alone does not tell the two apart.
    return index >= 0 && index < GetCount() ? m_buttons[std::size_t(index)].id : 0;
}

int CToolBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[std::size_t(i)].id == id)
            return i;
    }
    return -1;
}

UINT CToolBar::GetButtonStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[std::size_t(index)].style : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    // The idle pass comes here for each button; without the test for an equal style the bar would
    // repaint on every pass.
    if (index < 0 || index >= GetCount() || m_buttons[std::size_t(index)].style == style)
        return;
    m_buttons[std::size_t(index)].style = style;
    Invalidate();
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    if (index < 0 || index >= GetCount()) {
        id = 0;
        style = 0;
        image = 0;
        return;
    }
    const Button& button = m_buttons[std::size_t(index)];
    id = button.id;
    style = button.style;
    image = (button.style & TBBS_SEPARATOR) ? button.separatorWidth : button.image;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
    if (index < 0 || index >= GetCount())
        return;
    Button& button = m_buttons[std::size_t(index)];
    button.id = id;
    button.style = style;
    // The new style decides which field image fills: with TBBS_SEPARATOR, a command id and 120,
    // the item becomes a gap 120 pixels long for a child control. That changes the bar's length,
    // but only a repaint is asked for here.
    if (style & TBBS_SEPARATOR)
        button.separatorWidth = image;
    else
        button.image = image;
    Invalidate();
}

BOOL CToolBar::SetButtonText(int index, const std::string& text)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_buttons[std::size_t(index)].text = text;
    FitLabels();
    return TRUE;
}

std::string CToolBar::GetButtonText(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[std::size_t(index)].text : std::string();
}

// Labelled buttons are all as wide as the widest label and tall enough for image and label.
void CToolBar::FitLabels()
{
    // With 16 by 15 images and a widest label of 40 by 12, the width is max(23, 40 + 8) = 48 and
    // the height 15 + 7 + 12 = 34. The present size is a lower bound, so shorter or removed labels
    // do not shrink the buttons; SetSizes can.
    int width = m_imageSize.cx + kImageMargin;
    int labelHeight = 0;
    for (const Button& button : m_buttons) {
        if ((button.style & TBBS_SEPARATOR) || button.text.empty())
            continue;
        const SIZE extent = MeasureText(button.text);
        width = std::max<int>(width, extent.cx + kLabelMargin);
        labelHeight = std::max<int>(labelHeight, extent.cy);
    }
    m_buttonSize = SIZE { std::max<LONG>(m_buttonSize.cx, width),
        std::max<LONG>(m_buttonSize.cy, m_imageSize.cy + kImageMargin + labelHeight) };
    Invalidate();
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    m_buttonSize = button;
    m_imageSize = image;
    Invalidate();
}

bool CToolBar::IsHorizontal() const
{
    return !(GetBarStyle() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
}

int CToolBar::Extent(const Button& button, bool horizontal) const
{
    // A separator's width is its length along the bar, whichever way the bar runs.
    if (button.style & TBBS_SEPARATOR)
        return button.separatorWidth;
    return horizontal ? m_buttonSize.cx : m_buttonSize.cy;
}

void CToolBar::GetItemRect(int index, RECT* rect) const
{
    *rect = RECT {};
    if (index < 0 || index >= GetCount())
        return;
    const bool horizontal = IsHorizontal();
    const RECT borders = GetBorders();
    const int gripper = (GetBarStyle() & CBRS_GRIPPER) ? kGripperWidth : 0;
    int along = horizontal ? borders.left + gripper : borders.top + gripper;
    // With a gripper, no borders and default sizes, the button after one button and one separator
    // starts at 8 + 23 + 8 = 39 and ends at 62.
    for (int i = 0; i < index; ++i)
        along += Extent(m_buttons[std::size_t(i)], horizontal);
    const int length = Extent(m_buttons[std::size_t(index)], horizontal);
    if (horizontal)
        *rect = RECT { along, borders.top, along + length, borders.top + m_buttonSize.cy };
    else
        *rect = RECT { borders.left, along, borders.left + m_buttonSize.cx, along + length };
}

// The direction comes from the caller, not from the bar's style, so the size can be asked for
// either way. Gripper, button, separator, button make 8 + 23 + 8 + 23 = 62 by 22 without borders.
SIZE CToolBar::CalcFixedLayout(BOOL, BOOL horizontal)
{
    const RECT borders = GetBorders();
    const int gripper = (GetBarStyle() & CBRS_GRIPPER) ? kGripperWidth : 0;
    int along = gripper;
    for (const Button& button : m_buttons)
        along += Extent(button, horizontal != FALSE);
    if (horizontal)
        return SIZE { borders.left + along + borders.right, borders.top + m_buttonSize.cy + borders.bottom };
    return SIZE { borders.left + m_buttonSize.cx + borders.right, borders.top + along + borders.bottom };
}

std::string CToolBar::GetToolTipText(int index) const
{
    // OnMouseMove passes -1 when the mouse is over no item; the empty text then clears the tip.
    if (index < 0 || index >= GetCount())
        return std::string();
    const Button& button = m_buttons[std::size_t(index)];
    std::string text;
    if (const CFrameWnd* frame = GetDockingFrame(); frame != nullptr && frame->GetMenu() != nullptr)
        frame->GetMenu()->GetMenuString(button.id, text, MF_BYCOMMAND);
    text = PlainMenuText(text);
    return text.empty() ? button.text : text;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target)
{
    for (int i = 0; i < GetCount(); ++i) {
        const Button& button = m_buttons[std::size_t(i)];
        if (button.style & TBBS_SEPARATOR) {
            UpdateHostedControl(button.id, target);
            continue;
        }
        CCmdUI ui(button.id);
        target->UpdateCommandUI(ui);
        // Only these two bits are worked out afresh, so a TBBS_PRESSED set by PressButton survives
        // the idle pass.
        UINT style = button.style & ~(TBBS_DISABLED | TBBS_CHECKED);
        // A command nobody answers for is shown disabled, and OnLButtonDown then ignores its
        // button.
        if (!ui.IsAnswered() || !ui.IsEnabled())
            style |= TBBS_DISABLED;
        if (ui.GetCheck() != 0)
            style |= TBBS_CHECKED;
        SetButtonStyle(i, style);
    }
}

void CToolBar::UpdateHostedControl(UINT id, CFrameWnd* target)
{
    // The control is the child window with the separator's own id; a plain separator hosts none.
    CWnd* control = id != ID_SEPARATOR ? GetDlgItem(int(id)) : nullptr;
    if (control == nullptr)
        return;
    CCmdUI ui(id);
    target->UpdateCommandUI(ui);
    if (ui.IsAnswered())
        control->EnableWindow(ui.IsEnabled());
}

int CToolBar::HitTest(POINT point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        RECT rect;
        GetItemRect(i, &rect);
        // Right and bottom edges are outside, so neighbours share no pixel: with 23-pixel buttons
        // from 0, x = 22 is the first and x = 23 the second.
        if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom)
            return i;
    }
    return -1;
}

BOOL CToolBar::PressButton(UINT id, BOOL press)
{
    const int index = CommandToIndex(id);
    if (index < 0)
        return FALSE;
    const UINT style = GetButtonStyle(index);
    SetButtonStyle(index, press ? style | TBBS_PRESSED : style & ~TBBS_PRESSED);
    return TRUE;
}

BOOL CToolBar::IsButtonPressed(UINT id) const
{
    const int index = CommandToIndex(id);
    return index >= 0 && (GetButtonStyle(index) & TBBS_PRESSED) != 0 ? TRUE : FALSE;
}

void CToolBar::OnLButtonDown(POINT point)
{
    const int hit = HitTest(point);
    if (hit < 0 || (m_buttons[std::size_t(hit)].style & (TBBS_SEPARATOR | TBBS_DISABLED)))
        return;
    m_pressed = hit;
    // With the capture, a release outside the bar still arrives and ends the press.
    SetCapture();
    Invalidate();
}

void CToolBar::OnLButtonUp(POINT point)
{
    const int pressed = m_pressed;
    // Cleared ahead of the early return and the command, so the button does not stay sunken
    // whichever way the method ends.
    m_pressed = -1;
    if (GetCapture() == this)
        ReleaseCapture();
    Invalidate();
    if (pressed < 0 || HitTest(point) != pressed)
        return;
    // The id is read before the send and nothing of the bar is touched after it, so a command
    // handler may rebuild the buttons.
    const UINT id = m_buttons[std::size_t(pressed)].id;
    if (CFrameWnd* frame = GetDockingFrame())
        frame->SendMessage(WM_COMMAND, WPARAM(id), 0);
}

void CToolBar::OnMouseMove(POINT point)
{
    const int hit = HitTest(point);
    if (hit == m_hover)
        return;
    m_hover = hit;
    if (GetBarStyle() & CBRS_TOOLTIPS) {
        if (QWidget* widget = WindowAccess::Widget(*this))
            widget->setToolTip(QString::fromStdString(Cp932ToUtf8(GetToolTipText(hit))));
    }
    // Only the flat style draws the hovered button differently.
    if (m_controlStyle & TBSTYLE_FLAT)
        Invalidate();
}

void CToolBar::PaintButton(CDC& dc, int index)
{
    const Button& button = m_buttons[std::size_t(index)];
    RECT rect;
    GetItemRect(index, &rect);
    if (button.style & TBBS_SEPARATOR) {
        // A separator with another id is room for a child control and stays blank.
        if (button.id == ID_SEPARATOR) {
            const int middle = (rect.left + rect.right) / 2;
            dc.Draw3dRect(middle - 1, rect.top + 2, 2, rect.bottom - rect.top - 4, GetSysColor(COLOR_3DSHADOW),
                GetSysColor(COLOR_3DHILIGHT));
        }
        return;
    }
    const bool sunken = index == m_pressed || (button.style & (TBBS_CHECKED | TBBS_PRESSED));
    // A flat button is raised only under the mouse, any other whenever it is not sunken; a
    // disabled one gets no raised edge.
    const bool raised = !sunken && (!(m_controlStyle & TBSTYLE_FLAT) || index == m_hover);
    if (sunken)
        dc.Draw3dRect(&rect, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
    else if (raised && !(button.style & TBBS_DISABLED))
        dc.Draw3dRect(&rect, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
    const int left = rect.left + (rect.right - rect.left - m_imageSize.cx) / 2;
    if (m_imageList != nullptr)
        m_imageList->Draw(&dc, button.image, POINT { left, rect.top + 3 }, ILD_NORMAL);
    if (button.text.empty())
        return;
    // The label takes the room below the image: a button 34 high with a 15-pixel image leaves 34 -
    // 3 - 15 = 16 pixels.
    RECT label { rect.left, rect.top + 3 + m_imageSize.cy, rect.right, rect.bottom };
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor((button.style & TBBS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    dc.DrawText(button.text, &label, DT_CENTER | DT_TOP | DT_SINGLELINE);
}

void CToolBar::Paint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    if (GetBarStyle() & CBRS_GRIPPER)
        dc.Draw3dRect(2, 3, 3, client.bottom - 6, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    for (int i = 0; i < GetCount(); ++i)
        PaintButton(dc, i);
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The macros keep the sign: during a capture, a point left of or above the bar comes out
    // negative. For messages without a position the value goes unused.
    const POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(point);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(point);
        return 0;
    default:
        return CControlBar::WindowProc(message, wParam, lParam);
    }
}

} // namespace win
