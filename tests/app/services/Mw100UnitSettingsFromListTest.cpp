// The MW100 unit settings dialog as the instrument list of a condition opens it.

#include "ConditionDialogFixture.h"
#include "UnitFromList.h"
#include "acquisition/engine/CAllLogger.h"
#include "drivers/common/CListChoiceDlg.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100SetDlg.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"

#include <string>
#include <vector>

namespace {

using namespace win::testing;

constexpr int kMw100Kind = 10;
constexpr int kUniversalRow = 1;

class Mw100UnitFromList : public condition_fixture::ConditionFiles {
protected:
    void SetUp() override
    {
        ConditionFiles::SetUp();
        app.RegisterDeviceType(kMw100Kind, "MW100", &CreateMw100Driver);
        WriteCondition("Mw", { 4 }, 0, { kMw100Kind });
        CMw100 unit;
        ASSERT_TRUE(unit.SaveSettingsToFile(CAllLogger::GetLoggerFilePath(Folder(), "Mw", 1)));
    }

    unit_from_list::AppDriverHost host { app };
};

TEST_F(Mw100UnitFromList, TheModuleChosenInTheUnitDialogGivesTheInstrumentsChannels)
{
    std::string total;
    unit_from_list::EditFirstInstrument(
        "Mw",
        [](win::CDialog& unit) {
            ScriptNextDialog([](win::CDialog& selection) {
                ChooseListItem(selection, IDC_LIST_CHOICE, kUniversalRow);
                Click(selection, IDOK);
            });
            Click(unit, CMw100SetDlg::SlotButtonId(0));
            PressKey(unit, VK_ESCAPE);
        },
        [&](CLoggerSetDlg& list) { total = GetText(list, IDC_LOGGER_TOTAL); });
    EXPECT_EQ("10", total) << "Esc stored, and the list matched the unit's channels";
    EXPECT_EQ(std::vector<int> { kMw100Kind }, host.createdKinds);
}

} // namespace
