#include "acquisition/record/PumpWaitingMessages.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/MessageRanges.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kNote = WM_APP + 7;

class Listener : public win::CWnd {
public:
    std::vector<WPARAM> notes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kNote) {
            notes.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(PumpWaitingMessages, HandlesEveryPendingMessageInOrder)
{
    Listener window;
    ASSERT_TRUE(window.Create("listener", WS_OVERLAPPED, RECT { 0, 0, 50, 50 }, nullptr));
    for (WPARAM i = 1; i <= 3; ++i)
        window.PostMessage(kNote, i);
    EXPECT_TRUE(window.notes.empty());
    PumpWaitingMessages(nullptr);
    EXPECT_EQ(window.notes, (std::vector<WPARAM> { 1, 2, 3 }));
    window.DestroyWindow();
}

} // namespace
