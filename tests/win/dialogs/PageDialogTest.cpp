#include "win/controls/CEdit.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/system/Clipboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

using win::ControlKind;

enum { IDC_HOST_EDIT = 1201, IDC_PAGE_EDIT = 1301, IDC_MEMO = 1302 };

win::DialogTemplate HostTemplate()
{
    win::DialogTemplate t;
    t.id = 910;
    t.caption = "host";
    t.cx = 200;
    t.cy = 150;
    t.items = {
        { IDC_HOST_EDIT, ControlKind::Edit, "", win::Units(5, 5, 60, 12) },
        { IDOK, ControlKind::PushButton, "OK", win::Units(140, 5, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "Cancel", win::Units(140, 22, 50, 14) },
    };
    return t;
}

win::DialogTemplate PageTemplate()
{
    win::DialogTemplate t;
    t.id = 911;
    t.style = WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT;
    t.cx = 100;
    t.cy = 50;
    t.items = {
        { IDC_PAGE_EDIT, ControlKind::Edit, "", win::Units(4, 4, 60, 12) },
        { IDC_MEMO, ControlKind::Edit, "", win::Units(4, 20, 90, 26), ES_MULTILINE | ES_WANTRETURN },
    };
    return t;
}

class Page : public win::CDialog {
public:
    Page()
        : CDialog(PageTemplate())
    {
    }
    int cancels = 0;
    void OnCancel() override { ++cancels; }
};

class PageDialog : public testing::Test {
protected:
    void SetUp() override { win::testing::Reset(); }

    INT_PTR Run(const std::function<void(win::CDialog&)>& script)
    {
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            ASSERT_TRUE(page.Create(&shown));
            script(shown);
        });
        return host.DoModal();
    }

    win::CDialog host { HostTemplate() };
    Page page;
};

TEST_F(PageDialog, APageIsAChildPlacedInTheHostsClientCoordinates)
{
    Run([&](win::CDialog& shown) {
        EXPECT_TRUE(page.IsWindowVisible());
        EXPECT_TRUE(page.GetStyle() & WS_CHILD);
        EXPECT_EQ(page.GetParent(), &shown);
        EXPECT_EQ(page.GetTopLevelParent(), &shown);
        page.SetWindowPos(nullptr, 17, 70, 0, 0, SWP_NOSIZE);
        RECT rect;
        page.GetWindowRect(&rect);
        shown.ScreenToClient(&rect);
        EXPECT_EQ(rect.left, 17);
        EXPECT_EQ(rect.top, 70);
        RECT client;
        page.GetClientRect(&client);
        EXPECT_EQ(rect.right - rect.left, client.right);
        EXPECT_GT(client.bottom, 0) << "the template's size";
        RECT before;
        shown.GetWindowRect(&before);
        shown.SetWindowPos(nullptr, before.left, before.top, before.right - before.left, 300, SWP_NOZORDER);
        RECT after;
        shown.GetWindowRect(&after);
        EXPECT_EQ(after.bottom - after.top, 300) << "the host sizes itself by its window rectangle";
        EXPECT_EQ(after.top, before.top);
        win::testing::Click(shown, IDCANCEL);
    });
}

TEST_F(PageDialog, ThePageGoesIntoTheTabOrderAfterASiblingAndLeavesItsKeysToTheHost)
{
    const INT_PTR result = Run([&](win::CDialog& shown) {
        ASSERT_TRUE(win::testing::ActivateWindow(shown));
        page.SetWindowPos(shown.GetDlgItem(IDC_HOST_EDIT), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        shown.GetDlgItem(IDC_HOST_EDIT)->SetFocus();
        shown.SendMessage(WM_NEXTDLGCTL, 0, 0);
        EXPECT_EQ(win::CWnd::GetFocus(), page.GetDlgItem(IDC_PAGE_EDIT));
        win::testing::PressKey(*page.GetDlgItem(IDC_PAGE_EDIT), VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL) << "Escape in the page cancels the host";
    EXPECT_EQ(page.cancels, 0);
}

TEST_F(PageDialog, EditsPasteTheClipboardTextAtTheCaretAndSetTabStops)
{
    Run([&](win::CDialog& shown) {
        auto& edit = dynamic_cast<win::CEdit&>(*page.GetDlgItem(IDC_MEMO));
        edit.SetWindowText("ab\r\ncd");
        ASSERT_TRUE(win::OpenClipboard());
        win::EmptyClipboard();
        win::SetClipboardData(CF_TEXT, "@1,T1");
        win::CloseClipboard();
        edit.SetSel(1, 1);
        edit.Paste();
        EXPECT_EQ(edit.GetWindowText(), "a@1,T1b\r\ncd");
        EXPECT_TRUE(edit.SetTabStops(16));
        EXPECT_FALSE(dynamic_cast<win::CEdit&>(*page.GetDlgItem(IDC_PAGE_EDIT)).SetTabStops(16));
        win::testing::Click(shown, IDCANCEL);
    });
}

} // namespace
