/*
 * Paints the prepared picture and keeps it in step with the channel values. Draw has two uses:
 * with a zero flag it copies the off-screen picture out, and with a nonzero flag it evaluates the
 * conditions and only invalidates the view, leaving the pixels to a later paint. EvaluateLevels
 * gives each row a state and lets Recolour repaint the rows that changed, directly in the
 * off-screen picture. It relies on Prepare having rendered the picture and sized m_rowRuns to
 * match LevelInfos.
 */
#include "objects/shapes/CBitMapObject.h"

#include "core/DrawUtility.h"
#include "objects/shapes/PictureClipping.h"
#include "objects/shapes/PictureObjectAccess.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/OwningLayout.h"
#include "win/frame/CView.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/CRgn.h"

namespace {

constexpr UINT kPageNotice = 0x83EB;
constexpr WPARAM kPageShown = 2;

// An object without an owning layout counts as not scrolled.
POINT ScrollOf(const CDisplayObjectInfo& object)
{
    const CGraphLayout* layout = FindOwningLayout(object);
    return layout != nullptr ? layout->GetScrollPosition() : POINT {};
}

} // namespace

int CBitMapObject::OnMessage(win::MSG* msg)
{
    // When the object's own page is shown, the conditions are brought up to date; notices for
    // other pages are ignored.
    if (msg != nullptr && msg->message == kPageNotice && msg->wParam == kPageShown
        && msg->lParam == static_cast<LPARAM>(PageIndex))
        EvaluateLevels();
    return 0;
}

void CBitMapObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr || !dc->RectVisible(&m_pictureRect))
        return;
    const bool update = flag != 0;
    if (!update)
        CollectOverlappingLines(*this, m_pictureRect);
    ClipToRegion(*dc);
    // Without a rendered picture, for example when the file is missing, a black frame marks the
    // place.
    if (!m_picture)
        DrawFrameRect(dc, DrawRect, 1, RGB(0, 0, 0), 0, 1);
    if (update) {
        EvaluateLevels();
        // Hiding erases the background so that the old pixels vanish. Showing and recolouring do
        // not erase, as the picture covers its area again, which avoids flicker.
        if (m_hidden != m_wasHidden)
            InvalidateRegion(m_hidden);
        else if (m_recolourPending && !m_hidden)
            InvalidateRegion(FALSE);
    } else if (!m_hidden && m_picture) {
        win::CBitmap* before = m_offscreen->SelectObject(m_picture.get());
        // Render leaves the window origin at the picture's page corner. The copy reads from (0,
        // 0), so the origin must be zero or a picture at left 100 would be read 100 pixels off.
        m_offscreen->SetWindowOrg(0, 0);
        dc->BitBlt(m_pictureRect.left, m_pictureRect.top, m_picture->GetWidth(), m_picture->GetHeight(),
            m_offscreen.get(), 0, 0, SRCCOPY);
        m_offscreen->SelectObject(before);
    }
    // The clip is removed so that whatever is drawn next in this context is not cut to this
    // picture.
    dc->SelectClipRgn(nullptr);
}

void CBitMapObject::ClipToRegion(win::CDC& dc) const
{
    if (!dc.IsPrinting()) {
        ClipToRegionLessLines(dc, *this);
        return;
    }
    // Clip regions are in device units, as is HitRegion. A copy is selected because this method is
    // const.
    win::CRgn region(HitRegion);
    dc.SelectClipRgn(&region);
}

void CBitMapObject::InvalidateRegion(BOOL erase) const
{
    if (OwnerView == nullptr || OwnerView->GetSafeHwnd() == nullptr)
        return;
    RECT box {};
    // The region's bounding box is in page coordinates, the view's in scrolled ones: a left edge
    // of 300 with a scroll of 100 is invalidated at 200.
    HitRegion.GetRgnBox(&box);
    const POINT scroll = ScrollOf(*this);
    const RECT shown { box.left - scroll.x, box.top - scroll.y, box.right - scroll.x, box.bottom - scroll.y };
    OwnerView->InvalidateRect(&shown, erase);
}

void CBitMapObject::EvaluateLevels()
{
    // LevelInfos is public and can change between preparations; while its size differs from
    // m_rowRuns the indexes would not match, so nothing is evaluated.
    if (!DispFlag || LevelInfos.empty() || picture_access::IsLayoutChangeMode() || !m_picture || !m_offscreen
        || m_rowRuns.size() != LevelInfos.size())
        return;
    m_wasHidden = m_hidden;
    bool hidden = false;
    bool recolour = false;
    for (std::size_t row = 0; row < LevelInfos.size(); ++row) {
        const BitmapLevelInfo& level = LevelInfos[row];
        BitmapLevelRuns& runs = m_rowRuns[row];
        // The previous state lets an unchanged row be skipped. For a recolouring row of 10 to 20,
        // a value going from 5 to 15 triggers one fill; going on to 16 triggers none.
        runs.previousState = runs.state;
        if (!picture_access::IsInRange(level.ChanIdx, level.MinVal, level.MaxVal))
            runs.state = BitmapLevelRuns::kOutOfRange;
        else if (level.Mode == BitmapLevelInfo::kHide)
            runs.state = BitmapLevelRuns::kHiding;
        else
            runs.state = BitmapLevelRuns::kRecolouring;
        // One hiding row in range hides the picture, whatever the others say.
        hidden = hidden || runs.state == BitmapLevelRuns::kHiding;
        if (level.Mode == BitmapLevelInfo::kRecolour && runs.state != runs.previousState)
            recolour = true;
    }
    m_hidden = hidden ? TRUE : FALSE;
    m_recolourPending = recolour ? TRUE : FALSE;
    if (recolour)
        Recolour();
}

// The last row first, so that the first row's colour wins where rows share pixels. Each run is filled exactly:
// the pixels beside and below it keep their colours.
void CBitMapObject::Recolour()
{
    win::CBitmap* before = m_offscreen->SelectObject(m_picture.get());
    m_offscreen->SetWindowOrg(0, 0);
    const COLORREF back = m_offscreen->GetBkColor();
    for (std::size_t row = LevelInfos.size(); row-- > 0;) {
        const BitmapLevelInfo& level = LevelInfos[row];
        const BitmapLevelRuns& runs = m_rowRuns[row];
        if (level.Mode != BitmapLevelInfo::kRecolour || runs.state == runs.previousState)
            continue;
        // Entering the range paints the new colour, leaving it paints the original one back. The
        // runs were collected from the freshly rendered picture, so they still mark the right
        // pixels after a recolouring.
        const COLORREF colour = runs.state == BitmapLevelRuns::kRecolouring ? level.M1Map.to : level.M1Map.from;
        for (const RECT& run : runs.runs)
            m_offscreen->FillSolidRect(&run, colour);
    }
    // FillSolidRect changes the background colour of the context, hence the saved value.
    m_offscreen->SetBkColor(back);
    m_offscreen->SelectObject(before);
}
