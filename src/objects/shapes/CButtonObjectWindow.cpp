#include "objects/shapes/CButtonObject.h"

#include "core/OperationLog.h"
#include "objects/shapes/ButtonPicturePath.h"
#include "objects/shapes/CButtonSetDlg.h"
#include "objects/shapes/LEVEL_INFO.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "ui/controls/CCustomButton.h"
#include "ui/controls/Dib.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"

#include <new>

namespace {

// Owner-drawn with a picture.
constexpr DWORD kButtonStyle = 0x8B;
constexpr UINT kButtonId = 110;
constexpr UINT kMultiLineFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
constexpr UINT kSingleLineFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
// A shorter name cannot be a picture file.
constexpr std::size_t kShortestPictureName = 2;

CDisplayObjectHost* Host()
{
    return GetDisplayObjectHost();
}

bool IsLayoutChangeMode()
{
    const CDisplayObjectHost* host = Host();
    return host != nullptr && host->IsLayoutChangeMode();
}

COLORREF PageBackColor()
{
    const CDisplayObjectHost* host = Host();
    return host != nullptr ? host->GetPageBackColor() : 0xFFFFFF;
}

RECT Grown(const RECT& rect)
{
    return RECT { rect.left, rect.top, rect.right + 1, rect.bottom + 1 };
}

void HideAndDisable(CCustomButton& window)
{
    window.ShowWindow(SW_HIDE);
    window.EnableWindow(FALSE);
}

} // namespace

CButtonObject::~CButtonObject()
{
    DestroyChildWindows();
}

void CButtonObject::Attach(win::CView* view, const RECT* rect, int unused)
{
    m_events = EventListThatApplies();
    if (StartupListApplies())
        EventIndex = FindEventByName();
    CDisplayObjectInfo::Attach(view, rect, unused);
    if (view == nullptr)
        return;
    if (m_window) {
        m_window->SetWindowText(WindowLabel());
        return;
    }
    auto window = std::make_unique<CCustomButton>();
    if (!window->CreateShaped(WindowLabel(), kButtonStyle, DrawRect, view, kButtonId, ButtonType)) {
        WriteLog("ボタンのウィンドウを作成できません [%s]\n", Label.c_str());
        return;
    }
    window->PlaceAt(WindowRect());
    window->ShowWindow(SW_HIDE);
    m_window = std::move(window);
}

void CButtonObject::DestroyChildWindows()
{
    if (m_window && m_window->GetSafeHwnd() != nullptr)
        m_window->DestroyWindow();
    m_window.reset();
}

void CButtonObject::Zoom(double factor)
{
    CDisplayObjectInfo::Zoom(factor);
    Font.lfHeight = static_cast<LONG>(Font.lfHeight * factor);
}

void CButtonObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    if (StartupListApplies())
        Levels.Clear();
    RebindLevelChannels();
    ResolveEvent();
    const EventCommandInfo* entry = GetEvent();
    // Decided afresh each time: a button placed before its dialog chose the event had none at first.
    m_runtimeVisible = entry != nullptr && !(entry->ParameterBits & EventCommandInfo::kReleasesButton) ? 1 : 0;
    if (entry == nullptr) {
        EventIndex = kNoEvent;
        return;
    }
    if (m_window)
        PrepareWindow();
    // The button window takes the clicks.
    HitRegion.DeleteObject();
    HitRegion.CreateRectRgn(0, 0, 0, 0);
    if (OwnerView != nullptr && OwnerView->GetSafeHwnd() != nullptr) {
        const RECT shown = Grown(WindowRect());
        OwnerView->InvalidateRect(&shown);
    }
}

void CButtonObject::PrepareWindow()
{
    CCustomButton& window = *m_window;
    window.m_emboss = Raised3d;
    window.m_shape = ButtonType;
    window.m_textFormat = static_cast<int>(TextMode ? kMultiLineFormat : kSingleLineFormat);
    window.SetColors(FaceColor, TextColor, PageBackColor());
    m_appliedFace = FaceColor;
    m_appliedText = TextColor;
    window.SetLogFont(Font);
    LoadImage();
    window.PlaceAt(WindowRect());
    window.SetWindowText(WindowLabel());
}

// A file that cannot be read leaves the button without a picture.
void CButtonObject::LoadImage()
{
    m_window->SetBitmap(nullptr);
    m_image.reset();
    if (BitmapFile.size() < kShortestPictureName)
        return;
    win::GlobalMemory dib = ReadDibFile(ButtonPicturePath(BitmapFile));
    if (!dib)
        return;
    m_image = DibToBitmap(dib);
    FreeDib(dib);
    if (m_image)
        m_window->SetBitmap(m_image.get());
}

void CButtonObject::ShowChildWindows(int show)
{
    if (!m_window)
        return;
    CCustomButton& window = *m_window;
    if (!IsLayoutChangeMode() && !m_runtimeVisible) {
        HideAndDisable(window);
        return;
    }
    if (!show) {
        HideAndDisable(window);
        m_windowShown = 0;
        return;
    }
    if (window.IsWindowVisible())
        return;
    window.PlaceAt(WindowRect());
    window.ShowWindow(SW_SHOW);
    window.EnableWindow(TRUE);
    m_windowShown = 1;
}

BOOL CButtonObject::EditSettings(int mode)
{
    if (!IsLayoutChangeMode())
        return FALSE;
    if (m_window)
        m_window->ShowWindow(SW_SHOW);
    std::unique_ptr<CButtonSetDlg> dialog;
    try {
        dialog = std::make_unique<CButtonSetDlg>(*this, mode != 0, OwnerView);
    } catch (const std::bad_alloc&) {
        WriteLog("イベントボタン設定の画面を作成できません\n");
        return FALSE;
    }
    if (dialog->DoModal() != IDOK)
        return FALSE;
    if (m_window)
        m_window->EnableWindow(TRUE);
    m_windowShown = 1;
    Prepare(nullptr, nullptr);
    return TRUE;
}

void CButtonObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE)
{
    if (dc == nullptr || dc->IsPrinting() || dc->IsPreview())
        return;
    const bool layoutChange = IsLayoutChangeMode();
    std::unique_ptr<LEVEL_INFO> matched;
    const CDisplayObjectHost* host = Host();
    if (!layoutChange && host != nullptr) {
        matched = MakeLevelEntry();
        if (matched && !host->GetLevelColor(Levels, *matched))
            matched.reset();
    }
    const EventCommandInfo* entry = GetEvent();
    if (!m_runtimeVisible) {
        if (!layoutChange && m_window)
            HideAndDisable(*m_window);
        if (entry == nullptr)
            DrawPlaceholder(*dc);
    }
    if (layoutChange) {
        win::CBrush frame(win::GetSysColor(COLOR_BTNFACE));
        const RECT area = Grown(DrawRect);
        dc->FrameRect(&area, &frame);
    }
    ApplyColours(matched.get());
    if (layoutChange || !m_runtimeVisible || !m_window)
        return;
    const BOOL enabled = WorkOutEnabled(entry, matched.get());
    if (m_window->IsWindowEnabled() != enabled)
        m_window->EnableWindow(enabled);
}

void CButtonObject::DrawPlaceholder(win::CDC& dc) const
{
    const RECT area = Grown(DrawRect);
    dc.FillSolidRect(&area, win::GetSysColor(COLOR_BTNFACE));
    win::CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&area, &black);
}

BOOL CButtonObject::WorkOutEnabled(const EventCommandInfo* entry, const LEVEL_INFO* level) const
{
    BOOL enabled = TRUE;
    const CDisplayObjectHost* host = Host();
    if (entry != nullptr && host != nullptr)
        enabled = host->IsRecordCommandAllowed(entry);
    if (level != nullptr && level->Disable)
        enabled = FALSE;
    return enabled;
}

// The window is told only of colours that changed.
void CButtonObject::ApplyColours(const LEVEL_INFO* level)
{
    m_currentFace = level != nullptr ? level->Color : FaceColor;
    m_currentText = level != nullptr ? level->Color2 : TextColor;
    if (!m_window || (m_currentFace == m_appliedFace && m_currentText == m_appliedText))
        return;
    m_window->SetColors(m_currentFace, m_currentText, PageBackColor());
    m_appliedFace = m_currentFace;
    m_appliedText = m_currentText;
}

RECT CButtonObject::WindowRect() const
{
    const auto* view = dynamic_cast<const CVexa95View*>(OwnerView);
    const POINT scroll = view != nullptr ? view->GetScrollPosition() : POINT {};
    return RECT { DrawRect.left - scroll.x, DrawRect.top - scroll.y, DrawRect.right - scroll.x,
        DrawRect.bottom - scroll.y };
}
