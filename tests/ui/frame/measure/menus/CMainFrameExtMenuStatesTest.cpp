// Every item of the measurement program's menus, tool bars and context menu,
// greyed or not as the commands' rules say, in each of the program's states.

#include "ui/frame/measure/MeasurementFixture.h"

#include "app/measure/CZmoApp.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/frame/CMenu.h"
#include "win/frame/CToolBar.h"
#include "win/frame/ControlBarStyles.h"
#include "win/kernel/DialogResults.h"

#include <array>
#include <optional>

namespace {

enum State { kStartup, kMeasuring, kLayoutMode, kStartupEditing, kStateCount };
const char* const kStateNames[kStateCount]
    = { "start-up screen", "measuring", "layout-change mode while measuring", "start-up screen editing" };

struct Rule {
    UINT id;
    // Enabled in the start-up screen, while measuring, in layout-change mode while
    // measuring, while the start-up screen is edited.
    std::array<bool, kStateCount> enabled;
};

constexpr bool Y = true;
constexpr bool N = false;

// Without an operator password, with a recording measurement that shows its first
// record, and with pages that hold no object (so nothing is selected).
const Rule kRules[] = {
    { 32778, { Y, Y, Y, Y } }, // テキスト変換
    { 57607, { N, Y, Y, Y } }, // 印刷: while measuring or in layout-change mode
    { 57609, { N, Y, Y, Y } }, // 印刷プレビュー
    { 32847, { Y, Y, Y, Y } }, // 表示プログラムの起動
    { 32873, { Y, N, N, Y } }, // シミュレーション: while no measurement runs
    { 0xE141, { Y, Y, Y, Y } }, // アプリケーションの終了
    { 32771, { Y, N, N, Y } }, // 開始
    { 32772, { N, Y, Y, N } }, // 終了
    { 32883, { N, N, N, N } }, // 記録開始: measuring without recording
    { 32884, { N, Y, Y, N } }, // 記録停止
    { 32774, { N, Y, Y, N } }, // 保存間隔変更
    { 32779, { N, Y, Y, N } }, // 計測条件表示
    { 32846, { N, N, N, N } }, // データリスト表示: a current object with channels
    { 32773, { Y, Y, N, N } }, // 計測条件設定: not in layout-change mode
    { 32775, { Y, Y, Y, Y } }, // 環境設定
    { 32858, { N, Y, Y, N } }, // 警報値変更
    { 32859, { N, Y, Y, Y } }, // 自動画面切替設定: measuring or in layout-change mode
    { 32848, { N, Y, Y, N } }, // 演算式変更
    { 32849, { Y, Y, Y, Y } }, // ファンクションキー割り当て
    { 32850, { Y, Y, Y, Y } }, // パスワード設定
    { 32798, { N, Y, Y, N } }, // ブザー解除
    { 32799, { N, Y, Y, N } }, // アラームリセット
    { 32800, { N, Y, Y, N } }, // アラーム履歴表示
    { 32862, { N, Y, Y, N } }, // フリーメッセージ
    { 32863, { N, Y, Y, N } }, // メッセージ 1 to 5
    { 32864, { N, Y, Y, N } },
    { 32865, { N, Y, Y, N } },
    { 32866, { N, Y, Y, N } },
    { 32867, { N, Y, Y, N } },
    { 32868, { N, Y, Y, N } }, // the message bar's write button
    { 32860, { N, Y, Y, N } }, // メッセージ変更
    { 32861, { N, Y, Y, N } }, // メッセージ履歴表示
    { 0xE800, { Y, Y, Y, Y } }, // ツール バー
    { 59393, { Y, Y, Y, Y } }, // ステータス バー
    { 32869, { N, Y, N, N } }, // メッセージ バー: measuring outside layout-change mode
    { 32870, { N, N, Y, N } }, // データ オブジェクト バー
    { 32871, { N, N, N, Y } }, // ブート オブジェクト バー
    { 32872, { N, N, Y, Y } }, // レイアウト バー
    { 32781, { Y, Y, Y, Y } }, // 前画面
    { 32780, { Y, Y, Y, Y } }, // 次画面
    { 32804, { Y, Y, Y, N } }, // レイアウト変更: while measuring once a record is shown
    { 32895, { N, N, N, N } }, // レイアウト保存: a changed layout outside the mode
    { 32805, { Y, N, N, Y } }, // 起動画面作成
    { 32806, { N, N, Y, Y } }, // 新規ページの挿入
    { 32807, { N, N, Y, Y } }, // ページ削除
    { 32808, { N, N, Y, Y } }, // ページ設定
    { 32824, { N, N, N, N } }, // 左合わせ to 左右均等配置: objects selected
    { 32825, { N, N, N, N } },
    { 32826, { N, N, N, N } },
    { 32827, { N, N, N, N } },
    { 32828, { N, N, N, N } },
    { 32829, { N, N, N, N } },
    { 32830, { N, N, N, N } },
    { 32831, { N, N, N, N } },
    { 32832, { N, N, N, N } },
    { 57664, { Y, Y, Y, Y } }, // バージョン情報
    { 32809, { N, N, Y, N } }, // the data objects: in layout-change mode, not on the start-up screen
    { 32810, { N, N, Y, N } },
    { 32811, { N, N, Y, N } },
    { 32812, { N, N, Y, N } },
    { 32813, { N, N, Y, N } },
    { 32814, { N, N, Y, N } },
    { 32815, { N, N, Y, N } },
    { 32816, { N, N, Y, Y } }, // the other objects: in layout-change mode
    { 32817, { N, N, Y, Y } },
    { 32818, { N, N, Y, Y } },
    { 32819, { N, N, Y, Y } },
    { 32820, { N, N, Y, Y } },
    { 32821, { N, N, Y, Y } },
    { 32822, { N, N, Y, Y } },
    { 32823, { N, N, Y, Y } },
    { 32786, { N, Y, Y, N } }, // the context menu's 保存間隔変更
    { 32838, { N, N, N, N } }, // コピー: objects selected, or a marked area
    { 32839, { N, N, N, N } }, // 貼り付け: objects or a picture on the clipboard
    { 32833, { N, N, N, N } }, // グループ化 to プロパティ: objects selected or current
    { 32834, { N, N, N, N } },
    { 32835, { N, N, N, N } },
    { 32836, { N, N, N, N } },
    { 32837, { N, N, N, N } },
};

bool IsPageEntry(UINT id)
{
    return id >= CVexa95View::kPageMenuFirstId && id <= CVexa95View::kPageMenuLastId;
}

// The page entries are there only to be chosen.
std::optional<bool> ExpectedState(UINT id, State state)
{
    if (IsPageEntry(id))
        return true;
    for (const Rule& rule : kRules) {
        if (rule.id == id)
            return rule.enabled[state];
    }
    return std::nullopt;
}

class MenuStates : public zmotest::MeasurementTestOf<CZmoApp> {
protected:
    void SetUp() override
    {
        MeasurementTestOf::SetUp();
        WriteCondition("Line", 2, 1000, 1000);
        CGraphLayout layout;
        layout.Pages.emplace_back();
        layout.Pages.emplace_back();
        ASSERT_TRUE(layout.SaveLayout("Line", -1));
        OpenFrame();
    }

    CVexa95View& View() { return *dynamic_cast<CVexa95View*>(frame->GetActiveView()); }

    void Enter(State state)
    {
        if (state == kMeasuring || state == kLayoutMode) {
            StartUnattended("Line");
            ASSERT_TRUE(app.IsMeasuring());
            HandOver(clock.NowMilliseconds(), 1, 1000);
            ASSERT_EQ(0, View().GetDisplayPoint());
        }
        if (state == kLayoutMode)
            View().SendMessage(WM_COMMAND, CVexa95View::kLayoutModeCommand);
        if (state == kStartupEditing)
            View().SendMessage(WM_COMMAND, CVexa95View::kStartupEditCommand);
        ASSERT_EQ(state == kLayoutMode || state == kStartupEditing, app.IsLayoutChangeMode() != FALSE);
        ASSERT_EQ(state == kStartupEditing, app.RuntimeFlags().BootLayoutEdited != FALSE);
    }

    // Every command of the items and their submenus; page entries are counted.
    void ExpectItems(const std::vector<win::MenuItem>& items, State state, const std::string& where)
    {
        for (const win::MenuItem& item : items) {
            if (item.popup) {
                ExpectItems(item.popup->GetItems(), state, where + " > " + item.text);
                continue;
            }
            if (item.separator)
                continue;
            pageEntries += IsPageEntry(item.id) ? 1 : 0;
            ExpectEnabled(item.id, item.enabled, state, where + " > " + item.text);
        }
    }

    void ExpectEnabled(UINT id, bool enabled, State state, const std::string& where)
    {
        const std::optional<bool> expected = ExpectedState(id, state);
        if (!expected) {
            ADD_FAILURE() << "no rule for command " << id << " (" << where << ")";
            return;
        }
        EXPECT_EQ(*expected, enabled) << kStateNames[state] << ": " << where << " (" << id << ")";
    }

    void ExpectMenuBar(State state)
    {
        pageEntries = 0;
        win::CMenu& bar = *frame->GetMenu();
        for (int i = 0; i < bar.GetMenuItemCount(); ++i) {
            win::CMenu* popup = win::testing::OpenMenuBarPopup(*frame, i);
            ASSERT_NE(nullptr, popup);
            ExpectItems(popup->GetItems(), state, bar.GetItems()[std::size_t(i)].text);
        }
    }

    void ExpectBar(win::CToolBar& bar, State state, const std::string& name)
    {
        bar.OnUpdateCmdUI(frame);
        for (int i = 0; i < bar.GetCount(); ++i) {
            if (bar.GetButtonStyle(i) & TBBS_SEPARATOR)
                continue;
            const bool enabled = (bar.GetButtonStyle(i) & TBBS_DISABLED) == 0;
            ExpectEnabled(bar.GetItemID(i), enabled, state, name + " button " + std::to_string(i));
        }
    }

    void ExpectContextMenu(State state)
    {
        pageEntries = 0;
        win::testing::ClearPopupMenus();
        View().ShowContextMenu(&View(), POINT { 20, 20 });
        ASSERT_EQ(1u, win::testing::PopupMenus().size());
        ExpectItems(win::testing::PopupMenus().back().items, state, "context menu");
    }

    static constexpr INT64 kNow = 1797328800;
    zmotest::SteppedClock clock { kNow };
    int pageEntries = 0;
};

TEST_F(MenuStates, EveryItemIsGreyedExactlyAsItsRuleSays)
{
    for (State state : { kStartup, kMeasuring, kLayoutMode, kStartupEditing }) {
        SCOPED_TRACE(kStateNames[state]);
        Enter(state);
        // Only while measuring or editing; the start-up screen's layout has the one page its editing made.
        const int pages = state == kStartup ? 0 : app.GetCurrentLayout()->GetPageCount();
        if (state != kStartup) {
            EXPECT_EQ(state == kStartupEditing ? 1 : 2, pages);
        }

        ExpectMenuBar(state);
        EXPECT_EQ(pages, pageEntries) << "the page menu lists the current layout's pages";
        ExpectBar(*frame->GetToolBar(), state, "tool bar");
        ExpectBar(*frame->GetStartupObjectBar(), state, "start-up object bar");
        ExpectBar(*frame->GetObjectBar(), state, "data object bar");
        ExpectBar(*frame->GetLayoutBar(), state, "layout bar");
        ExpectBar(*frame->GetMessageToolBar(), state, "message bar");
        ExpectContextMenu(state);
        EXPECT_EQ(pages, pageEntries) << "the context menu lists the same pages";

        if (state == kLayoutMode || state == kStartupEditing)
            View().SendMessage(WM_COMMAND, state == kLayoutMode ? CVexa95View::kLayoutModeCommand
                                                                 : CVexa95View::kStartupEditCommand);
        if (app.IsMeasuring()) {
            win::testing::AnswerNextMessageBox(IDYES);
            frame->SendMessage(WM_COMMAND, CMainFrameExt::kStopCommand);
        }
        ASSERT_FALSE(app.IsLayoutChangeMode());
        ASSERT_FALSE(app.IsMeasuring());
        // The next measurement records into a file of its own.
        clock.Set(kNow + 3600 * (state + 1));
    }
}

// The second page of a layout is reached from the menu bar, the tool bar's
// buttons and the context menu, each as the user chooses it.
TEST_F(MenuStates, WhileMeasuringThePagesAreReachedByEveryRoad)
{
    Enter(kMeasuring);
    ASSERT_EQ(0, View().GetShownPage());

    // The page menu is filled when its popup opens.
    ASSERT_NE(nullptr, win::testing::OpenMenuBarPopup(*frame, "ツール バー"));
    ASSERT_TRUE(win::testing::ChooseMenuCommand(*frame, CVexa95View::kPageMenuFirstId + 1));
    EXPECT_EQ(1, View().GetShownPage());
    ASSERT_TRUE(win::testing::ChooseMenuCommand(*frame, CVexa95View::kNextPageCommand));
    EXPECT_EQ(0, View().GetShownPage()) << "next page wraps to the first";
    ASSERT_TRUE(win::testing::ChooseMenuCommand(*frame, CVexa95View::kPrevPageCommand));
    EXPECT_EQ(1, View().GetShownPage()) << "previous page wraps to the last";

    win::testing::AnswerNextPopupMenu(CVexa95View::kPageMenuFirstId);
    View().ShowContextMenu(&View(), POINT { 20, 20 });
    EXPECT_EQ(0, View().GetShownPage());

    // "自動画面切替設定" stays the command it is; only the page menu lists pages.
    win::CMenu* settings = win::testing::OpenMenuBarPopup(*frame, "計測条件設定");
    ASSERT_NE(nullptr, settings);
    for (const win::MenuItem& item : settings->GetItems())
        EXPECT_EQ(nullptr, item.popup) << item.text;
    EXPECT_EQ(MF_ENABLED, settings->GetMenuState(CMainFrameExt::kAutoPageChangeCommand, MF_BYCOMMAND));
}

} // namespace
