// A viewer killed while it saves over a data file: whenever it dies, the file's name holds the old file or the
// new one, whole, and the next start leaves no temporary file behind. Each viewer runs in a child process of its
// own (a save opens the file, changes it and saves it), so the test process itself never starts one.

#include "ViewerFixture.h"

#include "support/ChildProcess.h"

#include <csignal>
#include <random>
#include <thread>

namespace {

using namespace viewer_fixture;
using zmotest::Pipe;

constexpr int kKilledExit = -SIGKILL;
constexpr int kSavedExit = 0;
constexpr int kSaveRounds = 20;

std::string ProgramFile(const char* name)
{
    return zmotest::TestFolder() + "/" + name;
}

std::string DataFolder()
{
    return zmotest::TestFolder() + "/data";
}

std::string Target()
{
    return DataFolder() + "/plant.SBD";
}

std::string Temporary()
{
    return DataFolder() + "/plantX.TMX";
}

// The viewer dies right before the saved file would take the target's name.
class ViewerKilledBeforeTheReplace : public CViewerApp {
protected:
    bool ReplaceWithSaved(const std::string& temporary, const std::string& target) override
    {
        std::raise(SIGKILL);
        return CViewerApp::ReplaceWithSaved(temporary, target);
    }
};

// The viewer's start as a user's, on the test's program folder and data folder.
template <class App> bool StartViewer(App& app)
{
    win::testing::Reset();
    WriteFileBytes(ProgramFile("ZmoViewer.mem"), "");
    WriteFileBytes(
        ProgramFile("_BootDisplay2.dpe"), "[共通情報]\r\nModuleMax=0\r\n[ページ情報_001]\r\nPageSize=300,200\r\n");
    app.SetArguments({});
    if (!app.InitInstance())
        return false;
    app.Settings().DataPath = DataFolder();
    app.SaveEnvironment();
    return true;
}

// In a child: opens the target, changes its first value and saves over it; the saving signals first.
template <class App> int OpenChangeAndSave(Pipe* saving)
{
    App app;
    if (!StartViewer(app) || app.OpenDocumentFile(Target().c_str()) == nullptr)
        return 2;
    app.GetDataStore()->SetValue(0, 0, 99);
    app.GetDataStore()->SetModified(TRUE);
    auto* document = dynamic_cast<CViewerDoc*>(app.GetFirstDocTemplate()->GetDocument());
    if (saving != nullptr)
        saving->Signal();
    const BOOL saved = document->SaveDataTo();
    app.ExitInstance();
    return saved ? kSavedExit : 3;
}

class ViewerSaveKill : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : { "ZelmoraViewer.ini", "Log.txt" })
            std::remove(ProgramFile(name).c_str());
        win::RemoveFolderTree(DataFolder());
        ASSERT_TRUE(win::CreateFolders(DataFolder()));
    }
    void WriteOriginal(int records)
    {
        Record(Target(), Recording().Start(kMay1).Channels(8).Records(records).Step(100));
        original = ReadFileBytes(Target());
    }
    // The old file again under the target's name, and no backup.
    void PutOriginalBack()
    {
        WriteFileBytes(Target(), original);
        win::RemoveFolderTree(DataFolder() + "/Backup");
    }
    // What a start of the viewer leaves in the data folder.
    static void StartAndEndAViewer()
    {
        zmotest::ChildProcess child([] {
            CViewerApp app;
            const bool started = StartViewer(app);
            app.ExitInstance();
            return started ? kSavedExit : 2;
        });
        ASSERT_EQ(kSavedExit, child.Wait());
    }

    std::string original;
};

} // namespace

TEST_F(ViewerSaveKill, AKillBetweenTheBackupAndTheReplaceKeepsTheOldFileAndTheNextStartRemovesTheTemporary)
{
    WriteOriginal(50);
    {
        zmotest::ChildProcess child([] { return OpenChangeAndSave<ViewerKilledBeforeTheReplace>(nullptr); });
        ASSERT_EQ(kKilledExit, child.Wait()) << ReadFileBytes(ProgramFile("Log.txt"));
    }
    EXPECT_EQ(original, ReadFileBytes(Target())) << "the name holds the old file";
    EXPECT_EQ(original, ReadFileBytes(DataFolder() + "/Backup/plant-1.SBD")) << "and so does the backup";
    ASSERT_TRUE(win::FileExists(Temporary())) << "the dead save's file is left";

    StartAndEndAViewer();
    EXPECT_FALSE(win::FileExists(Temporary()));
    EXPECT_EQ(original, ReadFileBytes(Target()));
    EXPECT_NE(
        std::string::npos, ReadFileBytes(ProgramFile("Log.txt")).find("中断した保存の一時ファイルを削除しました"));

    zmotest::ChildProcess again([] { return OpenChangeAndSave<CViewerApp>(nullptr); });
    ASSERT_EQ(kSavedExit, again.Wait()) << "the next save goes through";
    CZmDataFile saved;
    ASSERT_TRUE(saved.Open(Target(), CZmDataFile::kModeRead));
    EXPECT_EQ(99, saved.ReadChannelValue(0, 0));
    saved.Close();
    EXPECT_FALSE(win::FileExists(Temporary()));
}

// The moments are spread over the time a whole save takes, measured first; a kill after the save ended finds
// the new file.
TEST_F(ViewerSaveKill, AKillAtAnyMomentOfASaveLeavesTheOldFileOrTheNewOneWhole)
{
    WriteOriginal(20000);
    using Clock = std::chrono::steady_clock;
    Clock::duration whole {};
    {
        Pipe saving;
        zmotest::ChildProcess child([&] { return OpenChangeAndSave<CViewerApp>(&saving); });
        ASSERT_TRUE(saving.AwaitSignal(60000));
        const Clock::time_point begun = Clock::now();
        ASSERT_EQ(kSavedExit, child.Wait());
        whole = Clock::now() - begun;
    }
    const std::string saved = ReadFileBytes(Target());
    ASSERT_NE(original, saved);

    std::mt19937 moments(20240501);
    std::uniform_int_distribution<long long> spread(
        0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
    int killed = 0;
    for (int round = 0; round < kSaveRounds; ++round) {
        SCOPED_TRACE(round);
        PutOriginalBack();
        Pipe saving;
        zmotest::ChildProcess child([&] { return OpenChangeAndSave<CViewerApp>(&saving); });
        ASSERT_TRUE(saving.AwaitSignal(60000));
        std::this_thread::sleep_for(std::chrono::microseconds(spread(moments)));
        child.Kill();
        const int exit = child.Wait();
        killed += exit == kKilledExit ? 1 : 0;
        const std::string found = ReadFileBytes(Target());
        EXPECT_TRUE(found == original || found == saved) << "a file of " << found.size() << " bytes";
        CViewerApp::RemoveStaleSaveTemporaries(DataFolder() + "/");
        EXPECT_FALSE(win::FileExists(Temporary()));
    }
    EXPECT_GT(killed, 0) << "some kills came while the save ran";
}
