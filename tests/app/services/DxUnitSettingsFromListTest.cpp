// The DX unit settings dialog as the instrument list of a condition opens it.

#include "app/services/CLoggerSetDlg.h"

#include "ConditionDialogFixture.h"
#include "UnitFromList.h"
#include "acquisition/engine/CAllLogger.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CDXSeriesSetDlg.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win::testing;

constexpr int kDxKind = 13;
constexpr int kDx104 = 1;

class DxUnitFromList : public condition_fixture::ConditionFiles {
protected:
    void SetUp() override
    {
        ConditionFiles::SetUp();
        app.RegisterDeviceType(kDxKind, "DX", &CreateDxDriver);
        WriteCondition("Dx", { 4 }, 0, { kDxKind });
        CDXSeries recorder;
        recorder.SetTargetLogger(kDx104);
        ASSERT_TRUE(recorder.SaveSettingsToFile(CAllLogger::GetLoggerFilePath(Folder(), "Dx", 1)));
    }

    void EditRecorder(
        const std::function<void(win::CDialog&)>& unitScript, const std::function<void(CLoggerSetDlg&)>& afterwards)
    {
        unit_from_list::EditFirstInstrument("Dx", unitScript, afterwards);
    }

    unit_from_list::AppDriverHost host { app };
};

TEST_F(DxUnitFromList, TheChosenModelGivesTheRowsAndTheInstrumentsChannels)
{
    struct Case {
        const char* model;
        int rows;
        bool hysteresis;
    };
    for (const Case& c : { Case { "DX2048", 48, true }, Case { "DX230", 30, false } }) {
        SCOPED_TRACE(c.model);
        host.createdKinds.clear();
        int rows = 0;
        bool hysteresis = !c.hysteresis;
        std::string total;
        EditRecorder(
            [&](win::CDialog& unit) {
                auto& models = dynamic_cast<win::CComboBox&>(*unit.GetDlgItem(IDC_DX_SET_MODEL));
                ChooseComboItem(unit, IDC_DX_SET_MODEL, models.FindStringExact(-1, c.model));
                rows = dynamic_cast<CListCtrlEdit&>(*unit.GetDlgItem(IDC_DX_SET_CHANNELS)).GetItemCount();
                hysteresis = unit.GetDlgItem(IDC_DX_SET_MEASURE_HYSTERESIS)->IsWindowVisible() != FALSE
                    && unit.GetDlgItem(IDC_DX_SET_MATH_HYSTERESIS)->IsWindowVisible() != FALSE;
                PressKey(unit, VK_ESCAPE);
            },
            [&](CLoggerSetDlg& list) { total = GetText(list, IDC_LOGGER_TOTAL); });
        EXPECT_EQ(c.rows, rows);
        EXPECT_EQ(c.hysteresis, hysteresis);
        EXPECT_EQ(std::to_string(c.rows), total) << "Esc stored, and the list matched the recorder's channels";
        EXPECT_EQ(std::vector<int> { kDxKind }, host.createdKinds);
    }
}

} // namespace
