#include "viewer/CViewerFrame.h"

#include "app/CEnvironmentSettings.h"
#include "core/OperationLog.h"
#include "support/MenuStates.h"
#include "support/TestEnvironment.h"
#include "ui/frame/FrameHostTestApp.h"
#include "viewer/ViewerFrameResources.h"
#include "win/frame/CCmdUI.h"
#include "win/frame/CDocument.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/frame/CView.h"
#include "win/frame/ControlBarStyles.h"
#include "win/system/Resources.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kDocStrings[] = "ZelmoraViewer\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document";
// The view answers this one command, enabled, as the viewer's view will.
constexpr UINT kViewAnswered = 32782;

class AnsweringView : public win::CView {
public:
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override
    {
        if (ui->m_nID != kViewAnswered)
            return FALSE;
        ui->Enable(TRUE);
        return TRUE;
    }

protected:
    void OnDraw(win::CDC*) override { }
};

class ViewerFrame : public testing::Test {
protected:
    void SetUp() override
    {
        SetLogFolder(zmotest::TestFolder());
        win::testing::Reset();
        host.AddDocTemplate(new win::CSingleDocTemplate(
            501, kDocStrings, [] { return new win::CDocument; }, [] { return new CViewerFrame; },
            [] { return new AnsweringView; }));
    }
    void TearDown() override { Close(); }

    void Open()
    {
        ASSERT_NE(nullptr, host.OpenDocumentFile(nullptr));
        frame = dynamic_cast<CViewerFrame*>(host.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
    }
    void Close()
    {
        if (host.m_pMainWnd != nullptr)
            host.m_pMainWnd->DestroyWindow();
        frame = nullptr;
    }

    std::vector<UINT> Buttons() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < frame->GetToolBar()->GetCount(); ++i)
            ids.push_back(frame->GetToolBar()->GetItemID(i));
        return ids;
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (int i = 0; i < frame->GetToolBar()->GetCount(); ++i)
            labels.push_back(frame->GetToolBar()->GetButtonText(i));
        return labels;
    }
    // Opens the popup holding the command and gives its state; -1 when no popup holds it.
    UINT MenuState(UINT id) { return zmotest::MenuStateOf(*frame, id); }
    BOOL IsButtonGreyed(UINT id) const
    {
        const int index = frame->GetToolBar()->CommandToIndex(id);
        return index >= 0 && (frame->GetToolBar()->GetButtonStyle(index) & TBBS_DISABLED) ? TRUE : FALSE;
    }

    FrameHostTestApp host;
    CViewerFrame* frame = nullptr;
};

TEST_F(ViewerFrame, TheToolBarHasTheViewersButtonsInOrderAndLabelsThemWhenTheSettingAsks)
{
    const std::vector<UINT> buttons { 57601, 32778, 57607, 57609, 32805, 32775, 32802, 32781, 32780, 32782, 32783,
        32785, 32804 };
    const std::vector<std::string> labels { "開く", "変換", "印刷", "ﾌﾟﾚﾋ", "起画", "環境", "条件", "前頁", "次頁",
        "前Ｐ", "次Ｐ", "同期", "画編" };
    const struct {
        int setting;
        std::vector<std::string> labels;
    } cases[] = {
        { 0, std::vector<std::string>(13) },
        { 1, labels },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        host.Settings().ToolBarStringEnable = c.setting;
        Open();
        EXPECT_EQ(buttons, Buttons());
        EXPECT_EQ(c.labels, Labels());
        EXPECT_EQ("ﾂｰﾙ ﾊﾞｰ", frame->GetToolBar()->GetWindowText());
        EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, frame->GetDockSide(frame->GetToolBar()));
        Close();
    }
}

TEST_F(ViewerFrame, TheSharedBarsStandBesideTheToolBarAndOnlyTheToolAndStatusBarShow)
{
    Open();
    const struct {
        win::CControlBar* bar;
        const char* caption;
        bool visible;
    } bars[] = {
        { frame->GetToolBar(), "ﾂｰﾙ ﾊﾞｰ", true },
        { frame->GetStartupObjectBar(), "ﾌﾞｰﾄ ｵﾌﾞｼﾞｪｸﾄ ﾊﾞｰ", false },
        { frame->GetObjectBar(), "ｵﾌﾞｼﾞｪｸﾄ ﾊﾞｰ", false },
        { frame->GetLayoutBar(), "ﾚｲｱｳﾄ ﾊﾞｰ", false },
        { frame->GetMessageToolBar(), "ﾒｯｾｰｼﾞ ﾊﾞｰ", false },
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.caption);
        ASSERT_NE(nullptr, b.bar->GetSafeHwnd());
        EXPECT_EQ(b.caption, b.bar->GetWindowText());
        EXPECT_EQ(b.visible, bool(b.bar->IsVisible()));
    }
    EXPECT_TRUE(frame->GetStatusBar()->IsVisible());
    EXPECT_EQ(6, frame->GetMessageCombo()->GetCount());
}

TEST_F(ViewerFrame, TheMenuOffersTheViewersCommandsWithTheirTextsAndNoneOfMeasuring)
{
    Open();
    win::CMenu* menu = frame->GetMenu();
    ASSERT_NE(nullptr, menu);
    std::vector<UINT> offered(*win::FindToolBarResource(kViewerToolBarResource));
    // The commands of the function keys, the event buttons and the frame's own.
    for (const UINT id : { 57601u, 57602u, 57607u, 32778u, 32781u, 32780u, 32782u, 32783u, 32800u, 32861u, 32801u,
             32804u, 32775u, 0xE141u, 32803u, 32841u, 32842u, 32843u, 32848u, 32860u, 32854u, 32879u })
        offered.push_back(id);
    for (const UINT id : offered)
        EXPECT_NE(UINT(-1), menu->GetMenuState(id, MF_BYCOMMAND)) << id;
    for (const UINT id : { 32771u, 32772u, 32773u, 32774u, 32779u, 32858u, 32859u, 32883u, 32884u, 32873u, 32850u,
             32877u, 32798u, 32799u, 32847u, 32862u, 32875u, 32880u })
        EXPECT_EQ(UINT(-1), menu->GetMenuState(id, MF_BYCOMMAND)) << id;

    const struct {
        UINT id;
        const char* text;
    } texts[] = {
        { 57601, "開く(&O)...\tCtrl+O" },
        { 57602, "閉じる(&C)" },
        { 57604, "名前を付けて保存(&A)..." },
        { 32801, "再計算(&N)" },
        { 32802, "チャネル情報表示(&D)...\tCtrl+D" },
        { 32803, "ファイル情報(&F)" },
        { 32841, "計測側の表示設定読み込み" },
        { 32842, "表示設定ファイルの読み込み(&R)..." },
        { 32843, "表示設定ファイルを別名で保存(&H)..." },
        { 32848, "演算式変更(&C)" },
        { 32860, "メッセージ変更" },
        { 32861, "メッセージ履歴表示(&M)" },
        { 32800, "アラーム履歴表示(&H)" },
        { 32775, "環境設定(&E)...\tCtrl+E" },
        { 32854, "データリンク バー(&L)" },
        { 32784, "表示ポイント指定" },
        { 32785, "表示ポイントの同期" },
        { 32879, "CFファイル読み込み..." },
    };
    for (const auto& t : texts) {
        std::string text;
        menu->GetMenuString(t.id, text, MF_BYCOMMAND);
        EXPECT_EQ(t.text, text) << t.id;
    }
    for (const char* popup : { "ファイル(&F)", "表示(&V)", "設定(&O)", "ヘルプ(&H)" })
        EXPECT_NE(nullptr, win::testing::OpenMenuBarPopup(*frame, popup)) << popup;
    win::CMenu* settings = win::testing::OpenMenuBarPopup(*frame, "環境設定");
    ASSERT_NE(nullptr, settings);
    EXPECT_EQ(UINT(-1), settings->GetMenuState(32877, MF_BYCOMMAND)) << "no administrator entry";
    EXPECT_NE(nullptr, win::testing::OpenMenuBarPopup(*frame, "画面切替")) << "the page popup the view fills";
}

TEST_F(ViewerFrame, ACommandThatNoWindowAnswersIsGreyedInTheMenuAndOnTheToolBar)
{
    Open();
    const struct {
        UINT id;
        bool greyed;
    } cases[] = {
        { 32801, true },
        { 32800, true },
        { 32861, true },
        { 32802, true },
        { 57601, true },
        { 57602, true },
        { 32804, true },
        { 32854, false },
        { kViewAnswered, false },
        { 32778, false },
        { 0xE141, false },
        { 0xE800, false },
        { 59393, false },
    };
    frame->OnIdleUpdateCmdUI();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const UINT state = MenuState(c.id);
        ASSERT_NE(UINT(-1), state);
        EXPECT_EQ(c.greyed, (state & MF_GRAYED) != 0);
        if (frame->GetToolBar()->CommandToIndex(c.id) >= 0) {
            EXPECT_EQ(c.greyed, bool(IsButtonGreyed(c.id)));
        }
    }
}

} // namespace
