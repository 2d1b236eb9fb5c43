#include "objects/xy/CXyObject.h"

#include "acquisition/record/CGetBuffer.h"
#include "core/MessageBoxes.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/CVexa95View.h"
#include "win/frame/CMenu.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/DialogResults.h"

namespace {

constexpr UINT kSetPointCommand = 32784;
constexpr UINT kDataListCommand = 32846;

// Menu 517: the first popup is the graph's menu.
const std::vector<win::MenuTableEntry>& XyMenuTable()
{
    static const std::vector<win::MenuTableEntry> table {
        { MF_POPUP, 0, "" },
        { MF_POPUP, 0, "画面切替" },
        { MF_END, 0, "" },
        { MF_STRING, CVexa95View::kLayoutModeCommand, "レイアウト変更" },
        { MF_STRING, kSetPointCommand, "表示ポイント指定" },
        { MF_STRING, kDataListCommand, "データリスト表示" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, CXyObject::kClearGraphCommand, "グラフ消去" },
        { MF_END, 0, "" },
    };
    return table;
}

} // namespace

// The plot starts again, empty, at the display scan; later rebuilds of this object start there too.
int CXyObject::ClearGraph()
{
    if (ShowMessageBox(nullptr, "グラフを消去しますか？", "確認", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return 1;
    Rebuild.StopAndWait();
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const CGetBuffer* scan = host != nullptr ? host->GetCurrentRecord() : nullptr;
    PlotStartSeconds = scan != nullptr ? scan->GetTime() : 0;
    PlotStartMilliseconds = static_cast<WORD>(scan != nullptr ? scan->GetMilliseconds() : 0);
    StartClear();
    return 1;
}

int CXyObject::ResetPlotStart()
{
    Rebuild.StopAndWait();
    PlotStartSeconds = 0;
    PlotStartMilliseconds = 0;
    StartRebuild();
    return 1;
}

void CXyObject::ShowContextMenu(win::CView* owner, int x, int y)
{
    if (OwnerView == nullptr)
        return;
    auto* view = dynamic_cast<CVexa95View*>(owner != nullptr ? owner : OwnerView);
    if (view == nullptr)
        return;
    win::SetCursor(win::LoadStandardCursor(win::IDC_ARROW));
    win::CMenu menu;
    if (!menu.LoadMenu(XyMenuTable()))
        return;
    win::CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    const bool viewer = host != nullptr && host->IsViewerProgram();
    const auto* frame = dynamic_cast<const CMainFrame*>(view->GetParentFrame());
    view->FillPageMenu(
        popup, frame != nullptr && !viewer ? frame->GetPageMenu() : std::make_shared<win::CMenu>());
    view->AdjustLayoutMenuItem(popup);
    if (viewer)
        AdaptViewerMenu(*popup);
    else
        popup->EnableMenuItem(kClearGraphCommand, MF_BYCOMMAND | MF_ENABLED);
    view->UpdateMenuItemStates(popup);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, x, y, view);
}
