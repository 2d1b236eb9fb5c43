/*
 * Builds, shows, hides, releases and copies a trend graph object; measuring and painting are
 * declared in its class but not done here. The constructor makes the renderer, message layer,
 * cursors and child window wrappers, and later code tests each window handle before using it,
 * since a wrapper can exist without a window. Copying has two depths: CopySettings takes just the
 * user's settings, while CopyFrom goes through Assign, which takes the settings first and then the
 * layout results, scroll state and point marks. DestroyChildWindows drops the drawing resources
 * but leaves the settings, so a later preparation pass can build the scales again.
 */
#include "objects/trend/CTrendV4Object.h"

#include "core/DrawUtility.h"
#include "core/OperationLog.h"
#include "core/RectGeometry.h"
#include "objects/trend/CLineCursor.h"
#include "objects/trend/CTrendV4SectionDlg.h"
#include "objects/trend/CTrendV4SetDlg.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/SettingsDialogRun.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"

#include <ctime>

namespace {

LOGFONT MakeFontTemplate()
{
    // A negative lfHeight asks Windows for a character height instead of a cell height, so -16
    // means characters 16 logical units high without the internal leading.
    LOGFONT font;
    font.lfHeight = -16;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = 1;
    win::SetFaceName(font, GetDefaultFontFace());
    return font;
}

} // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// FontTemplate must therefore stay declared ahead of the five fonts copied from it, or they would
// be copied from an unset structure.
CTrendV4Object::CTrendV4Object()
    : FontTemplate(MakeFontTemplate())
    , XScaleLogFont(FontTemplate)
    , YScaleLogFont(FontTemplate)
    , ItemLogFont(FontTemplate)
    , MsgLogFont(FontTemplate)
    , PntLogFont(FontTemplate)
    , ElapsedOrigin(static_cast<INT64>(std::time(nullptr)))
    , m_draw(std::make_unique<CTrendV4Draw>())
    , m_msg(std::make_unique<CTrendV4Msg>())
    , m_itemSpin(std::make_unique<win::CSpinButtonCtrl>())
    , m_scrollBar(std::make_unique<win::CScrollBar>())
    , m_displayCursor(std::make_unique<CLineCursor>())
    , m_startCursor(std::make_unique<CLineCursor>())
    , m_endCursor(std::make_unique<CLineCursor>())
    , m_sectionWindow(std::make_unique<CTrendV4SectionDlg>())
{
    // Point marks use a smaller font than the template's 16 units; just the height differs, and
    // face and character set stay those of the template.
    PntLogFont.lfHeight = -12;
    MinSize = RECT { 0, 0, 200, 100 };
    // Or-ing the bit in keeps whatever state flags the base class has already set.
    itemState |= kScaledGraph;
}

// Windows are destroyed while their wrapper objects still exist, because the unique_ptr members
// are freed after this body. The handle tests cover windows that were never created and a section
// window that DestroyChildWindows has already destroyed.
CTrendV4Object::~CTrendV4Object()
{
    if (m_itemSpin->GetSafeHwnd() != nullptr)
        m_itemSpin->DestroyWindow();
    if (m_scrollBar->GetSafeHwnd() != nullptr)
        m_scrollBar->DestroyWindow();
    if (m_sectionWindow->GetSafeHwnd() != nullptr)
        m_sectionWindow->DestroyWindow();
}

void CTrendV4Object::Attach(win::CView* view, const RECT* rect, int unused)
{
    // The base class is attached first, then the item scroll state starts afresh, so an object
    // attached a second time does not keep its former position.
    CDisplayObjectInfo::Attach(view, rect, unused);
    ScrollMax = -1;
    ScrollPos = 0;
    LastPaintedRecord = 0;
    ScrollMoved = 0;
}

bool CTrendV4Object::HasItemColumn() const
{
    return ItemChNoFlag || ItemNameFlag || ItemTagFlag || ItemDataFlag || ItemUnitFlag || ItemScNoFlag;
}

// ScrollBarShown follows the requested state even when the bar has no window yet; the ShowWindow
// calls alone depend on the handle.
void CTrendV4Object::ShowChildWindows(int show)
{
    const bool barWindow = m_scrollBar->GetSafeHwnd() != nullptr;
    if (show) {
        if (!ScrollBarShown && barWindow)
            m_scrollBar->ShowWindow(SW_SHOW);
        ScrollBarShown = 1;
        // ScrollBarRect is in page coordinates, and the window needs them relative to the scrolled
        // view. With a left edge of 300 and a horizontal scroll of 120 the bar goes to 180.
        // Without a host or layout the offset is zero. The move is made on every show, even if the
        // bar was already visible, because the page may have scrolled since.
        CDisplayObjectHost* host = GetDisplayObjectHost();
        const CGraphLayout* layout = host != nullptr ? host->GetCurrentLayout() : nullptr;
        const POINT scroll = layout != nullptr ? layout->GetScrollPosition() : POINT {};
        MoveScrollBar(RECT { ScrollBarRect.left - scroll.x, ScrollBarRect.top - scroll.y,
            ScrollBarRect.right - scroll.x, ScrollBarRect.bottom - scroll.y });
    } else if (ScrollBarShown) {
        if (barWindow)
            m_scrollBar->ShowWindow(SW_HIDE);
        ScrollBarShown = 0;
    }
    // Without a spin window the method ends here, so the section window below is not reached
    // either.
    if (m_itemSpin->GetSafeHwnd() == nullptr)
        return;
    int lower = 0;
    int upper = 0;
    m_itemSpin->GetRange32(lower, upper);
    // The spin button scrolls the item rows, so it appears only if at least one item column is
    // switched on and its range is not empty: a range of 0 to 0 hides it, 0 to 3 shows it.
    const bool shown = show && HasItemColumn() && lower != upper;
    m_itemSpin->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    if (InViewer())
        ShowSectionWindowWith(show);
}

// The windows stay until the destructor; only drawing resources go.
void CTrendV4Object::DestroyChildWindows()
{
    if (ScrollBarShown) {
        if (m_scrollBar->GetSafeHwnd() != nullptr)
            m_scrollBar->ShowWindow(SW_HIDE);
        ScrollBarShown = 0;
    }
    // Each scale gives up its resources before the vector drops it. ScaleInfos, the settings the
    // scales are made from, is left alone.
    for (CScale& scale : YScales)
        scale.Release();
    YScales.clear();
    ScaleDrawn.clear();
    ScaleNumbers.clear();
    TimeScale.Release();
    m_draw->Release();
    m_msg->Release();
    if (m_itemSpin->GetSafeHwnd() != nullptr)
        m_itemSpin->ShowWindow(SW_HIDE);
    MemDC.Release();
    // The viewer's section window is the exception to the rule above: it is really destroyed. Its
    // wrapper stays, so the handle test elsewhere then finds no window.
    if (InViewer() && m_sectionWindow->GetSafeHwnd() != nullptr)
        m_sectionWindow->DestroyWindow();
}

void CTrendV4Object::UpdateInBackground(const DisplayDrawContext*) { }

BOOL CTrendV4Object::EditSettings(int)
{
    return RunSettingsDialog<CTrendV4SetDlg>(*this, "トレンドグラフ設定の画面を作成できません\n");
}

int CTrendV4Object::GetChannels(std::vector<int>& channels)
{
    // The result holds one channel per scale entry, in entry order and with repeats: entries on
    // channels 3, 5 and 3 give 3, 5, 3.
    channels.clear();
    for (const CTrendV4ScaleInfo& entry : ScaleInfos)
        channels.push_back(entry.ChIdx);
    return channels.empty() ? FALSE : TRUE;
}

// Only the viewer's cursors work in the plot.
BOOL CTrendV4Object::IsPointInPlot(POINT point) const
{
    return InViewer() && RectGeometry::Contains(PlotRect, point) ? TRUE : FALSE;
}

void CTrendV4Object::SetFixedStartTime(INT64 seconds)
{
    FixedStartTime = seconds;
}

CTrendV4Object::PointList& CTrendV4Object::GetPointInfos()
{
    return PointInfos;
}

void CTrendV4Object::ClearPointInfos()
{
    PointInfos.clear();
}

void CTrendV4Object::CopySettings(const CDisplayObjectInfo& other)
{
    // The cast also accepts derived classes, so the type names are compared as well. A source of
    // another type is ignored without any report, and this object stays unchanged.
    const auto* trend = dynamic_cast<const CTrendV4Object*>(&other);
    if (trend == nullptr || other.GetTypeName() != GetTypeName())
        return;
    CopyPersistentSettings(*trend);
}

void CTrendV4Object::CopyFrom(const CDisplayObjectInfo& other)
{
    const auto* trend = dynamic_cast<const CTrendV4Object*>(&other);
    if (trend != nullptr && other.GetTypeName() == GetTypeName())
        Assign(*trend);
}

// A new persistent setting must be added to this list by hand, or both CopySettings and Assign
// will lose it. FontTemplate is left out here and copied by Assign alone.
void CTrendV4Object::CopyPersistentSettings(const CTrendV4Object& other)
{
    XAutoScale = other.XAutoScale;
    XGridWidth = other.XGridWidth;
    XTimeWidth = other.XTimeWidth;
    XSecNoDisp = other.XSecNoDisp;
    XColonNone = other.XColonNone;
    XDateNoDisp = other.XDateNoDisp;
    XScaleLogFont = other.XScaleLogFont;
    XScaleColor = other.XScaleColor;
    ScaleInfos = other.ScaleInfos;
    YScaleType = other.YScaleType;
    YScaleLogFont = other.YScaleLogFont;
    YScaleColor = other.YScaleColor;
    YSclIgnUnit = other.YSclIgnUnit;
    ItemLogFont = other.ItemLogFont;
    ItemColor = other.ItemColor;
    ItemDataColor = other.ItemDataColor;
    ItemChNoFlag = other.ItemChNoFlag;
    ItemNameFlag = other.ItemNameFlag;
    ItemTagFlag = other.ItemTagFlag;
    ItemDataFlag = other.ItemDataFlag;
    ItemUnitFlag = other.ItemUnitFlag;
    ItemScNoFlag = other.ItemScNoFlag;
    ItemSpanFlag = other.ItemSpanFlag;
    ItemTimFlag = other.ItemTimFlag;
    ItemPntFlag = other.ItemPntFlag;
    ItemChNoLen = other.ItemChNoLen;
    ItemNameLen = other.ItemNameLen;
    ItemTagLen = other.ItemTagLen;
    ItemDataLen = other.ItemDataLen;
    ItemUnitLen = other.ItemUnitLen;
    ItemScNoLen = other.ItemScNoLen;
    BackColor = other.BackColor;
    ObjectBackFlag = other.ObjectBackFlag;
    ObjectBackColor = other.ObjectBackColor;
    LC_Section = other.LC_Section;
    LC_ColorB = other.LC_ColorB;
    LC_ColorS = other.LC_ColorS;
    LC_ColorE = other.LC_ColorE;
    KeikaDispFlag = other.KeikaDispFlag;
    KyoukaiFlag = other.KyoukaiFlag;
    VDispFlag = other.VDispFlag;
    AutoSplit = other.AutoSplit;
    RealDouki = other.RealDouki;
    BaseDisp = other.BaseDisp;
    YsclUnitNone = other.YsclUnitNone;
    YsclLogMode = other.YsclLogMode;
    IndexMode = other.IndexMode;
    IndexFlp = other.IndexFlp;
    MsgDisp = other.MsgDisp;
    MsgLogFont = other.MsgLogFont;
    MsgTxtColor = other.MsgTxtColor;
    MsgBkgColor = other.MsgBkgColor;
    MsgFrmColor = other.MsgFrmColor;
    MsgTimeDisp = other.MsgTimeDisp;
    MsgLineDisp = other.MsgLineDisp;
    MsgRowNum = other.MsgRowNum;
    PntLogFont = other.PntLogFont;
    SelectionDialogHide = other.SelectionDialogHide;
    ScrollPage = other.ScrollPage;
    PauseResetSec = other.PauseResetSec;
}

// Child windows, the clip region, the off-screen surface, the click state and
// what the next preparation pass recomputes are not copied.
void CTrendV4Object::Assign(const CTrendV4Object& other)
{
    // Needed for more than speed: CopyPointInfos empties the target list before reading the
    // source, so assigning an object to itself would lose its marks.
    if (&other == this)
        return;
    // The qualified call matters. A virtual call would land in this class's CopyFrom, which calls
    // Assign again without end.
    CDisplayObjectInfo::CopyFrom(other);
    CopyPersistentSettings(other);
    FontTemplate = other.FontTemplate;
    ElapsedOrigin = other.ElapsedOrigin;
    // Resizing first matches the number of scales, growing or shrinking, so that every index of
    // the loop exists on both sides.
    YScales.resize(other.YScales.size());
    for (std::size_t i = 0; i < YScales.size(); ++i)
        YScales[i].Assign(other.YScales[i]);
    TimeScale.Assign(other.TimeScale);
    ScaleDrawn = other.ScaleDrawn;
    ScaleNumbers = other.ScaleNumbers;
    EntryScale = other.EntryScale;
    m_draw->Assign(*other.m_draw);
    m_msg->Assign(*other.m_msg);
    ItemAreaRect = other.ItemAreaRect;
    ZoneRects = other.ZoneRects;
    PlotRect = other.PlotRect;
    BandRects = other.BandRects;
    MessageRect = other.MessageRect;
    ScrollBarShown = other.ScrollBarShown;
    ScrollTime = other.ScrollTime;
    ScrollRecord = other.ScrollRecord;
    ScrollMax = other.ScrollMax;
    ScrollPos = other.ScrollPos;
    ScrollPage = other.ScrollPage;
    WindowRecords = other.WindowRecords;
    RecordsPerPixel = other.RecordsPerPixel;
    PauseBaseTime = other.PauseBaseTime;
    PauseStartTime = other.PauseStartTime;
    ScrollStep = other.ScrollStep;
    ItemMetrics = other.ItemMetrics;
    TimeAxisMetrics = other.TimeAxisMetrics;
    YScaleMetrics = other.YScaleMetrics;
    MessageMetrics = other.MessageMetrics;
    ItemLineHeight = other.ItemLineHeight;
    ItemLineGap = other.ItemLineGap;
    ItemRowPitch = other.ItemRowPitch;
    ItemRowsVisible = other.ItemRowsVisible;
    FixedStartTime = other.FixedStartTime;
    // The marks are held by unique_ptr, so the list cannot simply be assigned; each mark is
    // duplicated and the two objects share none.
    CopyPointInfos(other.PointInfos);
    // The renderer's marks are this object's own, never the source's.
    if (other.m_draw->GetPointInfos() == &other.PointInfos)
        m_draw->SetPointInfos(&PointInfos);
    TraceShown = other.TraceShown;
    TraceBold = other.TraceBold;
    SelectedScale = other.SelectedScale;
    CursorRecord = other.CursorRecord;
    ReadoutPending = other.ReadoutPending;
    // Section points are copied as record numbers; the cursor objects that display them are not
    // touched here.
    SectionStart = other.SectionStart;
    SectionEnd = other.SectionEnd;
}

void CTrendV4Object::CopyPointInfos(const PointList& points)
{
    ClearPointInfos();
    for (const auto& point : points) {
        // A mark that cannot be created is logged and skipped, and the rest are still copied in
        // order. The new list can therefore be shorter than the source, and indexes after a
        // skipped mark no longer match.
        std::unique_ptr<CTrendV4PointInfo> copy(NewTrendPointInfo());
        if (copy == nullptr) {
            WriteLog("トレンドのポイント情報を作成できません\n");
            continue;
        }
        copy->CopyFrom(*point);
        PointInfos.push_back(std::move(copy));
    }
}
