#include "objects/shapes/CAnimationSetDlg.h"

#include "PictureTestApp.h"
#include "model/CDispChannelInfo.h"
#include "objects/shapes/CAnimationObject.h"
#include "support/DialogControls.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/dialogs/CDialog.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using win::testing::Click;
using win::testing::GetText;
using win::testing::MessageBoxes;
using win::testing::SetCheck;
using win::testing::SetText;

int FileEdit(int picture)
{
    return IDC_ANIMATION_SET_FILE1 + picture;
}

class AnimationDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        animation.SetTypeName("アニメーション表示");
        CDispChannelInfo& channel = *app.condition.GetChannel(1);
        channel.Min = -2;
        channel.Max = 8;
        channel.SetDecimals(2);
    }
    BOOL Edit(const std::function<void(win::CDialog&)>& script, int mode = 0)
    {
        win::testing::ScriptNextDialog(script);
        return animation.EditSettings(mode);
    }
    static void LeaveEdit(win::CDialog& dialog, int id)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
            reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }

    PictureTestApp app;
    CAnimationObject animation;
};

TEST_F(AnimationDialog, PastedPicturesKeepTheirFilesAndOthersTakeTheirEdits)
{
    animation.FileNames = { "Clip/$1.bmp", "b.bmp" };
    ASSERT_TRUE(Edit([](win::CDialog& dialog) {
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, FileEdit(0)));
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_ANIMATION_SET_BROWSE1));
        EXPECT_EQ("Clip/$1.bmp", GetText(dialog, FileEdit(0)));
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, FileEdit(1)));
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_ANIMATION_SET_BROWSE1 + 1));
        SetText(dialog, FileEdit(1), "c.jpg");
        SetText(dialog, FileEdit(4), "e.bmp");
        Click(dialog, IDC_ANIMATION_SET_SPEED1 + 3);
        Click(dialog, IDC_ANIMATION_SET_PICTURE_SIZE);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::array<std::string, 5> { "Clip/$1.bmp", "c.jpg", "", "", "e.bmp" }), animation.FileNames);
    EXPECT_EQ(3, animation.Speed);
    EXPECT_EQ(CAnimationObject::kPictureSize, animation.ResizeMode);
}

TEST_F(AnimationDialog, ABrowsedFileFromOutsideIsCopiedIntoTheDataFolderWithoutOverwriting)
{
    win::CreateFolders(zmotest::TestFolder() + "/elsewhere");
    const std::string outside = zmotest::TestFolder() + "/elsewhere/fan.bmp";
    WriteFileBytes(outside, "outside");
    app.WriteDataFile("kept.wmf", "kept");
    WriteFileBytes(zmotest::TestFolder() + "/elsewhere/kept.wmf", "newer");
    const std::string below = app.WriteDataFile("sub/belt.emf", "emf");
    ASSERT_TRUE(Edit([&](win::CDialog& dialog) {
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_ANIMATION_SET_BACK_PAINT));
        const std::pair<int, std::string> choices[] = { { 0, outside },
            { 1, zmotest::TestFolder() + "/elsewhere/kept.wmf" }, { 2, below } };
        for (const auto& [picture, path] : choices) {
            win::testing::AnswerNextFileDialog(true, { path });
            Click(dialog, IDC_ANIMATION_SET_BROWSE1 + picture);
        }
        EXPECT_EQ("fan.bmp", GetText(dialog, FileEdit(0)));
        EXPECT_EQ("kept.wmf", GetText(dialog, FileEdit(1)));
        EXPECT_EQ("sub/belt.emf", GetText(dialog, FileEdit(2)));
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_ANIMATION_SET_BACK_PAINT)) << "a metafile was chosen";
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("outside", ReadFileBytes(app.dataFolder + "/fan.bmp"));
    EXPECT_EQ("kept", ReadFileBytes(app.dataFolder + "/kept.wmf"));
    const auto& dialogs = win::testing::FileDialogs();
    ASSERT_EQ(3u, dialogs.size());
    EXPECT_EQ(app.GetProductName() + "(*.bmp;*.wmf;*.emf;*.jpg)" + '\0' + "*.bmp;*.wmf;*.emf;*.jpg" + '\0',
        dialogs[0].filter);
    EXPECT_EQ("開く", dialogs[0].title);
}

TEST_F(AnimationDialog, TheMetafileBoxFollowsTheNamesWhenAnEditIsLeft)
{
    animation.FileNames = { "a.bmp" };
    animation.BackPaint = 1;
    ASSERT_TRUE(Edit([](win::CDialog& dialog) {
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_ANIMATION_SET_BACK_PAINT));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_ANIMATION_SET_BACK_PAINT)) << "cleared without a metafile";
        SetText(dialog, FileEdit(3), "d.WMF");
        LeaveEdit(dialog, FileEdit(3));
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_ANIMATION_SET_BACK_PAINT));
        SetCheck(dialog, IDC_ANIMATION_SET_BACK_PAINT, true);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, animation.BackPaint);
    animation.FileNames[0] = "Clip/$2.emf";
    animation.FileNames[3] = "";
    ASSERT_TRUE(Edit([](win::CDialog& dialog) {
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_ANIMATION_SET_BACK_PAINT)) << "a pasted metafile counts too";
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, animation.BackPaint);
}

TEST_F(AnimationDialog, TheDisplayConditionTakesAChannelsRangeAndOkChecksIt)
{
    animation.Min = 7;
    animation.Max = 7;
    ASSERT_TRUE(Edit([](win::CDialog& dialog) {
        for (int id : { IDC_ANIMATION_SET_CHANNEL, IDC_ANIMATION_SET_MIN, IDC_ANIMATION_SET_AUTO_SPEED })
            EXPECT_FALSE(dialogtest::IsEnabled(dialog, id)) << id;
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, animation.DispFlag);
    EXPECT_EQ(7.0, animation.Min);
    EXPECT_EQ(8.0, animation.Max) << "widened without the condition";

    ASSERT_TRUE(Edit([](win::CDialog& dialog) {
        SetCheck(dialog, IDC_ANIMATION_SET_CONDITION, true);
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_ANIMATION_SET_ELSE_NONE));
        win::testing::ChooseComboItem(dialog, IDC_ANIMATION_SET_CHANNEL, 1);
        EXPECT_EQ("-2.00", GetText(dialog, IDC_ANIMATION_SET_MIN));
        EXPECT_EQ("8.00", GetText(dialog, IDC_ANIMATION_SET_MAX));
        SetText(dialog, IDC_ANIMATION_SET_MAX, "-2");
        Click(dialog, IDOK);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ("表示範囲の設定値が不正です。", MessageBoxes()[0].text);
        EXPECT_EQ("警告", MessageBoxes()[0].caption);
        SetText(dialog, IDC_ANIMATION_SET_MAX, "3");
        SetCheck(dialog, IDC_ANIMATION_SET_AUTO_SPEED, true);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, animation.DispFlag);
    EXPECT_EQ(1, animation.Channel);
    EXPECT_EQ(-2.0, animation.Min);
    EXPECT_EQ(3.0, animation.Max);
    EXPECT_EQ(1, animation.AutoSpeed);

    app.SetStartupPage(TRUE);
    EXPECT_FALSE(Edit([](win::CDialog& dialog) {
        for (int id : { IDC_ANIMATION_SET_CONDITION, IDC_ANIMATION_SET_CHANNEL, IDC_ANIMATION_SET_MIN,
                 IDC_ANIMATION_SET_MAX, IDC_ANIMATION_SET_RANGE_TEXT })
            EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowVisible()) << id;
        SetText(dialog, FileEdit(0), "changed.bmp");
        Click(dialog, IDCANCEL);
    }));
    app.SetStartupPage(FALSE);
    EXPECT_EQ("", animation.FileNames[0]) << "Cancel changes nothing";
}

TEST_F(AnimationDialog, AKeptAspectRatioGivesANewObjectItsFirstPicturesSize)
{
    app.WriteDataFile("frame.bmp", SolidBmp(64, 48, RGB(0, 0, 255)));
    animation.FileNames = { "frame.bmp" };
    auto keepAspect = [](win::CDialog& dialog) {
        Click(dialog, IDC_ANIMATION_SET_KEEP_ASPECT);
        Click(dialog, IDOK);
    };
    animation.DrawRect = { 10, 10, 200, 200 };
    ASSERT_TRUE(Edit(keepAspect));
    EXPECT_EQ(200, animation.DrawRect.right) << "an object being edited keeps its size";
    EXPECT_EQ(CAnimationObject::kKeepAspectState, animation.itemState & CAnimationObject::kKeepAspectState);
    ASSERT_TRUE(Edit(keepAspect, 1));
    EXPECT_EQ(74, animation.DrawRect.right);
    EXPECT_EQ(58, animation.DrawRect.bottom);
    RECT region {};
    animation.HitRegion.GetRgnBox(&region);
    EXPECT_EQ(75, region.right) << "the region follows the new size";
    ASSERT_TRUE(Edit([](win::CDialog& dialog) {
        Click(dialog, IDC_ANIMATION_SET_STRETCH);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0u, animation.itemState & CAnimationObject::kKeepAspectState);
}

} // namespace
