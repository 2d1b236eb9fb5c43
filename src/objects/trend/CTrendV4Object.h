#pragma once
// The trend graph page object: the recorded values of chosen channels against
// time, with Y scales, a time axis, an item table, message markers and point
// marks. This file holds its settings, copies, layout keys and child
// windows; the renderer draws its plot.

#include "objects/trend/CTrendV4Draw.h"
#include "objects/trend/CTrendV4Msg.h"
#include "objects/trend/CTrendV4PointInfo.h"
#include "objects/trend/CTrendV4ScaleInfo.h"
#include "ui/controls/CScale.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "win/controls/CScrollBar.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/painting/CRgn.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDataMem;
class CGraphLayout;
class CHisMsgInfo;
class CLineCursor;
class CTrendV4SectionDlg;

namespace win {
class CMenu;
} // namespace win

class CTrendV4Object : public CDisplayObjectInfo {
public:
    using PointList = CTrendV4Draw::PointList;

    // "ScaleInfoMax" above this is read as this.
    static constexpr int kMaxScaleInfos = 3000;

    CTrendV4Object();
    ~CTrendV4Object() override;

    void Attach(win::CView* view, const RECT* rect, int unused) override;
    void DestroyChildWindows() override;
    // Rebuilds every derived value from the settings and the data store;
    // without a context the owner view's is taken.
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    void UpdateInBackground(const DisplayDrawContext* context) override;
    void ShowChildWindows(int show) override;
    // The settings dialog; after OK a preparation pass without a DC, TRUE.
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    void CopySettings(const CDisplayObjectInfo& other) override;
    // TRUE when the list is not empty.
    int GetChannels(std::vector<int>& channels) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;

    // The values of every item row and the head line for a record.
    virtual void DrawItemValues(win::CDC* dc, INT64 record, INT64 unused);
    // The fixed part of the item rows.
    virtual void DrawItemTable(win::CDC* dc);
    virtual void DrawTimeAxis(win::CDC* dc);
    virtual void DrawYScales(win::CDC* dc);
    virtual void DrawPlotFrame(win::CDC* dc);
    virtual void DrawItemFrames(win::CDC* dc);
    virtual BOOL IsPointInPlot(POINT point) const;
    // Fills YScales (emptied), EntryScale, ZoneRects and BandRects too.
    virtual void LayoutPlot(
        INT64 start, SCALEINFO& timeInfo, std::vector<SCALEINFO>& scaleInfos, RECT& plot, RECT& itemArea);
    // The full copy, without the type check.
    virtual void Assign(const CTrendV4Object& other);
    // The viewer's display cursor moves to the record (0 for a negative one), the axis re-centred when the
    // record lies outside it.
    virtual void SetCursorRecord(int record);
    // The section window made on demand (screen objects only) and placed beside the plot.
    virtual void ShowSectionWindow();
    virtual BOOL PositionSectionWindow();
    // The section flag; the points (-1 not set) into the outputs given.
    virtual int GetSection(INT64* start, INT64* end);
    // 0 returns to the scrolled or live window.
    virtual void SetFixedStartTime(INT64 seconds);
    virtual PointList& GetPointInfos();
    virtual void ClearPointInfos();
    virtual void SetTimeAxisStart(INT64 seconds);
    // Seconds since 1970; any output may be null.
    virtual void GetTimeAxisRange(double* start, double* end, double* step) const;
    // The time in ms under the cursor's x; the outputs take its seconds and milliseconds.
    virtual INT64 RecordTimeOfValue(const CLineCursor& cursor, INT64* seconds, short* milliseconds) const;
    // At a screen point; the chosen command goes to the view.
    virtual void ShowContextMenu(win::CWnd* window, int x, int y);
    // The visible record nearest to the point of lParam, whose x is moved onto that record.
    virtual INT64 CursorRecordFromPoint(const CLineCursor& cursor, win::MSG* msg);
    // Every shown cursor drawn again (exclusive-or) or moved to its place, clipped to the plot.
    virtual void DrawCursors(win::CDC* dc, BOOL handleOnly);
    virtual void UpdateCursors(win::CDC* dc);
    // Each cursor's picture taken as being where its position says.
    virtual void ResetCursors();
    // The cursors placed on their records on the current time axis.
    virtual void UpdateSectionCursors();

    // Paint dispatch, live following, messages, scrolling, tips and clip regions.
    // The paint types of PaintContents and Draw.
    static constexpr int kPaintWhole = 0;
    static constexpr int kPaintUpdate = 1;
    static constexpr int kPaintPlot = 2;
    static constexpr int kPaintScrolled = 3;
    // The markers again (answered 0, so every object sees it) and a new time width in lParam.
    static constexpr UINT kRefreshMessagesMessage = 0x83FA;
    static constexpr UINT kSetTimeWidthMessage = 0x83F0;
    // The viewer's display-point messages: the view's point notices (3 back, 4 forward, 5 set), the
    // active object asked, the cursor record told, the point aligned on, the cursor's press notice.
    static constexpr UINT kPageNoticeMessage = 0x83EB;
    static constexpr WPARAM kPointBackNotice = 3;
    static constexpr WPARAM kPointForwardNotice = 4;
    static constexpr WPARAM kSetPointNotice = 5;
    static constexpr UINT kActiveObjectQuery = 0x83EC;
    static constexpr UINT kCursorRecordMessage = 0x83ED;
    static constexpr UINT kAlignOnPointMessage = 0x83EE;
    static constexpr UINT kCursorNotifyMessage = 0x83EF;
    // "区間全データCSV変換".
    static constexpr UINT kSectionCsvCommand = 32888;
    // What a double click on the scales hits.
    struct ScaleTarget {
        enum Kind { kNone, kTimeAxis, kYScale };
        Kind kind = kNone;
        int column = -1;
        int entry = -1;
    };
    using Clock = std::function<INT64()>;

    int OnMessage(win::MSG* msg) override;
    // The paint type is the view's draw flag: 0 repaints the object, 1 is the periodic update.
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE type) override;
    // first and second go to DrawItemValues unchanged.
    virtual void PaintContents(win::CDC* dc, INT64 first, INT64 second, int type, int noBackground);
    virtual BOOL OnScaleDoubleClick(win::MSG* msg);
    virtual BOOL OnItemScroll(win::MSG* msg);
    virtual int RefreshMessages(win::MSG* msg);
    virtual BOOL OnItemMarkDoubleClick(win::MSG* msg);
    virtual BOOL OnItemTextDoubleClick(win::MSG* msg);
    virtual int OnSetTimeWidth(win::MSG* msg);
    virtual BOOL OnItemClick(win::MSG* msg);
    virtual BOOL OnMessageDoubleClick(win::MSG* msg);
    virtual BOOL ShowMessageTip(win::MSG* msg);
    // The viewer's cursor presses and drags, display points from the view, keys and time scroll bar.
    virtual int OnCursorButtonDown(win::MSG* msg);
    virtual int OnCursorButtonUp(win::MSG* msg);
    virtual int OnCursorMouseMove(win::MSG* msg);
    // 32856, 32889 and 32890, 32857.
    virtual int RegisterSectionPoint(win::MSG* msg);
    virtual int OnSectionPointCommand(win::MSG* msg);
    virtual int ClearSection(win::MSG* msg);
    virtual int OnSyncPoint(win::MSG* msg);
    virtual int OnPageClick(win::MSG* msg);
    virtual int OnKeyStep(win::MSG* msg);
    // The axis moves, the cursors stay on their records.
    virtual int OnTimeScroll(win::MSG* msg);
    // TRUE when the axis moved; in the viewer the position is a record.
    virtual BOOL ScrollTimeAxis(int code, int position, win::CScrollBar* bar);
    virtual void BuildClipRegion(win::CDC* dc, win::CRgn& region);
    virtual void GetCoveringRegion(win::CDC* dc, win::CRgn& region);
    virtual void BuildPlotClipRegion(win::CDC* dc, win::CRgn& region);
    // A context of the owner view on the page, clipped to the object; null without a view.
    virtual win::CDC* GetClippedDC();
    virtual void ReleaseClippedDC(win::CDC* dc);
    virtual void InvalidatePlot(BOOL erase);
    virtual void InvalidateObject(BOOL erase);
    virtual CTrendV4Object* ResetData();
    // A page point (lParam) on the time axis labels or a Y-scale column with the entry to edit.
    ScaleTarget FindScaleTarget(POINT point) const;
    // The seconds since 1970 that the pause timer counts with; the system clock when empty.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    CTrendV4Draw& Renderer() { return *m_draw; }
    CTrendV4Msg& MessageLayer() { return *m_msg; }
    win::CSpinButtonCtrl& ItemSpin() { return *m_itemSpin; }
    win::CScrollBar& TimeScrollBar() { return *m_scrollBar; }
    CLineCursor& DisplayCursor() { return *m_displayCursor; }
    CLineCursor& StartCursor() { return *m_startCursor; }
    CLineCursor& EndCursor() { return *m_endCursor; }
    CTrendV4SectionDlg& SectionWindow() { return *m_sectionWindow; }
    // The program is the viewer: recorded data, cursors, sections and an axis counted in records.
    static bool InViewer();
    // "ItemDataFlag" or "RealDouki": the viewer's cursors are laid out, drawn and dragged.
    bool AreCursorsActive() const { return ItemDataFlag || RealDouki; }

    // Persistent settings.
    LOGFONT FontTemplate;
    int XAutoScale = 1;
    int XGridWidth = 10;
    int XTimeWidth = 600;
    int XSecNoDisp = 0;
    int XColonNone = 0;
    int XDateNoDisp = 0;
    LOGFONT XScaleLogFont;
    COLORREF XScaleColor = 0;
    int YScaleType = 1;
    LOGFONT YScaleLogFont;
    COLORREF YScaleColor = 0;
    std::vector<CTrendV4ScaleInfo> ScaleInfos;
    int YSclIgnUnit = 0;
    LOGFONT ItemLogFont;
    COLORREF ItemColor = 0;
    COLORREF ItemDataColor = 0;
    int ItemChNoFlag = 1;
    int ItemNameFlag = 0;
    int ItemTagFlag = 0;
    int ItemDataFlag = 1;
    int ItemUnitFlag = 1;
    int ItemScNoFlag = 0;
    int ItemSpanFlag = 0;
    int ItemTimFlag = 0;
    int ItemPntFlag = 0;
    int ItemChNoLen = 5;
    int ItemNameLen = 12;
    int ItemTagLen = 12;
    int ItemDataLen = 10;
    int ItemUnitLen = 8;
    int ItemScNoLen = 4;
    COLORREF BackColor = 0xFFFFFF;
    int ObjectBackFlag = 0;
    COLORREF ObjectBackColor = 0xFFFFFF;
    int LC_Section = 1;
    COLORREF LC_ColorB = 0xFF0000;
    COLORREF LC_ColorS = 0x00FF00;
    COLORREF LC_ColorE = 0x8080FF;
    int KeikaDispFlag = 0;
    int KyoukaiFlag = 0;
    int VDispFlag = 0;
    int AutoSplit = 0;
    int RealDouki = 1;
    int BaseDisp = 0;
    int YsclUnitNone = 0;
    int YsclLogMode = 0;
    int IndexMode = 0;
    int IndexFlp = 1;
    int MsgDisp = 1;
    LOGFONT MsgLogFont;
    COLORREF MsgTxtColor = 0;
    COLORREF MsgBkgColor = 0x80FFFF;
    COLORREF MsgFrmColor = 0;
    int MsgTimeDisp = 0;
    int MsgLineDisp = 0;
    int MsgRowNum = 1;
    LOGFONT PntLogFont;
    int SelectionDialogHide = 1;
    int PauseResetSec = 600;

    // Runtime state.
    INT64 ElapsedOrigin = 0;
    int ScrollBarShown = 0;
    INT64 ScrollTime = 0;
    INT64 ScrollRecord = 0;
    int ScrollMax = 0;
    int ScrollPos = 0;
    int ScrollPage = 10;
    int ScrollRangeChanged = 0;
    int ScrollMoved = 0;
    INT64 PauseBaseTime = -1;
    INT64 PauseStartTime = -1;
    INT64 LastPaintedRecord = 0;
    INT64 FixedStartTime = 0;
    std::vector<int> TraceShown;
    std::vector<int> TraceBold;
    int SelectedScale = 0;
    int ClickedScale = -1;
    BYTE ClickPending = 0;
    int ClickElapsedMs = 0;
    // The viewer's display cursor and section: the record read out (-1 none), the cursors kept
    // where a synchronised point put them until the next paint, the section points (-1 not set)
    // and the drag of the display cursor.
    int CursorRecord = -1;
    int ReadoutPending = 0;
    INT64 SectionStart = -1;
    INT64 SectionEnd = -1;
    int Dragging = 0;
    int DraggingCursor = 0;
    RECT CursorRect {};

    // Layout results of the preparation pass.
    CScale TimeScale;
    std::vector<CScale> YScales;
    CZmMemDC MemDC;
    win::CRgn ClipRegion;
    RECT PlotRect {};
    RECT MessageRect {};
    std::vector<RECT> ZoneRects;
    std::vector<RECT> BandRects;
    std::vector<int> ScaleDrawn;
    std::vector<int> ScaleNumbers;
    std::vector<int> EntryScale;
    RECT ItemAreaRect {};
    RECT ItemTableRect {};
    RECT SpinRect {};
    RECT ScrollBarRect {};
    std::vector<RECT> ItemRowRects;
    double ItemLineHeight = 0;
    double ItemLineGap = 0;
    double ItemRowPitch = 0;
    int ItemRowsVisible = 0;
    SIZE TimeLabelSize {};
    SIZE DateLabelSize {};
    SIZE TimeUnitSize {};
    INT64 WindowRecords = 0;
    double RecordsPerPixel = 0;
    int ScrollStep = 0;
    TEXTMETRIC ItemMetrics {};
    TEXTMETRIC TimeAxisMetrics {};
    TEXTMETRIC YScaleMetrics {};
    TEXTMETRIC MessageMetrics {};
    // The display column of each Y scale (-1 hidden).
    std::vector<int> ScalePositions;
    // Owned marks, made through the installed creator.
    PointList PointInfos;

private:
    struct ScaleSlot;

    void MatchPageBackground();
    void RebindChannels();
    void RepairSettings();
    void ScalePrintFonts();
    void MeasureFonts(win::CDC* dc);
    INT64 WindowStart();
    void SetUpYScales(std::vector<SCALEINFO>& scaleInfos);
    void SetUpTimeScale(SCALEINFO& timeInfo);
    void TakeWindow();
    void LayoutItemTable(win::CDC* dc);
    void PlaceItemSpin();
    void RebuildItemRows();
    std::vector<SCALE_RANGE> ValueSpans(const std::vector<SCALEINFO>& scaleInfos) const;
    SCALE_RANGE SelectionSpan(const CTrendV4ScaleInfo& entry, const std::vector<SCALEINFO>& scaleInfos) const;
    COLORREF PlotBackground() const;
    COLORREF ObjectBackground() const;
    void SetUpRenderer(win::CDC* dc, const std::vector<SCALEINFO>& scaleInfos);
    void SetUpMessageLayer(win::CDC* dc);
    void PlaceScrollBar();
    void MoveScrollBar(const RECT& place);
    void CollectOverlaps();
    int LayoutTop() const;
    int LayoutBottom() const;
    int LayoutLeft() const;
    RECT ItemArea(int top, int bottom);
    SCALEINFO TimeScaleInfo(INT64 start, int left, int right, int bottom) const;
    int NewScale(int entry, int x, const RECT& band, const std::string& unit, int position,
        std::vector<SCALEINFO>& scaleInfos, std::vector<ScaleSlot>& slots);
    int SharedScale(int entry, const RECT& band, const std::string& unit, const std::vector<SCALEINFO>& scaleInfos,
        const std::vector<ScaleSlot>& slots) const;
    POINT ViewScroll() const;
    COLORREF TextBackground(win::CDC* dc) const;
    void SelectClip(win::CDC* dc) const;
    int FirstItemRow() const;
    int ItemRowTop(int entry, int first) const;
    std::string ValueText(CDataMem& store, INT64 record, const CTrendV4ScaleInfo& entry) const;
    std::string HeadTimeText(CDataMem& store, INT64 record) const;
    void DrawItemRow(win::CDC* dc, int entry, int first);
    void DrawSampleLine(win::CDC* dc, int entry, int y);
    void CopyPersistentSettings(const CTrendV4Object& other);
    void CopyPointInfos(const PointList& points);
    bool HasItemColumn() const;
    void LoadCurrentKeys(IniFile& store, const std::string& section);
    void LoadOldKeys(IniFile& store, const std::string& section, const std::string& version);
    void LoadOldEntry(IniFile& store, const std::string& section, int index, bool oldestModel);
    int LoadEntryCount(IniFile& store, const std::string& section);
    void SaveEntries(IniFile& store, const std::string& section) const;
    void ApplyBaseDispOption();

    // The viewer's forms (CTrendV4ObjectViewer*.cpp).
    INT64 RecordedAxisStart();
    void SetUpRecordScrollBar();
    void LayOutCursors();
    void RefreshSectionWindow();
    void PaintAtCursor(win::CDC* dc, int type, int noBackground);
    INT64 LastVisibleRecord(CDataMem& store) const;
    BOOL ScrollRecords(int code, win::CScrollBar* bar);
    // The plot again after the axis moved, the cursors' handles first taken away.
    void RepaintMovedAxis();
    std::optional<int> OnViewerCommand(win::MSG* msg);
    std::optional<int> OnViewerInput(win::MSG* msg);
    // The view names this object as its page's active one.
    bool IsActiveObject() const;
    void ShowProvisionalSection();
    // 0x83ED, and 0x83EB with the record when synchronised (only while still active when asked).
    void TellCursorRecord(bool onlyWhileActive);
    void SelectPlotClip(win::CDC* dc);
    void FollowAxisWithBar();
    void InvalidateAxisAndPlot();
    // The viewer's section (CTrendV4ObjectViewerSection.cpp, CTrendV4ObjectViewerMenu.cpp).
    void DrawSectionCursor(CLineCursor& cursor);
    // The point, the application's copy and the cursor on its record, drawn when asked.
    void SetSectionPoint(bool start, INT64 record, bool draw);
    void ShowSectionWindowNow();
    void OpenSectionWindowUnlessHidden();
    void ToggleSectionWindow();
    void ExportSectionCsv();
    std::optional<int> OnSectionCommand(UINT command, win::MSG* msg);
    bool TakesContextMenu(const win::MSG& msg) const;
    void SetSectionMenuStates(win::CMenu& popup) const;
    void PlaceCursorOn(CLineCursor& cursor, INT64 record, double axisStart);
    // The time-axis dialog's start, raised to the first record.
    void TakeAxisStart(INT64 start);
    void ResetViewerData();
    void ShowSectionWindowWith(int show);
    int RefreshMessagesInViewer();
    void NoteScaleChange();

    // Paint dispatch, live following, messages, scrolling, tips and clip regions.
    INT64 Now() const;
    CGraphLayout* OwnLayout() const;
    bool IsOnCurrentPage() const;
    POINT CursorPagePoint(const win::MSG& msg) const;
    // TRUE when the window moved.
    BOOL FollowNewest();
    int PlotFlags(win::CDC* dc) const;
    void PaintFullPlot(win::CDC* dc);
    void PaintNewRecords(win::CDC* dc);
    void FillObjectBackground(win::CDC* dc, COLORREF background);
    void SetScrollBarRange(int maximum, int position);
    int ScrollSeconds() const;
    void RepaintObject();
    BOOL WheelItemTable(win::MSG* msg);
    BOOL OnClickTick();
    // The first entry from the spin position whose shifted row rectangle holds the point; -1 when none.
    int HitItemRow(const win::MSG& msg, bool wholeRow, int grow, bool textOnly) const;
    std::string TipText(CHisMsgInfo& history, INT64 key) const;
    // The scale dialogs of a double click, and what follows an OK in them.
    void EditTimeAxis();
    void EditYScale(const ScaleTarget& target);
    void ApplyScaleChange();

    Clock m_clock;
    std::unique_ptr<win::CDC> m_clippedDc;
    // A cursor's notice re-enters the object while it draws: the context is shared, not made again.
    int m_clippedDepth = 0;

    std::unique_ptr<CTrendV4Draw> m_draw;
    std::unique_ptr<CTrendV4Msg> m_msg;
    std::unique_ptr<win::CSpinButtonCtrl> m_itemSpin;
    std::unique_ptr<win::CScrollBar> m_scrollBar;
    std::unique_ptr<CLineCursor> m_displayCursor;
    std::unique_ptr<CLineCursor> m_startCursor;
    std::unique_ptr<CLineCursor> m_endCursor;
    std::unique_ptr<CTrendV4SectionDlg> m_sectionWindow;
};
