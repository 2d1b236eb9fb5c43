#include "ui/frame/CTextConvV4Dlg.h"

#include "TextConvRecords.h"
#include "TextConvTestHost.h"
#include "core/TextUtility.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/controls/CDateTimeCtrl.h"
#include "win/controls/CListBox.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

SYSTEMTIME Local(int hour, int minute, int second = 0)
{
    SYSTEMTIME time {};
    time.wYear = 2024;
    time.wMonth = 5;
    time.wDay = 1;
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return time;
}

win::CDateTimeCtrl& Picker(win::CDialog& dialog, int id)
{
    return *dynamic_cast<win::CDateTimeCtrl*>(dialog.GetDlgItem(id));
}

// Records from 10:15:30 to 10:20:10; the output folder exists.
class TextConvDialog : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        textconv_fixture::MakeCondition(condition);
        folder = zmotest::TestFolder() + "/out";
        ASSERT_TRUE(win::CreateFolders(folder));
        host.Settings().DataPath = zmotest::TestFolder() + "/data/";
    }

    // Runs the dialog: the script acts, then clicks OK, and Cancel after it
    // when OK is to leave the dialog open; the result of DoModal.
    INT_PTR Run(const std::function<void(win::CDialog&)>& act, bool staysOpen = false)
    {
        const std::string source;
        dialog = std::make_unique<CTextConvV4Dlg>(&condition, first, last, source);
        dialog->SetFolder(preset);
        win::testing::ScriptNextDialog([this, act, staysOpen](win::CDialog& shown) {
            win::testing::SetText(shown, IDC_TEXT_CONV_FOLDER, folder);
            win::testing::SetText(shown, IDC_TEXT_CONV_NAME, "out.csv");
            act(shown);
            win::testing::Click(shown, IDOK);
            if (staysOpen)
                win::testing::Click(shown, IDCANCEL);
        });
        return dialog->DoModal();
    }

    std::string LastBoxText() const
    {
        const auto& boxes = win::testing::MessageBoxes();
        return boxes.empty() ? std::string() : boxes.back().text;
    }

    TextConvTestHost host;
    CConditionInfoAll condition;
    const INT64 first = MakeTime64(2024, 5, 1, 10, 15, 30);
    const INT64 last = MakeTime64(2024, 5, 1, 10, 20, 10);
    std::string folder;
    std::string preset;
    std::unique_ptr<CTextConvV4Dlg> dialog;
};

TEST_F(TextConvDialog, OpensOnTheWholeRecordedPeriodWithEveryChannelChosen)
{
    host.Settings().TextConvNo = 1;
    host.Settings().TextConvTitle = 0;
    host.Settings().TextConvTag = 1;
    host.Settings().TextConvTime = 1;
    SYSTEMTIME start {};
    SYSTEMTIME end {};
    bool thinEnabled = true;
    int selected = 0;
    std::array<UINT, 4> switches {};
    ASSERT_EQ(IDOK, Run([&](win::CDialog& shown) {
        Picker(shown, IDC_TEXT_CONV_START).GetTime(start);
        Picker(shown, IDC_TEXT_CONV_END).GetTime(end);
        thinEnabled = shown.GetDlgItem(IDC_TEXT_CONV_THIN_SECONDS)->IsWindowEnabled() != FALSE;
        selected = dynamic_cast<win::CListBox*>(shown.GetDlgItem(IDC_TEXT_CONV_CHANNELS))->GetSelCount();
        int i = 0;
        for (int id :
            { IDC_TEXT_CONV_NUMBER_ROW, IDC_TEXT_CONV_TITLE_ROW, IDC_TEXT_CONV_TAG_ROW, IDC_TEXT_CONV_ELAPSED })
            switches[i++] = shown.IsDlgButtonChecked(id);
        win::testing::SetCheck(shown, IDC_TEXT_CONV_THIN, true);
        EXPECT_TRUE(shown.GetDlgItem(IDC_TEXT_CONV_THIN_SECONDS)->IsWindowEnabled());
        EXPECT_TRUE(shown.GetDlgItem(IDC_TEXT_CONV_THIN_UNIT)->IsWindowEnabled());
    }));
    EXPECT_EQ(10, start.wHour);
    EXPECT_EQ(15, start.wMinute);
    EXPECT_EQ(20, end.wMinute);
    EXPECT_FALSE(thinEnabled);
    EXPECT_EQ(3, selected);
    EXPECT_EQ((std::array<UINT, 4> { 1, 0, 1, 1 }), switches);
    EXPECT_EQ(MakeTime64(2024, 5, 1, 10, 15, 0), dialog->GetStartTime());
    EXPECT_EQ(MakeTime64(2024, 5, 1, 10, 20, 59), dialog->GetEndTime());
    EXPECT_EQ((std::vector<std::int32_t> { 0, 1, 2 }), dialog->GetChannels());
    // Thinning checked with an empty edit is every record.
    EXPECT_EQ(0, dialog->GetThinningSeconds());
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(TextConvDialog, ThePeriodMustLieInsideTheRecordsAndRunForward)
{
    const struct {
        SYSTEMTIME start;
        SYSTEMTIME end;
        const char* message;
    } cases[] = {
        { Local(10, 14), Local(10, 20), "2024/05/01 10:15:00 - 2024/05/01 10:20:59 の期間で指定してください。" },
        { Local(10, 15), Local(10, 21), "2024/05/01 10:15:00 - 2024/05/01 10:20:59 の期間で指定してください。" },
        { Local(10, 18), Local(10, 17), "指定期間が反転しています。" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        win::testing::Reset();
        EXPECT_EQ(IDCANCEL,
            Run(
                [&](win::CDialog& shown) {
                    Picker(shown, IDC_TEXT_CONV_START).SetTime(c.start);
                    Picker(shown, IDC_TEXT_CONV_END).SetTime(c.end);
                },
                true));
        ASSERT_EQ(1u, win::testing::MessageBoxes().size());
        EXPECT_EQ(c.message, LastBoxText());
        EXPECT_EQ("警告", win::testing::MessageBoxes().back().caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONWARNING), win::testing::MessageBoxes().back().type);
    }
    win::testing::Reset();
    EXPECT_EQ(IDOK, Run([&](win::CDialog& shown) {
        Picker(shown, IDC_TEXT_CONV_START).SetTime(Local(10, 17, 40));
        Picker(shown, IDC_TEXT_CONV_END).SetTime(Local(10, 17, 5));
    }));
    EXPECT_EQ(MakeTime64(2024, 5, 1, 10, 17, 0), dialog->GetStartTime());
    EXPECT_EQ(MakeTime64(2024, 5, 1, 10, 17, 59), dialog->GetEndTime());
}

TEST_F(TextConvDialog, FolderAndFileNameAnswers)
{
    const std::string sub = folder + "/sub";
    const struct {
        std::string folder;
        std::string name;
        std::string thinning;
        std::string acceptedFolder;
        std::string acceptedName;
        int thinned;
    } cases[] = {
        { folder + "//", "data", "12", folder, "data.csv", 12 },
        { folder + "\\\\", "data.txt", "", folder, "data.txt", 0 },
        // A trail byte 0x5C or 0x7C is no refused character.
        { folder, "\x83\x5C\x95\x5C\x83\x7C", "", folder, "\x83\x5C\x95\x5C\x83\x7C.csv", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IDOK, Run([&](win::CDialog& shown) {
            win::testing::SetText(shown, IDC_TEXT_CONV_FOLDER, c.folder);
            win::testing::SetText(shown, IDC_TEXT_CONV_NAME, c.name);
            win::testing::SetCheck(shown, IDC_TEXT_CONV_THIN, true);
            win::testing::SetText(shown, IDC_TEXT_CONV_THIN_SECONDS, c.thinning);
        }));
        EXPECT_EQ(c.acceptedFolder, dialog->GetFolder());
        EXPECT_EQ(c.acceptedName, dialog->GetFileName());
        EXPECT_EQ(c.thinned, dialog->GetThinningSeconds());
    }
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(TextConvDialog, RefusedAnswersKeepTheDialogOpen)
{
    const struct {
        std::string folder;
        std::string name;
        std::string message;
    } cases[] = {
        { "", "a.csv", "出力フォルダを指定してください。" },
        { folder + "/a|b", "a.csv", "フォルダ名に不正な文字が使用されています。\n\n* ? \" ' < > | \n" },
        { folder + "/it's", "a.csv", "フォルダ名に不正な文字が使用されています。\n\n* ? \" ' < > | \n" },
        { folder, "", "ファイル名を指定してください。" },
        { folder, "a:b", "ファイル名に不正な文字が使用されています。\n\n\\ / : * ? \" < > | \n" },
        { folder, "a\\b", "ファイル名に不正な文字が使用されています。\n\n\\ / : * ? \" < > | \n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        win::testing::Reset();
        EXPECT_EQ(IDCANCEL,
            Run(
                [&](win::CDialog& shown) {
                    win::testing::SetText(shown, IDC_TEXT_CONV_FOLDER, c.folder);
                    win::testing::SetText(shown, IDC_TEXT_CONV_NAME, c.name);
                },
                true));
        ASSERT_EQ(1u, win::testing::MessageBoxes().size());
        EXPECT_EQ(c.message, LastBoxText());
        EXPECT_EQ("警告", win::testing::MessageBoxes().back().caption);
    }
    win::testing::Reset();
    EXPECT_EQ(IDCANCEL,
        Run(
            [&](win::CDialog& shown) {
                dynamic_cast<win::CListBox*>(shown.GetDlgItem(IDC_TEXT_CONV_CHANNELS))->SetSel(-1, FALSE);
            },
            true));
    EXPECT_EQ("チャネルを選択してください。", LastBoxText());
}

TEST_F(TextConvDialog, AMissingFolderIsMadeWhenTheUserAgrees)
{
    const std::string missing = folder + "/new/deeper";
    win::testing::AnswerNextMessageBox(IDCANCEL);
    EXPECT_EQ(
        IDCANCEL, Run([&](win::CDialog& shown) { win::testing::SetText(shown, IDC_TEXT_CONV_FOLDER, missing); }, true));
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ(missing + "\nフォルダが見つかりません。フォルダを作成しますか？", LastBoxText());
    EXPECT_EQ("確認", win::testing::MessageBoxes().back().caption);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION), win::testing::MessageBoxes().back().type);
    EXPECT_FALSE(win::FolderExists(missing));

    win::testing::AnswerNextMessageBox(IDOK);
    EXPECT_EQ(IDOK, Run([&](win::CDialog& shown) { win::testing::SetText(shown, IDC_TEXT_CONV_FOLDER, missing); }));
    EXPECT_TRUE(win::FolderExists(missing));

    // A plain file stands where a folder of the path should be.
    WriteFileBytes(folder + "/file", "x");
    win::testing::Reset();
    win::testing::AnswerNextMessageBox(IDOK);
    EXPECT_EQ(IDCANCEL,
        Run([&](win::CDialog& shown) { win::testing::SetText(shown, IDC_TEXT_CONV_FOLDER, folder + "/file/sub"); },
            true));
    ASSERT_EQ(2u, win::testing::MessageBoxes().size());
    EXPECT_EQ(folder + "/file/sub\nフォルダの作成に失敗しました。", LastBoxText());
    EXPECT_EQ("エラー", win::testing::MessageBoxes().back().caption);
}

TEST_F(TextConvDialog, AnExistingFileIsOverwrittenOnlyWhenTheUserAgrees)
{
    WriteFileBytes(folder + "/out.csv", "old");
    win::testing::AnswerNextMessageBox(IDNO);
    EXPECT_EQ(IDCANCEL, Run([](win::CDialog&) {}, true));
    EXPECT_EQ("out.csv\n同じ名前のファイルが存在します。\n上書きしますか？", LastBoxText());
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), win::testing::MessageBoxes().back().type);
    win::testing::AnswerNextMessageBox(IDYES);
    EXPECT_EQ(IDOK, Run([](win::CDialog&) {}));
}

TEST_F(TextConvDialog, DefaultNamesComeFromTheSourceOrThePreset)
{
    const struct {
        std::string source;
        std::string preset;
        std::string folder;
        std::string name;
    } cases[] = {
        { "", "", zmotest::TestFolder() + "/data/CSV", "202405011015.CSV" },
        { "/records/day/DATA1.SBD", "", "/records/day/CSV", "DATA1.CSV" },
        { "/records/day/DATA1.SBD", "/kept", "/kept", "DATA1.CSV" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        preset = c.preset;
        std::string shownFolder;
        std::string shownName;
        dialog = std::make_unique<CTextConvV4Dlg>(&condition, first, last, c.source);
        dialog->SetFolder(preset);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            shownFolder = win::testing::GetText(shown, IDC_TEXT_CONV_FOLDER);
            shownName = win::testing::GetText(shown, IDC_TEXT_CONV_NAME);
            win::testing::Click(shown, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dialog->DoModal());
        EXPECT_EQ(c.folder, shownFolder);
        EXPECT_EQ(c.name, shownName);
    }
}

TEST_F(TextConvDialog, RemembersTheSwitchesAndThePlacement)
{
    ASSERT_EQ(IDOK, Run([](win::CDialog& shown) {
        win::testing::SetCheck(shown, IDC_TEXT_CONV_NUMBER_ROW, true);
        win::testing::SetCheck(shown, IDC_TEXT_CONV_TITLE_ROW, false);
        win::testing::SetCheck(shown, IDC_TEXT_CONV_TAG_ROW, true);
        win::testing::SetCheck(shown, IDC_TEXT_CONV_ELAPSED, true);
        shown.MoveWindow(40, 50, 900, 700);
    }));
    EXPECT_EQ(1, host.Settings().TextConvNo);
    EXPECT_EQ(0, host.Settings().TextConvTitle);
    EXPECT_EQ(1, host.Settings().TextConvTag);
    EXPECT_EQ(1, host.Settings().TextConvTime);
    EXPECT_TRUE(dialog->GetChannelNumberRow());
    EXPECT_FALSE(dialog->GetChannelNameRow());
    EXPECT_TRUE(dialog->GetTagRow());
    EXPECT_TRUE(dialog->GetElapsedTime());
    const char* section = CTextConvV4Dlg::kPlacementSection;
    CRegistryProfile& profile = host.Profile();
    const RECT saved { profile.GetProfileInt(section, "Window.Left", 0),
        profile.GetProfileInt(section, "Window.Top", 0), profile.GetProfileInt(section, "Window.Right", 0),
        profile.GetProfileInt(section, "Window.Bottom", 0) };
    EXPECT_EQ(40, saved.left);
    EXPECT_EQ(50, saved.top);
    EXPECT_GE(saved.right - saved.left, 900);

    // The next dialog opens there, and no smaller than designed; Cancel saves too.
    RECT opened {};
    RECT shrunk {};
    dialog = std::make_unique<CTextConvV4Dlg>(&condition, first, last, std::string());
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        shown.GetWindowRect(&opened);
        shown.MoveWindow(0, 0, 20, 20);
        shown.GetWindowRect(&shrunk);
        shown.MoveWindow(30, 30, 800, 600);
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog->DoModal());
    EXPECT_EQ(saved.left, opened.left);
    EXPECT_EQ(saved.top, opened.top);
    EXPECT_EQ(saved.right, opened.right);
    EXPECT_EQ(saved.bottom, opened.bottom);
    EXPECT_GT(shrunk.right - shrunk.left, 300);
    EXPECT_GT(shrunk.bottom - shrunk.top, 200);
    EXPECT_EQ(30, profile.GetProfileInt(section, "Window.Left", 0));
}

} // namespace
