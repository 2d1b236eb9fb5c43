// Dialogs that open dialogs: each opens in front of the window the user works
// in, is modal to it and takes the focus, whatever owner its caller names.

#include "RouteFixtures.h"

#include "win/dialogs/CDialog.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zmotest;

namespace {

constexpr int kOpenNextButton = 1100;

win::DialogTemplate ChainTemplate(UINT id, const char* caption)
{
    win::DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.fontName = "ＭＳ Ｐゴシック";
    t.items = {
        { kOpenNextButton, win::ControlKind::PushButton, "次へ", win::Cell(0, 0) },
        { IDOK, win::ControlKind::PushButton, "OK", win::Cell(0, 1) },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(0, 2) },
    };
    return t;
}

// A dialog whose button opens whatever the test gives it, as a condition dialog opens its channel list.
class ChainDialog : public win::CDialog {
public:
    ChainDialog(UINT id, const char* caption, win::CWnd* parent, std::function<void(ChainDialog&)> openNext = {})
        : CDialog(ChainTemplate(id, caption), parent)
        , m_openNext(std::move(openNext))
    {
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kOpenNextButton && HIWORD(wParam) == BN_CLICKED && m_openNext) {
            m_openNext(*this);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    std::function<void(ChainDialog&)> m_openNext;
};

// A resizable list window that puts itself where the user left it while it starts, as the list dialogs do.
class PlacedDialog : public win::CDialog {
public:
    explicit PlacedDialog(win::CWnd* parent)
        : CDialog(ResizableTemplate(), parent)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        WINDOWPLACEMENT placement;
        GetWindowPlacement(&placement);
        placement.rcNormalPosition = RECT { 40, 30, 640, 430 };
        placement.showCmd = SW_SHOWNORMAL;
        SetWindowPlacement(&placement);
        return TRUE;
    }

private:
    static win::DialogTemplate ResizableTemplate()
    {
        win::DialogTemplate t = ChainTemplate(581, "チャネル一覧");
        t.resizable = true;
        return t;
    }
};

struct Seen {
    win::testing::WindowStanding standing;
    win::testing::WindowStanding ownerStanding;
    win::testing::WindowStanding frameStanding;
    const win::CWnd* dialog = nullptr;
};

class DialogChain : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        frame = OpenRouteFrame(app);
        ASSERT_NE(nullptr, frame);
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
    }

    // What the platform says of the shown dialog, its owner and the frame while the dialog runs.
    void ScriptLook(Seen& seen, std::function<void(win::CDialog&)> then = {})
    {
        win::testing::ScriptNextDialog([this, &seen, then](win::CDialog& dialog) {
            seen.dialog = &dialog;
            seen.standing = win::testing::StandingOf(dialog);
            if (seen.standing.owner != nullptr)
                seen.ownerStanding = win::testing::StandingOf(*seen.standing.owner);
            seen.frameStanding = win::testing::StandingOf(*frame);
            if (then)
                then(dialog);
            win::testing::Click(dialog, IDOK);
        });
    }

    RouteApp app;
    RouteFrame* frame = nullptr;
};

// Condition selection → condition → channel list → channel: the list is made with no owner, the channel
// dialog with the frame as its owner, as their callers name them; each still belongs to the dialog in front.
TEST_F(DialogChain, EachDialogBelongsToTheModalDialogInFrontOfTheOwnerItsCallerNames)
{
    Seen selection, condition, list, channel;
    ScriptLook(selection, [](win::CDialog& d) { win::testing::Click(d, kOpenNextButton); });
    ScriptLook(condition, [](win::CDialog& d) { win::testing::Click(d, kOpenNextButton); });
    ScriptLook(list, [](win::CDialog& d) { win::testing::Click(d, kOpenNextButton); });
    ScriptLook(channel);

    ChainDialog selectionDialog(701, "計測条件選択", frame, [this](ChainDialog& owner) {
        ChainDialog conditionDialog(631, "測定条件設定", &owner, [this](ChainDialog&) {
            ChainDialog listDialog(581, "チャネル一覧", nullptr, [this](ChainDialog&) {
                ChainDialog channelDialog(583, "チャネル設定", frame);
                channelDialog.DoModal();
            });
            listDialog.DoModal();
        });
        conditionDialog.DoModal();
    });
    EXPECT_EQ(IDOK, selectionDialog.DoModal());
    EXPECT_TRUE(win::testing::Unanswered().empty());

    EXPECT_EQ(frame, selection.standing.owner);
    EXPECT_EQ(selection.dialog, condition.standing.owner);
    EXPECT_EQ(condition.dialog, list.standing.owner) << "no owner named: the dialog in front";
    EXPECT_EQ(list.dialog, channel.standing.owner) << "the frame named, but a dialog is in front of it";
    for (const Seen* seen : { &selection, &condition, &list, &channel }) {
        EXPECT_TRUE(seen->standing.modal);
        EXPECT_FALSE(seen->standing.blocked) << "the newest dialog takes input";
        EXPECT_TRUE(seen->standing.active) << "the newest dialog holds the focus";
        EXPECT_TRUE(seen->ownerStanding.blocked) << "its owner takes no click or key";
        EXPECT_FALSE(seen->ownerStanding.active);
        EXPECT_TRUE(seen->frameStanding.blocked) << "nor does the main window";
    }
}

// Shown while it starts, before it runs modally: still modal to what is behind it.
TEST_F(DialogChain, AResizableDialogThatPlacesItselfWhileItStartsIsModalToo)
{
    Seen list;
    win::testing::ScriptNextDialog([](win::CDialog& d) {
        win::testing::Click(d, kOpenNextButton);
        win::testing::Click(d, IDOK);
    });
    UINT shownId = 0;
    ScriptLook(list, [&shownId](win::CDialog& d) { shownId = d.GetTemplate().id; });
    ChainDialog outer(631, "測定条件設定", frame, [](ChainDialog&) {
        PlacedDialog placed(nullptr);
        EXPECT_EQ(IDOK, placed.DoModal());
    });
    EXPECT_EQ(IDOK, outer.DoModal());
    EXPECT_TRUE(win::testing::Unanswered().empty());
    EXPECT_EQ(581u, shownId);
    EXPECT_TRUE(list.standing.modal);
    EXPECT_FALSE(list.standing.blocked);
    EXPECT_TRUE(list.standing.active);
    EXPECT_TRUE(list.ownerStanding.blocked) << "the dialog behind takes no click or key";
    EXPECT_TRUE(list.frameStanding.blocked) << "nor does the main window";
}

TEST_F(DialogChain, TheFrameTakesInputAndTheFocusAgainOnceTheLastDialogCloses)
{
    Seen inner;
    ScriptLook(inner);
    win::testing::ScriptNextDialog([](win::CDialog& d) {
        win::testing::Click(d, kOpenNextButton);
        win::testing::Click(d, IDOK);
    });
    ChainDialog outer(701, "計測条件選択", nullptr, [](ChainDialog&) {
        ChainDialog list(581, "チャネル一覧", nullptr);
        list.DoModal();
    });
    EXPECT_EQ(IDOK, outer.DoModal());
    EXPECT_TRUE(inner.frameStanding.blocked);
    const win::testing::WindowStanding after = win::testing::StandingOf(*frame);
    EXPECT_FALSE(after.blocked);
    EXPECT_FALSE(after.modal);
    EXPECT_EQ(nullptr, after.owner);
}

} // namespace
