// The channel list of a loaded file: what it shows and hides, the display
// edits of a row, the settings of several selected channels and the tag
// check of OK.

#include "viewer/CViewerChannelSetListDlg.h"

#include "ViewerFixture.h"
#include "app/CRegistryProfile.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "viewer/CAfterChannelSetDlg.h"
#include "win/controls/ListViewTypes.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/testing.h"
#include "win/testing/InputScript.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace viewer_fixture;

class ViewerChannelList : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        Record(DataPath("list.SBD"), Recording().Start(kMay1).Records(2));
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("list.SBD").c_str()));
        Channels(3, 0);
    }
    void Channels(int measured, int calculation)
    {
        m_condition.SetChannelCounts(measured, calculation);
        const char* tags[] = { "TI-1", "", "PI-3", "" };
        for (int i = 0; i < measured + calculation; ++i) {
            CDispChannelInfo& channel = *m_condition.GetChannel(i);
            channel.Title = "Channel" + std::to_string(i + 1);
            channel.TagNo = tags[i % 4];
            channel.SequenceChannelNo = i;
            channel.ChannelNoName = "CH" + std::to_string(i + 1);
            channel.DataType = i == 0 ? 4 : 1;
            channel.LoggerChannelNo = i;
        }
    }
    // The list shown to script; the layer cancels it when the script leaves it open.
    INT_PTR Run(const std::function<void(CViewerChannelSetListDlg&, CListCtrlEx&)>& script)
    {
        CViewerChannelSetListDlg dialog(&m_condition);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& list = static_cast<CViewerChannelSetListDlg&>(shown);
            script(list, dynamic_cast<CListCtrlEx&>(*list.GetDlgItem(IDC_CHANNEL_LIST_GRID)));
        });
        return dialog.DoModal();
    }
    static bool Shown(const win::CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != FALSE; }

    CConditionInfoAll m_condition;
};

TEST_F(ViewerChannelList, ShowsTheFileAndOnlyTheDisplayCommands)
{
    for (int calculation : { 0, 1 }) {
        Channels(3, calculation);
        Run([&](CViewerChannelSetListDlg& shown, CListCtrlEx& grid) {
            EXPECT_EQ(shown.GetWindowText(), "チャネル一覧 " + m_app.GetDataFilePath());
            EXPECT_EQ(win::testing::GetText(shown, IDOK), "OK");
            EXPECT_TRUE(Shown(shown, IDCANCEL));
            EXPECT_TRUE(Shown(shown, IDC_CHANNEL_LIST_EDIT));
            for (int id : { IDC_CHANNEL_LIST_IMPORT, IDC_CHANNEL_LIST_EXPORT, IDC_CHANNEL_LIST_RECEIVE,
                     IDC_CHANNEL_LIST_SEND, IDC_CHANNEL_LIST_UNUSED_2017, IDC_CHANNEL_LIST_UNUSED_2004,
                     IDC_CHANNEL_LIST_BALANCE, IDC_CHANNEL_LIST_STRAIN_RESET })
                EXPECT_FALSE(Shown(shown, id)) << id;
            EXPECT_EQ(Shown(shown, IDC_CHANNEL_LIST_EXPRESSIONS), calculation > 0);
            ASSERT_EQ(grid.GetItemCount(), 3 + calculation);
            EXPECT_EQ(grid.GetItemText(2, 1), "Channel3");
            EXPECT_EQ(grid.GetItemText(2, 2), "PI-3");
            EXPECT_EQ(grid.GetColumnCount(), 7) << "six columns and the filler";
        });
    }
    EXPECT_FALSE(m_app.GetDataFilePath().empty());
}

TEST_F(ViewerChannelList, ARowEditWritesTheDisplayRangeDecimalsAndUnit)
{
    struct Case {
        int firstColumn;
        std::vector<std::string> texts;
        double min, max;
        int decimals;
        std::string unit;
    };
    // Columns: CHNo, name, tag, display minimum, display maximum, unit.
    const Case cases[] = {
        { 3, { "0.250", "10", "kPa" }, 0.25, 10, 3, "kPa" },
        { 0, { "9", "Other", "XX", "-5", "5.5", "V" }, -5, 5.5, 0, "V" },
        { 3, { ".5", "2" }, 0.5, 2, 0, "old" },
        { 4, { "7", "mm" }, -1, 7, 2, "mm" },
    };
    for (const Case& c : cases) {
        CDispChannelInfo& channel = *m_condition.GetChannel(1);
        channel.Min = -1;
        channel.Max = 1;
        channel.SetDecimals(2);
        channel.DispUnit = "old";
        CViewerChannelSetListDlg dialog(&m_condition);
        EXPECT_TRUE(dialog.ApplyRowEdit(1, c.firstColumn, c.texts));
        EXPECT_EQ(channel.Min, c.min) << c.texts.front();
        EXPECT_EQ(channel.Max, c.max) << c.texts.front();
        EXPECT_EQ(channel.GetDecimals(), c.decimals) << c.texts.front();
        EXPECT_EQ(channel.DispUnit, c.unit) << c.texts.front();
        EXPECT_EQ(channel.Title, "Channel2") << "names are not the row edit's";
        EXPECT_EQ(channel.TagNo, "");
    }
    CViewerChannelSetListDlg dialog(&m_condition);
    EXPECT_FALSE(dialog.ApplyRowEdit(3, 3, { "1" }));
}

// The list's own editing: a click on the display minimum of the one selected row edits that cell in place,
// Enter keeps the text as the row edit does; F2 edits the focused row's first display cell, Esc drops it.
TEST_F(ViewerChannelList, ADisplayCellOfTheSelectedRowIsEditedInPlace)
{
    constexpr int kMinimumColumn = 3;
    std::string shownMinimum;
    const INT_PTR result = Run([&](CViewerChannelSetListDlg& shown, CListCtrlEx& grid) {
        grid.SetItemSelected(-1, FALSE);
        grid.SelectItem(1);
        RECT cell {};
        ASSERT_TRUE(grid.GetSubItemRect(1, kMinimumColumn, LVIR_LABEL, cell));
        const int x = cell.left + 4;
        const int y = (cell.top + cell.bottom) / 2;
        win::testing::SendMouse(grid, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        win::testing::SendMouse(grid, WM_LBUTTONUP, x, y);
        ASSERT_TRUE(shown.IsEditingCell());
        win::CWnd* edit = shown.GetDlgItem(CViewerChannelSetListDlg::kCellEditId);
        ASSERT_NE(nullptr, edit);
        edit->SetWindowText("0.250");
        win::testing::PressKey(*edit, VK_RETURN);
        EXPECT_FALSE(shown.IsEditingCell());
        EXPECT_TRUE(shown.IsWindowVisible()) << "Enter ends the edit, not the dialog";
        shownMinimum = grid.GetItemText(1, kMinimumColumn);

        win::testing::PressKey(grid, VK_F2);
        ASSERT_TRUE(shown.IsEditingCell());
        edit = shown.GetDlgItem(CViewerChannelSetListDlg::kCellEditId);
        ASSERT_NE(nullptr, edit);
        edit->SetWindowText("99");
        win::testing::PressKey(*edit, VK_ESCAPE);
        EXPECT_FALSE(shown.IsEditingCell());
        EXPECT_TRUE(shown.IsWindowVisible()) << "Esc drops the edit, not the dialog";
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0.25, m_condition.GetChannel(1)->Min);
    EXPECT_EQ(3, m_condition.GetChannel(1)->GetDecimals());
    EXPECT_EQ("0.250", shownMinimum);
}

TEST_F(ViewerChannelList, SettingsOfSelectedChannelsKeepTheirOwnNamesAndPlaces)
{
    m_condition.GetChannel(1)->DispUnit = "old";
    Run([&](CViewerChannelSetListDlg& shown, CListCtrlEx& grid) {
        for (int row : { 0, 1, 2 })
            grid.SetItemSelected(row, TRUE);
        std::string caption;
        win::testing::ScriptNextDialog([&](win::CDialog& single) {
            caption = single.GetWindowText();
            win::testing::SetText(single, IDC_AFTER_CHANNEL_MAX, "250");
            win::testing::SetText(single, IDC_AFTER_CHANNEL_MIN, "-50");
            win::testing::SetText(single, IDC_AFTER_CHANNEL_UNIT, "kPa");
            win::testing::SetText(single, IDC_AFTER_CHANNEL_DECIMALS, "1");
            win::testing::Click(single, IDOK);
        });
        win::testing::Click(shown, IDC_CHANNEL_LIST_EDIT);
        EXPECT_EQ(caption, "チャネル設定 ChNo.1") << "the first selected row";
        EXPECT_EQ(grid.GetItemText(2, 4), "250.0");
        EXPECT_EQ(grid.GetItemText(1, 5), "kPa");
    });
    for (int i = 0; i < 3; ++i) {
        const CDispChannelInfo& channel = *m_condition.GetChannel(i);
        EXPECT_EQ(channel.Max, 250) << i;
        EXPECT_EQ(channel.Min, -50) << i;
        EXPECT_EQ(channel.DispUnit, "kPa") << i;
        EXPECT_EQ(channel.GetDecimals(), 1) << i;
        EXPECT_EQ(channel.Title, "Channel" + std::to_string(i + 1));
        EXPECT_EQ(channel.ChannelNoName, "CH" + std::to_string(i + 1));
        EXPECT_EQ(channel.SequenceChannelNo, i);
        EXPECT_EQ(channel.LoggerChannelNo, i);
        EXPECT_EQ(channel.DataType, i == 0 ? 4 : 1);
    }
    EXPECT_EQ(m_condition.GetChannel(0)->TagNo, "TI-1");
    EXPECT_EQ(m_condition.GetChannel(1)->TagNo, "");
    EXPECT_EQ(m_condition.GetChannel(2)->TagNo, "PI-3");
}

TEST_F(ViewerChannelList, WithShiftTheFocusedRowIsEdited)
{
    Run([&](CViewerChannelSetListDlg& shown, CListCtrlEx& grid) {
        grid.SetItemSelected(0, TRUE);
        grid.SetItemSelected(2, TRUE);
        grid.SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED);
        std::string caption;
        win::testing::ScriptNextDialog([&](win::CDialog& single) {
            caption = single.GetWindowText();
            win::testing::SetText(single, IDC_AFTER_CHANNEL_UNIT, "mm");
            win::testing::Click(single, IDOK);
        });
        win::testing::HeldKeys shift({ VK_SHIFT });
        win::testing::Click(shown, IDC_CHANNEL_LIST_EDIT);
        EXPECT_EQ(caption, "チャネル設定 ChNo.3");
    });
    EXPECT_EQ(m_condition.GetChannel(0)->DispUnit, "mm");
    EXPECT_EQ(m_condition.GetChannel(1)->DispUnit, "") << "not selected";
}

TEST_F(ViewerChannelList, OkRefusesTwoEqualTagsWithBothChannelNumbers)
{
    m_condition.GetChannel(2)->TagNo = "TI-1";
    EXPECT_NE(Run([](CViewerChannelSetListDlg& shown, CListCtrlEx&) { win::testing::Click(shown, IDOK); }), IDOK);
    ASSERT_EQ(NewMessageBoxes().size(), 1u);
    EXPECT_EQ(NewMessageBoxes().back().text, "同名の TagNo が存在します。\n\nChNo.1[TI-1] ChNo.3[TI-1]\n");
    EXPECT_EQ(NewMessageBoxes().back().caption, "警告");

    m_condition.GetChannel(2)->TagNo = "PI-3";
    EXPECT_EQ(Run([](CViewerChannelSetListDlg& shown, CListCtrlEx&) { win::testing::Click(shown, IDOK); }), IDOK);
    EXPECT_EQ(NewMessageBoxes().size(), 1u);
    EXPECT_GT(m_app.Profile().GetProfileInt(CViewerChannelSetListDlg::kPlacementSection, "Window.Right", 0), 0)
        << "the layout is kept in the viewer's section";
}

} // namespace
