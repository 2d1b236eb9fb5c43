// The system-information box's layout keys, its validity and list label,
// and its setting dialog.
#include "objects/shapes/CInsideDisp.h"

#include "InfoBoxTestApp.h"
#include "core/IniFile.h"
#include "objects/shapes/CInsideInfoSelDlg.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "objects/shapes/TextBoxControls.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr char kSection[] = "Object";
constexpr int kInsideDispRemark = 1;
constexpr int kFileName = 2;
constexpr int kClock = 4;
constexpr int kRecordingState = 11;
constexpr int kRecordingStart = 13;
constexpr int kVersionText = 17;

// An older layout (no "Version") numbered the items differently: only 1 to 10 keep their ids.
TEST(InsideDisp, AnOlderLayoutsItemKeepsItsIdOnlyFromOneToTen)
{
    InfoBoxTestApp app;
    for (const int stored : { 1, 10, 12, 17 }) {
        IniFile store;
        store.SetInt(kSection, "ID", stored);
        CInsideDisp box;
        box.Load(store, kSection);
        EXPECT_EQ(stored <= 10 ? stored : 0, box.ID) << stored;
        EXPECT_EQ(stored <= 10 ? TRUE : FALSE, box.IsValid()) << "id 0 is dropped at load: " << stored;
        store.SetString(kSection, "Version", "2.0");
        box.Load(store, kSection);
        EXPECT_EQ(stored, box.ID) << "a current layout keeps " << stored;
    }
    IniFile store;
    store.SetString(kSection, "Version", "2.0");
    store.SetInt(kSection, "ID", 12);
    store.SetString(kSection, "Version", "2.0");
    CInsideDisp box;
    box.Load(store, kSection);
    EXPECT_EQ(12, box.ID);
}

TEST(InsideDisp, EveryKeyComesBackWithTheCurrentVersionAndCopiesLeaveTheItemAlone)
{
    InfoBoxTestApp app;
    CInsideDisp box;
    box.WakuType = 3;
    box.TextHaiti = 1;
    box.StrColor = RGB(1, 2, 3);
    box.WakuColor = RGB(4, 5, 6);
    box.BackColor = RGB(7, 8, 9);
    box.NonClear = 1;
    box.DispType = 5;
    box.Frame3D = 1;
    box.Scroll = 7;
    box.ID = kRecordingStart;
    box.LogFont.lfHeight = -20;
    const std::string saved = zmotest::SavedText(box);
    for (const char* key : { "WakuType", "TextHaiti", "StrColor", "WakuColor", "BackColor", "LogFont", "NonClear",
             "DispType", "3DFlag", "ID" })
        EXPECT_NE(std::string::npos, saved.find(std::string("\n") + key + "=")) << key;
    EXPECT_NE(std::string::npos, saved.find("Version=2.0"));
    EXPECT_NE(std::string::npos, saved.find("Scroll=1")) << "stored as 0 or 1";

    IniFile store;
    box.Save(store, kSection);
    CInsideDisp loaded;
    loaded.Load(store, kSection);
    EXPECT_EQ(kRecordingStart, loaded.ID);
    EXPECT_EQ(5, loaded.DispType);
    EXPECT_EQ(RGB(7, 8, 9), loaded.BackColor);
    EXPECT_EQ(1, loaded.NonClear);
    EXPECT_EQ(1, loaded.Scroll);
    EXPECT_EQ(-20, loaded.LogFont.lfHeight);
    EXPECT_TRUE(loaded.IsTransparent());

    CInsideDisp other;
    other.ID = kClock;
    other.DispType = 2;
    other.CopySettings(loaded);
    EXPECT_EQ(kClock, other.ID) << "the item and its pattern are not settings to copy";
    EXPECT_EQ(2, other.DispType);
    EXPECT_EQ(3, other.WakuType);
    EXPECT_EQ(-20, other.LogFont.lfHeight);
    other.CopyFrom(loaded);
    EXPECT_EQ(kRecordingStart, other.ID);
    EXPECT_EQ(5, other.DispType);
}

// The start-up screen offers the clock, the free space and the version only.
TEST(InsideDisp, AnItemIsValidOnlyWhereItIsOfferedAndIsListedByItsName)
{
    InfoBoxTestApp app;
    CInsideDisp box;
    std::string label = "x";
    box.GetListLabel(label);
    EXPECT_EQ("", label) << "no item";
    EXPECT_FALSE(box.IsValid());
    box.ID = kRecordingState;
    EXPECT_TRUE(box.IsValid());
    box.GetListLabel(label);
    EXPECT_EQ("記録状態", label);
    app.SetLoadingBootLayout(TRUE);
    EXPECT_FALSE(box.IsValid()) << "a measurement item on the start-up page";
    box.GetListLabel(label);
    EXPECT_EQ("", label);
    box.ID = kVersionText;
    EXPECT_TRUE(box.IsValid());
    app.SetLoadingBootLayout(FALSE);
    box.ID = 16;
    EXPECT_FALSE(box.IsValid()) << "no such item";
}

class InfoDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        RegisterShapeObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        box.SetTypeName("内部情報");
        box.DrawRect = RECT { 0, 0, 120, 30 };
    }
    void TearDown() override { SetDisplayObjectFactory(nullptr); }

    BOOL Edit(const std::function<void(win::CDialog&)>& script)
    {
        win::testing::ScriptNextDialog(script);
        return box.EditSettings(0);
    }
    static std::vector<std::string> Items(win::CDialog& dialog, int id)
    {
        auto& combo = dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(id));
        std::vector<std::string> items;
        for (int i = 0; i < combo.GetCount(); ++i) {
            std::string text;
            combo.GetLBText(i, text);
            items.push_back(text);
        }
        return items;
    }
    static int Selected(win::CDialog& dialog, int id)
    {
        return dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(id)).GetCurSel();
    }

    InfoBoxTestApp app;
    CInsideDisp box;
};

TEST_F(InfoDialog, OpensOnTheBoxsItemAndPatternAndAnotherItemBringsItsPatterns)
{
    box.ID = kClock;
    box.DispType = 3;
    EXPECT_TRUE(Edit([](win::CDialog& dialog) {
        const std::vector<std::string> items = Items(dialog, IDC_INSIDE_INFO_ITEM);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ("備考", items.front());
        EXPECT_EQ("現在日時", items[static_cast<std::size_t>(Selected(dialog, IDC_INSIDE_INFO_ITEM))]);
        EXPECT_EQ(3, Selected(dialog, IDC_INSIDE_INFO_PATTERN));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_INSIDE_INFO_PATTERN)->IsWindowEnabled());
        win::testing::ChooseComboItem(dialog, IDC_INSIDE_INFO_ITEM, 0);
        EXPECT_TRUE(Items(dialog, IDC_INSIDE_INFO_PATTERN).empty());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_INSIDE_INFO_PATTERN)->IsWindowEnabled()) << "the remark has no patterns";
        win::testing::ChooseComboItem(dialog, IDC_INSIDE_INFO_ITEM, 1);
        EXPECT_EQ((std::vector<std::string> { "ファイル名のみ", "フルパスファイル名" }),
            Items(dialog, IDC_INSIDE_INFO_PATTERN));
        EXPECT_EQ(0, Selected(dialog, IDC_INSIDE_INFO_PATTERN));
        win::testing::ChooseComboItem(dialog, IDC_INSIDE_INFO_PATTERN, 1);
        win::testing::Click(dialog, IDOK);
    }));
    EXPECT_EQ(kFileName, box.ID);
    EXPECT_EQ(1, box.DispType);
}

TEST_F(InfoDialog, TheStartUpScreenOffersItsOwnItems)
{
    app.SetStartupPage(TRUE);
    EXPECT_FALSE(Edit([](win::CDialog& dialog) {
        EXPECT_EQ((std::vector<std::string> { "現在日時", "ディスク残量", "バージョン情報" }),
            Items(dialog, IDC_INSIDE_INFO_ITEM));
        EXPECT_EQ(-1, Selected(dialog, IDC_INSIDE_INFO_ITEM)) << "the box has no item";
        win::testing::Click(dialog, IDOK);
        ASSERT_EQ(1u, win::testing::MessageBoxes().size());
        EXPECT_EQ("項目を選択してください。", win::testing::MessageBoxes()[0].text);
        EXPECT_EQ("警告", win::testing::MessageBoxes()[0].caption);
        EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
        win::testing::Click(dialog, IDCANCEL);
    }));
    app.SetStartupPage(FALSE);
    EXPECT_EQ(0, box.ID);
}

TEST_F(InfoDialog, OkSwitchesScrollingOffAndTakesTheLookOfTheBox)
{
    box.ID = kInsideDispRemark;
    box.Scroll = 1;
    box.NonClear = 0;
    EXPECT_TRUE(Edit([](win::CDialog& dialog) {
        EXPECT_FALSE(dialog.GetDlgItem(IDC_TEXT_BOX_FRAME_COLOR)->IsWindowEnabled());
        win::testing::ChooseComboItem(dialog, IDC_TEXT_BOX_FRAME_TYPE, 2);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_TEXT_BOX_FRAME_COLOR)->IsWindowEnabled());
        win::testing::Click(dialog, IDC_TEXT_BOX_TRANSPARENT);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_TEXT_BOX_BACK_COLOR)->IsWindowEnabled());
        win::testing::ChooseComboItem(dialog, IDC_TEXT_BOX_ALIGNMENT, 1);
        win::testing::Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, box.Scroll);
    EXPECT_EQ(2, box.WakuType);
    EXPECT_EQ(1, box.NonClear);
    EXPECT_EQ(TextBoxLook::kCentre, box.TextHaiti);
}

TEST_F(InfoDialog, AnUnreadableAlignmentIsReportedAndTheDialogStillCloses)
{
    box.ID = kInsideDispRemark;
    box.TextHaiti = TextBoxLook::kRight;
    EXPECT_TRUE(Edit([](win::CDialog& dialog) {
        dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(IDC_TEXT_BOX_ALIGNMENT)).SetCurSel(-1);
        win::testing::Click(dialog, IDOK);
    }));
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("テキスト配置の取得に失敗しました。", win::testing::MessageBoxes()[0].text);
    EXPECT_EQ("エラー", win::testing::MessageBoxes()[0].caption);
    EXPECT_EQ(TextBoxLook::kRight, box.TextHaiti);
}

TEST_F(InfoDialog, CancelLeavesTheBoxAsItWas)
{
    box.ID = kClock;
    const std::string before = zmotest::SavedText(box);
    EXPECT_FALSE(Edit([](win::CDialog& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_INSIDE_INFO_ITEM, 0);
        win::testing::Click(dialog, IDC_TEXT_BOX_TRANSPARENT);
        win::testing::Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(before, zmotest::SavedText(box));
}

} // namespace
