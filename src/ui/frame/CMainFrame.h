#pragma once
// The single top-level window of the program. It hosts the page view, the
// menu bar, the tool bar, the status bar, the message bar and the three bars
// of layout-change mode, switches the bars with the program's state, goes
// full screen and back, and keeps the window's placement and the bar state
// across runs. It registers under the application's window class name, by
// which other instances and programs find it. It runs the alarm and layout
// commands and the program's requests to run a program or show a folder. A
// build's frame chooses its main tool bar and its menu bar; the measurement
// build's frame adds the acquisition engine.

#include "ui/frame/CToolBar2.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CImageList.h"
#include "win/frame/CFrameWnd.h"
#include "win/frame/CMenu.h"
#include "win/frame/CStatusBar.h"
#include "win/ipc/CopyData.h"
#include "win/kernel/WinHandles.h"
#include "win/painting/CFont.h"

#include <array>
#include <memory>
#include <string>

class CCatalogueRequestHandler;
struct AUTO_PAGE_CHANGE;
class CVexa95View;

class CMainFrame : public win::CFrameWnd {
public:
    // Stop a running measurement and close (a monitor instance's end).
    static constexpr UINT kCloseRequest = 0x800E;
    // Program state, wParam one of the codes below.
    static constexpr UINT kProgramState = 0x83EA;
    static constexpr int kLayoutModeOn = 0;
    static constexpr int kLayoutModeOff = 1;
    static constexpr int kMeasurementStarted = 2;
    static constexpr int kMeasurementEnded = 3;
    static constexpr int kProgramStateFive = 5;

    // The frame's resource (menu bar and icon) and the bars' resources.
    static constexpr UINT kFrameResource = 501;
    static constexpr UINT kToolBarResource = 504;
    static constexpr UINT kStartupObjectBarResource = 509;
    static constexpr UINT kObjectBarResource = 507;
    static constexpr UINT kLayoutBarResource = 508;
    static constexpr UINT kMessageBarResource = 516;

    // The bar commands of the view menu (0xE800 is the framework's tool-bar command).
    static constexpr UINT kToolBarCommand = 0xE800;
    static constexpr UINT kMessageBarCommand = 32869;
    static constexpr UINT kObjectBarCommand = 32870;
    static constexpr UINT kStartupObjectBarCommand = 32871;
    static constexpr UINT kLayoutBarCommand = 32872;
    static constexpr UINT kDataLinkBarCommand = 32854;
    // Recorded scans to comma-separated text; always enabled.
    static constexpr UINT kTextConvertCommand = 32778;
    // "アプリケーションの終了": closes the window as its close box does; always enabled.
    static constexpr UINT kExitCommand = 0xE141;

    // Status-bar indicators: mode, state, date and time panes.
    static constexpr UINT kModePane = 104;
    static constexpr UINT kStatePane = 103;
    static constexpr UINT kDatePane = 101;
    static constexpr UINT kTimePane = 102;
    static constexpr UINT_PTR kClockTimer = 102;
    static constexpr UINT kClockPeriod = 1000;
    static constexpr UINT kMessageCombo = 111;

    // The view's messages the frame sends.
    static constexpr UINT kPaletteNotice = 0x83E8;
    static constexpr UINT kShowPage = 0x83E9;
    static constexpr UINT kPageNotice = 0x83EB;
    static constexpr UINT kReloadLayout = 0x8403;
    static constexpr UINT kLeaveLayoutModeCommand = 32804;

    // The profile section of the bar state.
    static constexpr char kBarStateSection[] = "BarState";

    // The frame's commands and requests of the message bar, the layout and
    // other windows of the program; lParam of 0x840B and 0x840C points to
    // the sender's text.
    static constexpr UINT kBuzzerStopCommand = 32798;
    static constexpr UINT kAlarmResetCommand = 32799;
    static constexpr UINT kSaveLayoutCommand = 32895;
    static constexpr UINT kHistoryNoticeMessage = 0x83FC;
    static constexpr UINT kObjectHistoryNotice = 0x83FA;
    static constexpr UINT kRunProgramMessage = 0x840B;
    static constexpr UINT kOpenFolderMessage = 0x840C;

    CMainFrame();
    ~CMainFrame() override;

    // The application's measuring flag.
    BOOL IsMeasuring() const;
    // Ends a running measurement: the acquisition stops and the views update.
    virtual int StopMeasurement();
    // The last program state told by 0x83EA.
    int GetProgramState() const { return m_programState; }

    // A data file chosen in the file dialog ("*.sbd" in the data folder); TRUE on OK.
    virtual BOOL PromptDataFileName(std::string& path, UINT titleId, DWORD flags, BOOL open);
    // The measurement in memory while measuring, else a chosen data file, to text.
    virtual void ConvertToText();
    // Ctrl+F9: full screen on and off.
    virtual void ToggleFullScreen();

    virtual void RemoveOptionMenuItems();
    // 0, or -1 when a bar cannot be made.
    virtual int CreateBars();
    virtual BOOL CreateToolBar();
    virtual BOOL CreateStartupObjectBar();
    virtual BOOL CreateObjectBar();
    virtual BOOL CreateLayoutBar();
    virtual BOOL CreateStatusBar();
    virtual void AddClockPanes(std::vector<UINT>& indicators, int position);
    virtual void SetStatePaneText(const std::string& text);
    virtual void SetModePaneText(const std::string& text);
    virtual std::string GetModePaneText() const;
    virtual BOOL CreateMessageBar();
    // reset: the six message texts are emptied and the edit text with them.
    virtual void FillMessageCombo(BOOL reset);
    // side 1 right of the reference, 2 above, 3 below, any other left of it.
    virtual void DockBarBeside(win::CControlBar* bar, win::CControlBar* reference, int side, BOOL recalculate);
    virtual void DockBars();

    win::CStatusBar* GetStatusBar() { return &m_statusBar; }
    CToolBar2* GetToolBar() { return &m_toolBar; }
    win::CToolBar* GetStartupObjectBar() { return &m_startupObjectBar; }
    win::CToolBar* GetObjectBar() { return &m_objectBar; }
    win::CToolBar* GetLayoutBar() { return &m_layoutBar; }
    win::CToolBar* GetMessageToolBar() { return &m_messageBar; }
    win::CComboBox* GetMessageCombo() { return &m_messageCombo; }

    // The view commands of the bars.
    virtual void ToggleBar(UINT id);
    virtual void UpdateBarCommand(win::CCmdUI* ui);
    virtual LRESULT OnProgramState(int code);
    virtual void AdjustMenuPopup(win::CMenu* popup, UINT index, BOOL sysMenu);

    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override;
    // The alarm state's buzzer stop, and its reset, after which the view redraws.
    virtual void StopBuzzer();
    virtual void ResetAlarms();
    // The message commands: disabled in monitor mode, else enabled while measuring.
    virtual void UpdateMessageCommand(win::CCmdUI* ui);
    BOOL IsMessageCommandEnabled() const;
    // 0, or -1 without a text or when the program does not start.
    virtual LRESULT OnRunProgram(const char* commandLine);
    // 0, or -1 without a text, for a missing folder or when it cannot be shown.
    virtual LRESULT OnOpenFolder(const char* path);
    // Every object of every page of the current layout hears of the new history.
    virtual LRESULT OnHistoryNotice();
    // The layout the user changed is saved under its own name.
    virtual void SaveChangedLayout();
    BOOL IsSaveLayoutEnabled() const;
    // The page popup that the view fills, one for the program's run.
    const std::shared_ptr<win::CMenu>& GetPageMenu() const { return m_pageMenu; }

    // Automatic page change, given the newest scan's time (seconds): the
    // condition's page range in turn, and the page of an alarm rule.
    virtual void AutoChangePage(INT64 now);
    // A measurement's start: the cycle starts again at its first page.
    virtual void ResetAutoPageChange();

    // Key-downs of the frame's own windows go to the function keys first.
    BOOL PreTranslateMessage(win::MSG* msg) override;
    // F1 to F12 without Shift, Ctrl and Alt: the first row of the event-command
    // table (list A) named by the key's setting is sent to the frame as its
    // message, wParam its command and lParam 0. TRUE when the key was consumed;
    // a key without a name or with a name no row has is left alone.
    virtual BOOL DispatchFunctionKey(UINT key);

protected:
    // The main tool bar of a build: its buttons' resource, its colour bitmap
    // and the labels by position that the tool-bar text setting shows.
    struct ToolBarLook {
        UINT resource;
        UINT bitmap;
        std::vector<const char*> labels;
    };

    // The first alarmed channel at the previous automatic page change; -1 for
    // none. The alarm reset forgets it.
    int m_lastAlarmChannel = -1;

    virtual ToolBarLook GetToolBarLook() const;
    // The menu bar of a build.
    virtual const std::vector<win::MenuTableEntry>& GetMenuTable() const;

    // The application's window class name.
    virtual std::string GetFrameClassName() const;
    // A build's own bars, made after the message bar and before the status
    // bar (FALSE fails the frame) and docked before the saved bar state is read.
    virtual BOOL CreateBuildBars() { return TRUE; }
    virtual void DockBuildBars() { }
    // The bar a show-and-hide command names; null for none.
    virtual win::CControlBar* BarOfCommand(UINT id);
    // Full-screen mode hides them and shows them again on its end.
    virtual void ShowBuildBars(BOOL) { }
    BOOL PreCreateWindow(win::CREATESTRUCT& cs) override;
    int OnCreate(win::CREATESTRUCT* cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Commands the frame does not handle go on to the application.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // WM_CLOSE stores the window's placement first; then this stores the bar
    // state and closes when the document may close: layout-change mode is left
    // with its question, and a running measurement ends only through the stop
    // command, whose questions may keep it running and the window open.
    void OnClose() override;

    virtual LRESULT OnCloseRequest();
    // The server program's catalogue requests; TRUE when the block held one.
    virtual BOOL OnCopyData(WPARAM sender, const COPYDATASTRUCT* data);
    // The platform's log-off: a running measurement stops first.
    virtual BOOL OnQueryEndSession();
    virtual void OnEndSession(BOOL ending);
    // From a log-off on: the program must end soon, whatever the units do.
    bool IsSessionEnding() const { return m_sessionEnding; }
    // Stops the measurement, returns the view to the start-up screen and
    // tells the frame that the measurement ended.
    void EndMeasurement();
    // The acquisition's part of a stop, after the measuring flag is cleared.
    virtual void StopAcquisition() { }
    // The view leaves page old for page index (0xFE01 to 0xFEFF: index = low byte - 1).
    virtual void SwitchToPage(int index);

    CVexa95View* GetPageView() const;
    // The command name set for the key when it is F1 to F12 pressed without
    // Shift, Ctrl and Alt; null for any other key.
    const std::string* FunctionKeyName(UINT key) const;
    // The frame's own requests; handled tells whether the message was one.
    LRESULT DispatchFrameRequest(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    // The frame's own commands; TRUE when the command was one.
    BOOL DispatchFrameCommand(UINT id);

private:
    bool m_sessionEnding = false;

    void StoreWindowPlacement();
    BOOL MayCloseDocument();
    // The bar of the edited layout's objects: the start-up or the data object bar.
    win::CToolBar* EditedObjectBar();
    // Common steps of every tool bar.
    BOOL CreateBar(
        win::CToolBar& bar, UINT resource, UINT bitmap, win::CImageList& images, const char* caption, DWORD docking);
    void ApplyColourImages(win::CToolBar& bar, UINT bitmap, win::CImageList& images);
    void LabelButtons(win::CToolBar& bar, const std::vector<const char*>& labels);
    void AddMollierButton();
    void UpdateClockPane(win::CCmdUI* ui, const char* format);
    void SetPaneTextFitted(int index, const std::string& text, UINT style);
    int FittedPaneWidth(int index, const std::string& text) const;
    void ShowBar(win::CControlBar& bar, BOOL show);
    void AdjustSettingsMenu(win::CMenu* popup);
    void LoadMainMenu();
    void ChangePageByTime(const AUTO_PAGE_CHANGE& settings, INT64 now);
    void ChangePageByAlarm(const AUTO_PAGE_CHANGE& settings);

    std::string m_className;
    std::unique_ptr<CCatalogueRequestHandler> m_catalogueRequests;
    int m_programState = kMeasurementEnded;
    int m_datePaneIndex = 3;
    int m_timePaneIndex = 4;
    std::unique_ptr<win::CMenu> m_menu;
    // The menu bar taken away in full-screen mode.
    win::CMenu* m_savedMenu = nullptr;
    RECT m_savedWindowRect {};
    int m_colorDepth = 0;
    std::shared_ptr<win::CMenu> m_pageMenu;

    win::CStatusBar m_statusBar;
    CToolBar2 m_toolBar;
    win::CToolBar m_startupObjectBar;
    win::CToolBar m_objectBar;
    win::CToolBar m_layoutBar;
    UINT m_startupObjectBarResource = kStartupObjectBarResource;
    UINT m_objectBarResource = kObjectBarResource;
    UINT m_layoutBarResource = kLayoutBarResource;
    win::CToolBar m_messageBar;
    win::CComboBox m_messageCombo;
    win::CFont m_comboFont;
    // The colour images of the five bars (above 8 bits a pixel).
    std::array<win::CImageList, 5> m_barImages;
    // The automatic page change by time: when the next page is due (0: at
    // the next call) and the page the cycle showed last (-1: none yet).
    INT64 m_nextPageChangeTime = 0;
    int m_pageChangePosition = -1;
};
