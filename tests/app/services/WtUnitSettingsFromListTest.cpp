// The WT unit settings dialog as the instrument list of a condition opens it.

#include "app/services/CLoggerSetDlg.h"

#include "ConditionDialogFixture.h"
#include "acquisition/engine/CAllLogger.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/CWtSeriesHost.h"
#include "drivers/wt/CWtSeriesSetDlg.h"
#include "drivers/wt/WtUnitDialogRules.h"
#include "support/DialogControls.h"
#include "win/kernel/DialogResults.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win::testing;

constexpr int kWtKind = 12;

// The program as the WT driver's host: new drivers come from its device-type table.
class AppWtHost : public CWtSeriesHost {
public:
    explicit AppWtHost(CVexa95App& app)
        : m_app(app)
    {
        SetWtSeriesHost(this);
    }
    ~AppWtHost() { SetWtSeriesHost(nullptr); }

    bool IsTraceOutput() override { return false; }
    void PrintTrace(const std::string&) override { }
    bool IsRangeSendingOn() override { return false; }
    CV4Logger* CreateLogger(int kind) override { return m_app.CreateLogger(kind); }

private:
    CVexa95App& m_app;
};

CV4Logger* MakeWt()
{
    return CreateWtSeries();
}

struct Unit {
    const char* Model;
    int Items;
};

class WtUnitFromList : public condition_fixture::ConditionFiles {
protected:
    void SetUp() override
    {
        ConditionFiles::SetUp();
        app.RegisterDeviceType(kWtKind, "WT", &MakeWt);
    }

    // A condition of WT units whose instrument files hold these models.
    void WriteUnits(const std::vector<Unit>& units)
    {
        std::vector<int> counts;
        for (const Unit& unit : units)
            counts.push_back(unit.Items);
        WriteCondition("Wt", counts, 0, std::vector<int>(units.size(), kWtKind));
        for (std::size_t i = 0; i < units.size(); ++i) {
            CWtSeries meter;
            meter.SetEquipment(units[i].Model);
            meter.SetNumOfItem(units[i].Items);
            ASSERT_TRUE(meter.SaveSettingsToFile(CAllLogger::GetLoggerFilePath(Folder(), "Wt", int(i) + 1)));
        }
    }

    // Edits unit index of the list with the script, which ends the unit dialog; the list is cancelled afterwards.
    void EditUnit(int index, const std::function<void(win::CDialog&)>& unitScript,
        const std::function<void(CLoggerSetDlg&)>& afterwards)
    {
        CLoggerSetDlg dialog("Wt");
        ScriptNextDialog([&](win::CDialog& shown) {
            auto& list = static_cast<CLoggerSetDlg&>(shown);
            ChooseListItem(list, IDC_LOGGER_LIST, index);
            ScriptNextDialog(unitScript);
            Click(list, IDC_LOGGER_EDIT);
            afterwards(list);
            Click(list, IDCANCEL);
        });
        dialog.DoModal();
    }

    static CWtSeries& Meter(CLoggerSetDlg& list, int index)
    {
        return dynamic_cast<CWtSeries&>(*list.Loggers().GetLogger(index));
    }

    AppWtHost host { app };
};

TEST_F(WtUnitFromList, EscAndTheCloseBoxCommitLikeClose)
{
    for (const auto& [way, close] : dialogtest::ClosingWays()) {
        SCOPED_TRACE(way);
        WriteUnits({ { "WT1800", 2 }, { "WT1800", 1 } });
        std::string total;
        int items = 0;
        EditUnit(
            1,
            [&](win::CDialog& unit) {
                SetText(unit, IDC_WT_SET_ITEM_COUNT, "4");
                close(unit);
            },
            [&](CLoggerSetDlg& list) {
                total = GetText(list, IDC_LOGGER_TOTAL);
                items = Meter(list, 1).GetNumOfItem();
            });
        EXPECT_EQ(4, items);
        EXPECT_EQ("6", total) << "the list matched the unit's channels, so the dialog reported its settings taken";
    }
}

TEST_F(WtUnitFromList, OnlyTheFirstUnitMustHaveChannels)
{
    WriteUnits({ { "WT210", 0 }, { "WT210", 0 } });
    bool openAfterWarning = false;
    std::string ratio;
    EditUnit(
        0,
        [&](win::CDialog& unit) {
            SetText(unit, CWtSeriesSetDlg::ElementControlId(WtElementRow::VtRatio, 0), "5");
            AnswerNextMessageBox(IDOK);
            Click(unit, IDOK);
            openAfterWarning = unit.IsWindowVisible() != FALSE;
            unit.EndDialog(IDCANCEL);
        },
        [&](CLoggerSetDlg& list) { ratio = Meter(list, 0).GetScalingVtRatio(0); });
    EXPECT_TRUE(openAfterWarning);
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("１台目の機器には、入力チャネルが必要です", MessageBoxes()[0].text);
    EXPECT_NE("5", ratio);

    EditUnit(
        1,
        [&](win::CDialog& unit) {
            SetText(unit, CWtSeriesSetDlg::ElementControlId(WtElementRow::VtRatio, 0), "5");
            Click(unit, IDOK);
        },
        [&](CLoggerSetDlg& list) { ratio = Meter(list, 1).GetScalingVtRatio(0); });
    EXPECT_EQ(1u, MessageBoxes().size()) << "no warning for the second unit";
    EXPECT_EQ("5", ratio) << "its settings were handed over on closing";
}

} // namespace
