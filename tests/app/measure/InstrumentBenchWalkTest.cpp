// A bench set up as a new user sets it up in the instrument build: a new
// condition, one unit of each family that is reached on a typed address and
// port (DARWIN, SMARTDAC+, MELSEC, MP-series, MW100), an MX100, a DX and a
// WT, which are reached on their own fixed port, added from the condition's
// instrument list, its address (and port) typed into its own dialog and its
// configuration read there, the channels sent from the channel list,
// then the measurement started by the program, with the ranges sent at the
// start or without. Every unit's channels in the data file hold what that
// unit's simulator served.

#include "UnitRecordingRun.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "app/measure/CZmoApp.h"
#include "app/services/CChannelSetListDlg.h"
#include "app/services/CLoggerSetDlg.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "drivers/darwin/CDarwinSetDlg.h"
#include "drivers/dx_plc/CCPMPPlcSetDlg.h"
#include "drivers/dx_plc/CDXSeriesSetDlg.h"
#include "drivers/dx_plc/CMelsecSetDlg.h"
#include "drivers/mw100/CMw100SetDlg.h"
#include "drivers/mx100/CMx100SetDlg.h"
#include "drivers/mx100/DaqmxRecords.h"
#include "drivers/mx100/Mx100Api.h"
#include "drivers/mx100/Mx100Models.h"
#include "drivers/smartdac/CSmartDaqSetDlg.h"
#include "drivers/wt/CWtSeriesSetDlg.h"
#include "drivers/wt/TmctlLibrary.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "sim/darwin/DarwinSimulator.h"
#include "sim/dx_plc/DxSimulator.h"
#include "sim/dx_plc/MelsecSimulator.h"
#include "sim/dx_plc/MpPlcSimulator.h"
#include "sim/mw100/Mw100Simulator.h"
#include "sim/mx100/Mx100SimFifos.h"
#include "sim/mx100/Mx100Simulator.h"
#include "sim/smartdac/SmartDacSimulator.h"
#include "sim/wt/WtSimulator.h"
#include "support/DialogControls.h"
#include "support/Mx100TestLibraries.h"
#include "support/TmctlTestLibraries.h"
#include "ui/controls/CListCtrlEx.h"
#include "win/controls/CListBox.h"
#include "win/io/FileSystem.h"
#include "win/painting/Image.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace win::testing;

constexpr int kBenchIntervalMs = 1000;
constexpr int kBenchRecords = 6;
constexpr int kBenchSmartDacDecimals = 4;
constexpr int kBenchControllerHeld = 42;
constexpr int kBenchControllerWords = 10;
constexpr int kBenchMw100Channels = 4;
constexpr int kBenchMx100Channels = 10;
constexpr int kBenchDxChannels = 4;
// How far from a record's time the recorder's scan it holds may have been made, on a loaded machine.
constexpr long long kBenchDxFarthestMs = 3 * kBenchIntervalMs;

// The items the WT shows on its panel, as function and element.
struct BenchWtItem {
    const char* function;
    int element;
};
constexpr BenchWtItem kBenchWtItems[] = { { "URMS", 1 }, { "IRMS", 1 }, { "P", 1 }, { "URMS", 2 } };
constexpr int kBenchWtChannels = static_cast<int>(std::size(kBenchWtItems));
// The meter's values tell this many updates apart, several minutes at its rate.
constexpr int kBenchWtValueCycle = zmosim::WtSimMeter::kLongestValueCycle;

// The channels of one unit in the data file, record by record.
class BenchUnitColumns {
public:
    BenchUnitColumns(const CZmDataFile& file, int first, int count)
        : m_first(first)
        , m_count(count)
    {
        for (int channel = first; channel < first + count; ++channel)
            m_scales.push_back(std::pow(10.0, file.GetChannelDecimals(channel)));
    }

    // A scan the unit delivered carries a reading (an ordinary value, no marked flag) in every channel of the
    // unit; one it did not deliver, none in its first channel.
    bool HasData(const CGetBuffer& scan) const
    {
        if (!IsReading(scan, m_first))
            return false;
        for (int k = 1; k < m_count; ++k)
            EXPECT_TRUE(IsReading(scan, m_first + k)) << "channel " << m_first + k + 1 << " at " << scan.GetTimeMs();
        return true;
    }
    long long Raw(const CGetBuffer& scan, int k) const
    {
        return std::llround(scan.GetChannelValue(m_first + k) * m_scales[static_cast<std::size_t>(k)]);
    }
    double Value(const CGetBuffer& scan, int k) const { return scan.GetChannelValue(m_first + k); }
    int Count() const { return m_count; }

private:
    static bool IsReading(const CGetBuffer& scan, int position)
    {
        return scan.GetChannelStatus(position) == kStatusOrdinary && scan.GetChannelFlag(position, 0) == 0;
    }

    int m_first;
    int m_count;
    std::vector<double> m_scales;
};

using BenchScans = std::vector<CGetBuffer>;

// One unit of the bench: its family, what the user does in its dialog, how
// many channels it brings and what its channels must hold.
// How a family that sends its ranges is seen to have sent them when the measurement starts: what is noted (or
// changed on the unit) before the start, and the check afterwards of whether the ranges went.
struct BenchRangeCheck {
    std::function<void()> beforeStart;
    std::function<void(bool sentAtStart)> expectAfterwards;
};

struct BenchUnit {
    int kind;
    const char* family;
    std::function<void(win::CDialog&)> typeIntoDialog;
    int channels;
    std::function<void(const BenchScans&, const BenchUnitColumns&)> expectRecorded;
    // None for a family without ranges to send.
    BenchRangeCheck ranges;
};

class InstrumentBenchWalk : public zmotest::UnitRecordingRun {
protected:
    void SetUp() override
    {
        UnitRecordingRun::SetUp();
        Reset();
        {
            const std::lock_guard<std::mutex> lock(darwin.UnitLock());
            darwin.Unit().FitStandAlone();
        }
        ASSERT_TRUE(darwin.StartTcp());
        ASSERT_TRUE(smartDac.StartTcp());
        {
            const std::lock_guard<std::mutex> lock(melsec.UnitLock());
            melsec.Controller().StepOnRead('D', 100, 1);
            melsec.Controller().SetWord('D', 100 + kBenchControllerWords - 1, kBenchControllerHeld);
        }
        ASSERT_TRUE(melsec.StartTcp());
        {
            const std::lock_guard<std::mutex> lock(mp.UnitLock());
            mp.Controller().StepOnRead(29000, 1);
            mp.Controller().SetRegister(29000 + kBenchControllerWords - 1, kBenchControllerHeld);
        }
        ASSERT_TRUE(mp.StartTcp());
        FitMw100Unit(mw100.Unit());
        ASSERT_TRUE(mw100.StartTcp());
        StartMx100Unit();
        StartDxRecorder();
        StartWtMeter();
    }
    void TearDown() override
    {
        wt.Stop();
        FreeTmctlLibrary();
        ::unsetenv("ZMO_DX_PORT");
        dx.Stop();
        ::unsetenv("ZMO_MX100_PORT");
        mx100.Stop();
        UnloadMx100Api();
        mw100.Stop();
        mp.Stop();
        melsec.Stop();
        smartDac.Stop();
        darwin.Stop();
        UnitRecordingRun::TearDown();
    }

    static zmosim::SmartDacSimConfig SmartDacUnit()
    {
        zmosim::SmartDacSimConfig config;
        config.Fit(0, "GX90XA-10-U2", kBenchSmartDacDecimals);
        config.IntervalMs = kBenchIntervalMs;
        return config;
    }

    // One four-channel module scanned into the first FIFO at the bench's interval.
    static void FitMw100Unit(zmosim::Mw100SimUnit& unit)
    {
        unit.Models = { "MX110-UNV-H04", "", "", "", "", "" };
        unit.InputChannels = { kBenchMw100Channels, 0, 0, 0, 0, 0 };
        unit.Intervals = { "1S", "OFF", "OFF" };
        for (int k = 0; k < kBenchMw100Channels; ++k)
            unit.Decimals[static_cast<std::size_t>(k)] = 1;
    }

    // The program folder holds the vendor libraries' stand-ins, which reach the unit's port through the
    // environment as the real library reaches the unit's fixed port.
    void StartMx100Unit()
    {
        zmotest::PlaceTmctlLibraries();
        zmotest::PlaceMx100Libraries();
        ASSERT_TRUE(LoadMx100Api()) << Mx100ApiError;
        {
            const std::lock_guard<std::mutex> lock(mx100.UnitLock());
            mx100.Unit().SetSlot(0, Mx100Models::kUniversalM10, kBenchMx100Channels, kBenchIntervalMs);
            mx100.Unit().SlotFifo[0] = 0;
            mx100.Unit().FifoPeriods[0] = kBenchIntervalMs;
        }
        ASSERT_TRUE(mx100.Start());
        ::setenv("ZMO_MX100_PORT", std::to_string(mx100.Port()).c_str(), 1);
    }

    // A DX104 whose channels rise by one at every scan; the driver reaches it on the port the environment names,
    // as the real recorder is reached on its own.
    void StartDxRecorder()
    {
        {
            const std::lock_guard<std::mutex> lock(dx.UnitLock());
            zmosim::DxSimRecorder& recorder = dx.Recorder();
            recorder.unit.modelName = "DX104";
            recorder.unit.channels = kBenchDxChannels;
            zmosim::DxSimFifo& fifo = recorder.fifo;
            for (int channel = 0; channel < kBenchDxChannels; ++channel) {
                zmosim::DxSimChannel c;
                c.value = 100 * (channel + 1);
                c.step = 1;
                fifo.channels.push_back(c);
            }
            fifo.scanIntervalMs = kBenchIntervalMs;
            const long long now = CAcquisitionClock::Current().NowMilliseconds();
            fifo.clockMs = (now / kBenchIntervalMs + 1) * kBenchIntervalMs;
            fifo.clock = [] { return CAcquisitionClock::Current().NowMilliseconds(); };
        }
        ASSERT_TRUE(dx.StartTcp());
        ::setenv("ZMO_DX_PORT", std::to_string(dx.Port()).c_str(), 1);
    }

    // A WT1803 of three single-phase inputs whose panel shows the bench's items, updated every 100 ms. Its
    // Ethernet port is fixed: the instrument library's stand-in, bound as the program binds it at start-up, takes
    // it from the environment.
    void StartWtMeter()
    {
        ASSERT_TRUE(LoadTmctlLibrary()) << GetTmctlLoadErrorText();
        {
            const std::lock_guard<std::mutex> lock(wt.MeterLock());
            zmosim::WtSimMeter& meter = wt.Meter();
            meter.Config().modelField = "WT1803-21";
            meter.Config().valueCycle = kBenchWtValueCycle;
            for (const char* panel : { ":RATE 100.0E-03", ":INP:WIR P1W2,P1W2,P1W2", ":INP:CFAC 3" })
                meter.Answer(panel);
            for (int element = 1; element <= 3; ++element)
                for (const char* ratio : { "PT", "CT", "SFAC" })
                    meter.Answer(FormatText(":INP:SCAL:%s:ELEM%d 1.0000", ratio, element));
            meter.Answer(FormatText(":NUM:NUM %d", kBenchWtChannels));
            for (int k = 0; k < kBenchWtChannels; ++k)
                meter.Answer(
                    FormatText(":NUM:ITEM%d %s,%d", k + 1, kBenchWtItems[k].function, kBenchWtItems[k].element));
        }
        ASSERT_TRUE(wt.StartTcp());
        ::setenv("ZMO_TMCTL_PORT", std::to_string(wt.Port()).c_str(), 1);
    }

    std::vector<BenchUnit> Bench()
    {
        return {
            { 6, "DARWIN",
                [this](win::CDialog& dialog) {
                    SetText(dialog, IDC_DARWIN_SET_IP_ADDRESS, "127.0.0.1");
                    SetText(dialog, IDC_DARWIN_SET_TCP_PORT, std::to_string(darwin.Port()));
                    Shoot(dialog, "DARWIN-address-and-port-typed");
                    Click(dialog, IDC_DARWIN_SET_READ_CONFIG);
                    dialogtest::Choose(dialog, IDC_DARWIN_SET_INTERVAL, "1s");
                    Shoot(dialog, "DARWIN-configuration-read");
                    Click(dialog, IDOK);
                },
                10, [this](const BenchScans& scans, const BenchUnitColumns& unit) { ExpectDarwinScans(scans, unit); },
                RangeLines(
                    "DARWIN", [this] { return darwin.Received(); }, "SR001, VOLT,2V,-20000,20000;") },
            { 18, "SMARTDAC",
                [this](win::CDialog& dialog) {
                    SetText(dialog, IDC_SMARTDAQ_IP_ADDRESS, "127.0.0.1");
                    SetText(dialog, IDC_SMARTDAQ_PORT, std::to_string(smartDac.Port()));
                    Shoot(dialog, "SMARTDAC-address-and-port-typed");
                    Click(dialog, IDC_SMARTDAQ_READ_CONFIG);
                    dialogtest::Choose(dialog, IDC_SMARTDAQ_INTERVAL, "1s");
                    Shoot(dialog, "SMARTDAC-configuration-read");
                    Click(dialog, IDOK);
                },
                10, &ExpectSmartDacRecords,
                RangeLines(
                    "SMARTDAC+", [this] { return smartDac.Received(); },
                    "SRangeAI,0001-0010,Volt,2V,Off,-20000,20000,0") },
            { 11, "MELSEC",
                [this](win::CDialog& dialog) {
                    SetText(dialog, IDC_MELSEC_SET_IP_ADDRESS, "127.0.0.1");
                    SetText(dialog, IDC_MELSEC_SET_PORT, FormatText("%X", melsec.Port()));
                    SetText(dialog, IDC_MELSEC_SET_START1, "D100");
                    SetText(dialog, IDC_MELSEC_SET_END1, "D109");
                    SetText(dialog, IDC_MELSEC_SET_START2, "M0");
                    SetText(dialog, IDC_MELSEC_SET_END2, "M15");
                    dialogtest::Choose(dialog, IDC_MELSEC_SET_INTERVAL, "1s");
                    Shoot(dialog, "MELSEC-address-port-and-devices-typed");
                    Click(dialog, IDOK);
                },
                26,
                [](const BenchScans& scans, const BenchUnitColumns& unit) {
                    ExpectControllerReads("MELSEC", scans, unit);
                },
                {} },
            { 16, "MP",
                [this](win::CDialog& dialog) {
                    SetText(dialog, IDC_CPMPPLC_SET_ADDRESS, "127.0.0.1");
                    SetText(dialog, IDC_CPMPPLC_SET_PORT, std::to_string(mp.Port()));
                    SetText(dialog, IDC_CPMPPLC_SET_WORD_START, "29000");
                    SetText(dialog, IDC_CPMPPLC_SET_WORD_COUNT, std::to_string(kBenchControllerWords));
                    SetText(dialog, IDC_CPMPPLC_SET_BIT_COUNT, "16");
                    SetText(dialog, IDC_CPMPPLC_SET_INTERVAL, std::to_string(kBenchIntervalMs));
                    Shoot(dialog, "MP-address-port-and-registers-typed");
                    Click(dialog, IDOK);
                },
                26,
                [](const BenchScans& scans, const BenchUnitColumns& unit) { ExpectControllerReads("MP", scans, unit); },
                {} },
            { 10, "MW100",
                [this](win::CDialog& dialog) {
                    SetText(dialog, IDC_MW100_SET_IP_ADDRESS, "127.0.0.1");
                    SetText(dialog, IDC_MW100_SET_PORT, std::to_string(mw100.Port()));
                    Shoot(dialog, "MW100-address-and-port-typed");
                    Click(dialog, IDC_MW100_SET_READ_CONFIG);
                    Shoot(dialog, "MW100-configuration-read");
                    Click(dialog, IDOK);
                },
                kBenchMw100Channels,
                [this](const BenchScans& scans, const BenchUnitColumns& unit) { ExpectMw100Scans(scans, unit); },
                RangeLines(
                    "MW100", [this] { return mw100.Received(); }, "SR001,VOLT,2V,-20000,20000,OFF;") },
            { 9, "MX100",
                [this](win::CDialog& dialog) {
                    SetText(dialog, IDC_MX100_SET_IP_ADDRESS, "127.0.0.1");
                    Shoot(dialog, "MX100-address-typed");
                    Click(dialog, IDC_MX100_SET_READ_CONFIG);
                    Shoot(dialog, "MX100-configuration-read");
                    Click(dialog, IDOK);
                },
                kBenchMx100Channels, &ExpectMx100Scans, Mx100SpanRestored() },
            { 13, "DX",
                [this](win::CDialog& dialog) {
                    dialogtest::Choose(dialog, IDC_DX_SET_MODEL, "DX104");
                    SetText(dialog, IDC_DX_SET_IP_ADDRESS, "127.0.0.1");
                    Shoot(dialog, "DX-model-and-address-typed");
                    Click(dialog, IDC_DX_SET_RECEIVE);
                    dialogtest::Choose(dialog, IDC_DX_SET_INTERVAL, "1s");
                    Shoot(dialog, "DX-settings-received");
                    Click(dialog, IDOK);
                },
                kBenchDxChannels,
                [this](const BenchScans& scans, const BenchUnitColumns& unit) { ExpectDxScans(scans, unit); },
                RangeLines(
                    "DX", [this] { return dx.Received(); }, "SR 1,VOLT, 2V, -2000, 2000") },
            { 12, "WT",
                [this](win::CDialog& dialog) {
                    Click(dialog, IDC_WT_SET_ETHERNET);
                    SetText(dialog, IDC_WT_SET_IP_ADDRESS, "127.0.0.1");
                    dialogtest::Choose(dialog, IDC_WT_SET_MODEL, "WT1800");
                    Shoot(dialog, "WT-address-and-model-typed");
                    Click(dialog, IDC_WT_SET_READ);
                    dialogtest::Choose(dialog, IDC_WT_SET_INTERVAL, "1s");
                    Shoot(dialog, "WT-configuration-read");
                    Click(dialog, IDOK);
                },
                kBenchWtChannels, &ExpectWtReads,
                RangeLines(
                    "WT", [this] { return wt.Received(); },
                    FormatText(":NUM:ITEM1 %s,%d", kBenchWtItems[0].function, kBenchWtItems[0].element)) },
        };
    }

    // A family whose ranges go as lines: the first channel's line comes after the start exactly when the ranges
    // are sent at the start.
    static BenchRangeCheck RangeLines(
        const char* family, std::function<std::vector<std::string>()> received, const std::string& firstRange)
    {
        auto mark = std::make_shared<std::size_t>(0);
        return { [received, mark] { *mark = received().size(); },
            [family, received, firstRange, mark](bool sentAtStart) {
                const std::vector<std::string> lines = received();
                const bool sent = std::any_of(lines.begin() + static_cast<long>(std::min(*mark, lines.size())),
                    lines.end(), [&firstRange](const std::string& line) { return line.rfind(firstRange, 0) == 0; });
                EXPECT_EQ(sentAtStart, sent) << family << ": \"" << firstRange << "\" after the start";
            } };
    }

    // The MX100's ranges go inside the configuration record it is sent at every start: the span of its first
    // channel is changed on the unit before the start, and the record sent puts the condition's back exactly
    // when the ranges are sent at the start.
    BenchRangeCheck Mx100SpanRestored()
    {
        constexpr std::size_t kFirstSpan = daqmx::config::ChannelEntry(1) + daqmx::config::kSpanUpper;
        auto condition = std::make_shared<std::int32_t>(0);
        return { [this, condition] {
                    const std::lock_guard<std::mutex> lock(mx100.UnitLock());
                    unsigned char* memory = mx100.Unit().Memory().data();
                    *condition = daqmx::ReadInt32(memory, kFirstSpan);
                    daqmx::WriteInt32(memory, kFirstSpan, *condition / 2);
                },
            [this, condition](bool sentAtStart) {
                const std::lock_guard<std::mutex> lock(mx100.UnitLock());
                const std::int32_t span = daqmx::ReadInt32(mx100.Unit().Memory().data(), kFirstSpan);
                EXPECT_NE(0, *condition) << "MX100: the first channel's span as sent";
                EXPECT_EQ(sentAtStart ? *condition : *condition / 2, span) << "MX100: the first channel's span";
            } };
    }

    // With ZMO_BENCH_SHOTS naming a folder, each step's window as the screen shows it goes there as a picture
    // named after the step.
    void Shoot(const win::CWnd& window, const std::string& step)
    {
        const char* folder = std::getenv("ZMO_BENCH_SHOTS");
        if (folder == nullptr || *folder == '\0')
            return;
        ::mkdir(folder, 0755);
        const std::string path = FormatText("%s/%02d-%s.png", folder, ++m_shots, step.c_str());
        EXPECT_TRUE(RenderWindow(window).SavePng(path)) << path;
    }

    // A condition as the condition list makes a new one: no instrument yet.
    static void NewCondition(const std::string& name)
    {
        CConditionInfoAll fresh;
        fresh.SetFolder(GetProgramFolder());
        fresh.EnsureCondition();
        CConditionInfo& header = *fresh.GetCondition();
        header.Title = name;
        header.Interval = kBenchIntervalMs;
        header.SaveInterval = kBenchIntervalMs;
        header.RecorderType.clear();
        header.RecorderChannelMax.clear();
        header.RecorderMax = 0;
        fresh.SetChannelCounts(0, 0);
        ASSERT_TRUE(fresh.Save(name, nullptr));
    }

    // A new condition's list holds a unit of the first family, which the user deletes; each unit is then added
    // from its family's row and edited in its dialog; the channels are sent and the condition stored.
    void SetUpInTheInstrumentList(
        const std::string& name, const std::vector<BenchUnit>& bench, bool sendRangesAtStart = false)
    {
        CLoggerSetDlg dialog(name);
        ScriptNextDialog([&](win::CDialog& shown) {
            auto& list = static_cast<CLoggerSetDlg&>(shown);
            Shoot(list, "instrument-list-of-the-new-condition");
            ChooseListItem(list, IDC_LOGGER_LIST, 0);
            AnswerNextMessageBox(IDYES);
            Click(list, IDC_LOGGER_DELETE);
            ASSERT_EQ(0, list.Loggers().GetCount()) << "the new condition's unit deleted";
            Shoot(list, "its-unit-deleted");
            for (const BenchUnit& unit : bench) {
                int row = 0;
                while (row < static_cast<int>(list.DeviceTypes().size())
                    && list.DeviceTypes()[static_cast<std::size_t>(row)].Kind != unit.kind)
                    ++row;
                ASSERT_LT(row, static_cast<int>(list.DeviceTypes().size())) << "offered: " << unit.kind;
                Click(list, CLoggerSetDlg::AddButtonId(row));
                ChooseListItem(list, IDC_LOGGER_LIST, list.Loggers().GetCount() - 1);
                Shoot(list, std::string(unit.family) + "-added");
                ScriptNextDialog(unit.typeIntoDialog);
                Click(list, IDC_LOGGER_EDIT);
            }
            ScriptNextDialog([this](win::CDialog& channels) {
                dynamic_cast<CListCtrlEx&>(*channels.GetDlgItem(IDC_CHANNEL_LIST_GRID)).SetItemSelected(0, TRUE);
                Click(channels, IDC_CHANNEL_LIST_SEND);
                Shoot(channels, "channels-sent");
                Click(channels, IDCANCEL);
            });
            Click(list, IDC_LOGGER_CHANNELS);
            SetCheck(list, IDC_LOGGER_SEND_RANGES, sendRangesAtStart);
            Shoot(list, "instrument-list-complete");
            Click(list, IDOK);
        });
        dialog.DoModal();
    }

    static void StartByItself(const std::string& name)
    {
        IniFile settings;
        settings.SetInt("Environment", "AutoStart", 1);
        settings.SetString("SamplingInfo", "ActiveTitle", name);
        ASSERT_TRUE(settings.SaveAndClear(zmotest::TestFolder() + "/ZmoMeasure.ini", TRUE));
    }

    // Every record with the unit's data holds a scan the unit sent at that record's time.
    void ExpectDarwinScans(const BenchScans& scans, const BenchUnitColumns& unit)
    {
        const std::lock_guard<std::mutex> lock(darwin.UnitLock());
        int matched = 0;
        for (std::size_t index = 0; index < scans.size(); ++index) {
            if (!unit.HasData(scans[index]))
                continue;
            const zmosim::DarwinSimSentScan* sent = nullptr;
            for (const zmosim::DarwinSimSentScan& unitScan : darwin.Unit().sent)
                if (unitScan.timeMs == scans[index].GetTimeMs())
                    sent = &unitScan;
            if (sent == nullptr) {
                ADD_FAILURE() << "DARWIN: a record at a time the unit did not scan: " << scans[index].GetTimeMs();
                continue;
            }
            ++matched;
            for (int k = 0; k < unit.Count(); ++k)
                EXPECT_EQ(sent->values[static_cast<std::size_t>(k)], unit.Raw(scans[index], k))
                    << "DARWIN record " << index << " channel " << k + 1;
        }
        EXPECT_GE(matched, kBenchRecords / 2) << "DARWIN records";
    }

    // The unit's channels carry its FIFO records, whole, each once and in order.
    static void ExpectSmartDacRecords(const BenchScans& scans, const BenchUnitColumns& unit)
    {
        int matched = 0;
        long long previous = -1;
        for (std::size_t index = 0; index < scans.size(); ++index) {
            if (!unit.HasData(scans[index]))
                continue;
            ++matched;
            const long long record = unit.Raw(scans[index], 0) / 1000;
            if (previous >= 0) {
                EXPECT_EQ(previous + 1, record) << "SMARTDAC+ record " << index;
            }
            previous = record;
            for (int k = 0; k < unit.Count(); ++k)
                EXPECT_EQ(zmosim::SmartDacSimUnit::ValueOf(record, k), unit.Raw(scans[index], k))
                    << "SMARTDAC+ record " << index << " channel " << k + 1;
        }
        EXPECT_GE(matched, kBenchRecords / 2) << "SMARTDAC+ records";
    }

    // A controller's first word rises with every read and its last holds its value: a record with data holds a
    // newer read than the record before.
    static void ExpectControllerReads(const char* family, const BenchScans& scans, const BenchUnitColumns& unit)
    {
        int matched = 0;
        double last = -1e30;
        double held = 0;
        for (std::size_t index = 0; index < scans.size(); ++index) {
            if (!unit.HasData(scans[index]))
                continue;
            ++matched;
            const double value = unit.Value(scans[index], kBenchControllerWords - 1);
            if (held == 0)
                held = value;
            EXPECT_GT(held, 0) << family << " record " << index;
            EXPECT_EQ(held, value) << family << " record " << index;
            EXPECT_GT(unit.Value(scans[index], 0), last) << family << ": a newer read in record " << index;
            last = unit.Value(scans[index], 0);
        }
        EXPECT_GE(matched, kBenchRecords / 2) << family << " records";
    }

    // The unit's scan a record holds: the one nearest the record's time whose values all channels carry; -1 for
    // none.
    static long long Mw100ScanOf(const CGetBuffer& scan, const BenchUnitColumns& unit, long long sinceStart)
    {
        constexpr long long kValueCycle = 100;
        const long long cycles = std::max(sinceStart / kBenchIntervalMs, 0LL) / kValueCycle;
        long long number = cycles * kValueCycle + (unit.Raw(scan, 0) - 100) % kValueCycle;
        if (number < 0)
            return -1;
        if ((number + kValueCycle) * kBenchIntervalMs - sinceStart < sinceStart - number * kBenchIntervalMs)
            number += kValueCycle;
        for (int k = 0; k < unit.Count(); ++k)
            if (zmosim::Mw100SimUnit::Value(k + 1, static_cast<unsigned long long>(number)) != unit.Raw(scan, k))
                return -1;
        return number;
    }

    // The records lie on the first unit's scans and every other unit's scans are taken one per record, whatever
    // their phase: each record with this unit's data holds the next of its scans, whole.
    void ExpectMw100Scans(const BenchScans& scans, const BenchUnitColumns& unit)
    {
        const long long startMs = mw100.Unit().MeasureStartMs;
        int matched = 0;
        long long previous = -1;
        for (std::size_t index = 0; index < scans.size(); ++index) {
            if (!unit.HasData(scans[index]))
                continue;
            const long long number = Mw100ScanOf(scans[index], unit, scans[index].GetTimeMs() - startMs);
            if (number < 0) {
                ADD_FAILURE() << "MW100 record " << index << " holds no whole scan of the unit, channel 1 "
                              << unit.Raw(scans[index], 0);
                continue;
            }
            if (previous >= 0) {
                EXPECT_EQ(previous + 1, number) << "MW100 record " << index << ": no scan lost or repeated";
            }
            previous = number;
            ++matched;
        }
        EXPECT_GE(matched, kBenchRecords / 2) << "MW100 records";
    }

    // As the MW100's: each record with the unit's data holds the next of its scans, whole.
    static void ExpectMx100Scans(const BenchScans& scans, const BenchUnitColumns& unit)
    {
        constexpr long long kStep = 3;
        int matched = 0;
        long long previous = -1;
        for (std::size_t index = 0; index < scans.size(); ++index) {
            if (!unit.HasData(scans[index]))
                continue;
            const long long number = (unit.Raw(scans[index], 0) - 100) / kStep;
            for (int k = 0; k < unit.Count(); ++k)
                EXPECT_EQ(zmosim::Mx100SimFifos::Value(k + 1, number), unit.Raw(scans[index], k))
                    << "MX100 record " << index << " channel " << k + 1;
            if (previous >= 0) {
                EXPECT_EQ(previous + 1, number) << "MX100 record " << index << ": no scan lost or repeated";
            }
            previous = number;
            ++matched;
        }
        EXPECT_GE(matched, kBenchRecords / 2) << "MX100 records";
    }

    // The recorder's stamp of its scan n as its answers carried it; -1 for a scan it never sent.
    long long DxStampOf(long long number)
    {
        const std::lock_guard<std::mutex> lock(dx.UnitLock());
        for (const zmosim::DxSimSentBlock& block : dx.Recorder().fifo.sent)
            if (!block.values.empty() && block.values[0] == 100 + number)
                return block.timeMs;
        return -1;
    }

    // Each record with the recorder's data holds one of its scans, whole, newer than the record before and made
    // within a few scans of the record's time: scan n has 100 (channel) + n. At a second the recorder is polled
    // for its newest scan, so a read held up past the recorder's next scan passes one over; none may come twice
    // or out of turn, and a reader that falls behind or passes scans over as a rule drifts from the records' time.
    void ExpectDxScans(const BenchScans& scans, const BenchUnitColumns& unit)
    {
        int matched = 0;
        long long previous = -1;
        for (std::size_t index = 0; index < scans.size(); ++index) {
            if (!unit.HasData(scans[index]))
                continue;
            const long long number = unit.Raw(scans[index], 0) - 100;
            for (int k = 0; k < unit.Count(); ++k)
                EXPECT_EQ(100 * (k + 1) + number, unit.Raw(scans[index], k))
                    << "DX record " << index << " channel " << k + 1;
            if (previous >= 0) {
                EXPECT_GT(number, previous) << "DX record " << index << ": no scan repeated or out of turn";
            }
            const long long stamp = DxStampOf(number);
            if (stamp < 0) {
                ADD_FAILURE() << "DX record " << index << " holds scan " << number << ", which the recorder never sent";
            } else {
                EXPECT_LT(std::llabs(scans[index].GetTimeMs() - stamp), kBenchDxFarthestMs)
                    << "DX record " << index << " at " << scans[index].GetTimeMs() << " holds the scan of " << stamp;
            }
            previous = number;
            ++matched;
        }
        EXPECT_GE(matched, kBenchRecords / 2) << "DX records";
    }

    // The meter's update a record holds, told by its first item; -1 when the record's items are not all of that
    // update.
    static long WtUpdateOf(const CGetBuffer& scan, const BenchUnitColumns& unit)
    {
        const float first = zmosim::WtSimMeter::ValueOf(kBenchWtItems[0].function, kBenchWtItems[0].element, 0, 0);
        const long update = std::lround((static_cast<float>(unit.Value(scan, 0)) - first) / 0.25f);
        if (update < 0 || update >= kBenchWtValueCycle)
            return -1;
        for (int k = 0; k < unit.Count(); ++k) {
            const BenchWtItem& item = kBenchWtItems[k];
            if (static_cast<float>(unit.Value(scan, k))
                != zmosim::WtSimMeter::ValueOf(item.function, item.element, 0, update, kBenchWtValueCycle))
                return -1;
        }
        return update;
    }

    // The meter is read once per scan for its newest update, ten of which it makes per scan: each record with its
    // data holds one update whole, newer than the record before. A read held up past a scan leaves that scan
    // without data; no update may come twice or out of turn.
    static void ExpectWtReads(const BenchScans& scans, const BenchUnitColumns& unit)
    {
        int matched = 0;
        long previous = -1;
        for (std::size_t index = 0; index < scans.size(); ++index) {
            if (!unit.HasData(scans[index]))
                continue;
            const long update = WtUpdateOf(scans[index], unit);
            if (update < 0) {
                ADD_FAILURE() << "WT record " << index << " holds no whole update of the meter, item 1 "
                              << unit.Value(scans[index], 0);
                continue;
            }
            if (previous >= 0) {
                EXPECT_GT(update, previous) << "WT record " << index << ": no update repeated or out of turn";
            }
            previous = update;
            ++matched;
        }
        EXPECT_GE(matched, kBenchRecords / 2) << "WT records";
    }

    // The data file holds every unit's channels side by side, each as its unit served them.
    void ExpectEachUnitRecorded(const std::vector<BenchUnit>& bench)
    {
        const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
        ASSERT_EQ(1u, files.size());
        CZmDataFile recorded;
        ASSERT_TRUE(recorded.Open(DataFolder() + "/" + files[0].name, CZmDataFile::kModeRead));
        int total = 0;
        for (const BenchUnit& unit : bench)
            total += unit.channels;
        ASSERT_EQ(total, recorded.GetChannelMax());
        ASSERT_GE(recorded.GetRecordCount(), kBenchRecords);
        BenchScans scans(static_cast<std::size_t>(recorded.GetRecordCount()));
        for (int index = 0; index < recorded.GetRecordCount(); ++index)
            ASSERT_GT(recorded.ReadRecord(index, scans[static_cast<std::size_t>(index)]), 0) << index;

        int first = 0;
        for (const BenchUnit& unit : bench) {
            unit.expectRecorded(scans, BenchUnitColumns(recorded, first, unit.channels));
            first += unit.channels;
        }
    }

    // The bench set up by a user, started by itself; with sendRangesAtStart ticked in the instrument list,
    // each family that has ranges gets them at the start.
    void WalkTheBench(bool sendRangesAtStart)
    {
        const std::vector<BenchUnit> bench = Bench();
        {
            CZmoApp app(CZmoApp::Acquisition::Instruments);
            NewCondition("Bench");
            SetUpInTheInstrumentList("Bench", bench, sendRangesAtStart);
            // Only the deletion asked for confirmation.
            ASSERT_EQ(1u, MessageBoxes().size()) << MessageBoxes().back().text;
        }
        StartByItself("Bench");
        for (const BenchUnit& unit : bench)
            if (unit.ranges.beforeStart)
                unit.ranges.beforeStart();

        MeasureRecords(kBenchRecords);

        for (const BenchUnit& unit : bench)
            if (unit.ranges.expectAfterwards)
                unit.ranges.expectAfterwards(sendRangesAtStart);
        ExpectEachUnitRecorded(bench);
    }

    zmosim::DarwinSimulator darwin;
    zmosim::SmartDacSimulator smartDac { SmartDacUnit() };
    zmosim::MelsecSimulator melsec;
    zmosim::MpPlcSimulator mp;
    zmosim::Mw100Simulator mw100;
    zmosim::Mx100Simulator mx100;
    zmosim::DxSimulator dx;
    zmosim::WtSimulator wt;
    int m_shots = 0;
};

TEST_F(InstrumentBenchWalk, EachFamilyAddedFromTheListAndTypedIntoItsDialogRecordsWhatItsUnitServed)
{
    WalkTheBench(false);
}

// The ranges sent at the start go from the sampling thread of the program.
TEST_F(InstrumentBenchWalk, EveryFamilyWhoseRangesAreSentAtTheStartGetsThemAndRecordsWhatItsUnitServed)
{
    WalkTheBench(true);
}

} // namespace
