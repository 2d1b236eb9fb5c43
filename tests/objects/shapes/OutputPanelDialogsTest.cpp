// The settings dialogs of the word-writing and set-point panels, run by
// script on panels placed on a view.
#include "objects/shapes/CUTSPSetObjectSetDlg.h"
#include "objects/shapes/CWordWriteObjectSetDlg.h"

#include "OutputPanelFixture.h"
#include "objects/shapes/CUTSPSetObject.h"
#include "objects/shapes/CWordWriteObject.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/testing/FontDialog.h"

#include <functional>

namespace {

using namespace paneltest;
using win::testing::Click;
using win::testing::GetText;
using win::testing::MessageBoxes;
using Column = CWordWriteObjectSetDlg::Column;

class PanelDialogs : public PanelFixture {
protected:
    template <class Panel> BOOL Edit(Panel& panel, const std::function<void(win::CDialog&)>& script)
    {
        win::testing::ScriptNextDialog([script](win::CDialog& shown) {
            win::testing::ActivateWindow(shown);
            script(shown);
        });
        return panel.EditSettings(0);
    }
};

WordWriteEntry RealRow()
{
    WordWriteEntry entry;
    entry.Name = "温度";
    entry.Device = "D00010";
    entry.DataType = WordWriteEntry::kReal;
    entry.InMax = 100;
    entry.Value = "3";
    return entry;
}

TEST_F(PanelDialogs, WordRowsAreShownTidiedAsTypedAndTakenOnOkWithoutTheTrailingEmptyRows)
{
    CWordWriteObject panel;
    panel.Entries = { RealRow() };
    panel.LoggerNo = 3;
    Place(panel);
    ASSERT_TRUE(Edit(panel, [](win::CDialog& dialog) {
        EXPECT_EQ("ワード一括書き込み設定", dialog.GetWindowText());
        CListCtrlEdit& list = ListOf(dialog, IDC_WORD_WRITE_LIST);
        ASSERT_EQ(20, list.GetItemCount());
        EXPECT_EQ("1", list.GetItemText(0, Column::kNumber));
        EXPECT_EQ("実数", list.GetItemText(0, Column::kType));
        EXPECT_EQ("100", list.GetItemText(0, Column::kInMax));
        EXPECT_EQ("", list.GetItemText(0, Column::kOutMax)) << "a real row has no output range";
        EXPECT_EQ("20", list.GetItemText(19, Column::kNumber));
        EXPECT_EQ("WORD", list.GetItemText(19, Column::kType));
        EXPECT_FALSE(dialog.GetDlgItem(IDC_WORD_WRITE_ALIGNMENT)->IsWindowVisible());

        TypeIntoCell(list, 2, Column::kName, "圧力");
        TypeIntoCell(list, 2, Column::kDevice, "d100");
        PasteIntoCell(list, 2, Column::kType, "l");
        TypeIntoCell(list, 2, Column::kInMax, "10");
        TypeIntoCell(list, 2, Column::kOutMin, "-2.7");
        TypeIntoCell(list, 2, Column::kOutMax, "4000");
        TypeIntoCell(list, 0, Column::kOutMax, "5");
        EXPECT_EQ("D00100", list.GetItemText(2, Column::kDevice));
        EXPECT_EQ("LWORD", list.GetItemText(2, Column::kType));
        EXPECT_EQ("-2", list.GetItemText(2, Column::kOutMin));
        EXPECT_EQ("", list.GetItemText(0, Column::kOutMax)) << "emptied in a real row";
        TypeIntoCell(list, 4, Column::kDevice, "Ｄ１");
        EXPECT_EQ("Ｄ１", list.GetItemText(4, Column::kDevice)) << "a double-byte letter is not cut in half";
        TypeIntoCell(list, 4, Column::kDevice, "");
        PasteIntoCell(list, 3, Column::kType, "f");
        EXPECT_EQ("実数", list.GetItemText(3, Column::kType));
        PasteIntoCell(list, 3, Column::kType, "x");
        EXPECT_EQ("WORD", list.GetItemText(3, Column::kType));
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(3u, panel.Entries.size()) << "rows end at the last with a name or a device";
    EXPECT_EQ("温度", panel.Entries[0].Name);
    EXPECT_EQ(WordWriteEntry::kReal, panel.Entries[0].DataType);
    EXPECT_EQ("", panel.Entries[1].Device);
    const WordWriteEntry& typed = panel.Entries[2];
    EXPECT_EQ("D00100", typed.Device);
    EXPECT_EQ(WordWriteEntry::kLongWord, typed.DataType);
    EXPECT_EQ(10, typed.InMax);
    EXPECT_EQ(-2, typed.OutMin);
    EXPECT_EQ(4000, typed.OutMax);
    EXPECT_EQ(0, panel.LoggerNo);
    EXPECT_TRUE(panel.IsWindowShown());
}

TEST_F(PanelDialogs, EqualLimitsOfAWordRowKeepTheDialogOpenWithTheirMessageAndTheObjectUnchanged)
{
    struct Case {
        const char* inMax;
        const char* outMax;
        const char* message;
    };
    for (const Case& c : std::vector<Case> { { "10", "0", "出力最小、最大値の設定が正しくありません。" },
             { "0", "0", "出力最小、最大値の設定が正しくありません。" },
             { "0", "4000", "入力最小、最大値の設定が正しくありません。" } }) {
        const std::size_t before = MessageBoxes().size();
        CWordWriteObject panel;
        Place(panel);
        const BOOL changed = Edit(panel, [&c](win::CDialog& dialog) {
            CListCtrlEdit& list = ListOf(dialog, IDC_WORD_WRITE_LIST);
            TypeIntoCell(list, 0, Column::kName, "圧力");
            TypeIntoCell(list, 0, Column::kDevice, "D1");
            TypeIntoCell(list, 0, Column::kInMax, c.inMax);
            TypeIntoCell(list, 0, Column::kOutMax, c.outMax);
            Click(dialog, IDOK);
            EXPECT_TRUE(dialog.IsWindowVisible()) << "still open";
            Click(dialog, IDCANCEL);
        });
        EXPECT_FALSE(changed);
        ASSERT_EQ(before + 1, MessageBoxes().size());
        EXPECT_EQ(c.message, MessageBoxes().back().text);
        EXPECT_TRUE(panel.Entries.empty());
    }
}

TEST_F(PanelDialogs, TheFontButtonTakesTheFontAndTheNamesColour)
{
    CWordWriteObject panel;
    Place(panel);
    LOGFONT chosen = panel.Font;
    chosen.lfHeight = -24;
    ASSERT_TRUE(Edit(panel, [&chosen](win::CDialog& dialog) {
        win::testing::AnswerNextFontDialog(true, chosen, RGB(255, 0, 0));
        Click(dialog, IDC_WORD_WRITE_FONT);
        EXPECT_EQ("18", GetText(dialog, IDC_WORD_WRITE_FONT_SIZE));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(-24, panel.Font.lfHeight);
    EXPECT_EQ(RGB(255, 0, 0), panel.StrColor);
    ASSERT_EQ(1u, panel.Entries.size()) << "one row stays";
}

TEST_F(PanelDialogs, SetPointRowsEndAtTheLastLabelledOneAndTheLookIsTaken)
{
    CUTSPSetObject panel;
    panel.Rows = { { "SP1", "1" }, { "", "2" }, { "SP3", "3" }, { "", "4" } };
    Place(panel);
    ASSERT_TRUE(Edit(panel, [](win::CDialog& dialog) {
        EXPECT_EQ("UT制御", dialog.GetWindowText());
        CListCtrlEdit& list = ListOf(dialog, IDC_UTSP_LIST);
        ASSERT_EQ(20, list.GetItemCount());
        EXPECT_EQ("SP3", list.GetItemText(2, CUTSPSetObjectSetDlg::kName));
        EXPECT_FALSE(list.IsCellEditable(CUTSPSetObjectSetDlg::kName));
        TypeIntoCell(list, 2, CUTSPSetObjectSetDlg::kValue, "30");
        win::testing::ChooseComboItem(dialog, IDC_UTSP_ALIGNMENT, 1);
        win::testing::AnswerNextColorDialog(true, RGB(1, 2, 3));
        Click(dialog, IDC_UTSP_BACK_COLOR);
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(3u, panel.Rows.size());
    EXPECT_EQ("30", panel.Rows[2].Value);
    EXPECT_EQ(CUTSPSetObject::kCentre, panel.TitleAlignment);
    EXPECT_EQ(RGB(1, 2, 3), panel.BackColor);
    const std::string saved = zmotest::SavedText(panel);
    EXPECT_NE(std::string::npos, saved.find("EntryUTT03=SP3"));
    EXPECT_EQ(std::string::npos, saved.find("EntryUTT04"));

    panel.Rows = { { "", "9" }, { "", "8" } };
    ASSERT_TRUE(Edit(panel, [](win::CDialog& dialog) { Click(dialog, IDOK); }));
    EXPECT_EQ(1u, panel.Rows.size()) << "at least one row stays";
    EXPECT_FALSE(Edit(panel, [](win::CDialog& dialog) {
        TypeIntoCell(ListOf(dialog, IDC_UTSP_LIST), 0, CUTSPSetObjectSetDlg::kValue, "7");
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ("9", panel.Rows[0].Value) << "Cancel keeps the object";
}

} // namespace
