// The DARWIN unit settings dialog as the instrument list of a condition opens it.

#include "app/services/CLoggerSetDlg.h"

#include "ConditionDialogFixture.h"
#include "acquisition/engine/CAllLogger.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/CDarwinModuleSelDlg.h"
#include "drivers/darwin/CDarwinSetDlg.h"
#include "support/TraceRecordingHost.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"

#include <functional>
#include <string>

namespace {

using namespace win::testing;

constexpr int kDarwinKind = 6;

// The program as the drivers' host: new drivers come from its device-type table.
class AppDriverHost : public zmotest::TraceRecordingHost {
public:
    explicit AppDriverHost(CVexa95App& app)
        : TraceRecordingHost(false)
        , m_app(app)
    {
    }
    CV4Logger* CreateLogger(int kind) override { return m_app.CreateLogger(kind); }

private:
    CVexa95App& m_app;
};

class DarwinUnitFromList : public condition_fixture::ConditionFiles {
protected:
    void SetUp() override
    {
        ConditionFiles::SetUp();
        app.RegisterDeviceType(kDarwinKind, "DARWIN", &CreateDarwinDriver);
        WriteCondition("Dw", { 10 }, 0, { kDarwinKind });
        CDarwin unit;
        unit.SetModuleType(0, 1);
        ASSERT_TRUE(unit.SaveSettingsToFile(CAllLogger::GetLoggerFilePath(Folder(), "Dw", 1)));
    }

    AppDriverHost host { app };
};

TEST_F(DarwinUnitFromList, TheListOpensTheUnitDialogAndTakesItsModules)
{
    std::string total;
    int channels = 0;
    CLoggerSetDlg dialog("Dw");
    ScriptNextDialog([&](win::CDialog& shown) {
        auto& list = static_cast<CLoggerSetDlg&>(shown);
        ChooseListItem(list, IDC_LOGGER_LIST, 0);
        ScriptNextDialog([](win::CDialog& unit) {
            EXPECT_EQ("DARWIN設定", unit.GetWindowText());
            ScriptNextDialog([](win::CDialog& selection) {
                ChooseListItem(selection, IDC_DARWIN_MODULE_LIST, 1);
                Click(selection, IDOK);
            });
            Click(unit, IDC_DARWIN_SET_MODULE_FIRST + 1);
            PressKey(unit, VK_ESCAPE);
        });
        Click(list, IDC_LOGGER_EDIT);
        total = GetText(list, IDC_LOGGER_TOTAL);
        channels = list.Loggers().GetLogger(0)->GetChannelMax();
        Click(list, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(20, channels) << "a second universal module";
    EXPECT_EQ("20", total);
}

} // namespace
