#include "win/frame/COleDropTarget.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/system/Clipboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using win::testing::DraggedFormat;

// Answers an effect from the keys and records what it was told.
class RecordingTarget : public win::COleDropTarget {
public:
    std::vector<std::string> calls;
    std::vector<DWORD> keys;
    POINT lastPoint {};
    DROPEFFECT droppedWith = DROPEFFECT_NONE;
    std::string droppedText;
    bool formatsSeen = false;
    BOOL takeDrop = TRUE;

    DROPEFFECT OnDragEnter(win::CWnd*, win::COleDataObject* data, DWORD keyState, POINT point) override
    {
        calls.push_back("enter");
        return Answer(data, keyState, point);
    }
    DROPEFFECT OnDragOver(win::CWnd*, win::COleDataObject* data, DWORD keyState, POINT point) override
    {
        calls.push_back("over");
        return Answer(data, keyState, point);
    }
    void OnDragLeave(win::CWnd*) override { calls.push_back("leave"); }
    BOOL OnDrop(win::CWnd*, win::COleDataObject* data, DROPEFFECT effect, POINT point) override
    {
        calls.push_back("drop");
        droppedWith = effect;
        lastPoint = point;
        data->GetData(CF_TEXT, droppedText);
        return takeDrop;
    }

private:
    DROPEFFECT Answer(win::COleDataObject* data, DWORD keyState, POINT point)
    {
        keys.push_back(keyState);
        lastPoint = point;
        formatsSeen = data->IsDataAvailable(CF_TEXT) && !data->IsDataAvailable(CF_DIB);
        if (keyState & MK_SHIFT)
            return DROPEFFECT_NONE;
        return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
};

class DropTarget : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        ASSERT_TRUE(window.Create("drop", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT { 0, 0, 300, 200 }, nullptr));
    }
    win::CWnd window;
    RecordingTarget target;
    const std::vector<DraggedFormat> text { { CF_TEXT, "計測" } };
};

} // namespace

TEST_F(DropTarget, AnUnregisteredWindowTakesNoDataAndARegisteredOneIsAskedWithKeysAndPoint)
{
    EXPECT_FALSE(win::testing::DropData(window, text, 40, 30).dropped);
    EXPECT_TRUE(target.calls.empty());

    ASSERT_TRUE(target.Register(&window));
    EXPECT_FALSE(target.Register(&window)) << "once";
    const auto outcome = win::testing::DropData(window, text, 40, 30, MK_CONTROL);
    EXPECT_EQ((std::vector<std::string> { "enter", "over", "drop" }), target.calls);
    EXPECT_EQ(DWORD(DROPEFFECT_COPY), outcome.overEffect);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(DWORD(DROPEFFECT_COPY), outcome.dropEffect);
    EXPECT_EQ(DWORD(DROPEFFECT_COPY), target.droppedWith);
    EXPECT_EQ(40, target.lastPoint.x);
    EXPECT_EQ(30, target.lastPoint.y);
    EXPECT_EQ("計測", target.droppedText);
    EXPECT_TRUE(target.formatsSeen);
    ASSERT_EQ(2u, target.keys.size());
    EXPECT_EQ(DWORD(MK_CONTROL | MK_LBUTTON), target.keys[1]);
}

TEST_F(DropTarget, EffectsFollowTheAnswersAndARefusedDropOnlyLeaves)
{
    ASSERT_TRUE(target.Register(&window));
    auto outcome = win::testing::DragDataOver(window, text, 10, 10);
    EXPECT_EQ(DWORD(DROPEFFECT_MOVE), outcome.overEffect);
    EXPECT_EQ((std::vector<std::string> { "enter", "over", "leave" }), target.calls);

    target.calls.clear();
    outcome = win::testing::DropData(window, text, 10, 10, MK_SHIFT);
    EXPECT_EQ(DWORD(DROPEFFECT_NONE), outcome.overEffect);
    EXPECT_FALSE(outcome.dropped) << "no drop where the effect is none";
    EXPECT_EQ((std::vector<std::string> { "enter", "over", "leave" }), target.calls);

    target.takeDrop = FALSE;
    outcome = win::testing::DropData(window, text, 10, 10);
    EXPECT_TRUE(outcome.dropped);
    EXPECT_FALSE(outcome.accepted);

    target.Revoke();
    target.calls.clear();
    EXPECT_FALSE(win::testing::DropData(window, text, 10, 10).dropped);
    EXPECT_TRUE(target.calls.empty());
}
