/*
 * Checks the message history of a measurement and the files through which it is exchanged. A
 * message gets the time of the displayed scan, enters the history inside the current condition, is
 * written to two exchange files and is then announced by three callbacks. The time in milliseconds
 * identifies a message, so a test that adds a second one must first move the scan on. Remote
 * messages and edits reach the same history by their own calls.
 */
#include "app/shared/CMessageServices.h"
#include "model/ScanChannels.h"

#include "acquisition/record/CGetBuffer.h"
#include "core/IniFile.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "model/CHisMsgExchange.h"
#include "model/CHisMsgFreeDlg.h"
#include "support/TestEnvironment.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        condition.SetChannelCounts(1, 0);
        scan.BuildLayout(ScanChannelsOf(condition));
        scan.SetTime(1700000000, 250);
        services.SetProgramFolder(zmotest::TestFolder());
        services.SetCurrentCondition(&condition);
        services.SetDisplayScan(&scan);
        // Each callback leaves one letter, so the text in notes shows both which ones ran and in
        // what order.
        services.SetNotifications({ [this] { notes += "R"; }, [this] { notes += "S"; }, [this] { notes += "C"; } });
        // Seven texts are given for five positions; the last two are dropped.
        services.SetPresetMessages({ "one", "two", "three", "four", "five", "six", "seven" });
    }

    CHisMsgInfo& History() { return condition.GetCondition()->HisMsg; }
    std::string PathOf(const char* name) const { return zmotest::TestFolder() + "/" + name; }

    CConditionInfoAll condition;
    CGetBuffer scan;
    CMessageServices services;
    std::string notes;
};

TEST_F(Messages, PresetsFillPositionsOneToFive)
{
    services.SetFreeMessage("free");
    services.SetPresetMessages({ "a", "b", "c", "d", "e", "f", "g" });
    // Position 0 belongs to the free message, which setting the presets leaves alone. Clearing
    // empties all six positions, this one included.
    EXPECT_EQ(services.GetPresetMessages(), (std::vector<std::string> { "free", "a", "b", "c", "d", "e" }));
    services.ClearPresetMessages();
    EXPECT_EQ(services.GetPresetMessages(), std::vector<std::string>(6));
}

TEST_F(Messages, AddedMessageIsWrittenToBothExchangeFiles)
{
    ASSERT_TRUE(services.AddPresetMessage(2));
    EXPECT_EQ(notes, "RSC");
    ASSERT_EQ(History().GetCount(), 1);
    // 1700000000 s * 1000 + 250 ms, taken from the displayed scan.
    EXPECT_EQ(History().GetAt(0)->TimeMil, 1700000000250);
    EXPECT_EQ(History().GetAt(0)->Message, "two");
    EXPECT_EQ(condition.GetCondition()->IsChanged(), 1);

    IniFile whole;
    ASSERT_TRUE(whole.Load(PathOf(CHisMsgExchange::kWholeHistoryFile)));
    EXPECT_EQ(whole.GetInt("Message", "HisMsgSize", 0), 1);
    EXPECT_EQ(whole.GetString("Message", "HisMsg000.Message"), "two");
    IniFile newest;
    ASSERT_TRUE(newest.Load(PathOf(CHisMsgExchange::kNewestMessageFile)));
    EXPECT_EQ(newest.GetString("HisMsgAdd", "Message"), "two");

    // The new time keeps the next message from being refused as a duplicate.
    scan.SetTime(1700000001, 0);
    // Position 6 is past the last preset. The message is still added, with an empty text.
    ASSERT_TRUE(services.AddPresetMessage(6));
    EXPECT_EQ(History().GetAt(1)->Message, "");
    ASSERT_TRUE(whole.Load(PathOf(CHisMsgExchange::kWholeHistoryFile)));
    EXPECT_EQ(whole.GetInt("Message", "HisMsgSize", 0), 2);
}

TEST_F(Messages, SecondMessageOfTheSameMillisecondIsRefused)
{
    ASSERT_TRUE(services.AddPresetMessage(1));
    // Drops the letters of the first, accepted message, so that only the refused one is observed.
    notes.clear();
    EXPECT_FALSE(services.AddPresetMessage(3));
    EXPECT_EQ(History().GetCount(), 1);
    EXPECT_EQ(notes, "");

    std::unique_ptr<CHisMsgDat> record(new CHisMsgDat);
    record->TimeMil = 1700000000250;
    EXPECT_FALSE(services.SyncMessageHistory(record));
    // The history takes over a record only when it accepts it; after a refusal the caller still
    // owns it.
    EXPECT_NE(record, nullptr);
}

TEST_F(Messages, MonitorInstanceAddsNothing)
{
    services.SetMonitorInstance(true);
    EXPECT_FALSE(services.AddPresetMessage(1));
    EXPECT_EQ(History().GetCount(), 0);
    EXPECT_FALSE(win::FileExists(PathOf(CHisMsgExchange::kWholeHistoryFile)));
}

TEST_F(Messages, RemoteMessageIsTakenOnceAndAMissingFileAddsNothing)
{
    EXPECT_FALSE(services.TakeRemoteMessage());
    EXPECT_EQ(History().GetCount(), 0);

    // Writes the file that another station would leave behind, with the time already in
    // milliseconds.
    IniFile remote;
    remote.SetString("HisMsgRmtAdd", "TimeMil", "1700000005000");
    remote.SetString("HisMsgRmtAdd", "Message", "from afar");
    ASSERT_TRUE(remote.Save(PathOf(CHisMsgExchange::kRemoteMessageFile)));
    ASSERT_TRUE(services.TakeRemoteMessage());
    ASSERT_EQ(History().GetCount(), 1);
    EXPECT_EQ(History().GetAt(0)->Message, "from afar");
    EXPECT_FALSE(services.TakeRemoteMessage());
    EXPECT_EQ(History().GetCount(), 1);
}

TEST_F(Messages, EditedMessageDropsTheMilliseconds)
{
    ASSERT_TRUE(services.AddPresetMessage(1));
    // The edited time comes in whole seconds, so 1700000000250 becomes 1700000000000.
    EXPECT_TRUE(services.ApplyEditedMessage(0, "changed", 1700000000));
    EXPECT_EQ(History().GetAt(0)->TimeMil, 1700000000000);
    EXPECT_EQ(History().GetAt(0)->Message, "changed");
    // The history has one entry, so 1 is just past its end and -1 lies before it. Both are
    // refused.
    EXPECT_FALSE(services.ApplyEditedMessage(1, "none", 1));
    EXPECT_FALSE(services.ApplyEditedMessage(-1, "none", 1));
}

TEST_F(Messages, EditingInTheDialogStoresWholeSeconds)
{
    const INT64 noon = MakeTime64(2024, 1, 2, 12, 0, 0);
    scan.SetTime(static_cast<int>(noon), 250);
    ASSERT_TRUE(services.AddPresetMessage(1));
    std::string shownTitle;
    std::string shownText;
    // The script has to be set before the edit is started, since the dialog runs inside that call.
    // Title and text are copied out because the dialog is gone when it returns.
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        shownTitle = dialog.GetWindowText();
        shownText = win::testing::GetText(dialog, IDC_HIS_MSG_FREE_TEXT);
        win::testing::SetText(dialog, IDC_HIS_MSG_FREE_TEXT, "edited");
        win::testing::Click(dialog, IDOK);
    });
    ASSERT_TRUE(services.EditMessage(0));
    EXPECT_EQ(shownTitle, "メッセージ変更");
    EXPECT_EQ(shownText, "one");
    EXPECT_EQ(History().GetAt(0)->TimeMil, noon * 1000);
    EXPECT_EQ(History().GetAt(0)->Message, "edited");

    // The text is changed before cancelling, to show that Cancel discards it.
    win::testing::ScriptNextDialog([](win::CDialog& dialog) {
        win::testing::SetText(dialog, IDC_HIS_MSG_FREE_TEXT, "dropped");
        win::testing::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(services.EditMessage(0));
    EXPECT_EQ(History().GetAt(0)->Message, "edited");
    EXPECT_FALSE(services.EditMessage(1));
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "no dialog for a missing entry";
}

} // namespace
