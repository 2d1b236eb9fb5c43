#pragma once
// A user's input on a channel page in its host: choosing an entry, reading a
// box, typing into an edit and leaving it.

#include "support/ChannelPageHost.h"
#include "win/controls/ControlMessages.h"
#include "win/testing.h"
#include "win/testing/Activation.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <string>

namespace zmotest {

// The mode list that input pages begin with.
constexpr int kFirstPageControl = 2841;

inline void Choose(win::CWnd& page, int id, const std::string& text)
{
    const int index = ComboOf(page, id).FindStringExact(-1, text);
    ASSERT_GE(index, 0) << text;
    win::testing::ChooseComboItem(page, id, index);
}

inline bool Checked(win::CDialog& page, int id)
{
    return page.IsDlgButtonChecked(id) == BST_CHECKED;
}

// The text typed into the box and the focus moved on, as a user leaves it.
inline void TypeAndLeave(
    ChannelPageHost& pageHost, win::CWnd& page, int id, const std::string& text, int next = kFirstPageControl)
{
    ASSERT_TRUE(win::testing::ActivateWindow(pageHost));
    win::testing::FocusByTab(*page.GetDlgItem(id));
    win::testing::SetText(page, id, text);
    win::testing::FocusByTab(*page.GetDlgItem(next));
}

} // namespace zmotest
