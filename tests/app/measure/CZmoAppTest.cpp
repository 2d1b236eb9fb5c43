#include "app/measure/CZmoApp.h"

#include "drivers/darwin/CDarwin.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/CSmartDaqHost.h"

#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/CCommandLineSwitches.h"
#include "app/CEnvironmentSettings.h"
#include "app/COperatorLock.h"
#include "app/CPassInputDlg.h"
#include "app/CPasswordSetDlg.h"
#include "app/CRegistryProfile.h"
#include "app/CSharedMemoryBlock.h"
#include "app/EventCommandInfo.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "objects/shapes/CUTSPSetObject.h"
#include "objects/shapes/CWordWriteObject.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/frame/CDocument.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/kernel/DialogResults.h"
#include "win/system/SecretProtection.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace {

class ZmoApp : public testing::Test {
protected:
    void SetUp() override { SetLogFolder(zmotest::TestFolder()); }
};

TEST_F(ZmoApp, Kind18MakesTheSmartDacDriverInSimulationAndWithInstruments)
{
    CZmoApp app;
    EXPECT_TRUE(app.IsDeviceTypeRegistered(18));
    EXPECT_FALSE(app.IsDeviceTypeRegistered(9));
    EXPECT_FALSE(app.IsDeviceTypeRegistered(6)) << "the simulated build keeps SMARTDAC+ alone";
    EXPECT_FALSE(app.IsDeviceTypeRegistered(13));
    EXPECT_FALSE(app.IsDeviceTypeRegistered(17)) << "the older firmware's driver has a factory of its own only";
    for (BYTE mode : { 1, 0 }) {
        app.m_engineMode = mode;
        const std::unique_ptr<CV4Logger> driver(app.CreateLogger(18));
        ASSERT_NE(nullptr, dynamic_cast<CSmartDaq*>(driver.get()));
        EXPECT_EQ(18, driver->GetLoggerType());
        EXPECT_EQ("SMARTDAC+", driver->GetModelName());
    }
    EXPECT_EQ(nullptr, app.CreateLogger(9)) << "an unregistered kind";
}

TEST_F(ZmoApp, TheInstrumentBuildLeavesTheEngineModeClearAndRegistersTheDriverFamilies)
{
    CZmoApp app(CZmoApp::Acquisition::Instruments);
    EXPECT_EQ(0, app.m_engineMode);
    EXPECT_FALSE(app.IsEngineSimulated());
    EXPECT_TRUE(app.IsDeviceTypeRegistered(18));
    const std::unique_ptr<CV4Logger> driver(app.CreateLogger(18));
    ASSERT_NE(nullptr, dynamic_cast<CSmartDaq*>(driver.get()));
    const std::unique_ptr<CV4Logger> mx100(app.CreateLogger(9));
    ASSERT_NE(nullptr, dynamic_cast<CMx100*>(mx100.get()));
    EXPECT_EQ("MX100", mx100->GetModelName());
    const std::unique_ptr<CV4Logger> mw100(app.CreateLogger(10));
    ASSERT_NE(nullptr, dynamic_cast<CMw100*>(mw100.get()));
    EXPECT_EQ("MW100", mw100->GetModelName());
    const std::unique_ptr<CV4Logger> darwin(app.CreateLogger(6));
    ASSERT_NE(nullptr, dynamic_cast<CDarwin*>(darwin.get()));
    EXPECT_EQ("DARWIN", darwin->GetModelName());
    const std::unique_ptr<CV4Logger> dx(app.CreateLogger(13));
    ASSERT_NE(nullptr, dynamic_cast<CDXSeries*>(dx.get()));
    EXPECT_EQ("DX", dx->GetModelName());
    const std::unique_ptr<CV4Logger> melsec(app.CreateLogger(11));
    ASSERT_NE(nullptr, dynamic_cast<CMelsecPLC*>(melsec.get()));
    EXPECT_EQ(11, melsec->GetLoggerType());
    const std::unique_ptr<CV4Logger> mp(app.CreateLogger(16));
    ASSERT_NE(nullptr, dynamic_cast<CCPMPPlc*>(mp.get()));
    EXPECT_EQ(16, mp->GetLoggerType());
    EXPECT_EQ(0u, app.GetOptionBits() & CZmoApp::kSingleLoggerOption) << "a condition of several units";
    EXPECT_NE(0u, CZmoApp().GetOptionBits() & CZmoApp::kSingleLoggerOption) << "the demo keeps its single unit";
}

TEST_F(ZmoApp, SmartDacDriverFollowsTheDebugAndTraceSwitches)
{
    CZmoApp app;
    ASSERT_NE(nullptr, GetSmartDaqHost());
    app.m_engineMode = 1;
    app.m_trace = 0;
    EXPECT_TRUE(GetSmartDaqHost()->IsSimulationMode());
    EXPECT_FALSE(GetSmartDaqHost()->IsTraceOutput());
    const std::unique_ptr<CV4Logger> driver(app.CreateLogger(18));
    EXPECT_TRUE(driver->Open()) << "simulated, no line is opened";
    EXPECT_TRUE(driver->IsConnected());
    driver->Close();
}

TEST_F(ZmoApp, MeasurementBuildCountsItsEventCommands)
{
    CZmoApp app;
    EXPECT_EQ(1, app.m_engineMode);
    app.BuildEventCommandTable();
    EXPECT_EQ(20u, app.EventCommandsA().size());
    EXPECT_EQ(9u, app.EventCommandsB().size());

    CVexa95App base;
    EXPECT_EQ(0, base.m_engineMode);
    base.BuildEventCommandTable();
    EXPECT_EQ(18u, base.EventCommandsA().size());
}

TEST_F(ZmoApp, SwitchesSetTheModesOnlyAsWholeWords)
{
    CVexa95App app;
    app.ReadSwitches({ "/data/Debug/Trace-ME.SBD" });
    EXPECT_EQ(0, app.m_engineMode);
    EXPECT_EQ(0, app.m_trace);
    EXPECT_FALSE(app.Switches().MonitorInstance);
    app.ReadSwitches({ "Debug", "Trace", "-MW2" });
    EXPECT_EQ(1, app.m_engineMode);
    EXPECT_EQ(1, app.m_trace);
    EXPECT_EQ(2, app.Switches().InstanceNumber);
}

TEST_F(ZmoApp, SettingsFileLiesBesideTheProgramAndFeedsTheOperatorLock)
{
    CZmoApp app;
    EXPECT_EQ(zmotest::TestFolder() + "/ZmoMeasure.ini", app.EnvironmentFilePath());
    EXPECT_EQ(zmotest::TestFolder() + "/ZmoMeasure2nd.ini", app.MonitorFilePath());
    WriteFileBytes(app.EnvironmentFilePath(), "[Environment]\r\nAdminTimeOut=3\r\n");
    ASSERT_TRUE(app.Profile().WriteProfileString("Environment", "ZelmoraVer", "pw"));
    app.LoadSettings();
    EXPECT_EQ("pw", app.OperatorLock().GetPassword());
    EXPECT_EQ(3, app.OperatorLock().GetTimeOutMinutes());

    app.OperatorLock().SetPassword("new-pw");
    app.OperatorLock().SetTimeOutMinutes(15);
    app.SaveSettings();
    EXPECT_TRUE(win::IsProtectedSecret(app.Profile().GetProfileString("Environment", "ZelmoraVer")));
    IniFile saved(app.EnvironmentFilePath());
    EXPECT_EQ(15, saved.GetInt("Environment", "AdminTimeOut"));

    CZmoApp next;
    next.LoadSettings();
    EXPECT_EQ("new-pw", next.OperatorLock().GetPassword());
}

TEST_F(ZmoApp, MonitorInstanceWritesOnlyItsOwnFile)
{
    CZmoApp app;
    app.SetMonitorInstance(TRUE);
    app.LoadSettings();
    app.LoadViewRect();
    app.Settings().SecondPageNo = 2;
    app.SaveViewRect();
    app.SaveSettings();
    EXPECT_FALSE(std::filesystem::exists(app.EnvironmentFilePath()));
    EXPECT_EQ(2, IniFile(app.MonitorFilePath()).GetInt("Environment", "SecondPageNo"));
}

} // namespace

namespace {

TEST_F(ZmoApp, PasswordSettingReachesTheSharedBlockAndTheLockAsksThroughItsDialog)
{
    CZmoApp app;
    const int instance = zmotest::UniqueInstanceNumber(7);
    CSharedMemoryBlock& block = app.SharedMemory();
    std::string failure;
    ASSERT_TRUE(block.Create(instance, "", "", "", failure)) << failure;
    EXPECT_FALSE(app.OnUpdateAdminMode()) << "no password: the command is off";
    EXPECT_TRUE(app.CheckAdminMode(FALSE)) << "no password: nothing is locked";

    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::SetText(shown, IDC_NEW_PASSWORD, "abc");
        win::testing::SetText(shown, IDC_CONFIRM_PASSWORD, "abc");
        win::testing::Click(shown, IDOK);
    });
    app.OnPasswordSetting();
    EXPECT_EQ(block.GetOperatorPassword(), "abc");
    EXPECT_TRUE(app.OnUpdateAdminMode());

    EXPECT_FALSE(app.CheckAdminMode(TRUE));
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "a query never asks";
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::SetText(shown, IDC_PASS_INPUT_PASSWORD, "abc");
        win::testing::Click(shown, IDOK);
    });
    EXPECT_TRUE(app.CheckAdminMode(FALSE));
    EXPECT_TRUE(app.CheckAdminMode(TRUE)) << "administrator mode stays open for its period";
    app.OnAdminMode();
    EXPECT_FALSE(app.CheckAdminMode(TRUE)) << "the command ends administrator mode at once";
}

} // namespace

namespace {

TEST_F(ZmoApp, StartUpMakesTheModelAndWindowAndASecondShutDownDoesNothingMore)
{
    const std::string runtime = zmotest::TestFolder() + "/run";
    ::mkdir(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    CZmoApp app;
    app.SetArguments({ "-MW" + std::to_string(zmotest::UniqueInstanceNumber(10)), "-MS", "64" });
    ASSERT_TRUE(app.InitInstance());
    EXPECT_NE(nullptr, app.GetMainWindow());
    EXPECT_NE(nullptr, app.GetMainView());
    EXPECT_NE(nullptr, app.GetCurrentLayout());
    EXPECT_NE(nullptr, app.GetBootLayout());
    EXPECT_NE(nullptr, app.GetAlarmTable());
    EXPECT_NE(nullptr, app.GetDataStore());
    EXPECT_EQ(64, app.GetRecordStoreSize());
    EXPECT_TRUE(app.SharedMemory().IsMapped());
    ASSERT_NE(nullptr, app.FindImageEncoder("image/png"));
    EXPECT_EQ(nullptr, app.FindImageEncoder("IMAGE/PNG")) << "MIME types match exactly";
    EXPECT_EQ(app.GetProgramTitle(), app.GetMainWindow()->GetWindowText());
    const std::unique_ptr<CDisplayObjectInfo> picture(NewDisplayObject("ビットマップ"));
    ASSERT_NE(nullptr, picture) << "the objects of the build are made by their type names";
    EXPECT_EQ("ビットマップ", picture->GetTypeName());
    const std::unique_ptr<CDisplayObjectInfo> words(NewDisplayObject("FAM3一括ワード書き込み"));
    EXPECT_NE(nullptr, dynamic_cast<CWordWriteObject*>(words.get())) << "the panels are the measurement program's";
    const std::unique_ptr<CDisplayObjectInfo> setPoints(NewDisplayObject("UTSP値書き込み"));
    EXPECT_NE(nullptr, dynamic_cast<CUTSPSetObject*>(setPoints.get()));

    app.GetMainWindow()->DestroyWindow();
    EXPECT_EQ(0, app.ExitInstance());
    const std::string log = ReadFileBytes(zmotest::TestFolder() + "/Log.txt");
    std::filesystem::remove(app.EnvironmentFilePath());
    EXPECT_EQ(0, app.ExitInstance());
    EXPECT_EQ(log, ReadFileBytes(zmotest::TestFolder() + "/Log.txt")) << "the end is logged once";
    EXPECT_FALSE(std::filesystem::exists(app.EnvironmentFilePath())) << "and the settings saved once";
    EXPECT_FALSE(app.SharedMemory().IsMapped());
    EXPECT_EQ(nullptr, app.GetAlarmTable());
}

class ZmoAppRunning : public ZmoApp {
protected:
    void SetUp() override
    {
        ZmoApp::SetUp();
        const std::string runtime = zmotest::TestFolder() + "/run";
        ::mkdir(runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        win::testing::Reset();
        app.SetArguments({ "-MW" + std::to_string(zmotest::UniqueInstanceNumber(10)) });
        ASSERT_TRUE(app.InitInstance());
        app.Settings().DataPath = zmotest::TestFolder() + "/data";
    }
    void TearDown() override
    {
        if (app.GetMainWindow() != nullptr)
            app.GetMainWindow()->DestroyWindow();
        app.ExitInstance();
    }
    LRESULT Command(UINT id) { return app.GetMainWindow()->SendMessage(WM_COMMAND, id, 0); }

    CZmoApp app;
};

TEST_F(ZmoAppRunning, OpenCommandMakesTheChosenDataFileTheDocument)
{
    const std::string file = zmotest::TestFolder() + "/Run1.SBD";
    WriteFileBytes(file, "data");
    win::testing::AnswerNextFileDialog(true, { file });
    EXPECT_EQ(0, Command(CVexa95App::kOpenCommand)) << "the application handles it";
    ASSERT_EQ(1u, win::testing::FileDialogs().size());
    EXPECT_EQ(zmotest::TestFolder() + "/data", win::testing::FileDialogs()[0].initialFolder);
    EXPECT_NE(std::string::npos, win::testing::FileDialogs()[0].filter.find("Zelmora(*.sbd)"));
    win::CDocument* document = app.GetFirstDocTemplate()->GetDocument();
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(file, document->GetPathName());
    EXPECT_EQ(app.GetWindowTitle(), app.GetMainWindow()->GetWindowText());
}

TEST_F(ZmoAppRunning, SimulationFeedsTheEngineFromTheFileAndLeavesTheDataFolderAsItWas)
{
    const std::string source = zmotest::TestFolder() + "/dummy.csv";
    WriteFileBytes(source, "1,2\r\n");
    win::testing::AnswerNextFileDialog(false);
    Command(CVexa95App::kSimulationCommand);
    EXPECT_EQ("", app.GetAcquisitionEngine()->GetDummySourcePath()) << "cancel changes nothing";

    win::testing::AnswerNextFileDialog(true, { source });
    Command(CVexa95App::kSimulationCommand);
    EXPECT_EQ(source, app.GetAcquisitionEngine()->GetDummySourcePath());
    EXPECT_TRUE(std::filesystem::is_directory(zmotest::TestFolder() + "/data/Simulation"));
    EXPECT_EQ(zmotest::TestFolder() + "/data", app.Settings().DataPath) << "no measurement ran: the folder is back";
    EXPECT_FALSE(app.IsSimulating());

    app.SetMeasuring(TRUE);
    EXPECT_FALSE(app.OnAppCommand(CVexa95App::kSimulationCommand)) << "not while measuring";
    app.SetMeasuring(FALSE);
}

} // namespace
