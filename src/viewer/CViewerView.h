#pragma once
// The viewer's page view: the pages of the loaded data set at the display
// point, or the start-up page while none is loaded. The display point is a
// record index of the primary data store; the application keeps a copy of
// it, which the trend's cursor may move on its own until the points are
// brought together again.

#include "ui/frame/CZmoView.h"

class CDataLinkBar;
class CGraphLayout;
class CViewerApp;

class CViewerView : public CZmoView {
public:
    // Update hints of the viewer's document.
    static constexpr LPARAM kHintDataSetLoaded = 0x1000;
    static constexpr LPARAM kHintPagesRebuilt = 0x1001;
    static constexpr LPARAM kHintDataSetUnloaded = 0x2000;
    static constexpr LPARAM kHintLayoutReplaced = 0x2001;
    // The trend's cursor record: the application's point only.
    static constexpr UINT kCursorPointMessage = 0x83ED;
    // Object message: align on the display point.
    static constexpr UINT kAlignOnPointMessage = 0x83EE;
    static constexpr UINT kSetDisplayPointCommand = 32784;
    static constexpr UINT kSyncPointsCommand = 32785;

    CViewerView();

    void OnUpdate(win::CView* sender, LPARAM hint, void* object) override;
    // " time  point  画面 page " while a data file is loaded.
    std::string GetStatusText() const override;
    // 32785: the view and every page go to the application's point.
    void OnSyncDisplayPoints();
    // 32784: the display-point dialog on a store that holds a record; OK sets the point.
    void OnSetDisplayPoint();
    // Every object of every page learns the display point: scaled graphs as
    // 0x83EB(5), the others as 0x83EE.
    void BroadcastDisplayPoint();
    // Both points back to the first record, as after an unload.
    void ResetDisplayPoint();
    // The point set from outside (an object's notice, the data-link bar):
    // every object learns it and the page shows its record at once.
    void MoveDisplayPointTo(INT64 point);
    // The preview data set of layout-change mode while no file is loaded:
    // 100 empty records of a measurement condition.
    BOOL PrepareConditionPreview();
    void ClosePreview();

    void DrawPage(win::CDC* dc, BYTE flag) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override;

protected:
    void OnDisplayPointMoved() override;
    void OnSetPointNotice(LPARAM point) override;
    // Start-up screen editing in the viewer goes through the view's updates.
    void SetUpRunningDisplay() override;
    void TearDownRunningDisplay() override;
    BOOL PrepareLayoutPreview() override { return PrepareConditionPreview(); }
    void DropLayoutPreview() override { ClosePreview(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Null while the frame has no data-link bar.
    CDataLinkBar* DataLinkBar() const;
    void FitDataLinkBarToFrame();
    static CViewerApp* App();
    // A data set (loaded or preview) or the start-up screen being edited.
    static bool IsShowingPages(CViewerApp& app);
    // From a sampling interval ("Interval") of a second the point's times leave out the milliseconds.
    static bool SamplesInWholeSeconds(CViewerApp& app);
    static bool IsStartupPageFlagSet(CViewerApp& app);
    void ShowStartupPage(CViewerApp& app, LPARAM hint);
    // The boot layout, its pages and objects attached to the view, page 0 shown.
    void AttachBootLayout(CViewerApp& app);
    void LeaveStartupPage(CViewerApp& app);
    void ShowLoadedPages(CViewerApp& app, LPARAM hint);
    void AttachCurrentLayout(CViewerApp& app, CGraphLayout& layout, LPARAM hint);
    int StartPageOf(CViewerApp& app) const;
    void ShowPagesAgain(CViewerApp& app, LPARAM hint);
    // The object message to every page of the current layout, page by page.
    void DispatchToEveryPage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL MakePreviewRecords(CViewerApp& app);
    BOOL ChoosePreviewCondition(CViewerApp& app, CGraphLayout& layout);
};
