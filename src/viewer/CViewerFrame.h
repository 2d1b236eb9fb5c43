#pragma once
// The viewer's main frame: the shared frame with the viewer's tool bar and
// menu bar and without anything of measuring. Its bars are the shared ones:
// tool, start-up object, data object, layout and message bar, and the status
// bar, with the data-link bar of its own. Menus and tool bars grey a command that no window answers, so the
// viewer's commands stay greyed until their handlers answer them.

#include "ui/frame/CMainFrame.h"
#include "viewer/CDataLinkBar.h"

class CViewerFrame : public CMainFrame {
public:
    // Registers the viewer's bar resources before the shared bars are made.
    int CreateBars() override;
    // The viewer's memory-card import is its own command, not a build
    // option: the menu keeps every item.
    void RemoveOptionMenuItems() override;
    // Null before the bar has a window.
    CDataLinkBar* GetDataLinkBar();
    // 0, or -1 when the bar cannot be made.
    int CreateDataLinkBar();

protected:
    ToolBarLook GetToolBarLook() const override;
    const std::vector<win::MenuTableEntry>& GetMenuTable() const override;
    // The data-link bar, docked at the bottom.
    BOOL CreateBuildBars() override;
    void DockBuildBars() override;
    win::CControlBar* BarOfCommand(UINT id) override;
    void ShowBuildBars(BOOL show) override;

private:
    CDataLinkBar m_dataLinkBar;
};
