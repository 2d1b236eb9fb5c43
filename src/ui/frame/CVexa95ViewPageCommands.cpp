/*
 * Inserts, deletes and sets up pages, and routes the layout commands of the view. OnLayoutCommand
 * runs a command, and UpdateLayoutCommand sets its menu state; both turn first to the object
 * editing commands. The page handlers keep m_shownPage, the layout's current page and the scroll
 * sizes in step, which matters because page indices shift with each insertion or deletion.
 */
#include "core/MessageBoxes.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CPageSetDlg.h"
#include "ui/frame/CVexa95View.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"

BOOL CVexa95View::RunPageSettings(int page, BOOL* applyToAll)
{
    CPageSetDlg dialog(page, this);
    const bool ok = dialog.DoModal() == IDOK;
    // Written on cancel too, so the caller never reads a stale choice.
    if (applyToAll != nullptr)
        *applyToAll = ok && dialog.IsApplyToAll();
    return ok ? TRUE : FALSE;
}

void CVexa95View::OnInsertPage()
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr || !IsLayoutChangeMode())
        return;
    ShowPageChildWindows(FALSE, FALSE);
    const int shownBefore = m_shownPage;
    // The high bit tells that Shift is down: the new page then takes the index of the shown one.
    // Otherwise it goes to the end, so with three pages m_shownPage becomes 3.
    if ((win::GetKeyState(VK_SHIFT) & 0x8000) != 0 && layout->GetPage(m_shownPage) != nullptr) {
        layout->InsertPage(m_shownPage);
    } else {
        m_shownPage = layout->GetPageCount();
    }
    layout->SetCurrentPage(m_shownPage);
    Invalidate(TRUE);
    if (RunPageSettings(m_shownPage, nullptr)) {
        RaiseChangeCount();
        // Even inserted at the same index, the page shown now is another one.
        ForgetPageEdits();
        layout->SetCurrentPage(m_shownPage);
        SetScrollSizes(layout->GetPageSize(m_shownPage));
        Invalidate(TRUE);
        return;
    }
    // The settings were cancelled, so the new page is taken out again.
    if (layout->GetPageCount() > 0)
        layout->DeletePage(m_shownPage);
    // The index may now lie past the end: 3 with three pages left becomes 2, the last page. Page 0
    // stays even when no pages are left.
    if (m_shownPage != 0 && m_shownPage >= layout->GetPageCount())
        --m_shownPage;
    // After a cancelled insertion with Shift the index still names the same page, so its edits
    // remain valid.
    if (m_shownPage != shownBefore)
        ForgetPageEdits();
    layout->SetCurrentPage(m_shownPage);
    Invalidate(TRUE);
}

BOOL CVexa95View::HasLockedObject(int page)
{
    CGraphLayout* layout = CurrentLayout();
    for (int index = 0; layout != nullptr && index < layout->GetObjectCount(page); ++index) {
        if (layout->IsObjectLocked(page, index))
            return TRUE;
    }
    return FALSE;
}

// Gives the index to show once the current page is gone, or -1 when no other page can be shown.
// The caller must have made sure that there is a layout.
int CVexa95View::PageAfterDeletion()
{
    const CGraphLayout* layout = CurrentLayout();
    if (layout->GetPageCount() == 1)
        return 0;
    // The pages above move down by one when this one goes.
    const int next = GetNextPage(m_shownPage);
    // With page 2 shown and 3 next, the result is 2, since page 3 moves down into that place. A
    // previous page keeps its index.
    return next != -1 ? next - 1 : GetPrevPage(m_shownPage);
}

void CVexa95View::OnDeletePage()
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr || !IsLayoutChangeMode() || layout->GetPageCount() <= 0)
        return;
    if (HasLockedObject(m_shownPage)) {
        ShowMessageBox(this, "このページは削除出来ません。", "情報", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Worked out before the deletion, because it depends on the indices as they are now.
    const int next = PageAfterDeletion();
    if (next == -1) {
        ShowMessageBox(
            this, "このページを削除すると表示可能なページが存在しなくなります。", "情報", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // No is the default button, so pressing Enter by habit deletes nothing.
    if (ShowMessageBox(this, "このページを削除します。", "確認", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    layout->DeletePage(m_shownPage);
    m_shownPage = next;
    // After the last page is gone there is no size to read and nothing to attach.
    if (layout->GetPageCount() > 0) {
        SetScrollSizes(layout->GetPageSize(m_shownPage));
        layout->SetCurrentPage(m_shownPage);
        layout->AttachObjects();
    }
    ShowPageChildWindows(TRUE, FALSE);
    RaiseChangeCount();
    ForgetPageEdits();
    Invalidate(TRUE);
}

void CVexa95View::OnPageSettings()
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr)
        return;
    BOOL applyToAll = FALSE;
    if (!RunPageSettings(m_shownPage, &applyToAll))
        return;
    // The settings can also be changed outside layout-change mode, but only inside it do they
    // count as a layout change.
    if (IsLayoutChangeMode()) {
        ClearZoomSteps();
        RaiseChangeCount();
    }
    const SIZE size = layout->GetPageSize(m_shownPage);
    SetScrollSizes(size);
    // Only size and paper type are passed on to the other pages.
    if (applyToAll) {
        const int paperType = layout->GetPaperType(m_shownPage);
        for (int page = 0; page < layout->GetPageCount(); ++page) {
            if (page == m_shownPage)
                continue;
            layout->SetPageSize(page, size);
            layout->SetPaperType(page, paperType);
        }
    }
    Invalidate(TRUE);
}

BOOL CVexa95View::OnLayoutCommand(UINT id)
{
    if (IsObjectEditCommand(id))
        return OnObjectEditCommand(id);
    switch (id) {
    case kLayoutModeCommand:
        ToggleLayoutMode();
        return TRUE;
    case kStartupEditCommand:
        OnStartupScreenEdit();
        return TRUE;
    case kInsertPageCommand:
        OnInsertPage();
        return TRUE;
    case kDeletePageCommand:
        OnDeletePage();
        return TRUE;
    case kPageSettingsCommand:
        OnPageSettings();
        return TRUE;
    case kObjectOrderCommand:
        OnObjectOrderList();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CVexa95View::UpdateLayoutCommand(win::CCmdUI* ui)
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr)
        return FALSE;
    const BOOL mode = app->IsLayoutChangeMode();
    const BOOL startup = app->RuntimeFlags().BootLayoutEdited;
    if (IsObjectEditCommand(ui->m_nID)) {
        ui->Enable(GetObjectEditCommandState(ui->m_nID) == 1);
        return TRUE;
    }
    switch (ui->m_nID) {
    case kLayoutModeCommand:
        // The mode cannot be switched while the start-up screen is edited or an insert is pending.
        // Otherwise it can, except during measurement with no display point set.
        if (startup || IsInsertPending())
            ui->Enable(FALSE);
        else
            ui->Enable(!IsMeasuring() || m_displayPoint >= 0);
        ui->SetCheck(mode && !startup ? 1 : 0);
        return TRUE;
    case kStartupEditCommand:
        // Stays available while the start-up screen is being edited, so that it can be left again,
        // but not from ordinary layout-change mode.
        ui->Enable((startup || !mode) && !IsMeasuring());
        ui->SetCheck(mode ? 1 : 0);
        return TRUE;
    case kInsertPageCommand:
    case kDeletePageCommand:
    case kPageSettingsCommand:
        ui->Enable(mode);
        return TRUE;
    case kObjectOrderCommand:
        ui->Enable(IsObjectOrderEnabled());
        return TRUE;
    default:
        return FALSE;
    }
}
