// A DX recorder measured end to end: four measuring and two math channels
// saved through the device list, measured by the frame with the instrument
// engine over TCP and a pseudo-terminal, read from the recorder's FIFO and by
// polling, and the data file read back against the blocks the simulated
// recorder sent.

#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"
#include "drivers/common/CalcChannelTable.h"
#include "drivers/common/CommSettings.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CDXSeriesRangeInfo.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "sim/dx_plc/DxSimulator.h"
#include "support/FastClock.h"
#include "support/InstrumentMeasurement.h"
#include "support/TraceRecordingHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <ostream>
#include <thread>

namespace zmotest {
namespace {

constexpr int kDx104 = 1;
constexpr int kMeasuring = 4;
constexpr int kMath = 2;
constexpr int kDxEndToEndChannels = kMeasuring + kMath;
constexpr int kRecorderScans = 5;
constexpr const char* kPortVariable = "ZMO_DX_PORT";
// The saved line is COM6, which the pseudo-terminal stands for.
constexpr int kSerialPort = 5;
const char kSerialVariable[] = "ZMO_COM6";

struct DxRun {
    bool serial;
    int dxInterval;
    int interval;
    // How much faster than real time the clock runs; the polled run keeps
    // real time, so that a late read has a second before the tick that must
    // find it, however busy the machine.
    int speed;
    const char* name;

    bool Polled() const { return dxInterval >= 1000; }
};

void PrintTo(const DxRun& run, std::ostream* out)
{
    *out << run.name;
}

struct Channel {
    const char* mode;
    const char* range;
    int value;
    int step;
};

// Steps that do not halve evenly, so the fillers show their truncation.
const Channel kMeasuringChannels[kMeasuring] = {
    { "VOLT", "20mV", 1000, 7 },
    { "VOLT", "2V", -2000, -13 },
    { "TC", "TYPE K", 12000, 5 },
    { "VOLT", "200mV", 0, -1 },
};

struct MathChannel {
    const char* formula;
    int decimals;
    int value;
    int step;
};

// Values beyond 16 bits.
const MathChannel kMathChannels[kMath] = {
    { "01+02", 2, 70000, 12345 },
    { "01-02", 3, -100000, -777 },
};

class DxEndToEnd : public InstrumentMeasurement, public testing::WithParamInterface<DxRun> {
protected:
    void SetUp() override
    {
        InstrumentMeasurement::SetUp();
        app.RegisterDeviceType(DeviceKind::Dx, "DX", CreateDxDriver);
    }
    void TearDown() override
    {
        InstrumentMeasurement::TearDown();
        simulator.Stop();
        unsetenv(kSerialVariable);
        unsetenv(kPortVariable);
    }

    // The driver dials the port ZMO_DX_PORT names, so the recorder listens on one of the system's choice.
    bool ListenOnOwnPort()
    {
        if (!simulator.StartTcp())
            return false;
        setenv(kPortVariable, std::to_string(simulator.Port()).c_str(), 1);
        return true;
    }

    // A DX104 with its math channels on, scanning at DXInterval on the
    // acquisition clock from the next whole scan on. The polled reader reads
    // half-way between the measurement's ticks, so a polled recorder scans a
    // tenth of an interval after each tick: a read at the middle finds that
    // block whether it comes a little early or late. Scanning at the middle
    // itself, a read a millisecond early would still find the block before.
    void StartRecorder(CDXSeries& saved)
    {
        {
            const std::lock_guard<std::mutex> lock(simulator.UnitLock());
            zmosim::DxSimRecorder& recorder = simulator.Recorder();
            recorder.unit.modelName = "DX104";
            recorder.unit.channels = kMeasuring;
            recorder.unit.firstMathChannel = 31;
            for (int math = 0; math < kMath; ++math) {
                const MathChannel& m = kMathChannels[math];
                recorder.mathLines.push_back(
                    FormatText("SO %d,ON,%s,-5000000,5000000,%d,V", 31 + math, m.formula, m.decimals));
            }
            zmosim::DxSimFifo& fifo = recorder.fifo;
            for (int channel = 0; channel < kDxEndToEndChannels; ++channel) {
                zmosim::DxSimChannel c;
                c.math = channel >= kMeasuring;
                c.value = c.math ? kMathChannels[channel - kMeasuring].value : kMeasuringChannels[channel].value;
                c.step = c.math ? kMathChannels[channel - kMeasuring].step : kMeasuringChannels[channel].step;
                c.decimals = saved.GetChannelRangeDecimals(channel);
                fifo.channels.push_back(c);
            }
            const int interval = GetParam().dxInterval;
            fifo.scanIntervalMs = interval;
            fifo.clockMs
                = (clock.NowMilliseconds() / interval + 1) * interval + (GetParam().Polled() ? interval / 10 : 0);
            fifo.clock = [] { return CAcquisitionClock::Current().NowMilliseconds(); };
        }
        if (GetParam().serial) {
            ASSERT_TRUE(simulator.StartSerial());
            setenv(kSerialVariable, simulator.LineName().c_str(), 1);
        } else {
            ASSERT_TRUE(ListenOnOwnPort());
        }
    }

    // The driver as the device list keeps it, on the run's line.
    CDXSeries* SavedRecorder()
    {
        auto* driver = static_cast<CDXSeries*>(CreateDxDriver());
        driver->SetTargetLogger(kDx104);
        driver->ApplyModel();
        CommSettings line;
        line.Address = "127.0.0.1";
        line.Port = DXSeriesContext::kDefaultPort;
        line.CommType = GetParam().serial ? 1 : 0;
        line.Rs232cPotrNo = kSerialPort;
        line.Rs232cBaudRate = 38400;
        driver->SetCommSettings(line);
        driver->Context().DXInterval = GetParam().dxInterval;
        driver->SetInterval(GetParam().interval);
        for (int channel = 0; channel < kMeasuring; ++channel)
            SetRange(*driver, channel, kMeasuringChannels[channel]);
        CalcChannelTable table;
        for (int math = 0; math < kMath; ++math) {
            CalcChannelRecord& entry = table.Records[static_cast<std::size_t>(math)];
            entry.Mode = 1;
            entry.Formula = kMathChannels[math].formula;
            entry.Flp = kMathChannels[math].decimals;
            entry.Min = -5000;
            entry.Max = 5000;
            entry.Unit = "V";
        }
        driver->SetCalcEnable(true);
        driver->SetCalcTable(table);
        for (int math = 0; math < kMath; ++math) {
            CDXSeriesRangeInfo& record = driver->Context().RangeInfo[static_cast<std::size_t>(kMeasuring + math)];
            record.Mode = "MATH";
            record.RangeFlp = kMathChannels[math].decimals;
            record.SetRangeMin(-5000.0);
            record.SetRangeMax(5000.0);
            record.Unit = "V";
        }
        return driver;
    }

    static void SetRange(CDXSeries& driver, int channel, const Channel& c)
    {
        CDXSeriesRangeInfo& record = driver.Context().RangeInfo[static_cast<std::size_t>(channel)];
        double lower = 0.0;
        double upper = 0.0;
        int decimals = 0;
        ASSERT_TRUE(driver.GetRangeLimits(c.mode, c.range, lower, upper, decimals)) << c.range;
        record.Mode = c.mode;
        record.Range = c.range;
        record.RangeFlp = decimals;
        record.SetRangeMin(lower);
        record.SetRangeMax(upper);
        record.Scale = 0;
        record.ScalePoint = decimals;
    }

    // What the recorder was sent as its ranges and logged as sent in its blocks.
    SentScans RecorderSent()
    {
        const std::lock_guard<std::mutex> lock(simulator.UnitLock());
        const zmosim::DxSimSettings& unit = simulator.Recorder().unit;
        for (int channel = 1; channel <= kMeasuring; ++channel)
            EXPECT_EQ(1u, unit.ranges.count(channel)) << "the range of channel " << channel << " was sent";
        for (int math = 31; math < 31 + kMath; ++math)
            EXPECT_EQ(1u, unit.math.count(math)) << "math channel " << math << " was sent";
        SentScans sent;
        for (const zmosim::DxSimSentBlock& block : simulator.Recorder().fifo.sent)
            sent[block.timeMs] = block.values;
        return sent;
    }

    FastClock clock { 2026, 4, 1, 9, 0, 0, GetParam().speed };
    TraceRecordingHost host { false };
    zmosim::DxSimulator simulator;
};

TEST_P(DxEndToEnd, TheDataFileHoldsTheBlocksTheRecorderSent)
{
    const DxRun& run = GetParam();
    const int ratio = run.dxInterval / run.interval;
    CDXSeries* saved = SavedRecorder();
    StartRecorder(*saved);
    SaveCondition("Dx", DeviceKind::Dx, saved, run.interval);
    OpenFrameOnInstruments();
    const int records = (kRecorderScans - 1) * ratio + 1;
    Measure("Dx", "recorder", records);

    const Recorded recorded = ReadRecorded("recorder");
    const SentScans sent = RecorderSent();
    ExpectScansAsSent(
        recorded,
        [&](long long timeMs) {
            // A polled recorder's scans carry the stamp of the block it sent.
            if (run.Polled())
                return sent.count(timeMs) != 0 ? sent.at(timeMs) : std::vector<long long>();
            return ExpectedValues(sent, timeMs, run.dxInterval);
        },
        run.interval, kDxEndToEndChannels, records);
}

INSTANTIATE_TEST_SUITE_P(Media, DxEndToEnd,
    testing::Values(DxRun { false, 500, 250, 20, "TcpFifo" }, DxRun { false, 2000, 2000, 1, "TcpPolled" },
        DxRun { true, 500, 250, 20, "SerialFifo" }),
    [](const testing::TestParamInfo<DxRun>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zmotest
