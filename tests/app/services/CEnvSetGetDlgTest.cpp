#include "app/services/CEnvSetGetDlg.h"

#include "app/CEnvironmentSettings.h"
#include "app/COperatorLock.h"
#include "app/CPassInputDlg.h"
#include "app/services/CVexa95App.h"
#include "support/TestEnvironment.h"
#include "win/controls/CComboBox.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/Image.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using win::testing::Click;
using win::testing::MessageBoxes;
using win::testing::ScriptNextDialog;
using win::testing::SetText;
using zmotest::TestFolder;

namespace {

class EnvironmentDialog : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        dataFolder = TestFolder() + "/data";
        win::CreateFolders(dataFolder);
        app.Settings().DataPath = dataFolder;
    }

    enum class Ending { Ok, RefusedOk, Cancel };

    // Runs the dialog with a script that edits it, then ends it; a refused
    // OK leaves it open, so Cancel follows.
    BOOL Run(BOOL lock, const std::function<void(win::CDialog&)>& edit, Ending ending = Ending::Ok)
    {
        ScriptNextDialog([&](win::CDialog& dialog) {
            edit(dialog);
            if (ending != Ending::Cancel)
                Click(dialog, IDOK);
            if (ending != Ending::Ok)
                Click(dialog, IDCANCEL);
        });
        return app.RunEnvironmentDialog(lock, nullptr);
    }

    CVexa95App app;
    std::string dataFolder;
};

TEST_F(EnvironmentDialog, ValidEntriesAreStoredWithTheirCorrections)
{
    ASSERT_TRUE(Run(FALSE, [&](win::CDialog& dialog) {
        SetText(dialog, IDC_ENV_DATA_PATH, dataFolder + "\\");
        SetText(dialog, IDC_ENV_SIMULATION_INTERVAL, "5");
        SetText(dialog, IDC_ENV_FILE_PATTERN, "YYMMDD");
        Click(dialog, IDC_ENV_FILE_DELETE);
        SetText(dialog, IDC_ENV_DELETE_DAYS, "3");
        Click(dialog, IDC_ENV_AUTO_START);
    }));
    const CEnvironmentSettings& settings = app.Settings();
    EXPECT_EQ(dataFolder, settings.DataPath);
    EXPECT_EQ(10, settings.SimulationInterval);
    EXPECT_EQ("YYMMDD", settings.FileNamePattern);
    EXPECT_EQ(1, settings.FileDeleteFlag);
    EXPECT_EQ(3, settings.FileDeleteDays);
    EXPECT_EQ(1, settings.AutoStart);
    EXPECT_TRUE(MessageBoxes().empty());

    ASSERT_TRUE(Run(FALSE, [&](win::CDialog& dialog) { SetText(dialog, IDC_ENV_DATA_PATH, "/"); }));
    EXPECT_EQ("/", app.Settings().DataPath) << "a lone slash stays";
}

TEST_F(EnvironmentDialog, TheEnableRulesFollowTheLockAndTheCheckBoxes)
{
    bool dataPathEnabled = true;
    bool daysBefore = true;
    bool daysAfter = false;
    bool soundBefore = false;
    bool soundAfter = true;
    bool channelTypeShown = true;
    bool backupShown = true;
    app.Settings().FileDeleteFlag = 0;
    app.Settings().AlarmBeepNone = 0;
    ASSERT_TRUE(Run(TRUE, [&](win::CDialog& dialog) {
        dataPathEnabled = dialog.GetDlgItem(IDC_ENV_DATA_PATH)->IsWindowEnabled();
        channelTypeShown = dialog.GetDlgItem(IDC_ENV_CHANNEL_TYPE)->IsWindowVisible();
        backupShown = dialog.GetDlgItem(IDC_ENV_BACKUP_DRIVE)->IsWindowVisible();
        daysBefore = dialog.GetDlgItem(IDC_ENV_DELETE_DAYS)->IsWindowEnabled();
        Click(dialog, IDC_ENV_FILE_DELETE);
        daysAfter = dialog.GetDlgItem(IDC_ENV_DELETE_DAYS)->IsWindowEnabled();
        soundBefore = dialog.GetDlgItem(IDC_ENV_PLAY_SOUND)->IsWindowEnabled();
        Click(dialog, IDC_ENV_NO_SOUND);
        soundAfter = dialog.GetDlgItem(IDC_ENV_PLAY_SOUND)->IsWindowEnabled();
        SetText(dialog, IDC_ENV_DATA_PATH, TestFolder() + "/elsewhere");
        SetText(dialog, IDC_ENV_FILE_PATTERN, "hhmmss");
    }));
    EXPECT_FALSE(dataPathEnabled) << "no data folder change while measuring";
    EXPECT_TRUE(channelTypeShown) << "shown without the single-logger option";
    EXPECT_FALSE(backupShown) << "offered only with its option";
    EXPECT_FALSE(daysBefore);
    EXPECT_TRUE(daysAfter);
    EXPECT_TRUE(soundBefore);
    EXPECT_FALSE(soundAfter);
    EXPECT_EQ(dataFolder, app.Settings().DataPath);
    EXPECT_EQ("hhmmss", app.Settings().FileNamePattern);
    EXPECT_EQ(1, app.Settings().AlarmBeepNone);
}

TEST_F(EnvironmentDialog, WrongEntriesKeepTheDialogOpenWithTheirMessages)
{
    struct Case {
        std::string folder;
        std::string sound;
        std::string message;
    } cases[] = {
        { "", "", "データ格納パスを指定してください" },
        { TestFolder() + "/a*b", "", "フォルダ名に不正な文字が使用されています。\n\n* ? \" ' < > | \n" },
        { TestFolder() + "/a|b", "", "フォルダ名に不正な文字が使用されています。\n\n* ? \" ' < > | \n" },
        { dataFolder, TestFolder() + "/missing.wav", TestFolder() + "/missing.wav 警報音ファイルが存在しません。" },
    };
    for (const Case& c : cases) {
        win::testing::Reset();
        app.Settings().SimulationInterval = 100;
        EXPECT_FALSE(Run(
            FALSE,
            [&](win::CDialog& dialog) {
                SetText(dialog, IDC_ENV_DATA_PATH, c.folder);
                SetText(dialog, IDC_ENV_SOUND_FILE, c.sound);
                SetText(dialog, IDC_ENV_SIMULATION_INTERVAL, "50");
            },
            Ending::RefusedOk))
            << c.message;
        ASSERT_EQ(1u, MessageBoxes().size()) << c.message;
        EXPECT_EQ(c.message, MessageBoxes()[0].text);
        EXPECT_EQ("警告", MessageBoxes()[0].caption);
        EXPECT_EQ(100, app.Settings().SimulationInterval) << "nothing stored";
    }
}

TEST_F(EnvironmentDialog, AMissingFolderIsMadeWithItsCsvFolderOnYes)
{
    const std::string folder = TestFolder() + "/new/data";
    win::testing::AnswerNextMessageBox(IDYES);
    ASSERT_TRUE(Run(FALSE, [&](win::CDialog& dialog) { SetText(dialog, IDC_ENV_DATA_PATH, folder); }));
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ(folder + " フォルダが見つかりません。フォルダを作成しますか？", MessageBoxes()[0].text);
    EXPECT_EQ("確認", MessageBoxes()[0].caption);
    EXPECT_TRUE(win::FolderExists(folder + "/CSV"));
    EXPECT_EQ(folder, app.Settings().DataPath);

    win::testing::AnswerNextMessageBox(IDCANCEL);
    EXPECT_FALSE(Run(
        FALSE, [&](win::CDialog& dialog) { SetText(dialog, IDC_ENV_DATA_PATH, folder + "2"); }, Ending::RefusedOk));
    EXPECT_EQ(folder, app.Settings().DataPath);
    EXPECT_FALSE(win::FolderExists(folder + "2"));
}

TEST_F(EnvironmentDialog, CancelAfterAColourChangeKeepsTheBackgroundColour)
{
    app.Settings().BackColor = RGB(255, 255, 255);
    win::testing::AnswerNextColorDialog(true, RGB(10, 20, 30));
    EXPECT_FALSE(Run(
        FALSE, [&](win::CDialog& dialog) { Click(dialog, IDC_ENV_CHOOSE_COLOR); }, Ending::Cancel));
    EXPECT_EQ(RGB(255, 255, 255), app.Settings().BackColor);

    win::testing::AnswerNextColorDialog(true, RGB(10, 20, 30));
    EXPECT_TRUE(Run(FALSE, [&](win::CDialog& dialog) { Click(dialog, IDC_ENV_CHOOSE_COLOR); }));
    EXPECT_EQ(RGB(10, 20, 30), app.Settings().BackColor);
}

TEST_F(EnvironmentDialog, WithAPasswordTheOkAsksOncePerAdministratorPeriod)
{
    app.OperatorLock().SetPassword("pw");
    int asked = 0;
    for (int round = 0; round < 2; ++round) {
        ScriptNextDialog([&](win::CDialog& dialog) {
            SetText(dialog, IDC_ENV_FILE_PATTERN, "P" + std::to_string(round));
            ScriptNextDialog([&](win::CDialog& password) {
                ++asked;
                SetText(password, IDC_PASS_INPUT_PASSWORD, "pw");
                Click(password, IDOK);
            });
            Click(dialog, IDOK);
        });
        EXPECT_TRUE(app.RunEnvironmentDialog(FALSE, nullptr));
        EXPECT_EQ("P" + std::to_string(round), app.Settings().FileNamePattern);
    }
    EXPECT_EQ(1, asked);
}

} // namespace

namespace {

using EnvironmentDialogButtons = EnvironmentDialog;

TEST_F(EnvironmentDialogButtons, TheBrowsersAndTheColourButtonFillTheirControls)
{
    const std::string chosen = TestFolder() + "/chosen";
    win::CreateFolders(chosen);
    const std::string wave = TestFolder() + "/alarm.wav";
    win::testing::AnswerNextFolderDialog(true, chosen);
    win::testing::AnswerNextFileDialog(true, { wave });
    win::testing::AnswerNextColorDialog(true, RGB(200, 10, 10));
    std::string folderText;
    std::string soundText;
    COLORREF before = 0;
    COLORREF after = 0;
    ASSERT_TRUE(Run(FALSE, [&](win::CDialog& dialog) {
        Click(dialog, IDC_ENV_BROWSE_DATA);
        folderText = win::testing::GetText(dialog, IDC_ENV_DATA_PATH);
        Click(dialog, IDC_ENV_BROWSE_SOUND);
        soundText = win::testing::GetText(dialog, IDC_ENV_SOUND_FILE);
        SetText(dialog, IDC_ENV_SOUND_FILE, "");
        before = win::testing::RenderWindow(*dialog.GetDlgItem(IDC_ENV_BACK_COLOR)).GetPixel(4, 4);
        Click(dialog, IDC_ENV_CHOOSE_COLOR);
        after = win::testing::RenderWindow(*dialog.GetDlgItem(IDC_ENV_BACK_COLOR)).GetPixel(4, 4);
    }));
    EXPECT_EQ(chosen, folderText);
    ASSERT_EQ(1u, win::testing::FolderDialogs().size());
    EXPECT_EQ(dataFolder, win::testing::FolderDialogs()[0].initialFolder) << "opens at the edit's text";
    EXPECT_EQ(wave, soundText);
    ASSERT_EQ(1u, win::testing::FileDialogs().size());
    EXPECT_NE(std::string::npos, win::testing::FileDialogs()[0].filter.find("Wave Files(*.wav)"));
    EXPECT_EQ(RGB(255, 255, 255), before);
    EXPECT_EQ(RGB(200, 10, 10), after) << "the swatch is repainted";
    EXPECT_EQ(chosen, app.Settings().DataPath);
    EXPECT_EQ(RGB(200, 10, 10), app.Settings().BackColor);
}

TEST_F(EnvironmentDialogButtons, PlayingAMissingSoundFileWarns)
{
    const std::string missing = TestFolder() + "/none.wav";
    EXPECT_FALSE(Run(
        FALSE,
        [&](win::CDialog& dialog) {
            SetText(dialog, IDC_ENV_SOUND_FILE, missing);
            Click(dialog, IDC_ENV_PLAY_SOUND);
            Click(dialog, IDC_ENV_STOP_SOUND);
        },
        Ending::Cancel));
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ(missing + " 警報音ファイルが存在しません。", MessageBoxes()[0].text);
    EXPECT_EQ("警告", MessageBoxes()[0].caption);
}

// A build whose option bits offer the backup drive and may hide the channel form.
class OptionApp : public CVexa95App {
public:
    using CVexa95App::SetOptionBits;
};

TEST(EnvironmentDialogOptions, TheBuildOptionsOfferTheBackupDriveAndHideTheChannelForm)
{
    win::testing::Reset();
    OptionApp app;
    const std::string data = TestFolder() + "/data";
    const std::string drive = TestFolder() + "/driveQ";
    win::CreateFolders(data);
    win::CreateFolders(drive);
    app.Settings().DataPath = data;
    setenv("ZMO_DRIVE_Q", drive.c_str(), 1);
    app.SetOptionBits(CEnvSetGetDlg::kBackupDriveOption | CEnvSetGetDlg::kSingleLoggerOption);
    app.RegisterDeviceType(18, "SMARTDAC+", nullptr);
    app.Settings().BackupDrive = 'Q';
    std::vector<std::string> drives;
    std::string selected;
    bool channelFormShown = true;
    ScriptNextDialog([&](win::CDialog& dialog) {
        auto* list = static_cast<win::CComboBox*>(dialog.GetDlgItem(IDC_ENV_BACKUP_DRIVE));
        for (int i = 0; i < list->GetCount(); ++i)
            drives.push_back(list->GetLBText(i));
        selected = list->GetLBText(list->GetCurSel());
        channelFormShown = dialog.GetDlgItem(IDC_ENV_CHANNEL_TYPE)->IsWindowVisible();
        win::testing::ChooseComboItem(dialog, IDC_ENV_BACKUP_DRIVE, 0);
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(app.RunEnvironmentDialog(FALSE, nullptr));
    unsetenv("ZMO_DRIVE_Q");
    EXPECT_EQ((std::vector<std::string> { "なし", "Q:" }), drives);
    EXPECT_EQ("Q:", selected);
    EXPECT_FALSE(channelFormShown) << "hidden beside a kind-18 first row";
    EXPECT_EQ(0, app.Settings().BackupDrive) << "none chosen";
}

} // namespace
