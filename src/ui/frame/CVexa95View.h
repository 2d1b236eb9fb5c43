#pragma once
// The page view: the client area of the main frame. It shows one page of a
// layout, scrolled like a document, and passes window messages on to the
// objects of that page. While no measurement runs it shows the start-up
// layout (its first page), otherwise the current layout.

#include "win/frame/CView.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/WinHandles.h"

#include "win/frame/COleDropTarget.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

class CCustomXpButton;
class CDataListDlg;
class CDisplayObjectPageInfo;
class CGraphLayout;
struct DisplayDrawContext;

namespace win {
class CDC;
class CMenu;
class CPrintInfo;
class CToolTipCtrl;
class GlobalMemory;
} // namespace win

class CVexa95View : public win::CView {
public:
    // The page-object dispatch message (palette notice).
    static constexpr UINT kPaletteNotice = 0x83E8;
    // Back to the start-up screen.
    static constexpr UINT kTearDownRunningDisplay = 0x83F6;
    // Answers the scroll position, y in the high and x in the low 16 bits.
    static constexpr UINT kScrollPosition = 0x83FD;
    // "データリスト表示".
    static constexpr UINT kShowDataListCommand = 32846;
    // Answers the index of the shown page's current object (-1 when none).
    static constexpr UINT kCurrentObjectQuery = 0x83EC;
    static constexpr UINT kZeroQuery = 0x83ED;
    // Redraw the page now (draw flag 1).
    static constexpr UINT kRedrawNow = 0x8402;
    static constexpr UINT kCopyCommand = 32838;
    // A time text by type into the caller's buffer (lParam), which holds at
    // least kTimeTextBufferSize bytes; longer texts are cut at a character.
    static constexpr UINT kTimeTextMessage = 0x83F3;
    static constexpr std::size_t kTimeTextBufferSize = 64;
    // Page and display-point notices to the objects (wParam 1 to 5).
    static constexpr UINT kPageNotice = 0x83EB;
    static constexpr WPARAM kNoticePageChanged = 2;
    static constexpr WPARAM kNoticeSetPoint = 5;
    static constexpr WPARAM kNoticePageChanging = 1;
    static constexpr WPARAM kNoticePointBack = 3;
    static constexpr WPARAM kNoticePointForward = 4;
    // The waiting screen's start button.
    static constexpr UINT kStartButtonId = 107;
    // Show the page lParam; set up the running display.
    static constexpr UINT kShowPageMessage = 0x83E9;
    static constexpr UINT kSetUpRunningDisplay = 0x83F5;
    static constexpr UINT kReloadLayoutMessage = 0x8403;
    static constexpr UINT kNextPageCommand = 32780;
    static constexpr UINT kPrevPageCommand = 32781;
    static constexpr UINT kPrevPointCommand = 32782;
    static constexpr UINT kNextPointCommand = 32783;
    // The page menu's commands: 0xFE01 + page index, so it names at most 255 pages.
    static constexpr UINT kPageMenuFirstId = 0xFE01;
    static constexpr UINT kPageMenuLastId = 0xFEFF;
    static constexpr int kPageMenuLimit = 255;
    // Next page, previous page and the page menu's entries.
    static bool IsPageCommand(UINT id)
    {
        return id == kNextPageCommand || id == kPrevPageCommand || (id >= kPageMenuFirstId && id <= kPageMenuLastId);
    }
    // The objects' 100 ms timer of the running display.
    static constexpr UINT kViewTimerId = 106;
    static constexpr UINT kViewTimerPeriod = 100;
    // A rubber band wider and taller than this marks an area.
    static constexpr int kSmallestMark = 50;
    // The context menu's save-interval entry: the frame's command 32774.
    static constexpr UINT kSaveIntervalCommand = 32786;
    static constexpr UINT kFrameSaveIntervalCommand = 32774;
    // Layout-change mode and the page commands.
    static constexpr UINT kLayoutModeCommand = 32804;
    static constexpr UINT kStartupEditCommand = 32805;
    static constexpr UINT kInsertPageCommand = 32806;
    static constexpr UINT kDeletePageCommand = 32807;
    static constexpr UINT kPageSettingsCommand = 32808;
    // The frame's program state: wParam 0 the mode is on, 1 it is off.
    static constexpr UINT kProgramStateMessage = 0x83EA;

    // An entry an object adds to the context menu: position -1 appends, an empty text is a separator.
    struct ContextMenuEntry {
        UINT id = 0;
        std::string text;
        int position = -1;
    };

    // Hints of the document's updates.
    static constexpr LPARAM kHintNewScans = 0;
    static constexpr LPARAM kHintRedraw = 1;
    static constexpr LPARAM kHintStartupDone = 2;

    CVexa95View();
    ~CVexa95View() override;

    // The layout whose page the view shows now: of the application's two,
    // the current one while measuring, else the start-up one.
    CGraphLayout* GetShownLayout() const;

    void OnInitialUpdate() override;
    void OnUpdate(win::CView* sender, LPARAM hint, void* object) override;

    // The record index the page shows; -1 while none is shown.
    INT64 GetDisplayPoint() const { return m_displayPoint; }
    int GetShownPage() const { return m_shownPage; }

    // A page of the layout in use at or above the first run-mode page.
    virtual BOOL IsPageSelectable(int index) const;
    // The nearest selectable page above or below the index; -1 when none.
    virtual int GetNextPage(int index) const;
    virtual int GetPrevPage(int index) const;
    // Shows the page; the shown page or one that cannot be selected changes nothing.
    virtual void SwitchPage(int index);
    // Next and previous page, wrapping around.
    void OnNextPage();
    void OnPrevPage();
    // The first item beginning with "画面切替" becomes the popup, emptied and, while measuring or
    // editing, filled with the pages of the current layout in columns that fit the screen.
    virtual void FillPageMenu(win::CMenu* menu, const std::shared_ptr<win::CMenu>& popup);
    // One record back or forward, kept within the store.
    void OnPrevPoint();
    void OnNextPoint();
    // After the point moved by a command, before its record is shown.
    virtual void OnDisplayPointMoved() { }
    // 0x83EB with wParam 5 while measuring, once the objects have seen it.
    virtual void OnSetPointNotice(LPARAM point);
    // The display point's record into the application's current record.
    virtual void ReadDisplayRecord();
    // Reads the record, keeps its time as the shown-record time and draws at once.
    virtual void ShowDisplayRecord();
    // The running display replaces the start-up screen, and back.
    virtual void SetUpRunningDisplay();
    virtual void TearDownRunningDisplay();
    // Records for editing a layout while nothing is measured: 100 empty scans of a chosen
    // condition at its interval, then the running display; FALSE when none were made.
    virtual BOOL PrepareLayoutPreview();
    virtual void DropLayoutPreview();
    BOOL IsPreviewMade() const { return m_previewMade; }
    // 0x8403 while measuring live: the current layout again from its file, the shown page
    // kept when it still stands.
    virtual void ReloadLayout();

    // The page area the window scrolls over; the bars follow it.
    void SetScrollSizes(SIZE total);
    SIZE GetTotalSize() const { return m_totalSize; }
    POINT GetScrollPosition() const;

    // The layout edits since the mode was entered (or the layout saved); never below 0.
    BOOL IsLayoutChanged() const { return m_changeCount != 0 ? TRUE : FALSE; }
    void SetLayoutChanged(BOOL changed) { m_changeCount = changed ? std::max(m_changeCount, 1) : 0; }
    int GetChangeCount() const { return m_changeCount; }
    void RaiseChangeCount() { ++m_changeCount; }
    void LowerChangeCount() { m_changeCount = std::max(m_changeCount - 1, 0); }
    // The object (page, index on the page) changed its settings; FALSE leaves its invalidation to the caller.
    virtual BOOL OnObjectChanged(int, int) { return FALSE; }

    // The bare switch of layout-change mode: stacks emptied, the mode pane's text, the
    // window's style and the frame's bars.
    virtual void EnterLayoutMode();
    virtual void LeaveLayoutMode();
    // 32804: enters behind the rights check (with preview records when nothing is
    // measured) or leaves, asking whether to keep the changes.
    virtual void ToggleLayoutMode();
    // Leaves the mode as its command does, asking whether to keep the changes; a
    // waiting insertion ends with it. FALSE when the user chose to stay in the mode.
    BOOL EndLayoutEditing();
    // Called after the layout was saved while measuring; nothing here.
    virtual void OnLayoutSavedWhileMeasuring();
    // 32805: the mode on the start-up layout; nothing while measuring.
    void OnStartupScreenEdit();
    // 32806 to 32808 in layout-change mode.
    void OnInsertPage();
    void OnDeletePage();
    void OnPageSettings();
    // An object insertion waits for its rectangle.
    BOOL IsInsertPending() const { return m_insertKind != 0 ? TRUE : FALSE; }
    // The zoom keys' undo stacks; the mode, page changes and most edits empty them.
    std::vector<CDisplayObjectPageInfo>& ShrinkSteps() { return m_shrinkSteps; }
    std::vector<CDisplayObjectPageInfo>& EnlargeSteps() { return m_enlargeSteps; }
    void ClearZoomSteps();
    // The list and order of the selected objects (CVexa95ViewObjectOrder.cpp): 32892 in
    // layout-change mode with more than one selected; on OK the page is attached again.
    static constexpr UINT kObjectOrderCommand = 32892;
    static constexpr int kObjectOrderLimit = 3000;
    virtual void OnObjectOrderList();
    BOOL IsObjectOrderEnabled();

    // Object editing by keys and commands in layout-change mode (CVexa95ViewObjectKeys.cpp,
    // CVexa95ViewNudging.cpp, CVexa95ViewObjectCommands.cpp).
    static constexpr UINT kAlignLeftCommand = 32824;
    static constexpr UINT kAlignRightCommand = 32825;
    static constexpr UINT kAlignTopCommand = 32826;
    static constexpr UINT kAlignBottomCommand = 32827;
    static constexpr UINT kMatchWidthCommand = 32828;
    static constexpr UINT kMatchHeightCommand = 32829;
    static constexpr UINT kMatchSizeCommand = 32830;
    static constexpr UINT kDistributeHorizontallyCommand = 32831;
    static constexpr UINT kDistributeVerticallyCommand = 32832;
    static constexpr UINT kGroupObjectsCommand = 32833;
    static constexpr UINT kUngroupObjectsCommand = 32834;
    static constexpr UINT kSendToBackCommand = 32835;
    static constexpr UINT kBringToFrontCommand = 32836;
    static constexpr UINT kDeleteObjectsCommand = 32840;
    static constexpr double kShrinkFactor = 0.95;
    static constexpr double kEnlargeFactor = 1.05;
    // TRUE when the key was the mode's: Delete, Enter, Tab, Ctrl+A, C, V, Z, Ctrl+Shift+[ and ].
    virtual BOOL OnLayoutKeyDown(win::MSG* msg);
    // A step undoes the last opposite step exactly; otherwise it scales the selection
    // (everything when fewer than two are selected) and keeps a copy for the way back.
    void ShrinkStep();
    void EnlargeStep();
    // WM_KEYDOWN and WM_KEYUP of the arrow keys: one undo snapshot a series, the key-up ends it.
    void OnArrowKey(UINT message, UINT key);
    BOOL IsNudging() const { return m_nudging; }
    // 32824 to 32836 and 32840; the state 1 enabled, 0 greyed, -1 not one of them.
    static bool IsObjectEditCommand(UINT id)
    {
        return (id >= kAlignLeftCommand && id <= kBringToFrontCommand) || id == kDeleteObjectsCommand;
    }
    BOOL OnObjectEditCommand(UINT id);
    int GetObjectEditCommandState(UINT id);
    void OnGroupObjects();
    void OnUngroupObjects();
    void OnSendObjectToBack();
    void OnBringObjectToFront();
    void OnDeleteObjects();

private:
    void ZoomStep(
        std::vector<CDisplayObjectPageInfo>& own, std::vector<CDisplayObjectPageInfo>& opposite, double factor);
    void ReturnFromZoomStep(
        CGraphLayout& layout, CDisplayObjectPageInfo& page, std::vector<CDisplayObjectPageInfo>& opposite);
    void NudgeSelection(UINT key);
    void MoveCurrentObjectToEnd(bool front);
    void AlignSelection(UINT id);

public:
    // Fills the window with the application's background colour.
    virtual void ApplyBackgroundColor();
    // The one drawing routine: flag 0 repaints, 1 redraws at once.
    virtual void DrawPage(win::CDC* dc, BYTE flag);
    // Between the start and the first record shown: the waiting text and the start button,
    // at most once a second.
    virtual void DrawWaitingScreen(win::CDC* dc, BYTE flag);
    // The waiting screen's text at a local time of day.
    std::string GetWaitingText(INT64 now) const;
    CCustomXpButton* GetStartButton() const { return m_startButton.get(); }
    // 0x83F3: the type in the low and the format in the high word of wParam.
    virtual LRESULT FormatTimeText(WPARAM wParam, LPARAM lParam);
    // The shown page's objects show or hide their child windows; unless forced only while
    // the running display is prepared or the layout edited.
    void ShowPageChildWindows(BOOL show, BOOL force);
    // The data list of the channels of the shown page's current object.
    virtual void ShowDataList();
    // The channels the shown page's current object uses.
    std::vector<int> CurrentObjectChannels();
    // Opens the view's data list for the channels, closing an open one first;
    // channels outside the current condition are dropped, and none opens nothing.
    virtual BOOL OpenDataList(std::vector<int> channels);
    CDataListDlg& GetDataList() { return *m_dataList; }

    // The measuring state, recorded time, scan count and page in the frame's state pane.
    virtual void UpdateStatusText();
    virtual std::string GetStatusText() const;
    // The view's tool tip (made once by the initial update) and the text objects give it.
    win::CToolTipCtrl* GetToolTip() const { return m_toolTip.get(); }
    void SetToolTipText(const std::string& text) { m_toolTipText = text; }
    const std::string& GetToolTipText() const { return m_toolTipText; }
    // Where an object last showed a tip (page coordinates).
    POINT GetLastTipPoint() const { return m_lastTipPoint; }
    void SetLastTipPoint(POINT point) { m_lastTipPoint = point; }

    // The area outlined by a drag while measuring (client coordinates); empty when none.
    const RECT& GetMarkedArea() const { return m_markedArea; }

    // The context menu at a screen point; without a window (the keyboard) at the mouse cursor.
    virtual void ShowContextMenu(win::CWnd* window, POINT point);
    // Item 1 of the context menu: the end of layout-change mode while it is on.
    virtual void AdjustLayoutMenuItem(win::CMenu* popup);
    void AddContextMenuItem(UINT id, const std::string& text, int position);
    const std::vector<ContextMenuEntry>& GetContextMenuItems() const { return m_extraMenuEntries; }
    // Enables or greys every item whose state GetMenuItemState knows.
    virtual void UpdateMenuItemStates(win::CMenu* popup);
    // 1 enabled, 0 greyed, -1 not the view's to say.
    virtual int GetMenuItemState(UINT id);
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override;
    // The shown page's objects get the view's input first; Shift+F10 opens the context menu.
    BOOL PreTranslateMessage(win::MSG* msg) override;

    // Pictures pasted, dropped and copied (CVexa95ViewPictures.cpp). A picture becomes a picture object
    // whose file is kept in the data folder's Clip folder; the insertions act only in layout-change mode,
    // at the point as the object's top-left corner (kDefaultPastePoint when the caller has none).
    static constexpr POINT kDefaultPastePoint { 50, 50 };
    // Outside layout-change mode: the marked area's pixels onto the clipboard as CF_BITMAP.
    void CopyMarkedScreenArea();
    void InsertMetafileObject(const std::string& enhMetaFile, POINT point);
    // The blocks are freed in every case.
    void InsertMetafilePictObject(win::GlobalMemory& block, POINT point);
    void InsertDibObject(win::GlobalMemory& dib, POINT point);
    // Without a rectangle (10, 10)-(200, 200).
    void InsertBitmapObject(const std::string& path, const RECT* rect);
    // A picture inside the data folder is kept relative to it, any other as given.
    static std::string MakeStoredPicturePath(const std::string& path, const std::string& dataFolder);
    std::string GetClipFolder() const;
    // Drags over the view (client points).
    DROPEFFECT OnDragEnter(win::COleDataObject* data, DWORD keyState, POINT point);
    DROPEFFECT OnDragOver(win::COleDataObject* data, DWORD keyState, POINT point);
    void OnDragLeave();
    BOOL OnDrop(win::COleDataObject* data, DROPEFFECT effect, POINT point);

protected:
    void OnDraw(win::CDC* dc) override;
    void SetDisplayPoint(INT64 point) { m_displayPoint = point; }
    void SetShownPage(int page) { m_shownPage = page; }
    void SetPreviewMade(BOOL made) { m_previewMade = made; }
    static BOOL IsLayoutChangeMode();
    void DrawNow(BYTE flag);
    // The objects of the shown page of the layout show or hide their child windows.
    void ShowObjectChildWindows(CGraphLayout* layout, int show);
    void DestroyAllChildWindows(CGraphLayout* layout);
    // The frame's placement (normal rectangle, maximised) into the settings' pair.
    void RememberPlacement(RECT& rect, int& maximised);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // TTN_NEEDTEXT: the tool tip's text when there is one.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The start-up layout's first page, attached to this view.
    virtual void RebuildStartupScreen(bool landscape);

private:
    static CGraphLayout* CurrentLayout();
    static CGraphLayout* StartupLayout();
    static bool IsMeasuring();
    void DrawStartupScreen(win::CDC* dc, BYTE flag);
    // The page shows the newest record of the application's data store.
    void FollowNewestRecord();
    void DestroyStartButton();
    void ShowStartButton();
    // The running display draws once it is prepared, or while the layout is edited.
    static bool IsRunningDisplayDrawn();
    // While measuring or editing the current layout is in use, else the start-up one.
    static bool IsCurrentLayoutInUse();
    void MakeTrendGraphCurrent(CGraphLayout& layout, int page);
    void OnPageMenuCommand(UINT id);
    void SetLayoutScrollOffset(POINT offset);
    LRESULT DispatchPaletteNotice(WPARAM wParam, LPARAM lParam);
    void UpdateScrollBars();
    void Scroll(int bar, int code, int thumbPosition);

    // The context menu's table; the page submenu is the frame's.
    std::unique_ptr<win::CMenu> LoadContextMenu();
    void AddExtraMenuEntries(win::CMenu& popup);
    DisplayDrawContext MakeDrawContext(BYTE flag) const;
    void ClearForFullDraw(win::CDC* dc);
    void MarkPageExtent(win::CDC* dc, CGraphLayout& layout);
    void DispatchTimer(WPARAM id);
    // The objects' first chance at a message of the view (mouse points in page coordinates).
    BOOL OfferToObjects(CGraphLayout* layout, const win::MSG& msg);
    // While measuring, what the view does with input the objects left.
    BOOL HandleRunningInput(const win::MSG& msg);
    BOOL OfferSentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void TrackMarkedArea(POINT point);
    void EraseMarkedArea();
    // Messages the objects never get first.
    static bool IsKeptFromObjects(UINT message, bool timerToo);

    void CreateToolTip();
    void OnScrollMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The entering half of ToggleLayoutMode.
    void BeginLayoutEditing();
    // The undo snapshots and zoom copies are of the page shown when they were taken;
    // applied to another page they would overwrite it.
    void ForgetPageEdits();
    // FALSE when the user cancelled the question.
    BOOL KeepOrDropChanges();
    void RestoreLayoutFromFile();
    void SetModePaneText(const std::string& text);
    std::string GetModePaneText() const;
    void SendProgramState(WPARAM code);
    SIZE GetClientSize() const;
    // The first page of the current layout takes the view's size, landscape.
    void FitFirstPageToView();
    // The page settings dialog for the page; TRUE on OK.
    BOOL RunPageSettings(int page, BOOL* applyToAll);
    BOOL HasLockedObject(int page);
    // Where the view goes when the shown page is deleted; -1 when nowhere.
    int PageAfterDeletion();
    BOOL OnLayoutCommand(UINT id);
    BOOL UpdateLayoutCommand(win::CCmdUI* ui);

    // The pictures' part (CVexa95ViewPictures.cpp).
    void RegisterDropTarget();
    // A Clip file name of the form ("$Meta%u.emf") not taken yet; "" when the folder cannot be made.
    std::string MakeClipFileName(const char* nameFormat);
    // The screen's horizontal pixels per 0.01 mm.
    double ScreenPixelsPerHundredth();
    void PlaceAndInsertPicture(const std::string& path, SIZE size, POINT point);
    BOOL InsertDroppedPicture(win::COleDataObject* data, POINT point);
    // With the clipboard open: the first of CF_ENHMETAFILE, CF_METAFILEPICT and CF_DIB; TRUE when one was there.
    BOOL PasteClipboardPicture(POINT point);
    BOOL EnsureClipFolder() const;
    std::unique_ptr<win::COleDropTarget> m_dropTarget;
    std::mt19937 m_clipNumbers;

    RECT m_markedArea {};
    std::unique_ptr<win::CToolTipCtrl> m_toolTip;
    std::string m_toolTipText;
    POINT m_lastTipPoint { -1, -1 };

    std::vector<ContextMenuEntry> m_extraMenuEntries;
    INT64 m_displayPoint = -1;
    int m_shownPage = 0;
    SIZE m_totalSize {};
    int m_changeCount = 0;
    // The pending insertion's tracking kind (0 none) and its held tool-bar button (-1 none).
    int m_insertKind = 0;
    int m_insertCommand = -1;
    std::string m_savedModeText;
    BOOL m_nudging = FALSE;
    std::vector<CDisplayObjectPageInfo> m_shrinkSteps;
    std::vector<CDisplayObjectPageInfo> m_enlargeSteps;
    std::unique_ptr<CDataListDlg> m_dataList;
    std::unique_ptr<CCustomXpButton> m_startButton;
    UINT_PTR m_viewTimer = 0;
    BOOL m_previewMade = FALSE;

    // Printing and print preview of the shown page (CVexa95ViewPrinting.cpp).
public:
    static constexpr UINT kPrintCommand = 57607;
    static constexpr UINT kDirectPrintCommand = 57608;
    static constexpr UINT kPrintPreviewCommand = 57609;
    // A page rectangle in the print area: fit mode 0 scales x and y by their own
    // ratios, 1 both by the width ratio, any other both by the height ratio.
    void ScaleRectToPrintArea(RECT* rect, int fitMode) const;
    BOOL IsColorPrinting() const { return m_colorPrinting; }
    int GetPrintedPage() const { return m_printedPage; }

protected:
    BOOL OnPreparePrinting(win::CPrintInfo* info) override;
    void OnBeginPrinting(win::CDC* dc, win::CPrintInfo* info) override;
    void OnPrepareDC(win::CDC* dc, win::CPrintInfo* info) override;
    void OnPrint(win::CDC* dc, win::CPrintInfo* info) override;
    void OnEndPrintPreview(win::CDC* dc, win::CPrintInfo* info) override;

private:
    BOOL OnPrintCommand(UINT id);
    BOOL UpdatePrintCommand(win::CCmdUI* ui);
    static bool IsPrintEnabled();
    // Copies of the shown page's objects, scaled to the print area, drawn on the printer.
    void DrawPrintedPage(win::CDC* dc, CGraphLayout& layout, const DisplayDrawContext& context);
    BOOL m_colorPrinting = FALSE;
    int m_printedPage = 0;

    // Placing, selecting, moving, setting up and pasting objects (CVexa95ViewObjectInsert.cpp,
    // CVexa95ViewObjectMouse.cpp, CVexa95ViewObjectSettings.cpp, CVexa95ViewObjectClipboard.cpp).
public:
    static constexpr UINT kObjectSettingsCommand = 32837;
    static constexpr UINT kObjectPasteCommand = 32839;
    // Tracking kinds of an insertion: a rectangle, a line, a circle.
    static constexpr int kTrackRectangle = 1;
    static constexpr int kTrackLine = 2;
    static constexpr int kTrackCircle = 3;
    // Room for the trackers' handles around a repainted object.
    static constexpr int kTrackerMargin = 6;

    // The next left click places an object of the type; the button under the mouse on the
    // data object bar stays held down until then.
    virtual void BeginObjectInsert(const std::string& typeName, int kind);
    // Tracks the new object's band from the press, places the object and opens its settings;
    // cancelled settings take it away again. The insertion ends in every case.
    virtual void PlaceNewObject(const win::MSG* msg);
    int GetInsertKind() const { return m_insertKind; }
    int GetInsertCommand() const { return m_insertCommand; }
    const std::string& GetInsertTypeName() const { return m_insertTypeName; }
    win::HCURSOR GetInsertCursor() const { return m_insertCursor; }
    // Layout-change mode: select, band-select, move, resize or (with Ctrl) duplicate.
    virtual void OnLayoutLButtonDown(const win::MSG* msg);
    virtual void OnLayoutRButtonDown(const win::MSG* msg);
    // The object's settings; also outside the mode while a measured record is on display.
    // Shift+Ctrl locks or unlocks the object's group instead.
    virtual void OnObjectDoubleClick(const win::MSG* msg);
    // Called after an object's settings changed; TRUE ends the follow-up there.
    virtual BOOL AfterObjectSettings(int page, int index);
    // 32837: the shown page's current object's settings, unless it is locked.
    void OnObjectSettings();
    // 32838: the selected objects in the mode.
    void CopyMarkedArea();
    // 32839 (no point) and the Ctrl-drag (the offset as the point), in layout-change mode.
    void PasteFromClipboard(const POINT* point);
    // "CF_ZMODP" text pasted onto the shown page, moved by the point when one is given.
    void PasteObjectText(const std::string& block, const POINT* point);

private:
    BOOL OnPlacementCommand(UINT id);
    BOOL UpdatePlacementCommand(win::CCmdUI* ui);
    // The pending insertion and the mode's mouse messages; TRUE when the message ends here.
    BOOL PreTranslateObjectMouse(win::MSG* msg);
    // WM_SETCURSOR: the insert cursor, else the tracker part's in layout-change mode.
    BOOL SetEditingCursor(UINT hitTest);
    void EndObjectInsert();
    // The settings dialog of the page's current object and what follows a change.
    void EditObjectSettings(int page);
    void CopySettingsToSameType(CGraphLayout& layout, int page, int edited);
    // The message's point in page coordinates, a child window's through its place in the view.
    POINT PagePointOf(const win::MSG& msg) const;
    // A page rectangle, normalised and inflated by the margin, in client coordinates; repainted.
    RECT PageAreaToClient(const RECT& rect, int margin) const;
    void InvalidatePageArea(const RECT& rect, int margin);
    void DrawTrackersNow(CGraphLayout& layout);
    BOOL IsFullScreen() const;
    BOOL IsObjectSettingsEnabled();
    BOOL IsCopyEnabled();
    BOOL IsPasteEnabled();

    std::string m_insertTypeName;
    // Cursor resource 535 of the program is the layer's cross.
    win::HCURSOR m_insertCursor = win::LoadStandardCursor(win::IDC_CROSS);
};
