/*
 * Moves the view between the pages of the shown layout and between the records of the data store.
 * Page commands find a target with GetNextPage or GetPrevPage and end in SwitchPage, which hides
 * the old page's windows, changes m_shownPage, sends the page notices and shows the new windows.
 * Point commands change m_displayPoint and then go through ShowDisplayRecord, which reads the
 * record before it redraws. FillPageMenu rebuilds the page submenu, and OnPageMenuCommand turns a
 * chosen item back into a page index.
 */
#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/frame/CMenu.h"
#include "win/kernel/SystemParameters.h"
#include "win/painting/CClientDC.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kPageMenuLead[] = "画面切替";
constexpr char kTrendGraphType[] = "トレンドグラフ";
// The lowest page reachable outside layout-change mode.
constexpr int kFirstRunModePage = 0;

// As many items as fit the screen's height without the task bar.
int PageMenuRows()
{
    // The rectangle starts as zeros, so if the call fails the height is 0 and the lower bound
    // gives one row. That bound also keeps the modulo in FillPageMenu from dividing by zero. With
    // a work area 1040 high and a menu height of 20, the result is 1040 / 21 = 49 rows.
    RECT work {};
    win::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const int rows = (work.bottom - work.top) / (win::GetSystemMetrics(SM_CYMENU) + 1);
    return std::max(rows, 1);
}

} // namespace

// Decides which way SwitchPage handles child windows and whether FillPageMenu lists pages at all.
bool CVexa95View::IsCurrentLayoutInUse()
{
    const CFrameHost* app = GetFrameHost();
    return app != nullptr && (app->IsMeasuring() || app->IsLayoutChangeMode());
}

BOOL CVexa95View::IsPageSelectable(int index) const
{
    const CGraphLayout* layout = GetShownLayout();
    return layout != nullptr && index >= kFirstRunModePage && index < layout->GetPageCount();
}

// Searches upwards from the page after index and gives -1 when none is left. The index may lie
// below the first page: OnNextPage passes -1 to start again from page 0.
int CVexa95View::GetNextPage(int index) const
{
    const CGraphLayout* layout = GetShownLayout();
    const int count = layout != nullptr ? layout->GetPageCount() : 0;
    for (int page = std::max(index + 1, kFirstRunModePage); page < count; ++page) {
        if (IsPageSelectable(page))
            return page;
    }
    return -1;
}

// Searches downwards from the page before index and gives -1 when none is left. The index may
// equal the page count, which OnPrevPage uses to start from the last page; a larger one is cut
// back to that page too.
int CVexa95View::GetPrevPage(int index) const
{
    const CGraphLayout* layout = GetShownLayout();
    const int count = layout != nullptr ? layout->GetPageCount() : 0;
    for (int page = std::min(index - 1, count - 1); page >= kFirstRunModePage; --page) {
        if (IsPageSelectable(page))
            return page;
    }
    return -1;
}

// Does nothing for the page already shown or one outside the layout, so callers need no check of
// their own. The old page's windows must be hidden while m_shownPage still names it, and the new
// ones shown after both m_shownPage and the layout have moved on.
void CVexa95View::SwitchPage(int index)
{
    CGraphLayout* layout = GetShownLayout();
    if (layout == nullptr || layout->GetPageCount() <= 0 || index == m_shownPage || !IsPageSelectable(index))
        return;
    const bool running = IsCurrentLayoutInUse();
    if (running) {
        ShowPageChildWindows(FALSE, FALSE);
        const int previous = m_shownPage;
        m_shownPage = index;
        // The notice carries the page being left, but m_shownPage already holds the new one when a
        // handler runs.
        SendMessage(kPageNotice, kNoticePageChanging, previous);
    } else {
        ShowObjectChildWindows(layout, FALSE);
        m_shownPage = index;
    }
    SetScrollSizes(layout->GetPageSize(index));
    layout->SetCurrentPage(index);
    SendMessage(kPageNotice, kNoticePageChanged, index);
    if (running)
        ShowPageChildWindows(TRUE, FALSE);
    else
        ShowObjectChildWindows(layout, TRUE);
    layout->SetCurrentObject(index, 0);
    // Comes after object 0 was made current, so a page without a trend graph keeps object 0.
    if (running)
        MakeTrendGraphCurrent(*layout, index);
    ForgetPageEdits();
    Invalidate(TRUE);
}

// Picks the trend graph with the lowest index and clears the selection first, so that it alone
// becomes current. Without a trend graph the selection stays untouched.
void CVexa95View::MakeTrendGraphCurrent(CGraphLayout& layout, int page)
{
    for (int object = 0; object < layout.GetObjectCount(page); ++object) {
        if (layout.GetObjectTypeName(page, object) != kTrendGraphType)
            continue;
        layout.SelectObjects(page, 0, nullptr, FALSE);
        layout.SetCurrentObject(page, object);
        return;
    }
}

void CVexa95View::OnNextPage()
{
    const CGraphLayout* layout = GetShownLayout();
    if (layout == nullptr || layout->GetPageCount() <= 0)
        return;
    // Past the last page the search starts over. With three pages and page 2 shown, GetNextPage(2)
    // gives -1 and GetNextPage(-1) gives 0. A layout of one page wraps to itself, which SwitchPage
    // ignores.
    int page = GetNextPage(m_shownPage);
    if (page == -1)
        page = GetNextPage(kFirstRunModePage - 1);
    if (page != -1)
        SwitchPage(page);
}

void CVexa95View::OnPrevPage()
{
    const CGraphLayout* layout = GetShownLayout();
    if (layout == nullptr || layout->GetPageCount() <= 0)
        return;
    int page = GetPrevPage(m_shownPage);
    if (page == -1)
        page = GetPrevPage(layout->GetPageCount());
    if (page != -1)
        SwitchPage(page);
}

void CVexa95View::FillPageMenu(win::CMenu* menu, const std::shared_ptr<win::CMenu>& popup)
{
    if (menu == nullptr)
        return;
    win::CMenu* pages = nullptr;
    for (int i = 0; i < menu->GetMenuItemCount() && pages == nullptr; ++i) {
        std::string text;
        menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        // Begins with: "自動画面切替設定" and its like are commands of their own.
        if (text.compare(0, std::strlen(kPageMenuLead), kPageMenuLead) != 0)
            continue;
        // An item that already has a submenu keeps it; the shared popup is attached just to a
        // plain item. Without either, pages stays null and the search goes on to the next item.
        if (menu->GetSubMenu(i) == nullptr && popup)
            menu->ModifyMenu(UINT(i), MF_BYPOSITION | MF_POPUP, popup, text);
        pages = menu->GetSubMenu(i);
    }
    if (pages == nullptr)
        return;
    // Removing an item moves the rest up, so position 0 is taken until the menu is empty. This
    // comes before the layout check, so that outside measuring and layout change the submenu is
    // left empty.
    while (pages->GetMenuItemCount() > 0)
        pages->RemoveMenu(0, MF_BYPOSITION);
    CGraphLayout* layout = CurrentLayout();
    if (!IsCurrentLayoutInUse() || layout == nullptr)
        return;
    const int rows = PageMenuRows();
    const int count = std::min(layout->GetPageCount(), kFirstRunModePage + kPageMenuLimit);
    for (int page = kFirstRunModePage; page < count; ++page) {
        const std::string title = layout->GetPageTitle(page);
        const std::string text = FormatText("%2d. ", page + 1) + (title.empty() ? "ﾍﾟｰｼﾞ" : title);
        const int item = page - kFirstRunModePage;
        // Starts a new column when the screen height is used up: with 49 rows, items 49 and 98
        // carry the break and item 0 does not.
        const UINT flags = MF_STRING | (item > 0 && item % rows == 0 ? MF_MENUBARBREAK : 0);
        pages->AppendMenu(flags, kPageMenuFirstId + UINT(page), text);
    }
}

// The low byte of the id less one is the page index, so id bytes 1, 2 and 3 mean pages 0, 1 and 2.
// The two notices here go out even when SwitchPage rejects the page, and come on top of those it
// sends itself.
void CVexa95View::OnPageMenuCommand(UINT id)
{
    SendMessage(kPageNotice, kNoticePageChanging, m_shownPage);
    SwitchPage(int(id & 0xFF) - 1);
    SendMessage(kPageNotice, kNoticePageChanged, m_shownPage);
}

// At point 0 the position stays, but the record is still read and drawn again and the notice still
// sent.
void CVexa95View::OnPrevPoint()
{
    if (m_displayPoint > 0)
        --m_displayPoint;
    OnDisplayPointMoved();
    ShowDisplayRecord();
    SendMessage(kPageNotice, kNoticePointBack, LPARAM(m_displayPoint & 0xFFFFFFFF));
}

void CVexa95View::OnNextPoint()
{
    CFrameHost* app = GetFrameHost();
    const CDataMem* store = app != nullptr ? app->GetDataStore() : nullptr;
    // Stops at the last record: with 100 records the highest point is 99.
    if (store != nullptr && m_displayPoint < store->GetRecordCount() - 1)
        ++m_displayPoint;
    OnDisplayPointMoved();
    ShowDisplayRecord();
    SendMessage(kPageNotice, kNoticePointForward, LPARAM(m_displayPoint & 0xFFFFFFFF));
}

// Takes the point as given, without a range check, and sends no notice back, unlike the two
// stepping commands.
void CVexa95View::OnSetPointNotice(LPARAM point)
{
    m_displayPoint = INT64(point);
    ShowDisplayRecord();
}

// Overwrites the application's current record in place, so other users of that record see the new
// point as well. A negative point leaves its old contents.
void CVexa95View::ReadDisplayRecord()
{
    CFrameHost* app = GetFrameHost();
    CDataMem* store = app != nullptr ? app->GetDataStore() : nullptr;
    CGetBuffer* record = app != nullptr ? app->GetCurrentRecord() : nullptr;
    if (m_displayPoint >= 0 && store != nullptr && record != nullptr)
        store->ReadRecord(m_displayPoint, *record);
}

// The record has to be read first, because its time is copied to the condition, and both must be
// up to date before DrawNow.
void CVexa95View::ShowDisplayRecord()
{
    ReadDisplayRecord();
    CFrameHost* app = GetFrameHost();
    CGetBuffer* record = app != nullptr ? app->GetCurrentRecord() : nullptr;
    CDisplayObjectHost* objects = GetDisplayObjectHost();
    CConditionInfoAll* condition = objects != nullptr ? objects->GetCurrentCondition() : nullptr;
    if (record != nullptr && record->HasData() && condition != nullptr)
        condition->ShownRecordTime = record->GetTime();
    DrawNow(1);
}
