#include "win/frame/CMenu.h"
#include "win/dialogs/CDialog.h"
#include "win/testing.h"
#include "win/kernel/CommandMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Owner : public win::CDialog {
public:
    std::vector<WPARAM> commands;

    Owner()
        : CDialog(win::DialogTemplate {})
    {
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back(wParam);
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

TEST(PopupMenu, TheChosenEnabledCommandReachesTheOwnerAndAnUnansweredMenuChoosesNothing)
{
    Owner owner;
    ASSERT_TRUE(owner.Create());
    win::CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 10, "A");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 11, "B");
    EXPECT_EQ(menu.EnableMenuItem(11, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu.EnableMenuItem(12, MF_GRAYED), UINT(-1));

    win::testing::AnswerNextPopupMenu(11);
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 5, 6, &owner));
    EXPECT_TRUE(owner.commands.empty()) << "a greyed command is not chosen";
    win::testing::AnswerNextPopupMenu(10);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, 5, 6, &owner);
    EXPECT_EQ(owner.commands, (std::vector<WPARAM> { 10 }));
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, 5, 6, &owner);
    EXPECT_EQ(owner.commands.size(), 1u);
    ASSERT_EQ(win::testing::PopupMenus().size(), 3u);
    EXPECT_EQ(win::testing::PopupMenus()[0].items.size(), 3u);
    EXPECT_FALSE(win::testing::Unanswered().empty()) << "the unanswered menu is reported";
}

} // namespace
