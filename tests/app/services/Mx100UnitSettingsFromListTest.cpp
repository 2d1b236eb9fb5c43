// The MX100 unit settings dialog as the instrument list of a condition opens it.

#include "ConditionDialogFixture.h"
#include "UnitFromList.h"
#include "acquisition/engine/CAllLogger.h"
#include "drivers/common/CListChoiceDlg.h"
#include "drivers/common/UnitDialogLayout.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/Mx100Api.h"
#include "support/Mx100TestLibraries.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"

#include <string>
#include <vector>

namespace {

using namespace win::testing;

constexpr int kMx100Kind = 9;
constexpr int kMx100UnitSettingsFromListUniversalRow = 1;

class Mx100UnitFromList : public condition_fixture::ConditionFiles {
protected:
    void SetUp() override
    {
        ConditionFiles::SetUp();
        zmotest::PlaceMx100Libraries();
        ASSERT_TRUE(LoadMx100Api()) << Mx100ApiError;
        app.RegisterDeviceType(kMx100Kind, "MX100", &CreateMx100Driver);
        WriteCondition("Mx", { 4 }, 0, { kMx100Kind });
        CMx100 unit;
        ASSERT_TRUE(unit.SaveSettingsToFile(CAllLogger::GetLoggerFilePath(Folder(), "Mx", 1)));
    }
    void TearDown() override
    {
        UnloadMx100Api();
        ConditionFiles::TearDown();
    }

    unit_from_list::AppDriverHost host { app };
};

TEST_F(Mx100UnitFromList, TheModuleChosenInTheUnitDialogGivesTheInstrumentsChannels)
{
    std::string total;
    unit_from_list::EditFirstInstrument(
        "Mx",
        [](win::CDialog& unit) {
            ScriptNextDialog([](win::CDialog& selection) {
                ChooseListItem(selection, IDC_LIST_CHOICE, kMx100UnitSettingsFromListUniversalRow);
                Click(selection, IDOK);
            });
            Click(unit, UnitDialogLayout::SlotButtonId(0));
            PressKey(unit, VK_ESCAPE);
        },
        [&](CLoggerSetDlg& list) { total = GetText(list, IDC_LOGGER_TOTAL); });
    EXPECT_EQ("10", total) << "Esc stored, and the list matched the unit's channels";
    EXPECT_EQ(std::vector<int> { kMx100Kind }, host.createdKinds);
}

} // namespace
