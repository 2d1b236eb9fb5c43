#include "objects/shapes/CWordWriteObject.h"

#include "OutputPanelFixture.h"
#include "core/IniFile.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing/InputScript.h"

#include <memory>

namespace {

using namespace paneltest;

WordWriteEntry Row(short type, const std::string& device, double inMin, double inMax, double outMin, double outMax)
{
    WordWriteEntry entry;
    entry.Name = "R";
    entry.Device = device;
    entry.DataType = type;
    entry.InMin = inMin;
    entry.InMax = inMax;
    entry.OutMin = outMin;
    entry.OutMax = outMax;
    return entry;
}

WordWriteEntry Word(const std::string& device = "D00100")
{
    return Row(WordWriteEntry::kWord, device, 0, 10, 0, 4000);
}

class WordWritePanel : public PanelFixture {
protected:
    // The queued texts of one press with the rows and the values typed into their edits.
    std::vector<std::pair<int, std::string>> Send(
        const std::vector<WordWriteEntry>& rows, const std::vector<std::string>& typed)
    {
        CWordWriteObject panel;
        panel.Entries = rows;
        Place(panel);
        for (std::size_t i = 0; i < typed.size(); ++i)
            Type(panel, static_cast<int>(i), typed[i]);
        app.queued.clear();
        Release(panel);
        return app.queued;
    }
    std::string SentText(const WordWriteEntry& row, const std::string& typed)
    {
        const auto queued = Send({ row }, { typed });
        EXPECT_LE(queued.size(), 1u);
        return queued.empty() ? std::string() : queued.front().second;
    }
};

TEST_F(WordWritePanel, EachTypeSendsItsRegisterWordsAndRowsOutOfRangeSendNothing)
{
    using E = WordWriteEntry;
    struct Case {
        WordWriteEntry row;
        const char* typed;
        const char* sent;
    };
    const std::vector<Case> cases {
        { Word(), "5", "WR,D00100,2000" },
        { Row(E::kWord, "D00100", 0, 10, -100, 100), "2.5", "WR,D00100,-50" },
        { Row(E::kWord, "D00100", 0, 3, 0, 1), "1", "WR,D00100,0" },
        { Row(E::kWord, "D00100", 0, 10, 0, 10), "2.9999996", "WR,D00100,3" },
        { Row(E::kLongWord, "D00100", 0, 100000, 0, 100000), "70000", "WR,D00100,4464,D00101,1" },
        { Row(E::kLongWord, "D00100", -10, 0, -10, 0), "-1", "WR,D00100,65535,D00101,65535" },
        // A real sends the pattern of the value typed, 0 that of 0.
        { Row(E::kReal, "D00100", 0, 1000, 0, 0), "100", "WR,D00100,0,D00101,17096" },
        { Row(E::kReal, "D00100", 0, 1000, 0, 0), "1.5", "WR,D00100,0,D00101,16320" },
        { Row(E::kReal, "D00100", 0, 1000, 0, 0), "0", "WR,D00100,0,D00101,0" },
        { Word("d100"), "5", "WR,D00100,2000" },
        { Word(), "10.5", "" },
        { Word(), "-1", "" },
        { Word(), "nan", "" },
        { Row(E::kWord, "D00100", 0, 10, 5, 5), "5", "" },
        { Row(E::kReal, "D00100", 0, 0, 0, 0), "1", "" },
        { Row(7, "D00100", 0, 10, 0, 10), "5", "" },
        // Beyond 32 bits, beyond the registers, or bytes that would add fields of their own.
        { Row(E::kWord, "D00100", 0, 10, 0, 1e12), "5", "" },
        { Row(E::kLongWord, "D99999", 0, 10, 0, 10), "5", "" },
        { Word("D100000"), "5", "" },
        { Word(",00100"), "5", "" },
        { Word("\r00100"), "5", "" },
        { Word("D-0001"), "5", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sent, SentText(c.row, c.typed)) << c.row.Device << " type " << c.row.DataType << " " << c.typed;
}

TEST_F(WordWritePanel, ThePressSendsTheRowsWithADeviceInOrderToTheFirstInstrumentAndKeepsWhatWasTyped)
{
    CWordWriteObject panel;
    panel.Entries = { Word("D00001"), Word(""), Word("D00003"), Word("D00004") };
    Place(panel);
    for (int row = 0; row < 4; ++row)
        Type(panel, row, std::to_string(row + 1));
    Release(panel);
    ASSERT_EQ(1u, app.queued.size());
    EXPECT_EQ(0, app.queued[0].first);
    EXPECT_EQ("WR,D00001,400,D00003,1200,D00004,1600", app.queued[0].second);
    EXPECT_EQ("1", panel.Entries[0].Value);
    EXPECT_EQ("", panel.Entries[1].Value) << "a row without a device is not read";
    EXPECT_EQ("4", panel.Entries[3].Value);
    const std::string saved = zmotest::SavedText(panel);
    EXPECT_NE(std::string::npos, saved.find("EntryDeviceV04=4\r\n")) << saved;

    app.queued.clear();
    Release(panel, 200, 10);
    EXPECT_TRUE(app.queued.empty()) << "a release outside the button sends nothing";
}

TEST_F(WordWritePanel, WindowsAreTheButtonAndTwentyRightAlignedEditsThatShowOnlyRowsWithADeviceAboveTheButton)
{
    CWordWriteObject panel;
    panel.Entries.assign(7, Word());
    panel.Entries[1].Device.clear();
    panel.Entries[0].Value = "12";
    panel.Attach(view, &kPlace, 0);
    const CCustomButton* button = panel.Windows().GetButton();
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(110u, button->GetDlgCtrlID());
    EXPECT_FALSE(button->IsWindowVisible());
    for (int row = 0; row < CEntryPanel::kRows; ++row) {
        const win::CEdit* edit = panel.Windows().GetEdit(row);
        ASSERT_NE(nullptr, edit);
        EXPECT_EQ(5000u + row, edit->GetDlgCtrlID());
        EXPECT_EQ(ES_RIGHT, edit->GetStyle() & 0x3);
        EXPECT_FALSE(edit->IsWindowVisible());
    }
    panel.Prepare();
    EXPECT_EQ("12", panel.Windows().GetEdit(0)->GetWindowText());
    EXPECT_FALSE(panel.HitRegion.PtInRegion(50, 50)) << "the windows take the clicks";
    panel.ShowChildWindows(TRUE);
    EXPECT_TRUE(button->IsWindowVisible());
    EXPECT_EQ((std::vector<int> { 0, 2, 3, 4 }), ShownRows(panel)) << "row 1 has no device, rows 5 and 6 no room";
    EXPECT_TRUE(panel.IsWindowShown());

    RECT placed {};
    panel.Windows().GetEdit(2)->GetWindowRect(&placed);
    view->ScreenToClient(&placed);
    EXPECT_EQ(134, placed.left);
    EXPECT_EQ(40, placed.top);
    EXPECT_EQ(198, placed.right);
    button->GetWindowRect(&placed);
    view->ScreenToClient(&placed);
    EXPECT_EQ(60, placed.left);
    EXPECT_EQ(100, placed.top);

    panel.ShowChildWindows(FALSE);
    EXPECT_FALSE(button->IsWindowVisible());
    EXPECT_TRUE(ShownRows(panel).empty());
    EXPECT_FALSE(panel.IsWindowShown());
    panel.DestroyChildWindows();
    EXPECT_EQ(nullptr, panel.Windows().GetButton());
}

TEST_F(WordWritePanel, GeometryFollowsTheRectangleAndTheFont)
{
    CWordWriteObject panel;
    panel.DrawRect = RECT { 10, 20, 70, 200 };
    panel.Font.lfHeight = -21;
    const RECT button = panel.GetButtonRect();
    EXPECT_EQ((std::vector<LONG> { 10, 170, 70, 200 }),
        (std::vector<LONG> { button.left, button.top, button.right, button.bottom }))
        << "narrower than the button: the whole width";
    const RECT edit = panel.GetEditRect(3);
    EXPECT_EQ((std::vector<LONG> { -12, 95, 68, 118 }), (std::vector<LONG> { edit.left, edit.top, edit.right, edit.bottom }));
    const RECT label = panel.GetLabelRect(3);
    EXPECT_EQ((std::vector<LONG> { 12, 95, 2, 118 }), (std::vector<LONG> { label.left, label.top, label.right, label.bottom }));
}

TEST_F(WordWritePanel, EnterMovesToTheNextRowWithADeviceAndShiftEnterBack)
{
    CWordWriteObject panel;
    panel.Entries = { Word(), Word(""), Word(), Word() };
    Place(panel);
    Type(panel, 2, "123");
    panel.Windows().GetEdit(0)->SetFocus();
    Enter(panel, 0);
    EXPECT_EQ(2, FocusedRow(panel)) << "row 1 has no device";
    int start = -1;
    int end = -1;
    panel.Windows().GetEdit(2)->GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(3, end) << "the whole text is selected";
    Enter(panel, 2);
    EXPECT_EQ(3, FocusedRow(panel));
    Enter(panel, 3);
    EXPECT_EQ(3, FocusedRow(panel)) << "the last row keeps the focus";
    {
        const win::testing::HeldKeys shift({ VK_SHIFT });
        Enter(panel, 3);
        EXPECT_EQ(2, FocusedRow(panel));
        Enter(panel, 2);
        EXPECT_EQ(0, FocusedRow(panel));
        Enter(panel, 0);
        EXPECT_EQ(0, FocusedRow(panel));
    }
}

TEST_F(WordWritePanel, LayoutKeysRoundTripAndACopyOfTheLookLeavesTheRows)
{
    IniFile store;
    store.SetString("M", "ObjectName", "FAM3一括ワード書き込み");
    store.SetInt("M", "EntryDeviceMax", 2);
    store.SetString("M", "EntryDeviceD02", "W00010");
    store.SetInt("M", "EntryDeviceK02", 1);
    store.SetDouble("M", "EntryDeviceOutMax02", 2.5);
    CWordWriteObject loaded;
    loaded.Load(store, "M");
    EXPECT_EQ("送信", loaded.Title);
    EXPECT_EQ(0u, loaded.ButtonColor) << "a layout without the key has a black button";
    ASSERT_EQ(2u, loaded.Entries.size());
    EXPECT_EQ("W00010", loaded.Entries[1].Device);
    EXPECT_EQ(WordWriteEntry::kLongWord, loaded.Entries[1].DataType);
    EXPECT_EQ(2.5, loaded.Entries[1].OutMax);

    loaded.Title = "書込";
    loaded.StrColor = RGB(1, 2, 3);
    loaded.LoggerNo = 4;
    IniFile saved;
    loaded.Save(saved, "M");
    CWordWriteObject again;
    again.Load(saved, "M");
    EXPECT_EQ(zmotest::SavedText(loaded), zmotest::SavedText(again));
    const std::string text = zmotest::SavedText(again);
    EXPECT_NE(std::string::npos, text.find("LoggerNo=4"));
    EXPECT_NE(std::string::npos, text.find("EntryDeviceMax=2"));
    EXPECT_NE(std::string::npos, text.find("EntryDeviceK02=1"));

    store.SetInt("M", "EntryDeviceMax", 1000000);
    loaded.Load(store, "M");
    EXPECT_EQ(20u, loaded.Entries.size()) << "no more rows than the panel has";
    store.SetInt("M", "EntryDeviceMax", -3);
    loaded.Load(store, "M");
    EXPECT_TRUE(loaded.Entries.empty());

    CWordWriteObject look;
    look.CopySettings(again);
    EXPECT_EQ(RGB(1, 2, 3), look.StrColor);
    EXPECT_EQ("送信", look.Title);
    EXPECT_TRUE(look.Entries.empty());
    look.CopyFrom(again);
    EXPECT_EQ(zmotest::SavedText(again), zmotest::SavedText(look));
}

TEST_F(WordWritePanel, NamesAreDrawnAboveTheButtonOnFullPaintsAndLayoutChangeModeFramesThePanel)
{
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    constexpr COLORREF kInk = RGB(200, 0, 0);
    CWordWriteObject panel;
    panel.DrawRect = kPlace;
    panel.StrColor = kInk;
    panel.Entries.assign(7, Word());
    for (WordWriteEntry& entry : panel.Entries)
        entry.Name = "■■■■";
    win::Image image(220, 150, kBlue);
    win::CDC dc(image);
    auto inkIn = [&image](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 132; ++x)
                count += image.GetPixel(x, y) == kInk ? 1 : 0;
        return count;
    };
    panel.Draw(&dc, nullptr, 1);
    EXPECT_EQ(0, inkIn(0, 150)) << "an update pass leaves the names";
    panel.Draw(&dc, nullptr, 0);
    EXPECT_GT(inkIn(0, 18), 0);
    EXPECT_GT(inkIn(80, 98), 0) << "row 4";
    EXPECT_EQ(0, inkIn(100, 150)) << "rows 5 and 6 would reach the button";

    app.SetLayoutChangeMode(TRUE);
    panel.Draw(&dc, nullptr, 1);
    EXPECT_EQ(win::GetSysColor(COLOR_BTNFACE), image.GetPixel(0, 0));
    EXPECT_EQ(win::GetSysColor(COLOR_BTNFACE), image.GetPixel(200, 130));
    app.SetLayoutChangeMode(FALSE);
}

} // namespace
