// The single-channel dialog after recording: its fields, the tag check and
// what reaches the condition copy.

#include "viewer/CAfterChannelSetDlg.h"

#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "ViewerFixture.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

using namespace viewer_fixture;

class AfterChannelSet : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        m_condition.SetChannelCounts(3, 0);
        const char* tags[] = { "TI-1", "", "PI-3" };
        for (int i = 0; i < 3; ++i) {
            CDispChannelInfo& channel = *m_condition.GetChannel(i);
            channel.Title = "Channel" + std::to_string(i + 1);
            channel.TagNo = tags[i];
            channel.DataType = i == 0 ? 4 : 1;
        }
    }
    // The dialog on channel with the texts typed and OK pressed; whether it
    // stayed open (the layer then cancels it).
    bool TypeAndOk(int channel, const std::vector<std::pair<int, std::string>>& typed, INT_PTR* result = nullptr)
    {
        CAfterChannelSetDlg dialog(channel, &m_condition);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            m_caption = shown.GetWindowText();
            m_decimalsEnabled = shown.GetDlgItem(IDC_AFTER_CHANNEL_DECIMALS)->IsWindowEnabled() != FALSE;
            for (const auto& [id, text] : typed)
                win::testing::SetText(shown, id, text);
            win::testing::Click(shown, IDOK);
        });
        const INT_PTR answer = dialog.DoModal();
        if (result != nullptr)
            *result = answer;
        return answer != IDOK;
    }

    CConditionInfoAll m_condition;
    std::string m_caption;
    bool m_decimalsEnabled = false;
};

TEST_F(AfterChannelSet, ATagWithTrailingBlanksIsStoredWithoutThemAndRefusedWhenTaken)
{
    EXPECT_TRUE(TypeAndOk(1, { { IDC_AFTER_CHANNEL_TAG, "PI-3  " } }));
    ASSERT_FALSE(win::testing::MessageBoxes().empty());
    EXPECT_EQ(win::testing::MessageBoxes().back().text, "既に、同名の TagNo が存在します。");
    EXPECT_EQ(win::testing::MessageBoxes().back().caption, "警告");
    EXPECT_EQ(m_condition.GetChannel(1)->TagNo, "");

    INT_PTR result = 0;
    EXPECT_FALSE(TypeAndOk(1,
        { { IDC_AFTER_CHANNEL_TITLE, "Flow" }, { IDC_AFTER_CHANNEL_TAG, "FI-2 \t" }, { IDC_AFTER_CHANNEL_MAX, "5.5" },
            { IDC_AFTER_CHANNEL_MIN, "-1" }, { IDC_AFTER_CHANNEL_UNIT, "m3/h" } },
        &result));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_caption, "チャネル設定 ChNo.2");
    EXPECT_FALSE(m_decimalsEnabled) << "an integer channel";
    const CDispChannelInfo& edited = *m_condition.GetChannel(1);
    EXPECT_EQ(edited.Title, "Flow");
    EXPECT_EQ(edited.TagNo, "FI-2");
    EXPECT_EQ(edited.Max, 5.5);
    EXPECT_EQ(edited.Min, -1);
    EXPECT_EQ(edited.DispUnit, "m3/h");

    EXPECT_FALSE(TypeAndOk(0, { { IDC_AFTER_CHANNEL_TAG, "TI-1 " }, { IDC_AFTER_CHANNEL_DECIMALS, "4" } }))
        << "a channel keeps its own tag";
    EXPECT_TRUE(m_decimalsEnabled) << "a floating-point channel";
    EXPECT_EQ(m_condition.GetChannel(0)->GetDecimals(), 4);
}

} // namespace
