#pragma once
// The XY (correlation) graph page object: the values of several channels
// plotted against one X channel, every stored scan one point per series,
// beside an item list of the plotted channels. This file holds its settings,
// scale entries, copies, channels, layout keys and child windows; two
// renderers draw its plot, the live one on the page and the history one into
// an off-screen picture that a worker thread rebuilds.

#include "objects/xy/CXyDraw.h"
#include "objects/xy/CXySCaleInfo.h"
#include "objects/xy/XyGraphSettings.h"
#include "objects/xy/XyRebuildFlags.h"
#include "ui/controls/CScale.h"
#include "ui/controls/SCALEINFO.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CRgn.h"

#include <memory>
#include <string>
#include <vector>

class CDataMem;
class CDisplayObjectHost;

namespace win {
class CMenu;
} // namespace win

class CXyObject : public CDisplayObjectInfo, public XyGraphSettings {
public:
    using ScaleEntry = std::unique_ptr<CXySCaleInfo>;

    CXyObject();
    ~CXyObject() override;

    // Takes the application's data store and starts the live plot at its first record.
    void Attach(win::CView* view, const RECT* rect, int unused) override;
    // Stops a running rebuild first, then gives up the scales, renderers and pictures.
    void DestroyChildWindows() override;
    void ShowChildWindows(int show) override;
    // Settings repaired, channels found again by tag, fonts measured, scales, item list and both renderers laid
    // out; on the screen the history picture is rebuilt.
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // Mode 1 (a newly placed graph) first resets the X channel to channel 0.
    BOOL EditSettings(int mode) override;
    // The messages the page forwards: the item list's scrolling and clicks, the scales' double-clicks, the
    // clear command and the context menu; no owner view uses none.
    int OnMessage(win::MSG* msg) override;
    // A screen paint that misses the object only brings the history picture up to date.
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    void UpdateInBackground(const DisplayDrawContext* context) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // Every saved setting, the scale entries as new ones; nothing from an object of another type.
    void CopySettings(const CDisplayObjectInfo& other) override;
    // The X channel when it exists, then every entry's channel; TRUE when the list is not empty.
    int GetChannels(std::vector<int>& channels) override;
    // The full copy, only from an object of the same type.
    void CopyFrom(const CDisplayObjectInfo& other) override;

    virtual ScaleEntry NewScaleEntry();
    virtual void DeleteScaleEntry(ScaleEntry entry);

    // Painting: the plot, scales and item list come with the graph's painting.
    virtual void Paint(win::CDC* dc, INT64 record, INT64 pointNumber, int partial);
    virtual void DrawItemValues(win::CDC* dc, INT64 record, INT64 pointNumber);
    virtual void DrawItemList(win::CDC* dc);
    virtual void DrawXScale(win::CDC* dc);
    virtual void DrawYScales(win::CDC* dc);
    virtual void DrawPlotBase(win::CDC* dc, int renderer);
    virtual void DrawPlotFrame(win::CDC* dc, int renderer, int printing);
    virtual void DrawTraces(
        win::CDC* dc, int renderer, CDataMem* store, INT64 first, INT64 last, BOOL restart, int printing);
    virtual void DrawCurrentMark(win::CDC* dc);
    virtual void DrawSplitFrame(win::CDC* dc);

    // The viewer's painting: kind 0 a full redraw, kFastRedraw the picture copied with the values of the current
    // record; the marker of the current record last.
    static constexpr int kFastRedraw = 0x01;
    virtual void DrawPlot(win::CDC* dc, int kind);
    // In page coordinates.
    virtual BOOL HitPlotArea(POINT point) const;
    // The viewer's display point: a negative record becomes 0; on the shown page its marker is drawn at once.
    virtual void SetCurrentRecord(int record);

    // Interaction: the item list, the scales and the context menu come with the graph's messages.
    virtual int OnScaleDoubleClick(win::MSG* msg);
    virtual int RedrawItemList(win::MSG* msg);
    virtual int ToggleChannelVisible(win::MSG* msg);
    virtual int ToggleChannelEmphasis(win::MSG* msg);
    virtual bool PickItemChannel(win::MSG* msg);
    virtual int ClearGraph();
    virtual int ResetPlotStart();
    virtual void ShowContextMenu(win::CView* view, int x, int y);
    // The scale records, the plot and the item list area of the object's rectangle; also the channels'
    // scale indexes and their clip, axis and band rectangles.
    virtual void LayoutScales(
        SCALEINFO& xInfo, std::vector<SCALEINFO>& yInfos, RECT& plot, RECT& itemArea);

    // The object's rectangle less the opaque objects above it; none on a printer or preview.
    virtual void BuildClipRegion(win::CDC* dc, win::CRgn& region);
    virtual void BuildOverlapRegion(win::CDC* dc, win::CRgn& region);
    // A context of the owner view in page coordinates, clipped to the object; null without a view.
    win::CDC* GetClippedViewDC();
    void ReleaseClippedViewDC(win::CDC* dc);

    // The scale dialogs: IDOK leaves the edited working copy in edited; IDCANCEL changes nothing.
    virtual int RunXScaleDialog(std::unique_ptr<CXyObject>& edited);
    virtual int RunYScaleDialog(int channel, CXySCaleInfo& entry, int severalChannels, int scaleType);

    // The full copy without the type check.
    virtual void Assign(const CXyObject& other);
    // Outside the channel table: channel 0. Takes the channel's tag and display range, automatic divisions.
    virtual void SetXChannel(int index);

    void ClearScaleEntries();

    // The menu's "グラフ消去", which the viewer leaves out.
    static constexpr UINT kClearGraphCommand = 32874;
    // Renderer numbers of the drawing operations.
    static constexpr int kLiveRenderer = 0;
    static constexpr int kHistoryRenderer = 1;
    // Waits for a running rebuild, then redraws the history picture from the stored records on a worker.
    void StartRebuild();
    // The same with an empty picture: the plot shows only the scans that arrive after it.
    void StartClear();
    // While the page is not shown: the records added since the last drawing go into the history picture.
    void UpdateHistoryBitmap();
    // The first record a rebuild draws: from the plot start time or the oldest held record, and at most
    // RedrawPntNum records before the newest.
    INT64 RebuildStartRecord(CDataMem& store) const;
    // The records to draw after the last drawn one.
    void IncrementalRange(CDataMem& store, INT64& first, INT64& last) const;

    CXyDraw& LiveRenderer() { return *m_live; }
    CXyDraw& HistoryRenderer() { return *m_history; }
    win::CSpinButtonCtrl& ItemSpin() { return *m_itemSpin; }

    // Never saved: what the three fonts start from.
    LOGFONT DefaultFont;
    // One per plotted channel, in plotting order; owned, never shared with another graph.
    std::vector<ScaleEntry> ScaleInfos;

    // Layout results.
    std::vector<CScale> YScales;
    std::vector<int> ScaleUsed;
    std::vector<int> ScaleNumbers;
    std::vector<int> ChannelScale;
    // Per Y scale: its column, counted from 1 (0 the next free one); -1 for a channel without scale.
    std::vector<int> ScaleColumns;
    CScale XScale;
    CDataMem* DataStore = nullptr;
    std::vector<RECT> ChannelClipRects;
    RECT PlotRect {};
    std::vector<RECT> ChannelAxisRects;
    std::vector<RECT> ScaleBandRects;
    SIZE XValueTextSize {};
    SIZE XUnitTextSize {};
    TEXTMETRIC ItemMetrics {};
    TEXTMETRIC XScaleMetrics {};
    TEXTMETRIC YScaleMetrics {};

    // Drawing state.
    INT64 LastDrawnRecord = 0;
    // The viewer's record whose marker is drawn.
    int CurrentRecord = 0;
    // 0: the plot starts at the first stored record; else at the record of that time.
    int PlotStartSeconds = 0;
    WORD PlotStartMilliseconds = 0;
    win::CRgn ClipRegion;
    std::unique_ptr<win::CBitmap> HistoryBitmap;
    // The part of the plot area the picture holds: what the page can show of it.
    RECT HistoryRect {};
    XyRebuildFlags Rebuild;

    // The item list.
    std::vector<int> ChannelVisible;
    std::vector<RECT> ItemSwatchRects;
    std::vector<int> ChannelEmphasis;
    RECT ItemListArea {};
    RECT ScrollControlRect {};
    RECT ItemLinesRect {};
    CZmMemDC ItemMemDC;
    double ItemLineHeight = 0;
    double ItemLineGap = 0;
    double ItemLinePitch = 0;
    int VisibleItemLines = 0;

    // Clicks on the item list.
    BYTE ClickPending = 0;
    int ClickElapsed = 0;
    int SelectedChannel = 0;
    int ClickedChannel = -1;

private:
    struct ScaleSlot;

    static void RebuildHistoryThread(CXyObject* object);
    static void ClearHistoryThread(CXyObject* object);
    // The worker's drawing of the records from first to last into a new history picture; none when first > last.
    void RedrawHistory(INT64 first, INT64 last);
    void InvalidatePlotOnPage();
    void StartWorker(void (*work)(CXyObject*));
    // The picture's context on the user-interface thread, kept from update to update.
    win::CDC* HistoryContext();
    // Before anything replaces or frees the picture.
    void ReleaseHistoryContext();
    POINT ViewScroll() const;
    bool IsOnCurrentPage() const;
    // The cursor point of a message in page coordinates.
    POINT CursorPagePoint(const win::MSG& msg) const;

    // The messages' steps.
    bool ScrollItemsByWheel(const win::MSG& msg);
    bool CountClickDelay();
    bool TakesContextMenu(const win::MSG& msg) const;
    enum class ItemShape { Swatch, RightOfSwatch, WholeLine };
    // The entry whose item line holds the click, -1 for none.
    int HitItemLine(const win::MSG& msg, ItemShape shape, const std::vector<int>& flags) const;
    int ToggleItemFlag(win::MSG* msg, ItemShape shape, std::vector<int>& flags, bool emphasis);
    void InvalidateOnPage(const RECT& rect) const;
    void RepaintClipped();
    void ApplyScaleEdit();
    int EditXScale();
    int EditYScale(std::size_t scale);

    // Prepare's steps.
    void RebindChannels();
    void RepairRanges();
    void ScalePrintFonts();
    void MeasureFonts(win::CDC* dc);
    void SetUpYScales(std::vector<SCALEINFO>& yInfos);
    void NumberScales();
    void SetUpXScale(SCALEINFO& xInfo);
    void LayoutItemList(win::CDC* dc);
    void PlaceItemSpin();
    void LayoutSwatches();
    std::vector<SCALE_RANGE> SeriesRanges() const;
    COLORREF PlotBackground(win::CDC* dc) const;
    void SetUpRenderer(CXyDraw& renderer, const std::vector<SCALE_RANGE>& yRanges, COLORREF background);
    void CollectOverlaps();

    // LayoutScales' steps.
    int LayoutTop() const;
    int LayoutBottom() const;
    RECT ChannelBand(std::size_t channel, int top, int bottom) const;
    std::string ChannelUnitText(std::size_t channel) const;
    int SharedScale(std::size_t channel, const RECT& band, const std::string& unit,
        const std::vector<SCALEINFO>& yInfos, const std::vector<ScaleSlot>& slots) const;
    SCALEINFO NewScaleInfo(std::size_t channel, int x, const RECT& band, const std::string& unit) const;
    RECT ItemArea(int top, int bottom);
    SCALEINFO XScaleInfo(int left, int right, int bottom) const;

    // Painting.
    bool HasItemColumn() const;
    COLORREF TextBackground(win::CDC* dc) const;
    void SelectClip(win::CDC* dc) const;
    int PlotFlags(int printing) const;
    // The next incremental drawing starts there.
    void NoteLastDrawn(CDataMem& store, INT64 last);
    int DotSize() const;
    void PaintPlot(win::CDC* dc, int partial);
    void PaintPlotOnScreen(win::CDC* dc, int partial);
    void PaintRebuilding(win::CDC* dc);
    // TRUE when the plot got the empty plot of layout-change mode or of a running rebuild.
    bool PaintsPlotStandIn(win::CDC* dc);
    // The history picture onto the plot, or the empty plot without one.
    void CopyHistoryPicture(win::CDC* dc);
    void DrawRecordMark(win::CDC* dc, INT64 record);
    void FillAroundPlot(win::CDC* dc, COLORREF background);
    void DrawViewerPlotArea(win::CDC* dc);
    void PrintEveryRecord(win::CDC* dc);
    void AdaptViewerMenu(win::CMenu& popup) const;
    void DrawIntoHistory(INT64 first, INT64 last);
    int FirstItemLine() const;
    int ItemLineTop(std::size_t channel, int first) const;
    void DrawItemLine(win::CDC* dc, std::size_t channel, int first);
    void DrawSampleLine(win::CDC* dc, std::size_t channel, int top);
    void DrawItemHeader(win::CDC* dc, CDataMem* store, INT64 record, INT64 pointNumber);
    std::string ValueText(CDataMem& store, INT64 record, std::size_t channel) const;
    LONG ValueLeft() const;
    COLORREF ValueColour(CDisplayObjectHost* host, int channel) const;

    void CopyEntries(const std::vector<ScaleEntry>& entries);
    void LoadCurrentKeys(IniFile& store, const std::string& section);
    void LoadOldKeys(IniFile& store, const std::string& section, const std::string& version);
    void LoadEntries(IniFile& store, const std::string& section, bool oldKeys, bool oldestLineModel);
    void SaveEntries(IniFile& store, const std::string& section) const;
    void ApplyBaseDispOption();

    std::unique_ptr<CXyDraw> m_live;
    std::unique_ptr<CXyDraw> m_history;
    std::unique_ptr<win::CSpinButtonCtrl> m_itemSpin;
    std::unique_ptr<win::CDC> m_clippedDc;
    std::unique_ptr<win::CDC> m_historyDc;
    win::CBitmap* m_historyDcOld = nullptr;
};
