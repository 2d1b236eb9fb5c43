// Saving the viewer's data set: numbered backups, the temporary file, the
// refused and failed saves, and Save As with its suggested names.

#include "ViewerFixture.h"

#include "support/HeldFile.h"
#include "ui/frame/CMainFrame.h"
#include "win/testing/MenuBar.h"

#include <functional>

namespace {

using namespace viewer_fixture;

constexpr char kSaveFailed[] = "ファイルの保存に失敗しました";

// The temporary file is gone once written, as if the rename that follows could not find it.
class VanishingTemporaryFile : public CZmDataFile {
public:
    BOOL Close() override
    {
        const std::string path = GetPath();
        const BOOL closed = CZmDataFile::Close();
        if (path.ends_with("X.TMX"))
            win::DeleteFile(path);
        return closed;
    }
};

class DataFileFactoryGuard {
public:
    explicit DataFileFactoryGuard(DataFileFactory factory) { SetDataFileFactory(factory); }
    ~DataFileFactoryGuard() { SetDataFileFactory(nullptr); }
};

struct SavedFile {
    int records = -1;
    std::vector<double> firstChannel;
    int messages = -1;
    int version = 0;
};

SavedFile ReadSaved(const std::string& path)
{
    SavedFile saved;
    CZmDataFile file;
    if (!file.Open(path, CZmDataFile::kModeRead))
        return saved;
    saved.records = file.GetRecordCount();
    for (int i = 0; i < saved.records; ++i)
        saved.firstChannel.push_back(file.ReadChannelValue(i, 0));
    saved.messages = file.GetCondition()->HisMsg.GetCount();
    saved.version = file.GetFormatCode();
    file.Close();
    return saved;
}

class ViewerSave : public ViewerFixture {
protected:
    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_app.m_pMainWnd); }

    void Open(const std::string& name, const Recording& recording = Recording().Start(kMay1).Records(3))
    {
        Record(DataPath(name), recording);
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath(name).c_str()));
    }
    // The first value of the loaded data set changed, as a recalculation marks it.
    void ChangeData(double value)
    {
        Store().SetValue(0, 0, value);
        Store().SetModified(TRUE);
    }
    std::vector<std::string> BackupNames() const
    {
        std::vector<std::string> names;
        for (const win::FileEntry& entry : win::FindFiles(DataPath("Backup/*")))
            names.push_back(entry.name);
        return names;
    }
};

} // namespace

TEST_F(ViewerSave, SavesOverAFileKeepTheReplacedOnesAsNumberedBackups)
{
    Open("A.SBD", Recording().Start(kMay1).Records(3).Messages({ "started", "checked" }));
    const std::string original = ReadFileBytes(DataPath("A.SBD"));

    ChangeData(77);
    ASSERT_TRUE(Document()->SaveDataTo());

    EXPECT_EQ(std::vector<std::string>({ "A-1.SBD" }), BackupNames());
    EXPECT_EQ(original, ReadFileBytes(DataPath("Backup/A-1.SBD")));
    const SavedFile first = ReadSaved(DataPath("A.SBD"));
    EXPECT_EQ(std::vector<double>({ 77, 10, 20 }), first.firstChannel);
    EXPECT_EQ(2, first.messages) << "the message history stays with the data";
    EXPECT_EQ(4102, first.version);
    EXPECT_FALSE(Store().IsModified());
    EXPECT_FALSE(win::FileExists(DataPath("AX.TMX")));
    EXPECT_TRUE(NewMessageBoxes().empty());

    const std::string firstSaved = ReadFileBytes(DataPath("A.SBD"));
    ChangeData(78);
    ASSERT_TRUE(Document()->SaveDataTo());

    EXPECT_EQ(std::vector<std::string>({ "A-1.SBD", "A-2.SBD" }), BackupNames());
    EXPECT_EQ(firstSaved, ReadFileBytes(DataPath("Backup/A-2.SBD")));
    EXPECT_EQ(78, ReadSaved(DataPath("A.SBD")).firstChannel.at(0));
}

TEST_F(ViewerSave, TheBackupNumberFollowsTheHighestOfAnyTitleAndANameWithoutADotGetsSbd)
{
    struct Case {
        const char* what;
        std::vector<const char*> inBackup;
        const char* target;
        const char* written;
        const char* backup; // nullptr: nothing was there to back up
    };
    const Case cases[] = {
        { "another title's 7", { "other-7.sbd" }, "B.SBD", "B.SBD", "B-8.SBD" },
        { "the extension without case", { "x-3.SBD", "y-12.Sbd", "z-40.txt", "nodash.sbd" }, "B.SBD", "B.SBD",
            "B-13.SBD" },
        { "a name without a dot", {}, "plain", "plain.SBD", nullptr },
        { "a name without a dot over its file", {}, "B", "B.SBD", "B-1.SBD" },
    };
    for (const Case& c : cases) {
        win::RemoveFolderTree(DataPath("Backup"));
        ASSERT_TRUE(win::CreateFolders(DataPath("Backup")));
        for (const char* name : c.inBackup)
            WriteFileBytes(DataPath("Backup/") + name, "x");
        Open("B.SBD");
        ChangeData(5);

        ASSERT_TRUE(Document()->SaveDataTo(DataPath(c.target))) << c.what;

        EXPECT_EQ(5, ReadSaved(DataPath(c.written)).firstChannel.at(0)) << c.what;
        if (c.backup != nullptr) {
            EXPECT_TRUE(win::FileExists(DataPath("Backup/") + c.backup)) << c.what;
        }
        EXPECT_EQ(c.inBackup.size() + (c.backup != nullptr ? 1 : 0), BackupNames().size()) << c.what;
        win::DeleteFile(DataPath(c.written));
    }
}

TEST_F(ViewerSave, SavingAnUnchangedDataSetOverItsOwnFileWritesNothing)
{
    Open("C.SBD");
    const std::string original = ReadFileBytes(DataPath("C.SBD"));

    EXPECT_TRUE(Document()->OnSaveDocument(DataPath("C.SBD").c_str()));
    m_app.m_pMainWnd->SendMessage(WM_COMMAND, 57603, 0);

    EXPECT_EQ(original, ReadFileBytes(DataPath("C.SBD")));
    EXPECT_FALSE(win::FolderExists(DataPath("Backup")));

    ChangeData(9);
    m_app.m_pMainWnd->SendMessage(WM_COMMAND, 57603, 0);
    EXPECT_EQ(9, ReadSaved(DataPath("C.SBD")).firstChannel.at(0));
    EXPECT_EQ(std::vector<std::string>({ "C-1.SBD" }), BackupNames());
}

TEST_F(ViewerSave, ATargetAnotherProgramHoldsIsRefusedAndNothingIsWritten)
{
    Open("D.SBD");
    ChangeData(3);
    const std::string original = ReadFileBytes(DataPath("D.SBD"));
    HeldFile holder(DataPath("D.SBD"), win::FileShare::DenyNone);
    ASSERT_TRUE(holder.IsHeld());

    EXPECT_FALSE(Document()->SaveDataTo());

    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(kSaveFailed, boxes[0].text);
    EXPECT_EQ(original, ReadFileBytes(DataPath("D.SBD")));
    EXPECT_FALSE(win::FolderExists(DataPath("Backup")));
    EXPECT_FALSE(win::FileExists(DataPath("DX.TMX")));
    EXPECT_TRUE(Store().IsModified()) << "the changes still wait to be saved";
}

TEST_F(ViewerSave, AFinalMoveThatFailsPutsTheReplacedFileBack)
{
    Open("E.SBD");
    ChangeData(4);
    const std::string original = ReadFileBytes(DataPath("E.SBD"));
    {
        DataFileFactoryGuard factory([]() -> CZmDataFile* { return new VanishingTemporaryFile; });
        EXPECT_FALSE(Document()->SaveDataTo());
    }

    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(kSaveFailed, boxes[0].text);
    EXPECT_EQ(original, ReadFileBytes(DataPath("E.SBD")));
    EXPECT_TRUE(BackupNames().empty());
    EXPECT_TRUE(Store().IsModified());
}

TEST_F(ViewerSave, SaveAsSuggestsANumberedNameOrUntitledForAMergeAndCancelKeepsThePath)
{
    Record(DataPath("part1.SBD"), Recording().Start(kMay1).Records(2));
    Record(DataPath("part2.SBD"), Recording().Start(kMay1 + 10).Records(2));
    struct Case {
        const char* what;
        std::function<void()> open;
        std::string suggested;
        std::string title;
    };
    const Case cases[] = {
        { "a file", [&] { Open("A.SBD"); }, DataPath("A-1.SBD"), "A.SBD" },
        { "a merge",
            [&] {
                m_app.Selection().Files = { DataPath("part1.SBD"), DataPath("part2.SBD") };
                m_app.Selection().Text = m_data;
                ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("part1.SBD").c_str()));
            },
            DataPath("Untitle.SBD"), "Untitle" },
    };
    for (const Case& c : cases) {
        c.open();
        const std::string pathBefore = Document()->GetPathName();
        win::testing::AnswerNextFileDialog(false);

        Document()->OnFileSaveAs();

        ASSERT_FALSE(win::testing::FileDialogs().empty()) << c.what;
        const win::testing::FileDialogRecord& dialog = win::testing::FileDialogs().back();
        EXPECT_FALSE(dialog.open) << c.what;
        EXPECT_EQ(c.suggested, dialog.initialName) << c.what;
        EXPECT_EQ("名前を付けて保存", dialog.title) << c.what;
        EXPECT_EQ(pathBefore, Document()->GetPathName()) << c.what;
        EXPECT_EQ(c.title, Document()->GetTitle()) << c.what;
        EXPECT_FALSE(win::FileExists(c.suggested)) << c.what;
        m_app.Selection().Files.clear();
    }
}

// A user opens a recorded file, saves it under the suggested name, and saves
// twice more onto that name.
TEST_F(ViewerSave, ANewUsersSaveAsOfAnUnchangedFileWritesItAndTheViewerShowsIt)
{
    Open("demo.SBD", Recording().Start(kMay1).Records(4));
    const std::string saved = DataPath("demo-1.SBD");
    win::testing::AnswerNextFileDialog(true, { saved });

    ASSERT_TRUE(win::testing::ChooseMenuCommand(*Frame(), 57604));

    EXPECT_EQ(saved, win::testing::FileDialogs().back().initialName);
    ASSERT_TRUE(win::FileExists(saved));
    EXPECT_EQ("demo-1.SBD", Document()->GetTitle());
    EXPECT_EQ(saved, Document()->GetFilePath());
    EXPECT_EQ(saved, m_app.GetDataFilePath());
    EXPECT_TRUE(m_app.IsMeasuring());
    EXPECT_EQ(4, Store().GetRecordCount());
    EXPECT_TRUE(NewMessageBoxes().empty());

    Open("other.SBD");
    ASSERT_NE(nullptr, m_app.OpenDocumentFile(saved.c_str()));
    ASSERT_EQ(4, Store().GetRecordCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(10 * i + 1, Store().GetValue(i, 1)) << i;
    EXPECT_EQ(kMay1 + 3, Store().GetRecordTime(3));

    for (int round = 0; round < 2; ++round) {
        win::testing::AnswerNextFileDialog(true, { saved });
        ASSERT_TRUE(win::testing::ChooseMenuCommand(*Frame(), 57604));
        EXPECT_EQ(DataPath("demo-1-1.SBD"), win::testing::FileDialogs().back().initialName);
    }
    EXPECT_EQ(std::vector<std::string>({ "demo-1-1.SBD", "demo-1-2.SBD" }), BackupNames());
    EXPECT_EQ(4, ReadSaved(saved).records);
}
