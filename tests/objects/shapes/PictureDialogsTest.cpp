#include "objects/shapes/CBitMapDlg.h"
#include "objects/shapes/CBitMapLevelSetDlg.h"
#include "objects/shapes/CBitMapObject.h"

#include "PictureTestApp.h"
#include "core/PointerHook.h"
#include "model/CDispChannelInfo.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "support/DialogControls.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRetrieval.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/SystemCursors.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

using win::testing::Click;
using win::testing::MessageBoxes;
using win::testing::SetText;

CListCtrlEx& ListOf(win::CDialog& dialog)
{
    return dynamic_cast<CListCtrlEx&>(*dialog.GetDlgItem(IDC_BITMAP_SET_LIST));
}

void Select(CListCtrlEx& list, const std::vector<int>& rows)
{
    list.SetItemState(-1, 0, LVIS_SELECTED);
    for (int row : rows)
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

class PictureDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        RegisterShapeObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        picture.SetTypeName("ビットマップ");
        app.WriteDataFile("shown.bmp", "bytes");
        picture.FileName = "shown.bmp";
    }
    void TearDown() override { SetDisplayObjectFactory(nullptr); }

    BOOL Edit(const std::function<void(win::CDialog&)>& script)
    {
        win::testing::ScriptNextDialog(script);
        return picture.EditSettings(0);
    }
    // Rows told apart by their minimum.
    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i) {
            BitmapLevelInfo row;
            row.MinVal = i;
            row.MaxVal = i + 10;
            picture.LevelInfos.push_back(row);
        }
        picture.DispFlag = 1;
    }
    std::vector<double> Minimums() const
    {
        std::vector<double> values;
        for (const BitmapLevelInfo& row : picture.LevelInfos)
            values.push_back(row.MinVal);
        return values;
    }
    // The rows after the button was pressed with the rows selected, and OK.
    std::vector<double> AfterPressing(int button, const std::vector<int>& selected)
    {
        EXPECT_TRUE(Edit([&](win::CDialog& dialog) {
            Select(ListOf(dialog), selected);
            Click(dialog, button);
            Click(dialog, IDOK);
        }));
        return Minimums();
    }

    PictureTestApp app;
    CBitMapObject picture;
};

TEST_F(PictureDialogs, APastedPictureCannotBeRePointedAndKeepsItsFile)
{
    picture.FileName = "Clip/$7.bmp";
    EXPECT_TRUE(Edit([](win::CDialog& dialog) {
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_BITMAP_SET_FILE));
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_BITMAP_SET_BROWSE));
        win::testing::SetCheck(dialog, IDC_BITMAP_SET_TRANSPARENT, true);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("Clip/$7.bmp", picture.FileName);
    EXPECT_EQ(1, picture.TransEnable);
    EXPECT_TRUE(MessageBoxes().empty()) << "a pasted picture is not checked on disk";
}

TEST_F(PictureDialogs, AFileFromOutsideIsCopiedIntoClipWhereAnExistingFileIsKept)
{
    win::CreateFolders(zmotest::TestFolder() + "/elsewhere");
    const std::string outside = zmotest::TestFolder() + "/elsewhere/pump.bmp";
    WriteFileBytes(outside, "first");
    auto choose = [&](win::CDialog& dialog) {
        SetText(dialog, IDC_BITMAP_SET_FILE, outside);
        Click(dialog, IDOK);
    };
    ASSERT_TRUE(Edit(choose));
    EXPECT_EQ("Clip/pump.bmp", picture.FileName);
    EXPECT_EQ("first", ReadFileBytes(app.dataFolder + "/Clip/pump.bmp"));

    WriteFileBytes(outside, "second");
    ASSERT_TRUE(Edit(choose));
    EXPECT_EQ("Clip/pump.bmp", picture.FileName);
    EXPECT_EQ("first", ReadFileBytes(app.dataFolder + "/Clip/pump.bmp")) << "never overwritten";

    const std::string inside = app.WriteDataFile("sub/valve.bmp", "inside");
    ASSERT_TRUE(Edit([&](win::CDialog& dialog) {
        SetText(dialog, IDC_BITMAP_SET_FILE, inside);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("sub/valve.bmp", picture.FileName);
    EXPECT_FALSE(win::FileExists(app.dataFolder + "/Clip/valve.bmp"));
}

TEST_F(PictureDialogs, OkRefusesAMissingOrInaccessibleFileAndCancelKeepsEverything)
{
    picture.ResizeMode = CBitMapObject::kStretch;
    EXPECT_FALSE(Edit([](win::CDialog& dialog) {
        win::testing::SetCheck(dialog, IDC_BITMAP_SET_PICTURE_SIZE, true);
        SetText(dialog, IDC_BITMAP_SET_FILE, "");
        Click(dialog, IDOK);
        SetText(dialog, IDC_BITMAP_SET_FILE, "gone.bmp");
        Click(dialog, IDOK);
        Click(dialog, IDCANCEL);
    }));
    ASSERT_EQ(2u, MessageBoxes().size());
    EXPECT_EQ("イメージファイルを設定してください。", MessageBoxes()[0].text);
    EXPECT_EQ("エラー", MessageBoxes()[0].caption);
    EXPECT_EQ("イメージファイルにアクセスできません。\n" + app.dataFolder + "/gone.bmp", MessageBoxes()[1].text);
    EXPECT_EQ("shown.bmp", picture.FileName);
    EXPECT_EQ(CBitMapObject::kStretch, picture.ResizeMode);
}

TEST_F(PictureDialogs, BrowsingStartsInTheDataFolderWithTheReadersFilter)
{
    const std::string chosen = app.WriteDataFile("Clip/tank.png", "png");
    ASSERT_TRUE(Edit([&](win::CDialog& dialog) {
        SetText(dialog, IDC_BITMAP_SET_FILE, "");
        win::testing::AnswerNextFileDialog(true, { chosen });
        Click(dialog, IDC_BITMAP_SET_BROWSE);
        EXPECT_EQ("Clip/tank.png", win::testing::GetText(dialog, IDC_BITMAP_SET_FILE));
        win::testing::AnswerNextFileDialog(false);
        Click(dialog, IDC_BITMAP_SET_BROWSE);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("Clip/tank.png", picture.FileName);
    const auto& dialogs = win::testing::FileDialogs();
    ASSERT_EQ(2u, dialogs.size());
    EXPECT_EQ(app.dataFolder + "/", dialogs[0].initialFolder);
    EXPECT_EQ(app.dataFolder + "/Clip", dialogs[1].initialFolder);
    EXPECT_EQ(0u, dialogs[0].filter.rfind("All Image Files", 0)) << dialogs[0].filter;
    EXPECT_NE(std::string::npos, dialogs[0].filter.find("*.BMP"));
    EXPECT_NE(std::string::npos, dialogs[0].filter.find("*.WMF"));
    EXPECT_EQ(std::string::npos, dialogs[0].filter.find("*.ICO")) << "no icons";
    EXPECT_EQ("開く", dialogs[0].title);
}

TEST_F(PictureDialogs, TheSeventeenthRowIsRefused)
{
    AddRows(16);
    win::testing::AnswerNextMessageBox(IDOK);
    ASSERT_TRUE(Edit([](win::CDialog& dialog) {
        Click(dialog, IDC_BITMAP_SET_ADD);
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("16 件以上登録できません。", MessageBoxes()[0].text);
    EXPECT_EQ(16u, picture.LevelInfos.size());
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "no row dialog opened";
}

TEST_F(PictureDialogs, DeletingAsksFirstAndRemovesEverySelectedRow)
{
    AddRows(5);
    win::testing::AnswerNextMessageBox(IDNO);
    EXPECT_EQ((std::vector<double> { 0, 1, 2, 3, 4 }), AfterPressing(IDC_BITMAP_SET_DELETE, { 1, 3 }));
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("選択項目を削除しますか？", MessageBoxes()[0].text);
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), MessageBoxes()[0].type);
    win::testing::AnswerNextMessageBox(IDYES);
    EXPECT_EQ((std::vector<double> { 0, 2, 4 }), AfterPressing(IDC_BITMAP_SET_DELETE, { 1, 3 }));
}

TEST_F(PictureDialogs, MovingRowsSwapsThemWithTheirNeighbourUnlessAnEndIsReached)
{
    struct Case {
        int button;
        std::vector<int> selected;
        std::vector<double> rows;
    };
    const Case cases[] = {
        { IDC_BITMAP_SET_UP, { 0 }, { 0, 1, 2, 3 } },
        { IDC_BITMAP_SET_UP, { 0, 1, 2, 3 }, { 0, 1, 2, 3 } },
        { IDC_BITMAP_SET_DOWN, { 3 }, { 0, 1, 2, 3 } },
        { IDC_BITMAP_SET_DOWN, { 0, 1, 2, 3 }, { 0, 1, 2, 3 } },
        { IDC_BITMAP_SET_UP, { 1, 3 }, { 1, 0, 3, 2 } },
        { IDC_BITMAP_SET_DOWN, { 1, 2 }, { 0, 3, 1, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.selected));
        picture.LevelInfos.clear();
        AddRows(4);
        EXPECT_EQ(c.rows, AfterPressing(c.button, c.selected));
    }
    picture.LevelInfos.clear();
    AddRows(4);
    ASSERT_TRUE(Edit([](win::CDialog& dialog) {
        CListCtrlEx& list = ListOf(dialog);
        Select(list, { 2 });
        Click(dialog, IDC_BITMAP_SET_UP);
        Click(dialog, IDC_BITMAP_SET_UP);
        std::vector<int> selected;
        list.GetSelectedItems(selected);
        EXPECT_EQ(std::vector<int> { 0 }, selected) << "the moved row stays selected";
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<double> { 2, 0, 1, 3 }), Minimums());
}

TEST_F(PictureDialogs, ANewRowStartsAsACopyOfTheFirstSelectedRowAndChangeEditsIt)
{
    AddRows(3);
    picture.LevelInfos[2].M1Map = { RGB(1, 2, 3), RGB(4, 5, 6) };
    ASSERT_TRUE(Edit([](win::CDialog& dialog) {
        CListCtrlEx& list = ListOf(dialog);
        EXPECT_EQ("2", list.GetItemText(2, 3));
        EXPECT_EQ("12", list.GetItemText(2, 4));
        EXPECT_EQ("色変換", list.GetItemText(2, 2));
        EXPECT_EQ(RGB(4, 5, 6), list.GetCellColor(2, 6));
        Select(list, { 2, 0 });
        win::testing::ScriptNextDialog([](win::CDialog& row) { Click(row, IDOK); });
        Click(dialog, IDC_BITMAP_SET_ADD);
        Select(list, { 1 });
        win::testing::ScriptNextDialog([](win::CDialog& row) {
            Click(row, IDC_BITMAP_LEVEL_HIDE);
            Click(row, IDOK);
        });
        Click(dialog, IDC_BITMAP_SET_CHANGE);
        EXPECT_EQ("非表示", list.GetItemText(1, 2));
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(4u, picture.LevelInfos.size());
    EXPECT_EQ(10.0, picture.LevelInfos[3].MaxVal) << "the first of the selected rows";
    EXPECT_EQ(BitmapLevelInfo::kHide, picture.LevelInfos[1].Mode);
    EXPECT_EQ(BitmapLevelInfo::kRecolour, picture.LevelInfos[0].Mode);
}

TEST_F(PictureDialogs, WhileTheStartUpPageIsMadeThereIsNoConditionSection)
{
    int fullHeight = 0;
    ASSERT_TRUE(Edit([&](win::CDialog& dialog) {
        EXPECT_TRUE(dialogtest::IsVisible(dialog, IDC_BITMAP_SET_LIST));
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_BITMAP_SET_ADD)) << "conditions are off";
        RECT window {};
        dialog.GetWindowRect(&window);
        fullHeight = window.bottom - window.top;
        Click(dialog, IDOK);
    }));
    app.SetStartupPage(TRUE);
    ASSERT_TRUE(Edit([&](win::CDialog& dialog) {
        for (int id : { IDC_BITMAP_SET_GROUP, IDC_BITMAP_SET_CONDITIONS, IDC_BITMAP_SET_LIST, IDC_BITMAP_SET_ADD,
                 IDC_BITMAP_SET_CHANGE, IDC_BITMAP_SET_DELETE, IDC_BITMAP_SET_UP, IDC_BITMAP_SET_DOWN })
            EXPECT_FALSE(dialogtest::IsVisible(dialog, id)) << id;
        RECT window {};
        RECT ok {};
        dialog.GetWindowRect(&window);
        dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
        EXPECT_LT(window.bottom - window.top, fullHeight);
        EXPECT_LE(ok.bottom, window.bottom) << "OK stays on the dialog";
        Click(dialog, IDOK);
    }));
    app.SetStartupPage(FALSE);
}

class RowDialog : public PictureDialogs {
protected:
    void SetUp() override
    {
        PictureDialogs::SetUp();
        CDispChannelInfo& channel = *app.condition.GetChannel(2);
        channel.Min = -5.5;
        channel.Max = 250;
    }
    INT_PTR Run(const std::function<void(win::CDialog&)>& script)
    {
        CBitMapLevelSetDlg dialog(row);
        win::testing::ScriptNextDialog(script);
        return dialog.DoModal();
    }

    BitmapLevelInfo row;
};

TEST_F(RowDialog, OkChecksTheChannelAndTheRangeInOrderAndAcceptsEqualLimits)
{
    struct Case {
        const char* minimum;
        const char* maximum;
        const char* message;
    };
    const Case cases[] = {
        { "", "5", "最小値を入力してください。" },
        { "1", "", "最大値を入力してください。" },
        { "5", "1", "最小値と最大値の大小が不正です。" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        win::testing::Reset();
        EXPECT_EQ(IDCANCEL, Run([&](win::CDialog& dialog) {
            SetText(dialog, IDC_BITMAP_LEVEL_MIN, c.minimum);
            SetText(dialog, IDC_BITMAP_LEVEL_MAX, c.maximum);
            Click(dialog, IDOK);
            Click(dialog, IDCANCEL);
        }));
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ(c.message, MessageBoxes()[0].text);
        EXPECT_EQ("警告", MessageBoxes()[0].caption);
        EXPECT_EQ(BitmapLevelInfo(), row) << "nothing reaches the row";
    }
    win::testing::Reset();
    EXPECT_EQ(IDOK, Run([](win::CDialog& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_BITMAP_LEVEL_CHANNEL, 2);
        EXPECT_EQ("-5.5", win::testing::GetText(dialog, IDC_BITMAP_LEVEL_MIN));
        EXPECT_EQ("250", win::testing::GetText(dialog, IDC_BITMAP_LEVEL_MAX));
        SetText(dialog, IDC_BITMAP_LEVEL_MIN, "3");
        SetText(dialog, IDC_BITMAP_LEVEL_MAX, "3");
        Click(dialog, IDC_BITMAP_LEVEL_HIDE);
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(2, row.ChanIdx);
    EXPECT_EQ("T3", row.TagNo);
    EXPECT_EQ(3.0, row.MinVal);
    EXPECT_EQ(3.0, row.MaxVal);
    EXPECT_EQ(BitmapLevelInfo::kHide, row.Mode);
}

TEST_F(RowDialog, TypingInTheChannelListChoosesAChannelWithoutTouchingTheRange)
{
    row.MinVal = 1;
    row.MaxVal = 5;
    EXPECT_EQ(IDOK, Run([](win::CDialog& shown) {
        auto& dialog = static_cast<CBitMapLevelSetDlg&>(shown);
        auto& channels = dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(IDC_BITMAP_LEVEL_CHANNEL));
        UINT64 now = 5000;
        dialog.TypeAhead().SetTickSource([&now] { return now; });
        auto typed = [&](UINT message, WPARAM key) {
            win::MSG msg;
            msg.hwnd = channels.GetSafeHwnd();
            msg.message = message;
            msg.wParam = key;
            return dialog.PreTranslateMessage(&msg) != FALSE;
        };
        EXPECT_TRUE(typed(WM_CHAR, 't'));
        now += 999;
        EXPECT_TRUE(typed(WM_CHAR, '3'));
        EXPECT_EQ(2, channels.GetCurSel());
        EXPECT_EQ("1", win::testing::GetText(dialog, IDC_BITMAP_LEVEL_MIN));
        now += 1001;
        EXPECT_TRUE(typed(WM_CHAR, 'n')) << "a new text: the title Name1";
        EXPECT_EQ(0, channels.GetCurSel());
        EXPECT_TRUE(typed(WM_KEYDOWN, VK_F3));
        EXPECT_EQ(1, channels.GetCurSel());
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, row.ChanIdx);
}

TEST_F(RowDialog, WithoutThePointerHookLibraryNeitherPickButtonWorks)
{
    EXPECT_EQ(IDCANCEL, Run([](win::CDialog& dialog) {
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_BITMAP_LEVEL_FROM_PICK));
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_BITMAP_LEVEL_TO_PICK));
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_BITMAP_LEVEL_FROM_SET));
        Click(dialog, IDCANCEL);
    }));
}

// The fake hook library in the program folder: its scripted mouse messages reach the dialog as posted reports.
class ColourPick : public RowDialog {
protected:
    using Script = void (*)(void (*)(void*, unsigned), const unsigned*, int, int);

    void SetUp() override
    {
        RowDialog::SetUp();
        std::filesystem::copy_file(zmotest::BuildFile(FAKE_POINTER_HOOK), zmotest::TestFolder() + "/libPointerHook.so",
            std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(LoadPointerHookLibrary());
        handle = dlopen((zmotest::TestFolder() + "/libPointerHook.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(nullptr, handle);
        script = reinterpret_cast<Script>(dlsym(handle, "FakePointerHookScript"));
        ASSERT_NE(nullptr, script);
    }
    void TearDown() override
    {
        if (handle != nullptr)
            dlclose(handle);
        UnloadPointerHookLibrary();
        win::ReloadSystemCursors();
        RowDialog::TearDown();
    }
    static void Report(void* window, unsigned mouseMessage)
    {
        win::PostMessage(static_cast<win::HWND>(window), CBitMapLevelSetDlg::kPointerHookMessage, mouseMessage, 0);
    }
    void ScriptClicks(const std::vector<unsigned>& messages, bool failStart = false)
    {
        script(Report, messages.data(), static_cast<int>(messages.size()), failStart ? 1 : 0);
    }
    static bool Hooked() { return GetIsPointerHook()() != 0; }
    // The hook's reports, posted to the dialog, are handled.
    static void HandlePosted()
    {
        win::MSG msg;
        while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
            win::DispatchMessage(msg);
    }
    // The mouse over the middle of a control of the dialog.
    static void PointAt(win::CDialog& dialog, int id)
    {
        RECT rect {};
        dialog.GetDlgItem(id)->GetWindowRect(&rect);
        POINT middle { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
        dialog.ScreenToClient(&middle);
        win::testing::SendMouse(dialog, WM_MOUSEMOVE, middle.x, middle.y);
    }

    void* handle = nullptr;
    Script script = nullptr;
};

TEST_F(ColourPick, AReleaseAnywhereEndsThePickAndTheSwatchTakesThePixelUnderThePointer)
{
    row.M1Map = { RGB(10, 20, 30), RGB(0, 200, 100) };
    ScriptClicks({ WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP });
    EXPECT_EQ(IDOK, Run([this](win::CDialog& dialog) {
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_BITMAP_LEVEL_FROM_PICK));
        PointAt(dialog, IDC_BITMAP_LEVEL_TO);
        Click(dialog, IDC_BITMAP_LEVEL_FROM_PICK);
        EXPECT_TRUE(Hooked());
        EXPECT_EQ(win::LoadStandardCursor(win::IDC_CROSS), win::GetSystemArrowCursor()) << "the pick cursor shows";
        HandlePosted();
        EXPECT_FALSE(Hooked()) << "the release ended the pick";
        Click(dialog, IDOK);
    }));
    EXPECT_FALSE(Hooked());
    EXPECT_EQ(win::LoadStandardCursor(win::IDC_ARROW), win::GetSystemArrowCursor());
    EXPECT_EQ(RGB(0, 200, 100), row.M1Map.from) << "the changed colour's swatch was under the pointer";
}

TEST_F(ColourPick, ClosingEndsARunningPickAndAFailedStartIsReported)
{
    ScriptClicks({ WM_MOUSEMOVE, WM_LBUTTONDOWN });
    EXPECT_EQ(IDCANCEL, Run([](win::CDialog& dialog) {
        Click(dialog, IDC_BITMAP_LEVEL_TO_PICK);
        HandlePosted();
        EXPECT_TRUE(Hooked()) << "a press does not end the pick";
        Click(dialog, IDCANCEL);
    }));
    EXPECT_FALSE(Hooked());
    EXPECT_EQ(win::LoadStandardCursor(win::IDC_ARROW), win::GetSystemArrowCursor());

    ScriptClicks({}, true);
    EXPECT_EQ(IDCANCEL, Run([](win::CDialog& dialog) {
        Click(dialog, IDC_BITMAP_LEVEL_TO_PICK);
        Click(dialog, IDCANCEL);
    }));
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("色取得処理開始に失敗しました。\n", MessageBoxes()[0].text);
    EXPECT_EQ(win::LoadStandardCursor(win::IDC_ARROW), win::GetSystemArrowCursor());
}

} // namespace
