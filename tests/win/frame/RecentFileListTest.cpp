/*
 * The recent file list is tested at three levels: the list by itself, its reading and writing
 * through an application's profile, and the menu entries made from it. ProfileApp replaces the
 * stored profile with a map owned by the test, so that a second application can start from what
 * the first one left. The list is read by LoadStdProfileSettings, changed by opening or adding
 * files, and written back by ExitInstance. The menu tests open real files from the test folder and
 * choose their entries by command number.
 */
#include "FrameFixtures.h"

#include "support/TestEnvironment.h"
#include "win/frame/CMenu.h"
#include "win/frame/CRecentFileList.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWinApp.h"
#include "win/testing.h"
#include "win/text/Cp932.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <utility>

namespace {

using Profile = std::map<std::pair<std::string, std::string>, std::string>;

// An application whose profile is a map that outlives it.
class ProfileApp : public win::CWinApp {
public:
    explicit ProfileApp(Profile& profile)
        : win::CWinApp("RecentTest")
        , m_profile(profile)
    {
    }

    std::string GetProfileString(
        const std::string& section, const std::string& entry, const std::string& def) override
    {
        const auto found = m_profile.find({ section, entry });
        // An entry stored as an empty string counts as missing and gives the default, just like
        // one that was never written.
        return found == m_profile.end() || found->second.empty() ? def : found->second;
    }
    BOOL WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) override
    {
        // Counts each call, even one that stores the value already there, so zero means that the
        // profile was not touched at all.
        ++writes;
        m_profile[{ section, entry }] = value;
        return TRUE;
    }

    int writes = 0;

private:
    Profile& m_profile;
};

std::vector<std::string> Entries(const win::CWinApp& app)
{
    std::vector<std::string> entries;
    // An application without a list gives an empty result, the same as one whose list is empty. A
    // test that cares about the difference asks for the pointer itself.
    if (const win::CRecentFileList* list = app.GetRecentFileList()) {
        for (int i = 0; i < list->GetCount(); ++i)
            entries.push_back((*list)[i]);
    }
    return entries;
}

std::string MakeRecentFile(const std::string& name)
{
    const std::string path = zmotest::TestFolder() + "/" + name;
    // The name is converted to UTF-8 for the file system, while the returned path stays in the
    // code page that the framework's own calls expect.
    std::ofstream(win::Cp932ToUtf8(path)) << "data";
    return path;
}

// In the second case, adding /a, /b and /c gives c, b, a. Adding /a again takes it from the end to
// the front, giving a, c, b and not a fourth entry.
TEST(RecentFileList, KeepsTheNewestFirstOnceAndDropsTheOldestBeyondItsSize)
{
    // Read at run time, because the expected result for the relative path depends on where the
    // tests are started.
    const std::string here = win::GetCurrentFolder();
    struct Case {
        int size;
        std::vector<std::string> added;
        std::vector<std::string> expected;
        const char* why;
    };
    const Case cases[] {
        { 3, { "/a", "/b", "/c" }, { "/c", "/b", "/a" }, "newest first" },
        { 3, { "/a", "/b", "/c", "/a" }, { "/a", "/c", "/b" }, "a file opened again moves up and stays once" },
        { 2, { "/a", "/b", "/c" }, { "/c", "/b" }, "the oldest drops off" },
        { 3, { "/d/x.sbd", "/d/X.sbd" }, { "/d/X.sbd", "/d/x.sbd" }, "names differing in case are two files" },
        { 3, { "/a", "" }, { "/a" }, "an empty path is no entry" },
        { 3, { "rel.sbd" }, { here + "/rel.sbd" }, "a relative path is taken against the current folder" },
        { 0, { "/a", "/b" }, { "/b" }, "at least one entry" },
    };
    for (const Case& c : cases) {
        win::CRecentFileList list(c.size);
        for (const std::string& path : c.added)
            list.Add(path);
        std::vector<std::string> entries;
        for (int i = 0; i < list.GetCount(); ++i)
            entries.push_back(list[i]);
        EXPECT_EQ(c.expected, entries) << c.why;
    }
    win::CRecentFileList large(40);
    // A size above the limit is cut down to it, just as the table above shows a size of 0 being
    // raised to 1.
    EXPECT_EQ(kMaxRecentFiles, large.GetSize()) << "the menu has commands for sixteen";
}

TEST(RecentFileProfile, TheListReadAtStartIsWrittenBackAtExitWhenItChanged)
{
    const std::string section = "Recent File List";
    // File3 is an empty slot between used ones, and File5 lies beyond the four entries that will
    // be loaded. Both show how far reading and writing reach.
    Profile profile {
        { { section, "File1" }, "/d/a.sbd" },
        { { section, "File2" }, "/d/b.sbd" },
        { { section, "File3" }, "" },
        { { section, "File4" }, "/d/c.sbd" },
        { { section, "File5" }, "/d/d.sbd" },
    };
    {
        // Each block is one run of the program: the application ends with the block, and only the
        // map carries over to the next.
        ProfileApp app(profile);
        app.LoadStdProfileSettings(4);
        EXPECT_EQ((std::vector<std::string> { "/d/a.sbd", "/d/b.sbd", "/d/c.sbd" }), Entries(app))
            << "four entries read, the empty one skipped";
        // The list was a, b, c and becomes e, a, b, c. It now fills all four places and closes the
        // gap that File3 had left.
        app.AddToRecentFileList("/d/e.sbd");
        app.ExitInstance();
    }
    EXPECT_EQ("/d/e.sbd", (profile[{ section, "File1" }]));
    EXPECT_EQ("/d/c.sbd", (profile[{ section, "File4" }]));
    EXPECT_EQ("/d/d.sbd", (profile[{ section, "File5" }])) << "beyond the list's size";
    {
        ProfileApp app(profile);
        app.LoadStdProfileSettings(4);
        EXPECT_EQ((std::vector<std::string> { "/d/e.sbd", "/d/a.sbd", "/d/b.sbd", "/d/c.sbd" }), Entries(app));
        app.ExitInstance();
        // The counter belongs to this application and began at zero, so the writes of the previous
        // run do not count.
        EXPECT_EQ(0, app.writes) << "an unchanged list leaves the profile alone";
        // Leaves a, b, c, which is one fewer than the profile holds. File4 must therefore be
        // overwritten with an empty string, or the old path would return at the next start.
        app.GetRecentFileList()->Remove(0);
        app.ExitInstance();
    }
    EXPECT_EQ("/d/a.sbd", (profile[{ section, "File1" }]));
    EXPECT_EQ("", (profile[{ section, "File4" }])) << "the entry the list no longer fills is emptied";
    {
        ProfileApp app(profile);
        // Zero here means no list at all, unlike a list constructed with size 0, which still keeps
        // one entry.
        app.LoadStdProfileSettings(0);
        EXPECT_EQ(nullptr, app.GetRecentFileList());
        app.AddToRecentFileList("/d/f.sbd");
        app.ExitInstance();
        EXPECT_EQ(0, app.writes) << "a program without the list keeps none";
    }
}

TEST(RecentFileProfile, SetPathNameAddsThePathOnlyWhenAsked)
{
    Profile profile;
    ProfileApp app(profile);
    app.LoadStdProfileSettings(10);
    // The document is never handed the application, yet its path reaches that application's list,
    // so the application must exist before SetPathName is called.
    zmotest::TestDoc document;
    document.SetPathName("/d/merged.sbd", FALSE);
    EXPECT_EQ("merged.sbd", document.GetTitle());
    EXPECT_TRUE(Entries(app).empty());
    // Without the second argument the path is added, so leaving it out of the list has to be asked
    // for with FALSE.
    document.SetPathName("/d/kept.sbd");
    EXPECT_EQ(std::vector<std::string> { "/d/kept.sbd" }, Entries(app));
}

class RecentFileMenu : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        app.AddDocTemplate(zmotest::NewTemplate(zmotest::UniqueClassName("ZmoRecentFrame")));
        app.LoadStdProfileSettings(10);
        // Opens a new document without a path, which gives the test a main window and leaves the
        // list empty.
        app.OpenDocumentFile(nullptr);
        frame = dynamic_cast<zmotest::TestFrame*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        ASSERT_TRUE(menu.LoadMenu({
            { MF_POPUP, 0, "ファイル(&F)" },
            { MF_STRING, 57609, "印刷プレビュー(&V)" },
            { MF_SEPARATOR, 0, "" },
            { MF_STRING, ID_FILE_MRU_FILE1, "最近使ったファイル" },
            { MF_SEPARATOR, 0, "" },
            { MF_STRING, 0xE141, "アプリケーションの終了(&X)" },
            { MF_END, 0, "" },
        }));
        frame->SetMenu(&menu);
    }
    void TearDown() override
    {
        // The window must go before the menu member it uses, which is destroyed ahead of the
        // application.
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
    }

    // The popup's items as "text" with "(greyed)" after a greyed one.
    std::vector<std::string> OpenFileMenu()
    {
        std::vector<std::string> shown;
        win::CMenu* file = win::testing::OpenMenuBarPopup(*frame, 0);
        if (file == nullptr)
            return shown;
        for (const win::MenuItem& item : file->GetItems())
            shown.push_back(item.separator ? "-" : item.text + (item.enabled ? "" : " (greyed)"));
        return shown;
    }

    // Declared before the application, which keeps a reference to it and so must be destroyed
    // first.
    Profile profile;
    ProfileApp app { profile };
    zmotest::TestFrame* frame = nullptr;
    win::CMenu menu;
};

TEST_F(RecentFileMenu, ThePlaceholderShowsTheEntriesWhoseCommandsOpenTheirFiles)
{
    EXPECT_EQ((std::vector<std::string> { "印刷プレビュー(&V) (greyed)", "-", "最近使ったファイル (greyed)", "-",
                  "アプリケーションの終了(&X) (greyed)" }),
        OpenFileMenu())
        << "an empty list";

    const std::string first = MakeRecentFile("first.sbd");
    // The ampersand in the name is deliberate: a menu takes a single one as the mark of an access
    // key, so the entry must show it doubled.
    const std::string second = MakeRecentFile("R&D.sbd");
    ASSERT_NE(nullptr, app.OpenDocumentFile(first.c_str()));
    // Opened last, so this file is entry 1 and the first file moves to entry 2.
    ASSERT_NE(nullptr, app.OpenDocumentFile(second.c_str()));
    const std::vector<std::string> expected { "印刷プレビュー(&V) (greyed)", "-",
        "&1 " + zmotest::TestFolder() + "/R&&D.sbd", "&2 " + first, "-", "アプリケーションの終了(&X) (greyed)" };
    EXPECT_EQ(expected, OpenFileMenu());
    EXPECT_EQ(expected, OpenFileMenu()) << "opened again, the entries are not repeated";

    // Commands count from the placeholder's, so adding 1 picks the second entry, which is the
    // first file. Opening it moves it back to the top of the list.
    ASSERT_TRUE(win::testing::ChooseMenuCommand(*frame, ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(first, frame->GetActiveDocument()->GetPathName());
    EXPECT_EQ((std::vector<std::string> { first, second }), Entries(app));
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(RecentFileMenu, AnEntryWhoseFileIsGoneIsReportedAndLeavesTheList)
{
    const std::string kept = MakeRecentFile("kept.sbd");
    const std::string gone = MakeRecentFile("gone.sbd");
    app.AddToRecentFileList(kept);
    app.AddToRecentFileList(gone);
    // Deleted only after both paths were added, so the list still names a file that is no longer
    // there.
    ASSERT_TRUE(win::DeleteFile(gone));

    // The deleted file was added last and is therefore the first entry, the one this command
    // stands for.
    ASSERT_TRUE(win::testing::ChooseMenuCommand(*frame, ID_FILE_MRU_FILE1));
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("ファイルが見つかりません。", win::testing::MessageBoxes()[0].text);
    // The active document is still the one without a path from SetUp.
    EXPECT_EQ("", frame->GetActiveDocument()->GetPathName()) << "nothing was opened";
    EXPECT_EQ(std::vector<std::string> { kept }, Entries(app));
    EXPECT_EQ((std::vector<std::string> { "印刷プレビュー(&V) (greyed)", "-", "&1 " + kept, "-",
                  "アプリケーションの終了(&X) (greyed)" }),
        OpenFileMenu());
}

} // namespace
