#include "objects/xy/CXyObject.h"

#include "core/DrawUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/xy/CXySetDlg.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/SettingsDialogRun.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/CFont.h"

namespace {

constexpr int kNewObjectMode = 1;

LOGFONT MakeDefaultFont()
{
    LOGFONT font;
    font.lfHeight = -16;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH;
    win::SetFaceName(font, GetDefaultFontFace());
    return font;
}

CConditionInfoAll* CurrentCondition()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

int ChannelCount()
{
    const CConditionInfoAll* condition = CurrentCondition();
    return condition != nullptr ? condition->GetChannelCount(0) : 0;
}

} // namespace

CXyObject::CXyObject()
    : DefaultFont(MakeDefaultFont())
    , m_live(std::make_unique<CXyDraw>())
    , m_history(std::make_unique<CXyDraw>())
    , m_itemSpin(std::make_unique<win::CSpinButtonCtrl>())
{
    XScaleLogFont = DefaultFont;
    YScaleLogFont = DefaultFont;
    ItemLogFont = DefaultFont;
    MinSize = RECT { 0, 0, 200, 100 };
    itemState |= kScaledGraph;
}

// Nothing goes while a worker may still draw with it.
CXyObject::~CXyObject()
{
    Rebuild.StopAndWait();
    ReleaseHistoryContext();
    HistoryBitmap.reset();
    ClipRegion.DeleteObject();
    ClearScaleEntries();
    if (m_itemSpin->GetSafeHwnd() != nullptr)
        m_itemSpin->DestroyWindow();
}

void CXyObject::Attach(win::CView* view, const RECT* rect, int unused)
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    DataStore = host != nullptr ? host->GetDataStore() : nullptr;
    CDisplayObjectInfo::Attach(view, rect, unused);
    LastDrawnRecord = 0;
}

// The windows stay until the destructor; the drawing resources go.
void CXyObject::DestroyChildWindows()
{
    Rebuild.StopAndWait();
    for (CScale& scale : YScales)
        scale.Release();
    YScales.clear();
    XScale.Release();
    m_live->Release();
    m_history->Release();
    if (m_itemSpin->GetSafeHwnd() != nullptr)
        m_itemSpin->ShowWindow(SW_HIDE);
    ItemMemDC.Release();
    ReleaseHistoryContext();
    HistoryBitmap.reset();
}

void CXyObject::ShowChildWindows(int show)
{
    if (m_itemSpin->GetSafeHwnd() == nullptr)
        return;
    int lower = 0;
    int upper = 0;
    m_itemSpin->GetRange32(lower, upper);
    m_itemSpin->ShowWindow(show && HasItemColumn() && lower != upper ? SW_SHOW : SW_HIDE);
}

BOOL CXyObject::EditSettings(int mode)
{
    if (mode == kNewObjectMode)
        SetXChannel(0);
    return RunSettingsDialog<CXySetDlg>(*this, "ＸＹグラフ設定の画面を作成できません\n");
}

void CXyObject::CopySettings(const CDisplayObjectInfo& other)
{
    const auto* xy = dynamic_cast<const CXyObject*>(&other);
    if (xy == nullptr || other.GetTypeName() != GetTypeName() || xy == this)
        return;
    static_cast<XyGraphSettings&>(*this) = *xy;
    CopyEntries(xy->ScaleInfos);
}

void CXyObject::CopyFrom(const CDisplayObjectInfo& other)
{
    const auto* xy = dynamic_cast<const CXyObject*>(&other);
    if (xy != nullptr && other.GetTypeName() == GetTypeName())
        Assign(*xy);
}

// The renderers change under a running rebuild only after it stopped. The data store, the item list's
// windows and metrics, the visible and emphasis choices, the pictures and the click and rebuild state stay.
void CXyObject::Assign(const CXyObject& other)
{
    if (&other == this)
        return;
    Rebuild.StopAndWait();
    CDisplayObjectInfo::CopyFrom(other);
    static_cast<XyGraphSettings&>(*this) = other;
    CopyEntries(other.ScaleInfos);
    DefaultFont = other.DefaultFont;
    YScales.resize(other.YScales.size());
    for (std::size_t i = 0; i < YScales.size(); ++i)
        YScales[i].Assign(other.YScales[i]);
    ScaleUsed = other.ScaleUsed;
    ScaleNumbers = other.ScaleNumbers;
    ChannelScale = other.ChannelScale;
    ScaleColumns = other.ScaleColumns;
    XScale.Assign(other.XScale);
    m_live->CopyFrom(*other.m_live);
    m_history->CopyFrom(*other.m_history);
    ItemListArea = other.ItemListArea;
    ChannelClipRects = other.ChannelClipRects;
    PlotRect = other.PlotRect;
    ChannelAxisRects = other.ChannelAxisRects;
    ScaleBandRects = other.ScaleBandRects;
    ItemMetrics = other.ItemMetrics;
    XScaleMetrics = other.XScaleMetrics;
    YScaleMetrics = other.YScaleMetrics;
    PlotStartSeconds = other.PlotStartSeconds;
    PlotStartMilliseconds = other.PlotStartMilliseconds;
    SelectedChannel = other.SelectedChannel;
}

void CXyObject::CopyEntries(const std::vector<ScaleEntry>& entries)
{
    ClearScaleEntries();
    ScaleInfos.reserve(entries.size());
    for (const ScaleEntry& entry : entries) {
        ScaleEntry copy = NewScaleEntry();
        copy->CopyFrom(*entry);
        ScaleInfos.push_back(std::move(copy));
    }
}

// The entries' channels are listed as they stand; the preparation pass drops those that left the condition.
int CXyObject::GetChannels(std::vector<int>& channels)
{
    channels.clear();
    if (XScaleChIdx >= 0 && XScaleChIdx < ChannelCount())
        channels.push_back(XScaleChIdx);
    for (const ScaleEntry& entry : ScaleInfos)
        channels.push_back(entry->ChIdx);
    return channels.empty() ? FALSE : TRUE;
}

void CXyObject::SetXChannel(int index)
{
    if (index < 0 || index >= ChannelCount())
        index = 0;
    const CConditionInfoAll* condition = CurrentCondition();
    XScaleChIdx = index;
    XScaleTagNo = condition != nullptr ? condition->GetTagOrName(index, false) : std::string();
    XScaleMin = condition != nullptr ? condition->GetMin(index) : 0.0;
    XScaleMax = condition != nullptr ? condition->GetMax(index) : 0.0;
    XAutoScale = 1;
    XGridWidth = 0;
}

CXyObject::ScaleEntry CXyObject::NewScaleEntry()
{
    return std::make_unique<CXySCaleInfo>();
}

void CXyObject::DeleteScaleEntry(ScaleEntry entry)
{
    entry.reset();
}

void CXyObject::ClearScaleEntries()
{
    for (ScaleEntry& entry : ScaleInfos)
        DeleteScaleEntry(std::move(entry));
    ScaleInfos.clear();
}
