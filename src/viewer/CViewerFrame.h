#pragma once
// The viewer's main frame: the shared frame with the viewer's tool bar and
// menu bar and without anything of measuring. Its bars are the shared ones:
// tool, start-up object, data object, layout and message bar, and the status
// bar, with the data-link bar of its own. Its commands work on the loaded
// data set: the recalculation of the expression channels, the channel and
// file information, the display-setting files, the expressions, the preset
// messages, the histories with a jump of the display point, and the
// environment. They mark the changes through the data store's modified mark;
// only the document's save writes the data file. Menus and tool bars grey a
// command that no window answers.

#include "ui/frame/CMainFrame.h"
#include "viewer/CDataLinkBar.h"
#include "viewer/CHeldPointButtons.h"

#include <string>

class CViewerApp;
class CViewerDoc;
class CViewerView;

class CViewerFrame : public CMainFrame {
public:
    static constexpr UINT kAlarmHistoryCommand = 32800;
    static constexpr UINT kRecalculateCommand = 32801;
    static constexpr UINT kChannelInfoCommand = 32802;
    static constexpr UINT kFileInfoCommand = 32803;
    static constexpr UINT kImportMeasurementDisplayCommand = 32841;
    static constexpr UINT kLoadDisplaySettingsCommand = 32842;
    static constexpr UINT kSaveDisplaySettingsAsCommand = 32843;
    static constexpr UINT kViewerLaunchCommand = 32847;
    static constexpr UINT kExpressionCommand = 32848;
    static constexpr UINT kPresetMessageCommand = 32860;
    static constexpr UINT kMessageHistoryCommand = 32861;
    static constexpr UINT kEnvironmentCommand = 32775;
    // lParam: a folder text of this process; File > Open runs on that folder.
    static constexpr UINT kOpenDataFileInFolderMessage = 0x8405;

    CViewerFrame();

    // Registers the viewer's bar resources before the shared bars are made.
    int CreateBars() override;
    // The viewer's memory-card import is its own command, not a build
    // option: the menu keeps every item.
    void RemoveOptionMenuItems() override;
    // Null before the bar has a window.
    CDataLinkBar* GetDataLinkBar();
    // 0, or -1 when the bar cannot be made.
    int CreateDataLinkBar();
    // 4 a data set loaded and 5 unloaded refresh the preset list, the tool bar and the bars.
    LRESULT OnProgramState(int code) override;
    // A press on the previous-point or next-point button runs its repeat.
    BOOL PreTranslateMessage(win::MSG* msg) override;
    const CHeldPointButtons& GetHeldPointButtons() const { return m_heldPointButtons; }

    // The commands of the viewer's menu; each needs a loaded data set but the
    // environment settings, and the expressions also the rights.
    BOOL IsViewerCommandEnabled(UINT id) const;
    virtual void OnRecalculate();
    virtual void OnChannelInfo();
    virtual void OnFileInfo();
    virtual void OnImportMeasurementDisplaySettings();
    virtual void OnLoadDisplaySettings();
    virtual void OnSaveDisplaySettingsAs();
    virtual void OnChangeExpressions();
    virtual void OnChangeMessage();
    virtual void OnMessageHistory();
    virtual void OnAlarmHistory();
    virtual void OnEnvironmentSettings();
    // An empty text keeps the last viewed folder; always 0.
    virtual LRESULT OnOpenDataFileInFolder(const char* folder);

protected:
    ToolBarLook GetToolBarLook() const override;
    const std::vector<win::MenuTableEntry>& GetMenuTable() const override;
    // The data-link bar, docked at the bottom.
    BOOL CreateBuildBars() override;
    void DockBuildBars() override;
    win::CControlBar* BarOfCommand(UINT id) override;
    void ShowBuildBars(BOOL show) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A dropped file is a data set of its own: the file and channel lists of the data set before merge nothing
    // into it.
    void OnDropFiles(win::HDROP drop) override;

private:
    static CViewerApp* App();
    BOOL StepDisplayPointByKey(const win::MSG& msg);
    CViewerDoc* ViewerDocument() const;
    CViewerView* ViewerView() const;
    // The warning of a command that needs the data set on the pages; false then.
    bool CheckDataSetShown();
    // Runs the command when its rule allows it; TRUE when the id is one of the viewer's.
    BOOL DispatchViewerCommand(UINT id);
    // The display point goes to the record at the time, the page's selection cleared.
    void JumpToTime(long long seconds, int milliseconds);
    // Layout-change mode is left for a reload of the layout; true when it was on.
    bool LeaveLayoutChangeMode();
    // Back into layout-change mode when it was left, else the pages are rebuilt.
    void ShowReloadedLayout(bool wasInLayoutMode);
    void UpdateViews(LPARAM hint);
    // Channel information after a change of the calculation channels' count:
    // the data set is written with the new channels and opened again; false
    // when nothing was written.
    bool RewriteAndReopen(CViewerApp& app, CViewerDoc& document);
    // The objects of the current layout, or of the start-up layout while
    // neither a file nor layout-change mode shows the current one.
    void ReattachLayoutObjects(CViewerApp& app);
    // The recalculated records are offered to the document's save.
    void OfferToSaveResults(CViewerDoc& document);

    CDataLinkBar m_dataLinkBar;
    CHeldPointButtons m_heldPointButtons;
};
