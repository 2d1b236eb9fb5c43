#include "app/shared/CFileSelectSimpleDlg.h"

#include "acquisition/files/CatalogueFolder.h"
#include "app/CEnvironmentSettings.h"
#include "app/services/CVexa95App.h"
#include "core/CModeressDlg.h"
#include "support/OutputDialogs.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/PlacementMessages.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include "acquisition/files/CZmdTbl2Proc.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using catalogue_fixture::CatalogueFolder;
using catalogue_fixture::ConditionSettings;
using catalogue_fixture::kMay1Noon;
using catalogue_fixture::SbdContent;

std::atomic<int> g_dataFilesRead { 0 };
// When held, the refresh waits until the dialog has pumped its messages once.
std::atomic<bool> g_holdRefresh { false };
std::atomic<bool> g_pumped { false };

// Counts the data files the refresh opens (on the dialog's worker thread).
class CountingProcessor : public CZmdTbl2Proc {
public:
    BOOL ReadDataFileInfo(CZmdTbl2Data& entry) override
    {
        ++g_dataFilesRead;
        return CZmdTbl2Proc::ReadDataFileInfo(entry);
    }
    BOOL UpdateCatalogue(const std::string& folder, EntryList& list, const std::string& cataloguePath, BOOL save,
        CancelFlag cancel) override
    {
        while (g_holdRefresh && !g_pumped)
            std::this_thread::yield();
        return CZmdTbl2Proc::UpdateCatalogue(folder, list, cataloguePath, save, cancel);
    }
};

CZmdTbl2Proc* NewCountingProcessor()
{
    return new CountingProcessor;
}

class FileSelectDialog : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        g_dataFilesRead = 0;
        SetCatalogueProcessorFactory(NewCountingProcessor);
        app.CreateModelObjects();
        app.Settings().DataPath = data.folder;
        // Sizes of about 9, 10 and 2 KB; first records B, C, A.
        Write("A.SBD", 9 * 1024, 300);
        Write("B.SBD", 10 * 1024, 100);
        Write("C.SBD", 2 * 1024, 200);
    }
    void TearDown() override { SetCatalogueProcessorFactory(nullptr); }

    void Write(const std::string& name, int size, int firstOffset)
    {
        SbdContent content;
        content.WithTimes({ { kMay1Noon + firstOffset, 0 }, { kMay1Noon + firstOffset + 1, 0 } });
        const int padding = size - static_cast<int>(catalogue_fixture::SbdBytes(content).size());
        content.WithSettings(ConditionSettings(name, std::string(padding > 0 ? padding : 0, 'x')));
        data.WriteSbd(name, content);
    }

    // The script runs once the posted refresh has filled the list.
    INT_PTR Run(const std::function<void(CFileSelectSimpleDlg&, CListCtrlEx&)>& script)
    {
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            win::testing::PumpMessages(20);
            auto& list = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_FILE_SELECT_LIST));
            script(static_cast<CFileSelectSimpleDlg&>(shown), list);
        });
        return dialog.DoModal();
    }

    static int RowOf(const CListCtrlEx& list, const std::string& title)
    {
        for (int row = 0; row < list.GetItemCount(); ++row) {
            if (list.GetItemText(row, 0) == title)
                return row;
        }
        return -1;
    }

    static std::vector<std::string> Column(const CListCtrlEx& list, int column)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, column));
        return texts;
    }

    static void ClickColumn(CFileSelectSimpleDlg& shown, int column)
    {
        win::NMLISTVIEW click;
        click.hdr.idFrom = IDC_FILE_SELECT_LIST;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iSubItem = column;
        shown.SendMessage(WM_NOTIFY, IDC_FILE_SELECT_LIST, reinterpret_cast<LPARAM>(&click));
    }

    CVexa95App app;
    CatalogueFolder data;
    CFileSelectSimpleDlg dialog;
};

TEST_F(FileSelectDialog, OpensOnTheDataFolderWithTheFirstRowSelectedAndACurrentCatalogueOpensNoDataFile)
{
    Run([&](CFileSelectSimpleDlg& shown, CListCtrlEx& list) {
        EXPECT_EQ(win::testing::GetText(shown, IDC_FILE_SELECT_FOLDER), data.folder);
        EXPECT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
        EXPECT_TRUE(shown.GetDlgItem(IDOK)->IsWindowEnabled()) << "enabled again after the refresh";
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_TRUE(win::FileExists(data.PathOf("SbdTbl.dat"))) << "the refresh saves the catalogue";
    EXPECT_EQ(g_dataFilesRead, 3);
    EXPECT_EQ(win::testing::FindShownDialog(IDD_MODERESS), nullptr) << "the notice closed";

    g_dataFilesRead = 0;
    CFileSelectSimpleDlg again;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::PumpMessages(20);
        EXPECT_EQ(dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_FILE_SELECT_LIST)).GetItemCount(), 3);
        win::testing::Click(shown, IDCANCEL);
    });
    again.DoModal();
    EXPECT_EQ(g_dataFilesRead, 0) << "a current catalogue opens no data file";
}

// Looks at the wait notice each time the dialog pumps its messages during a refresh.
class WatchedDialog : public CFileSelectSimpleDlg {
public:
    void PumpMessages() override
    {
        ++passes;
        const win::CDialog* notice = win::testing::FindShownDialog(IDD_MODERESS);
        visible = visible || (notice != nullptr && notice->IsWindowVisible());
        CFileSelectSimpleDlg::PumpMessages();
        g_pumped = true;
    }

    int passes = 0;
    bool visible = false;
};

TEST_F(FileSelectDialog, AShortRefreshNeverShowsTheWaitNotice)
{
    g_holdRefresh = true;
    g_pumped = false;
    WatchedDialog watched;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::PumpMessages(20);
        win::testing::Click(shown, IDCANCEL);
    });
    watched.DoModal();
    g_holdRefresh = false;
    EXPECT_GT(watched.passes, 0) << "the dialog waited for the worker";
    EXPECT_FALSE(watched.visible);
}

TEST_F(FileSelectDialog, SizesSortAsTextsAndTheSameColumnReverses)
{
    Run([&](CFileSelectSimpleDlg& shown, CListCtrlEx& list) {
        ClickColumn(shown, 3);
        EXPECT_EQ(Column(list, 3), (std::vector<std::string> { "9 KB", "2 KB", "10 KB" })) << "descending as text";
        ClickColumn(shown, 3);
        EXPECT_EQ(Column(list, 3), (std::vector<std::string> { "10 KB", "2 KB", "9 KB" }));
        ClickColumn(shown, 0);
        EXPECT_EQ(Column(list, 0), (std::vector<std::string> { "C", "B", "A" }));
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
        win::testing::Click(shown, IDCANCEL);
    });
}

TEST_F(FileSelectDialog, SeveralSelectedFilesGiveTheEarliestAndAllOrderedByFirstRecord)
{
    ASSERT_EQ(Run([&](CFileSelectSimpleDlg&, CListCtrlEx& list) {
        dialogtest::SelectRows(list, { 0, 1, 2 });
        win::testing::Click(dialog, IDOK);
    }),
        IDOK);
    std::string path;
    DataFileSelection selection;
    selection.Channels = { 3 };
    ASSERT_TRUE(dialog.GetSelection(path, selection));
    EXPECT_EQ(path, data.PathOf("B.SBD"));
    EXPECT_EQ(selection.Mode, 1);
    EXPECT_EQ(selection.Text, data.folder);
    EXPECT_EQ(selection.Files,
        (std::vector<std::string> { data.PathOf("B.SBD"), data.PathOf("C.SBD"), data.PathOf("A.SBD") }));
    EXPECT_TRUE(selection.Channels.empty());
}

TEST_F(FileSelectDialog, OneSelectedFileGivesItsPathAndNoList)
{
    ASSERT_EQ(Run([&](CFileSelectSimpleDlg&, CListCtrlEx& list) {
        dialogtest::SelectRows(list, { RowOf(list, "C") });
        win::testing::Click(dialog, IDOK);
    }),
        IDOK);
    std::string path;
    DataFileSelection selection;
    selection.Mode = 2;
    selection.Files = { "stale" };
    dialog.GetSelection(path, selection);
    EXPECT_EQ(path, data.PathOf("C.SBD"));
    EXPECT_EQ(selection.Mode, 2);
    EXPECT_TRUE(selection.Files.empty());
}

TEST_F(FileSelectDialog, OkWithoutSelectionWarnsAndStaysOpen)
{
    EXPECT_EQ(Run([&](CFileSelectSimpleDlg& shown, CListCtrlEx& list) {
        dialogtest::SelectRows(list, {});
        win::testing::Click(shown, IDOK);
        ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::MessageBoxes()[0].text, "ファイルを選択してください。");
        EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "警告");
        EXPECT_EQ(win::testing::MessageBoxes()[0].type & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_TRUE(shown.IsWindowVisible());
        win::testing::Click(shown, IDCANCEL);
    }),
        IDCANCEL);
}

TEST_F(FileSelectDialog, AMissingTypedFolderPutsTheCurrentOneBack)
{
    Run([&](CFileSelectSimpleDlg& shown, CListCtrlEx& list) {
        win::testing::SetText(shown, IDC_FILE_SELECT_FOLDER, data.PathOf("missing"));
        shown.GetDlgItem(IDC_FILE_SELECT_FOLDER)->SetFocus();
        win::testing::PressKey(shown, VK_RETURN);
        EXPECT_EQ(win::testing::GetText(shown, IDC_FILE_SELECT_FOLDER), data.folder);
        EXPECT_EQ(list.GetItemCount(), 3);
        EXPECT_TRUE(shown.IsWindowVisible()) << "the key never ends the dialog";
        win::testing::Click(shown, IDCANCEL);
    });
}

TEST_F(FileSelectDialog, AnExistingTypedFolderIsListed)
{
    CatalogueFolder other("other");
    other.WriteSbd("D.SBD");
    Run([&](CFileSelectSimpleDlg& shown, CListCtrlEx& list) {
        win::testing::SetText(shown, IDC_FILE_SELECT_FOLDER, other.folder + "/");
        shown.ApplyTypedFolder();
        EXPECT_EQ(win::testing::GetText(shown, IDC_FILE_SELECT_FOLDER), other.folder);
        EXPECT_EQ(Column(list, 0), std::vector<std::string> { "D" });
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.GetFolder(), other.folder);
}

TEST_F(FileSelectDialog, ATrailByteLikeASeparatorStaysInTheTypedFolder)
{
    // The last byte of "ソ" in cp932 is 0x5C.
    const std::string folder = data.folder + "/ソ";
    ASSERT_TRUE(win::CreateFolders(folder));
    Run([&](CFileSelectSimpleDlg& shown, CListCtrlEx&) {
        win::testing::SetText(shown, IDC_FILE_SELECT_FOLDER, folder + "\\");
        shown.ApplyTypedFolder();
        EXPECT_EQ(win::testing::GetText(shown, IDC_FILE_SELECT_FOLDER), folder);
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.GetFolder(), folder);
}

TEST_F(FileSelectDialog, TheWindowCannotShrinkBelowItsOpeningSize)
{
    Run([&](CFileSelectSimpleDlg& shown, CListCtrlEx&) {
        RECT window {};
        shown.GetWindowRect(&window);
        win::MINMAXINFO info {};
        shown.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, window.right - window.left);
        EXPECT_EQ(info.ptMinTrackSize.y, window.bottom - window.top);
        win::testing::Click(shown, IDCANCEL);
    });
}

TEST_F(FileSelectDialog, BrowseTakesTheChosenFolder)
{
    CatalogueFolder other("chosen");
    other.WriteSbd("E.SBD");
    win::testing::AnswerNextFolderDialog(true, other.folder);
    Run([&](CFileSelectSimpleDlg& shown, CListCtrlEx& list) {
        win::testing::Click(shown, IDC_FILE_SELECT_BROWSE);
        EXPECT_EQ(win::testing::GetText(shown, IDC_FILE_SELECT_FOLDER), other.folder);
        EXPECT_EQ(Column(list, 0), std::vector<std::string> { "E" });
        win::testing::Click(shown, IDCANCEL);
    });
}

TEST_F(FileSelectDialog, ColumnWidthsAndWindowRectangleComeBackAfterCancel)
{
    RECT placed {};
    Run([&](CFileSelectSimpleDlg& shown, CListCtrlEx& list) {
        list.SetColumnWidth(2, 171);
        shown.MoveWindow(40, 50, 700, 500);
        WINDOWPLACEMENT placement;
        shown.GetWindowPlacement(&placement);
        placed = placement.rcNormalPosition;
        win::testing::Click(shown, IDCANCEL);
    });
    CFileSelectSimpleDlg again;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        auto& list = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_FILE_SELECT_LIST));
        EXPECT_EQ(list.GetColumnWidth(2), 171);
        WINDOWPLACEMENT placement;
        shown.GetWindowPlacement(&placement);
        EXPECT_EQ(placement.rcNormalPosition.left, placed.left);
        EXPECT_EQ(placement.rcNormalPosition.right, placed.right);
        EXPECT_EQ(placement.rcNormalPosition.bottom, placed.bottom);
        win::testing::Click(shown, IDCANCEL);
    });
    again.DoModal();
}

} // namespace
