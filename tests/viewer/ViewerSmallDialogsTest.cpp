// The viewer's small dialogs: the file information, the data list without
// its refresh, the function keys over the viewer's command table and the
// environment after recording.

#include "viewer/CEnvSetAftDlg.h"
#include "viewer/CFileInfoDispDlg.h"

#include "app/CEnvironmentSettings.h"
#include "app/shared/CFunctionKeySetDlg.h"
#include "app/EventCommandInfo.h"
#include "model/CConditionInfo.h"
#include "ui/frame/CDataListDlg.h"
#include "ViewerFixture.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

namespace {

using namespace viewer_fixture;

class ViewerSmallDialogs : public ViewerFixture {
protected:
    void Open(const Recording& recording, const char* name = "info.SBD")
    {
        Record(DataPath(name), recording);
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath(name).c_str()));
    }
    template <class Dialog> INT_PTR Run(Dialog& dialog, const std::function<void(win::CDialog&)>& script)
    {
        // A dialog its script leaves open is cancelled by the layer.
        win::testing::ScriptNextDialog([&](win::CDialog& shown) { script(shown); });
        return dialog.DoModal();
    }
    static std::string Clock(INT64 seconds)
    {
        const std::tm parts = LocalTimeOf(seconds);
        char text[32] = {};
        std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
        return text;
    }
};

TEST_F(ViewerSmallDialogs, FileInformationShowsTheSixTexts)
{
    Open(Recording().Start(kMay1).Records(7).Step(2000));
    CConditionInfo& header = *m_app.GetCurrentCondition()->GetCondition();
    for (const char* comment : { "", "line test" }) {
        header.Comment = comment;
        CFileInfoDispDlg dialog;
        std::vector<std::string> texts;
        Run(dialog, [&](win::CDialog& shown) {
            for (int id : { IDC_FILE_INFO_TITLE, IDC_FILE_INFO_START, IDC_FILE_INFO_END, IDC_FILE_INFO_RECORDS,
                     IDC_FILE_INFO_NAME, IDC_FILE_INFO_COMMENT })
                texts.push_back(win::testing::GetText(shown, id));
            win::testing::Click(shown, IDOK);
        });
        EXPECT_EQ(texts,
            (std::vector<std::string> { " Recorded", " " + Clock(kMay1), " " + Clock(kMay1 + 12), "7", " info.SBD",
                *comment == '\0' ? std::string() : std::string(" ") + comment }))
            << comment;
    }
}

TEST_F(ViewerSmallDialogs, DataListOffersNoRefresh)
{
    Open(Recording().Start(kMay1).Records(3));
    for (bool viewer : { false, true }) {
        auto dialog = viewer ? std::make_unique<CDataListDlg>(CDataListDlg::ViewerForm {})
                             : std::make_unique<CDataListDlg>();
        ASSERT_TRUE(dialog->Create({ 0, 1 }, 0, 0, nullptr));
        EXPECT_EQ(dialog->GetDlgItem(IDC_DATA_LIST_REFRESH)->IsWindowVisible() != FALSE, !viewer);
        EXPECT_EQ(dialog->GetList().GetItemCount(), 3);
        dialog->DestroyWindow();
    }
}

TEST_F(ViewerSmallDialogs, FunctionKeysOfferTheViewersCommandsAndFindAssignmentsByTheirStart)
{
    CEnvironmentSettings& settings = m_app.Settings();
    for (std::string& key : settings.FunctionKeyEvents)
        key.clear();
    settings.FunctionKeyEvents[0] = "次ペ";
    settings.FunctionKeyEvents[1] = "計測開始";
    settings.FunctionKeyEvents[2] = "No such command";
    std::vector<std::string> items;
    std::vector<std::string> shown;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        auto& first = dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(IDC_FUNCTION_KEY_FIRST));
        for (int item = 0; item < first.GetCount(); ++item)
            items.push_back(first.GetLBText(item));
        for (int key = 0; key < 4; ++key) {
            auto& list = dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(IDC_FUNCTION_KEY_FIRST + key));
            shown.push_back(list.GetLBText(list.GetCurSel()));
        }
        win::testing::Click(dialog, IDOK);
    });
    m_app.OnAppCommand(CVexa95AppBase::kFunctionKeyCommand);
    ASSERT_EQ(items.size(), 13u) << "none and twelve commands";
    EXPECT_EQ(items.front(), "なし");
    for (const EventCommandInfo& entry : m_app.EventCommandsA())
        if ((entry.ParameterBits & CFunctionKeySetDlg::kParameterBits) != 0) {
            EXPECT_EQ(std::count(items.begin(), items.end(), entry.Name), 0) << entry.Name;
        }
    EXPECT_EQ(std::count(items.begin(), items.end(), "計測開始"), 0);
    EXPECT_EQ(shown, (std::vector<std::string> { "次ページ", "なし", "なし", "なし" }));
    EXPECT_EQ(settings.FunctionKeyEvents[0], "次ページ");
    EXPECT_EQ(settings.FunctionKeyEvents[2], "なし");
}

TEST_F(ViewerSmallDialogs, EnvironmentOkChecksAndStoresTheFolder)
{
    const std::string made = m_data + "/made";
    const std::string missing = m_data + "/missing";
    struct Case {
        std::string typed;
        std::vector<int> answers;
        bool closed;
        std::string stored;
        std::string lastBox;
    };
    const auto question = [](const std::string& folder) {
        return folder + " フォルダが見つかりません。フォルダを作成しますか？";
    };
    const std::vector<Case> cases = {
        { m_data + "\\", {}, true, m_data, "" },
        { m_data + "/a<b", { IDOK }, false, "", "フォルダ名に不正な文字が使用されています。\n\n* ? \" ' < > | \n" },
        { "", { IDOK }, false, "", "データ格納パスを指定してください" },
        { missing, { IDNO }, true, missing, question(missing) },
        { made, { IDYES }, true, made, question(made) },
        { m_data + "/cancelled", { IDCANCEL }, false, "", question(m_data + "/cancelled") },
    };
    for (const Case& c : cases) {
        m_app.Settings().DataPath = "/before";
        m_app.SetLastViewFolder("/before");
        for (int answer : c.answers)
            win::testing::AnswerNextMessageBox(answer);
        const std::size_t before = win::testing::MessageBoxes().size();
        CEnvSetAftDlg dialog;
        const INT_PTR result = Run(dialog, [&](win::CDialog& shown) {
            win::testing::SetText(shown, IDC_ENV_AFT_DATA_PATH, c.typed);
            win::testing::Click(shown, IDOK);
        });
        EXPECT_EQ(result == IDOK, c.closed) << c.typed;
        const std::string expectedPath = c.closed ? c.stored : "/before";
        EXPECT_EQ(m_app.Settings().DataPath, expectedPath) << c.typed;
        EXPECT_EQ(m_app.GetLastViewFolder(), expectedPath) << c.typed;
        const auto& boxes = win::testing::MessageBoxes();
        if (c.lastBox.empty()) {
            EXPECT_EQ(boxes.size(), before) << c.typed;
            continue;
        }
        ASSERT_EQ(boxes.size(), before + 1) << c.typed;
        EXPECT_EQ(boxes.back().text, c.lastBox) << c.typed;
    }
    EXPECT_TRUE(win::FolderExists(made + "/CSV"));
    EXPECT_FALSE(win::FolderExists(missing));
}

TEST_F(ViewerSmallDialogs, EnvironmentTakesTheColourAndTheChecks)
{
    m_app.Settings().BackColor = RGB(10, 20, 30);
    m_app.Settings().ChannelType = 1;
    win::testing::AnswerNextColorDialog(true, RGB(200, 100, 50));
    const std::string browsed = m_data + "/browsed";
    ASSERT_TRUE(win::CreateFolders(browsed));
    win::testing::AnswerNextFolderDialog(true, browsed);
    CEnvSetAftDlg dialog;
    std::vector<bool> checks;
    COLORREF sample = 0;
    const INT_PTR result = Run(dialog, [&](win::CDialog& shown) {
        for (int id : { IDC_ENV_AFT_BACK_PRINT, IDC_ENV_AFT_CHANNEL_TYPE, IDC_ENV_AFT_TOOLBAR_TEXT })
            checks.push_back(shown.IsDlgButtonChecked(id) == BST_CHECKED);
        win::testing::Click(shown, IDC_ENV_AFT_CHOOSE_COLOR);
        const win::Image image = win::testing::RenderWindow(*shown.GetDlgItem(IDC_ENV_AFT_BACK_SAMPLE));
        sample = image.GetPixel(image.Width() / 2, image.Height() / 2);
        win::testing::Click(shown, IDC_ENV_AFT_BROWSE);
        win::testing::SetCheck(shown, IDC_ENV_AFT_BACK_PRINT, true);
        win::testing::SetCheck(shown, IDC_ENV_AFT_CHANNEL_TYPE, false);
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(checks, (std::vector<bool> { false, true, false }));
    EXPECT_EQ(sample, RGB(200, 100, 50)) << "the sample is painted in the chosen colour";
    EXPECT_EQ(m_app.Settings().BackColor, RGB(200, 100, 50));
    EXPECT_EQ(m_app.Settings().BackPrintColor, 1);
    EXPECT_EQ(m_app.Settings().ChannelType, 0);
    EXPECT_EQ(m_app.Settings().ToolBarStringEnable, 0);
    EXPECT_EQ(m_app.Settings().DataPath, browsed);
    EXPECT_EQ(m_app.GetLastViewFolder(), browsed);
}

} // namespace
