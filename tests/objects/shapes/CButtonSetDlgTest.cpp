#include "objects/shapes/CButtonSetDlg.h"

#include "ButtonTestFixture.h"
#include "objects/shapes/CButtonTypeSetDlg.h"
#include "objects/shapes/CLevelListDlg.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"

#include <cstring>
#include <functional>

namespace {

using namespace buttontest;
using win::testing::Click;
using win::testing::GetText;
using win::testing::MessageBoxes;
using win::testing::SetText;

class ButtonDialog : public ButtonFixture {
protected:
    void SetUp() override
    {
        ButtonFixture::SetUp();
        RegisterShapeObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        app.CreateModelObjects();
        CGraphLayout& layout = *app.GetCurrentLayout();
        layout.Pages.resize(3);
        layout.SetPageTitle(0, "概要");
        layout.SetPageTitle(2, "詳細");
        app.SetLayoutChangeMode(TRUE);
    }
    void TearDown() override
    {
        app.SetLayoutChangeMode(FALSE);
        SetDisplayObjectFactory(nullptr);
        ButtonFixture::TearDown();
    }

    // Opens the dialog as a double click on the button does; the script acts in it.
    BOOL Edit(CButtonObject& button, const std::function<void(win::CDialog&)>& script, int mode = 0)
    {
        win::testing::ScriptNextDialog(script);
        return button.EditSettings(mode);
    }

    static win::CComboBox& Combo(win::CDialog& dialog, int id)
    {
        return *dynamic_cast<win::CComboBox*>(dialog.GetDlgItem(id));
    }
    static bool Enabled(win::CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != 0; }
    static bool Visible(win::CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != 0; }
    static int IndexOf(const CButtonObject& button, const std::string& name)
    {
        const EventCommandInfo* entry = FindEventCommand(button.GetEventList(), name);
        return static_cast<int>(entry - button.GetEventList().data());
    }
};

TEST_F(ButtonDialog, APageButtonChoosesItsPageFromTheLayoutsPages)
{
    std::unique_ptr<CButtonObject> button = Placed("指定画面表示");
    button->Param2 = 1;
    button->ComboIndex = 1;
    button->Label = "戻る";
    ASSERT_TRUE(Edit(*button, [](win::CDialog& dialog) {
        win::CComboBox& events = Combo(dialog, IDC_BUTTON_SET_EVENT);
        EXPECT_EQ("指定画面表示", events.GetLBText(events.GetCurSel()));
        win::CComboBox& pages = Combo(dialog, IDC_BUTTON_SET_CHOICES);
        ASSERT_EQ(3, pages.GetCount());
        EXPECT_EQ(" 1. 概要", pages.GetLBText(0));
        EXPECT_EQ(" 2. ﾍﾟｰｼﾞ", pages.GetLBText(1));
        EXPECT_EQ(1, pages.GetCurSel());
        EXPECT_TRUE(Visible(dialog, IDC_BUTTON_SET_CHOICES));
        EXPECT_FALSE(Visible(dialog, IDC_BUTTON_SET_PARAM2));
        EXPECT_FALSE(Enabled(dialog, IDC_BUTTON_SET_PARAM1));
        EXPECT_EQ("ページ", GetText(dialog, IDC_BUTTON_SET_PARAM2_LABEL));
        win::testing::ChooseComboItem(dialog, IDC_BUTTON_SET_CHOICES, 2);
        EXPECT_EQ("戻る", GetText(dialog, IDC_BUTTON_SET_LABEL)) << "a label is kept";
        SetText(dialog, IDC_BUTTON_SET_LABEL, "");
        win::testing::ChooseComboItem(dialog, IDC_BUTTON_SET_CHOICES, 1);
        EXPECT_EQ("2.ﾍﾟｰｼﾞ", GetText(dialog, IDC_BUTTON_SET_LABEL));
        win::testing::ChooseComboItem(dialog, IDC_BUTTON_SET_CHOICES, 2);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(2, button->Param2);
    EXPECT_EQ(2u, button->ComboIndex);
    EXPECT_EQ("2.ﾍﾟｰｼﾞ", button->Label);
    EXPECT_EQ(kShowPage, button->EventMessage);
}

TEST_F(ButtonDialog, ChangingTheEventSetsItsControlsAndLabel)
{
    std::unique_ptr<CButtonObject> button = Placed("次ページ");
    ASSERT_TRUE(Edit(*button, [&](win::CDialog& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_BUTTON_SET_EVENT, IndexOf(*button, "メッセージ登録"));
        EXPECT_EQ("メッセージ登録", GetText(dialog, IDC_BUTTON_SET_LABEL));
        EXPECT_TRUE(Enabled(dialog, IDC_BUTTON_SET_PARAM1));
        SetText(dialog, IDC_BUTTON_SET_PARAM1, "7");
        EXPECT_EQ("No", GetText(dialog, IDC_BUTTON_SET_PARAM1_LABEL));
        EXPECT_TRUE(Visible(dialog, IDC_BUTTON_SET_TEXT));
        EXPECT_EQ("メッセージ", GetText(dialog, IDC_BUTTON_SET_TEXT_LABEL));
        EXPECT_FALSE(Visible(dialog, IDC_BUTTON_SET_TEXT_BROWSE)) << "a free text has nothing to browse";
        EXPECT_FALSE(GetText(dialog, IDC_BUTTON_SET_DESCRIPTION).empty());

        win::testing::ChooseComboItem(dialog, IDC_BUTTON_SET_EVENT, IndexOf(*button, "指定画面表示"));
        EXPECT_EQ("概要", GetText(dialog, IDC_BUTTON_SET_LABEL));
        EXPECT_EQ("0", GetText(dialog, IDC_BUTTON_SET_PARAM1)) << "the number the event does not take";
        EXPECT_FALSE(Visible(dialog, IDC_BUTTON_SET_TEXT));

        win::testing::ChooseComboItem(dialog, IDC_BUTTON_SET_EVENT, IndexOf(*button, "前ページ"));
        EXPECT_FALSE(Enabled(dialog, IDC_BUTTON_SET_PARAM1));
        EXPECT_FALSE(Visible(dialog, IDC_BUTTON_SET_CHOICES));
        EXPECT_TRUE(Visible(dialog, IDC_BUTTON_SET_PARAM2));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("前ページ", button->EventName);
    EXPECT_EQ("前ページ", button->Label);
    EXPECT_EQ(UINT(WM_COMMAND), button->EventMessage);
    EXPECT_EQ(0u, button->Param1);

    app.GetCurrentLayout()->SetPageTitle(0, "");
    ASSERT_TRUE(Edit(*button, [&](win::CDialog& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_BUTTON_SET_EVENT, IndexOf(*button, "指定画面表示"));
        EXPECT_EQ("1.ﾍﾟｰｼﾞ", GetText(dialog, IDC_BUTTON_SET_LABEL));
        Click(dialog, IDCANCEL);
    }) == FALSE);
    EXPECT_EQ("前ページ", button->EventName) << "Cancel changes nothing";
}

TEST_F(ButtonDialog, OkRefusesABadNumberAndAMissingEvent)
{
    std::unique_ptr<CButtonObject> button = Placed("ＤＯ出力");
    win::testing::AnswerNextMessageBox(IDOK);
    win::testing::AnswerNextMessageBox(IDOK);
    ASSERT_TRUE(Edit(*button, [](win::CDialog& dialog) {
        SetText(dialog, IDC_BUTTON_SET_PARAM1, "-1");
        Click(dialog, IDOK);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ("正の整数を入力してください。", MessageBoxes()[0].text);
        SetText(dialog, IDC_BUTTON_SET_PARAM1, "2");
        Combo(dialog, IDC_BUTTON_SET_EVENT).SetCurSel(-1);
        Click(dialog, IDOK);
        ASSERT_EQ(2u, MessageBoxes().size());
        EXPECT_EQ("イベントを選択してください", MessageBoxes()[1].text);
        EXPECT_EQ("警告", MessageBoxes()[1].caption);
        Combo(dialog, IDC_BUTTON_SET_EVENT).SetCurSel(0);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(2u, MessageBoxes().size());
    EXPECT_EQ(2u, button->Param1);

    app.SetLayoutChangeMode(FALSE);
    EXPECT_FALSE(button->EditSettings(0)) << "only while the layout is changed";
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(ButtonDialog, ANewButtonStartsOnTheListsFirstEventAndItsName)
{
    auto button = std::make_unique<CButtonObject>();
    button->SetTypeName("ボタン");
    button->EventIndex = CButtonObject::kNoEvent;
    button->Attach(view, &kPlace, 0);
    ASSERT_TRUE(Edit(
        *button,
        [](win::CDialog& dialog) {
            EXPECT_EQ(0, Combo(dialog, IDC_BUTTON_SET_EVENT).GetCurSel());
            Click(dialog, IDOK);
        },
        1));
    EXPECT_EQ(0, button->EventIndex);
    EXPECT_EQ(button->GetEventList()[0].Name, button->EventName);
    EXPECT_EQ(button->EventName, button->Label) << "an empty label takes the event's name";
    EXPECT_TRUE(button->GetButtonWindow()->IsWindowVisible());
}

TEST_F(ButtonDialog, APictureFromElsewhereIsCopiedIntoTheProgramFolderAndNamedThere)
{
    const std::string elsewhere = zmotest::TestFolder() + "-pictures";
    ASSERT_TRUE(win::CreateFolders(elsewhere));
    WriteFileBytes(elsewhere + "/face.bmp", "new");
    WriteFileBytes(zmotest::TestFolder() + "/kept.bmp", "old");
    WriteFileBytes(elsewhere + "/kept.bmp", "new");
    ASSERT_TRUE(win::CreateFolders(zmotest::TestFolder() + "/pics"));
    WriteFileBytes(zmotest::TestFolder() + "/pics/inside.bmp", "in");

    struct Case {
        std::string chosen;
        const char* stored;
    };
    const Case cases[] = {
        { elsewhere + "/face.bmp", "face.bmp" },
        { elsewhere + "/kept.bmp", "kept.bmp" },
        { zmotest::TestFolder() + "/pics/inside.bmp", "pics/inside.bmp" },
    };
    std::unique_ptr<CButtonObject> button = Placed("次ページ");
    for (const Case& c : cases) {
        win::testing::AnswerNextFileDialog(true, { c.chosen });
        ASSERT_TRUE(Edit(*button, [](win::CDialog& dialog) {
            Click(dialog, IDC_BUTTON_SET_PICTURE_BROWSE);
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(c.stored, button->BitmapFile);
    }
    EXPECT_EQ("new", ReadFileBytes(zmotest::TestFolder() + "/face.bmp"));
    EXPECT_EQ("old", ReadFileBytes(zmotest::TestFolder() + "/kept.bmp")) << "an existing file is kept";
    ASSERT_EQ(3u, win::testing::FileDialogs().size());
    EXPECT_EQ("bitmap(*.bmp)", win::testing::FileDialogs()[0].filter.substr(0, 13));
    EXPECT_EQ("開く", win::testing::FileDialogs()[0].title);
    win::RemoveFolderTree(elsewhere);
}

TEST_F(ButtonDialog, FoldersAndFilesAreBrowsedForTheirEvents)
{
    // The start-up page's buttons are edited while that page is shown.
    app.SetStartupPage(TRUE);
    std::unique_ptr<CButtonObject> button = Placed("フォルダ開く");
    win::testing::AnswerNextFolderDialog(true, "/data/run");
    win::testing::AnswerNextFileDialog(true, { "/opt/tool" });
    ASSERT_TRUE(Edit(*button, [&](win::CDialog& dialog) {
        EXPECT_TRUE(Visible(dialog, IDC_BUTTON_SET_TEXT_BROWSE));
        Click(dialog, IDC_BUTTON_SET_TEXT_BROWSE);
        EXPECT_EQ("/data/run", GetText(dialog, IDC_BUTTON_SET_TEXT));
        win::testing::ChooseComboItem(dialog, IDC_BUTTON_SET_EVENT, IndexOf(*button, "ファイル実行"));
        SetText(dialog, IDC_BUTTON_SET_TEXT, "\"/usr/my tool\" -x");
        Click(dialog, IDC_BUTTON_SET_TEXT_BROWSE);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("/opt/tool", button->StrData);
    ASSERT_EQ(1u, win::testing::FileDialogs().size());
    EXPECT_EQ("/usr/my tool", win::testing::FileDialogs()[0].initialName) << "the program of the command line";
    app.SetStartupPage(FALSE);
}

TEST_F(ButtonDialog, ShapeFontColourAndLevelsComeFromTheirDialogs)
{
    std::unique_ptr<CButtonObject> button = Placed("次ページ");
    LOGFONT chosen = button->Font;
    std::strcpy(chosen.lfFaceName, "IPAGothic");
    UINT levelDialog = 0;
    ASSERT_TRUE(Edit(*button, [&](win::CDialog& dialog) {
        win::testing::ScriptNextDialog([](win::CDialog& shapes) {
            win::testing::SetCheck(shapes, IDC_BUTTON_TYPE_FIRST + 5, true);
            Click(shapes, IDOK);
        });
        Click(dialog, IDC_BUTTON_SET_SHAPE);
        win::testing::AnswerNextFontDialog(true, chosen, RGB(128, 0, 0));
        Click(dialog, IDC_BUTTON_SET_FONT);
        EXPECT_EQ("IPAGothic", GetText(dialog, IDC_BUTTON_SET_FONT_FACE));
        win::testing::AnswerNextColorDialog(true, RGB(0, 128, 0));
        Click(dialog, IDC_BUTTON_SET_COLOR);
        win::testing::ScriptNextDialog([&](win::CDialog& levels) {
            levelDialog = levels.GetTemplate().id;
            Click(levels, IDCANCEL);
        });
        Click(dialog, IDC_BUTTON_SET_LEVELS);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(5, button->ButtonType);
    EXPECT_EQ(5, button->GetButtonWindow()->m_shape);
    EXPECT_STREQ("IPAGothic", button->Font.lfFaceName);
    EXPECT_EQ(RGB(128, 0, 0), button->TextColor);
    EXPECT_EQ(RGB(0, 128, 0), button->FaceColor);
    EXPECT_EQ(IDD_LEVEL_LIST, levelDialog);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

} // namespace
