// The viewer's data-file selection over a folder of recordings: the range of
// the chosen files, the checks on OK, the channel list of the anchor file,
// sorting, the folder edit, the persisted layout, preset channels, and File >
// Open through it.

#include "viewer/CFileSelectV4Dlg.h"

#include "acquisition/files/CZmdTbl2Proc.h"
#include "app/CRegistryProfile.h"
#include "core/TextUtility.h"
#include "viewer/ViewerFixture.h"
#include "win/controls/CDateTimeCtrl.h"
#include "win/controls/CListBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace viewer_fixture;

// Catalogue entries of this file name come back as the catalogue marks an unreadable file.
std::string g_brokenName;

class MarkingProcessor : public CZmdTbl2Proc {
public:
    BOOL UpdateCatalogue(const std::string& folder, EntryList& list, const std::string& cataloguePath, BOOL save,
        CancelFlag cancel) override
    {
        const BOOL done = CZmdTbl2Proc::UpdateCatalogue(folder, list, cataloguePath, save, cancel);
        for (CZmdTbl2Data& entry : list) {
            if (!g_brokenName.empty() && entry.GetFileNameText() == g_brokenName)
                entry.FirstTime = -1;
        }
        return done;
    }
};

CZmdTbl2Proc* NewMarkingProcessor()
{
    return new MarkingProcessor;
}

// Three recordings of 5 one-second records: B starts first, then C, then A;
// A has three channels, the others two.
class FileSelectV4 : public ViewerFixture {
protected:
    void SetUp() override
    {
        g_brokenName.clear();
        SetCatalogueProcessorFactory(NewMarkingProcessor);
        ViewerFixture::SetUp();
        m_app.SetLastViewFolder(m_data);
        Record(DataPath("A.SBD"), Recording().Start(kMay1 + 300).Channels(3));
        Record(DataPath("B.SBD"), Recording().Start(kMay1 + 100));
        Record(DataPath("C.SBD"), Recording().Start(kMay1 + 200));
    }
    void TearDown() override
    {
        ViewerFixture::TearDown();
        SetCatalogueProcessorFactory(nullptr);
    }

    struct Shown {
        CFileSelectV4Dlg& dialog;
        CListCtrlEx& list;
        win::CListBox& channels;
    };

    // The script runs once the posted build has filled the list.
    INT_PTR Run(CFileSelectV4Dlg& dialog, const std::function<void(Shown&)>& script)
    {
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            win::testing::PumpMessages(20);
            Shown parts { static_cast<CFileSelectV4Dlg&>(shown),
                dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_FILE_SELECT_V4_LIST)),
                dynamic_cast<win::CListBox&>(*shown.GetDlgItem(IDC_FILE_SELECT_V4_CHANNEL_LIST)) };
            script(parts);
        });
        return dialog.DoModal();
    }
    INT_PTR Run(const std::function<void(Shown&)>& script) { return Run(m_dialog, script); }

    static int RowOf(const CListCtrlEx& list, const std::string& title)
    {
        for (int row = 0; row < list.GetItemCount(); ++row) {
            if (list.GetItemText(row, 0) == title)
                return row;
        }
        return -1;
    }

    // Selects the named files and clicks the list, as the user's click does.
    static void Choose(Shown& shown, std::initializer_list<const char*> titles)
    {
        shown.list.SetItemState(-1, 0, LVIS_SELECTED);
        for (const char* title : titles)
            shown.list.SetItemState(RowOf(shown.list, title), LVIS_SELECTED, LVIS_SELECTED);
        Notify(shown.dialog, NM_CLICK);
        win::testing::PumpMessages(5);
    }

    static void Notify(CFileSelectV4Dlg& dialog, UINT code, int column = 0)
    {
        win::NMLISTVIEW info;
        info.hdr.idFrom = IDC_FILE_SELECT_V4_LIST;
        info.hdr.code = code;
        info.iSubItem = column;
        dialog.SendMessage(WM_NOTIFY, IDC_FILE_SELECT_V4_LIST, reinterpret_cast<LPARAM>(&info));
    }

    static std::vector<std::string> Titles(const CListCtrlEx& list)
    {
        std::vector<std::string> titles;
        for (int row = 0; row < list.GetItemCount(); ++row)
            titles.push_back(list.GetItemText(row, 0));
        return titles;
    }

    // Relative to the dialog's own corner.
    static RECT Place(CFileSelectV4Dlg& dialog, int id)
    {
        RECT window {};
        dialog.GetWindowRect(&window);
        RECT rect {};
        dialog.GetDlgItem(id)->GetWindowRect(&rect);
        return { rect.left - window.left, rect.top - window.top, rect.right - window.left, rect.bottom - window.top };
    }

    static win::CDateTimeCtrl& Picker(CFileSelectV4Dlg& dialog, int id)
    {
        return dynamic_cast<win::CDateTimeCtrl&>(*dialog.GetDlgItem(id));
    }
    static INT64 PickerTime(CFileSelectV4Dlg& dialog, int id)
    {
        SYSTEMTIME time {};
        Picker(dialog, id).GetTime(time);
        return MakeTime64(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
    }
    static void SetPicker(CFileSelectV4Dlg& dialog, int id, INT64 time)
    {
        Picker(dialog, id).SetTime(LocalSystemTimeOf(time));
    }

    static std::vector<int> SelectedChannels(const win::CListBox& channels)
    {
        std::vector<int> selected;
        for (int item = 0; item < channels.GetCount(); ++item) {
            if (channels.GetSel(item) > 0)
                selected.push_back(static_cast<int>(channels.GetItemData(item)));
        }
        return selected;
    }

    static bool IsRestricted(CFileSelectV4Dlg& dialog)
    {
        return dialog.IsDlgButtonChecked(IDC_FILE_SELECT_V4_RESTRICT) == BST_CHECKED;
    }

    CFileSelectV4Dlg m_dialog;
};

TEST_F(FileSelectV4, ThreeFilesGiveTheirWholeRangeAndTheirPathsInStartOrder)
{
    ASSERT_EQ(Run([&](Shown& shown) {
        EXPECT_EQ(win::testing::GetText(shown.dialog, IDC_FILE_SELECT_V4_FOLDER), m_data);
        ASSERT_EQ(shown.list.GetItemCount(), 3);
        Choose(shown, { "A", "B", "C" });
        EXPECT_EQ(PickerTime(shown.dialog, IDC_FILE_SELECT_V4_START), kMay1 + 100);
        EXPECT_EQ(PickerTime(shown.dialog, IDC_FILE_SELECT_V4_END), kMay1 + 304);
        win::testing::Click(shown.dialog, IDOK);
    }),
        IDOK);
    std::string path;
    DataFileSelection selection;
    selection.Channels = { 7 };
    ASSERT_TRUE(m_dialog.GetSelection(path, selection));
    EXPECT_EQ(path, DataPath("B.SBD"));
    EXPECT_EQ(selection.Mode, 1);
    EXPECT_EQ(selection.StartTime, kMay1 + 100);
    EXPECT_EQ(selection.EndTime, kMay1 + 304);
    EXPECT_EQ(selection.Text, m_data);
    EXPECT_EQ(selection.Files, (std::vector<std::string> { DataPath("B.SBD"), DataPath("C.SBD"), DataPath("A.SBD") }));
    EXPECT_TRUE(selection.Channels.empty()) << "no channel restriction";
    EXPECT_TRUE(NewMessageBoxes().empty());
}

TEST_F(FileSelectV4, OkRefusesAFaultyChoiceWithItsOwnWarning)
{
    struct Case {
        const char* what;
        std::function<void(Shown&)> make;
        std::string text;
        std::string caption;
    };
    const auto at = [](INT64 time) { return LocalSystemTimeOf(time); };
    const std::string firstRecord = FormatText("%04d/%02d/%02d %02d:%02d:%02d", at(kMay1 + 100).wYear,
        at(kMay1 + 100).wMonth, at(kMay1 + 100).wDay, at(kMay1 + 100).wHour, at(kMay1 + 100).wMinute,
        at(kMay1 + 100).wSecond);
    const std::string lastRecord = FormatText("%04d/%02d/%02d %02d:%02d:%02d", at(kMay1 + 204).wYear,
        at(kMay1 + 204).wMonth, at(kMay1 + 204).wDay, at(kMay1 + 204).wHour, at(kMay1 + 204).wMinute,
        at(kMay1 + 204).wSecond);
    const std::vector<Case> cases {
        { "no file", [](Shown& s) { Choose(s, {}); }, "ファイルを選択してください。", "警告" },
        { "start before the first record",
            [](Shown& s) {
                Choose(s, { "B", "C" });
                SetPicker(s.dialog, IDC_FILE_SELECT_V4_START, kMay1 + 99);
            },
            firstRecord + " 以上に設定してください。", "警告" },
        { "end after the last record",
            [](Shown& s) {
                Choose(s, { "B", "C" });
                SetPicker(s.dialog, IDC_FILE_SELECT_V4_END, kMay1 + 205);
            },
            lastRecord + " 以下に設定してください。", "警告" },
        { "start after end",
            [](Shown& s) {
                Choose(s, { "B" });
                SetPicker(s.dialog, IDC_FILE_SELECT_V4_START, kMay1 + 103);
                SetPicker(s.dialog, IDC_FILE_SELECT_V4_END, kMay1 + 102);
            },
            "表示範囲（時間）が正しくありません。", "警告" },
        { "restricted without a channel",
            [](Shown& s) {
                Choose(s, { "B" });
                win::testing::Click(s.dialog, IDC_FILE_SELECT_V4_RESTRICT);
                s.channels.SetSel(-1, FALSE);
            },
            "チャネルを選択してください。", "警告" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFileSelectV4Dlg dialog;
        const std::size_t before = win::testing::MessageBoxes().size();
        EXPECT_EQ(Run(dialog, [&](Shown& shown) {
            c.make(shown);
            win::testing::Click(shown.dialog, IDOK);
            EXPECT_TRUE(shown.dialog.IsWindowVisible()) << "the dialog stays open";
            win::testing::Click(shown.dialog, IDCANCEL);
        }),
            IDCANCEL);
        const auto& boxes = win::testing::MessageBoxes();
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(boxes.back().text, c.text);
        EXPECT_EQ(boxes.back().caption, c.caption);
    }
}

TEST_F(FileSelectV4, MovingKeysInTheListUpdateTheRangeOthersAndCtrlDoNot)
{
    struct Case {
        UINT key;
        bool control;
        bool updates;
    };
    const Case cases[] = { { VK_DOWN, false, true }, { VK_UP, false, true }, { VK_HOME, false, true },
        { VK_END, false, true }, { VK_PRIOR, false, true }, { VK_NEXT, false, true }, { VK_LEFT, false, false },
        { VK_RETURN, false, false }, { VK_DOWN, true, false } };
    Run([&](Shown& shown) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.key << (c.control ? " with Ctrl" : ""));
            Choose(shown, { "A" });
            shown.list.SetItemState(-1, 0, LVIS_SELECTED);
            shown.list.SetItemState(RowOf(shown.list, "B"), LVIS_SELECTED, LVIS_SELECTED);
            win::NMLVKEYDOWN key;
            key.hdr.idFrom = IDC_FILE_SELECT_V4_LIST;
            key.hdr.code = LVN_KEYDOWN;
            key.wVKey = static_cast<WORD>(c.key);
            {
                win::testing::HeldKeys held(c.control ? std::initializer_list<UINT> { VK_CONTROL }
                                                      : std::initializer_list<UINT> {});
                shown.dialog.SendMessage(WM_NOTIFY, IDC_FILE_SELECT_V4_LIST, reinterpret_cast<LPARAM>(&key));
            }
            win::testing::PumpMessages(5);
            EXPECT_EQ(PickerTime(shown.dialog, IDC_FILE_SELECT_V4_START), c.updates ? kMay1 + 100 : kMay1 + 300);
        }
        win::testing::Click(shown.dialog, IDCANCEL);
    });
}

TEST_F(FileSelectV4, BrowsingListsTheChosenFolderWithoutAChannelChoice)
{
    const std::string other = zmotest::TestFolder() + "/browsed";
    win::RemoveFolderTree(other);
    ASSERT_TRUE(win::CreateFolders(other));
    Record(other + "/E.SBD", Recording().Start(kMay1 + 700));
    win::testing::AnswerNextFolderDialog(true, other + "/");
    Run([&](Shown& shown) {
        win::testing::Click(shown.dialog, IDC_FILE_SELECT_V4_RESTRICT);
        ASSERT_EQ(shown.channels.GetCount(), 3);
        win::testing::Click(shown.dialog, IDC_FILE_SELECT_V4_BROWSE);
        EXPECT_EQ(win::testing::GetText(shown.dialog, IDC_FILE_SELECT_V4_FOLDER), other);
        EXPECT_EQ(Titles(shown.list), std::vector<std::string> { "E" });
        EXPECT_EQ(shown.list.GetNextItem(-1, LVNI_SELECTED), 0);
        EXPECT_EQ(PickerTime(shown.dialog, IDC_FILE_SELECT_V4_START), kMay1 + 700);
        EXPECT_FALSE(IsRestricted(shown.dialog));
        EXPECT_EQ(shown.channels.GetCount(), 0) << "the old folder's channels are gone";
        win::testing::Click(shown.dialog, IDCANCEL);
    });
    ASSERT_FALSE(win::testing::FolderDialogs().empty());
    EXPECT_EQ(win::testing::FolderDialogs().back().initialFolder, m_data);
    EXPECT_EQ(m_app.GetLastViewFolder(), m_data) << "only OK keeps a folder";
}

TEST_F(FileSelectV4, AFileTheCatalogueCouldNotReadCannotBeOpened)
{
    g_brokenName = "C.SBD";
    Run([&](Shown& shown) {
        Choose(shown, { "C" });
        SetPicker(shown.dialog, IDC_FILE_SELECT_V4_START, kMay1 + 200);
        SetPicker(shown.dialog, IDC_FILE_SELECT_V4_END, kMay1 + 204);
        win::testing::Click(shown.dialog, IDOK);
        win::testing::Click(shown.dialog, IDCANCEL);
    });
    ASSERT_EQ(NewMessageBoxes().size(), 1u);
    EXPECT_EQ(NewMessageBoxes()[0].text, "ファイルが壊れています。\n\n" + DataPath("C.SBD") + "\n");
    EXPECT_EQ(NewMessageBoxes()[0].caption, "エラー");
    EXPECT_EQ(NewMessageBoxes()[0].type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(FileSelectV4, TheChannelChoiceFollowsTheEarliestStartingFile)
{
    ASSERT_EQ(Run([&](Shown& shown) {
        Choose(shown, { "A" });
        EXPECT_EQ(shown.channels.GetCount(), 0) << "loaded only on request";
        win::testing::Click(shown.dialog, IDC_FILE_SELECT_V4_RESTRICT);
        EXPECT_EQ(SelectedChannels(shown.channels), (std::vector<int> { 0, 1, 2 })) << "all of A's channels";
        EXPECT_TRUE(shown.channels.IsWindowEnabled());
        shown.channels.SetSel(1, FALSE);

        Choose(shown, { "A", "B" });
        EXPECT_EQ(shown.channels.GetCount(), 0) << "B starts earlier";
        EXPECT_FALSE(IsRestricted(shown.dialog));

        win::testing::Click(shown.dialog, IDC_FILE_SELECT_V4_RESTRICT);
        EXPECT_EQ(shown.channels.GetCount(), 2) << "B's channels";
        shown.channels.SetSel(0, FALSE);
        Choose(shown, { "A", "B", "C" });
        EXPECT_TRUE(IsRestricted(shown.dialog)) << "C starts later: the choice stays";
        EXPECT_EQ(SelectedChannels(shown.channels), std::vector<int> { 1 });

        win::testing::Click(shown.dialog, IDOK);
    }),
        IDOK);
    std::string path;
    DataFileSelection selection;
    m_dialog.GetSelection(path, selection);
    EXPECT_EQ(selection.Channels, std::vector<int> { 1 });
}

TEST_F(FileSelectV4, TheSameColumnTwiceReversesTheRowsAndNoChannelListStaysWithAnotherFile)
{
    Run([&](Shown& shown) {
        EXPECT_EQ(Titles(shown.list), (std::vector<std::string> { "A", "C", "B" })) << "the newest first";
        win::testing::Click(shown.dialog, IDC_FILE_SELECT_V4_RESTRICT);
        ASSERT_EQ(shown.channels.GetCount(), 3) << "A's channels";
        Notify(shown.dialog, LVN_COLUMNCLICK, 1);
        EXPECT_EQ(Titles(shown.list), (std::vector<std::string> { "B", "C", "A" }));
        EXPECT_EQ(shown.list.GetNextItem(-1, LVNI_SELECTED), 0);
        EXPECT_EQ(shown.channels.GetCount(), 0) << "A's channels are not B's";
        EXPECT_FALSE(IsRestricted(shown.dialog));
        Notify(shown.dialog, LVN_COLUMNCLICK, 0);
        EXPECT_EQ(Titles(shown.list), (std::vector<std::string> { "A", "B", "C" }));
        Notify(shown.dialog, LVN_COLUMNCLICK, 0);
        EXPECT_EQ(Titles(shown.list), (std::vector<std::string> { "C", "B", "A" }));
        win::testing::Click(shown.dialog, IDCANCEL);
    });
}

TEST_F(FileSelectV4, EnterWithAMissingFolderPutsTheOldOneBackAndAnExistingOneIsListed)
{
    const std::string other = zmotest::TestFolder() + "/other";
    win::RemoveFolderTree(other);
    ASSERT_TRUE(win::CreateFolders(other));
    Record(other + "/D.SBD", Recording().Start(kMay1 + 500));
    Run([&](Shown& shown) {
        win::testing::SetText(shown.dialog, IDC_FILE_SELECT_V4_FOLDER, DataPath("missing"));
        shown.dialog.GetDlgItem(IDC_FILE_SELECT_V4_FOLDER)->SetFocus();
        win::testing::PressKey(shown.dialog, VK_RETURN);
        EXPECT_EQ(win::testing::GetText(shown.dialog, IDC_FILE_SELECT_V4_FOLDER), m_data);
        EXPECT_EQ(shown.list.GetItemCount(), 3);
        EXPECT_TRUE(shown.dialog.IsWindowVisible()) << "the key never ends the dialog";

        win::testing::SetText(shown.dialog, IDC_FILE_SELECT_V4_FOLDER, other + "/");
        EXPECT_TRUE(shown.dialog.ApplyFolderText());
        EXPECT_EQ(win::testing::GetText(shown.dialog, IDC_FILE_SELECT_V4_FOLDER), other);
        ASSERT_EQ(shown.list.GetItemCount(), 1);
        EXPECT_EQ(PickerTime(shown.dialog, IDC_FILE_SELECT_V4_START), kMay1 + 500);
        win::testing::Click(shown.dialog, IDOK);
    });
    EXPECT_EQ(m_app.GetLastViewFolder(), other) << "OK keeps the folder for the next time";
}

TEST_F(FileSelectV4, GrowsByItsRulesAndReopensAtItsSizeWithItsColumnWidths)
{
    const int ids[] = { IDC_FILE_SELECT_V4_FOLDER, IDC_FILE_SELECT_V4_BROWSE, IDC_FILE_SELECT_V4_CHANNEL_LIST, IDOK,
        IDC_FILE_SELECT_V4_END };
    int listWidth = 0;
    SIZE size {};
    Run([&](Shown& shown) {
        std::vector<RECT> before;
        for (int id : ids)
            before.push_back(Place(shown.dialog, id));
        RECT window {};
        shown.dialog.GetWindowRect(&window);
        shown.list.SetColumnWidth(2, 171);
        shown.dialog.MoveWindow(40, 50, window.right - window.left + 200, window.bottom - window.top + 100);
        // Move right, move down, grow wider, grow taller.
        const std::vector<std::vector<int>> expected { { 0, 0, 100, 0 }, { 100, 0, 0, 0 }, { 200, 0, 0, 100 },
            { 200, 100, 0, 0 }, { 0, 100, 0, 0 } };
        for (std::size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(ids[k]);
            const RECT now = Place(shown.dialog, ids[k]);
            const RECT& was = before[k];
            EXPECT_EQ(now.left - was.left, expected[k][0]);
            EXPECT_EQ(now.top - was.top, expected[k][1]);
            EXPECT_EQ((now.right - now.left) - (was.right - was.left), expected[k][2]);
            EXPECT_EQ((now.bottom - now.top) - (was.bottom - was.top), expected[k][3]);
        }
        RECT list {};
        shown.list.GetWindowRect(&list);
        listWidth = list.right - list.left;
        shown.dialog.GetWindowRect(&window);
        size = { window.right - window.left, window.bottom - window.top };
        win::testing::Click(shown.dialog, IDCANCEL);
    });
    CFileSelectV4Dlg again;
    Run(again, [&](Shown& shown) {
        EXPECT_EQ(shown.list.GetColumnWidth(2), 171);
        RECT window {};
        shown.dialog.GetWindowRect(&window);
        EXPECT_EQ(window.right - window.left, size.cx);
        EXPECT_EQ(window.bottom - window.top, size.cy);
        RECT list {};
        shown.list.GetWindowRect(&list);
        EXPECT_EQ(list.right - list.left, listWidth) << "the controls follow the restored size";
        win::testing::Click(shown.dialog, IDCANCEL);
    });
    EXPECT_EQ(m_app.Profile().GetProfileInt(CFileSelectV4Dlg::kPlacementSection, "Col2.Width", 0), 171);
}

TEST_F(FileSelectV4, PresetChannelsOpenSelectedInTheFirstFilesList)
{
    m_app.Selection().Mode = 2;
    m_app.Selection().Channels = { 2, 0, 9 };
    Run([&](Shown& shown) {
        EXPECT_EQ(shown.list.GetItemText(0, 0), "A") << "the newest first";
        EXPECT_TRUE(IsRestricted(shown.dialog));
        EXPECT_EQ(shown.channels.GetCount(), 3);
        EXPECT_EQ(SelectedChannels(shown.channels), (std::vector<int> { 0, 2 }));
        win::testing::Click(shown.dialog, IDOK);
    });
    std::string path;
    m_dialog.GetSelection(path, m_app.Selection());
    EXPECT_EQ(path, DataPath("A.SBD"));
    EXPECT_EQ(m_app.Selection().Mode, 2);
    EXPECT_EQ(m_app.Selection().Channels, (std::vector<int> { 0, 2 })) << "in list order, without the missing one";
}

TEST_F(FileSelectV4, FileOpenLoadsTheChosenFileAndACancelLoadsNothing)
{
    win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDCANCEL); });
    m_app.OnAppCommand(CVexa95AppBase::kOpenCommand);
    EXPECT_FALSE(m_app.IsMeasuring());

    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::PumpMessages(20);
        auto& list = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_FILE_SELECT_V4_LIST));
        list.SetItemState(-1, 0, LVIS_SELECTED);
        list.SetItemState(RowOf(list, "C"), LVIS_SELECTED, LVIS_SELECTED);
        Notify(static_cast<CFileSelectV4Dlg&>(shown), NM_CLICK);
        win::testing::PumpMessages(5);
        SetPicker(static_cast<CFileSelectV4Dlg&>(shown), IDC_FILE_SELECT_V4_START, kMay1 + 201);
        win::testing::Click(shown, IDOK);
    });
    m_app.OnAppCommand(CVexa95AppBase::kOpenCommand);
    ASSERT_TRUE(m_app.IsMeasuring());
    EXPECT_EQ(Store().GetRecordCount(), 4) << "from the chosen start to the file's end";
    EXPECT_EQ(Store().GetRecordTime(0), kMay1 + 201);
}

} // namespace
