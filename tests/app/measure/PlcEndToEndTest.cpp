// A MELSEC and an MP-series controller measured end to end in one condition:
// saved through the device list, measured by the frame with the instrument
// engine, and the data file read back against the devices' values each
// simulated controller served.

#include "acquisition/engine/CRangeInfo.h"
#include "acquisition/engine/DeviceKind.h"
#include "acquisition/record/ScanValues.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "sim/dx_plc/MelsecSimulator.h"
#include "sim/dx_plc/MpPlcSimulator.h"
#include "support/FastClock.h"
#include "support/InstrumentMeasurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace zmotest {
namespace {

constexpr int kIntervalMs = 100;
constexpr int kScans = 20;
constexpr int kWords = 10;
constexpr int kBits = 16;
constexpr int kControllerChannels = kWords + kBits;
constexpr int kMelsecFirst = 0;
constexpr int kMpFirst = kControllerChannels;
constexpr int kMpWordBlock = 29000;
constexpr int kMpBitBlock = 29600;

// A word channel's conversion as its record holds it: the register mapped
// from the input to the output limits, the output stored at its decimals.
struct Scaling {
    int rangeMin;
    int rangeMax;
    int scaleMin;
    int scaleMax;
    int decimals;
};

constexpr Scaling kMelsecRecord { -30000, 30000, -30000, 30000, 2 };
constexpr Scaling kMpRecord { -20000, 20000, -20000, 20000, 0 };

// D000100 rises with one decimal; D000101 rises and D000102 falls through
// halves, rounded to the nearest word; D000103 holds -5 and D000109 42 on the
// default record.
const std::vector<Scaling> kMelsecScalings
    = { { -30000, 30000, -30000, 30000, 1 }, { 0, 200, 0, 100, 0 }, { -200, 200, -100, 100, 0 }, kMelsecRecord,
          kMelsecRecord, kMelsecRecord, kMelsecRecord, kMelsecRecord, kMelsecRecord, kMelsecRecord };
// MW29000 rises on the default record; MW29001 rises through quarters at one
// decimal; MW29002 holds -10 and MW29009 42.
const std::vector<Scaling> kMpScalings = { kMpRecord, { -2000, 2000, 0, 1000, 1 }, kMpRecord, kMpRecord, kMpRecord,
    kMpRecord, kMpRecord, kMpRecord, kMpRecord, kMpRecord };

void ApplyScaling(CRangeInfo& record, const Scaling& scaling)
{
    record.Scale = 1;
    record.RangeFlp = 0;
    record.RangeMin = scaling.rangeMin;
    record.RangeMax = scaling.rangeMax;
    record.ScaleMin = scaling.scaleMin;
    record.ScaleMax = scaling.scaleMax;
    record.ScalePoint = scaling.decimals;
}

// The scan word of a register, the same for both controllers: the output
// as stored, rounded to the nearest word, halves away from zero.
long ScaledWord(const Scaling& scaling, std::uint16_t raw)
{
    const double x = static_cast<std::int16_t>(raw);
    return std::lround(scaling.scaleMin
        + (x - scaling.rangeMin) * (scaling.scaleMax - scaling.scaleMin) / (scaling.rangeMax - scaling.rangeMin));
}

// One scan's reads of a controller as served: the word block's registers,
// then the bit block's word.
struct ServedRead {
    std::vector<std::uint16_t> words;
    std::uint16_t bits = 0;
};

struct ServedBlock {
    bool wordBlock;
    std::vector<std::uint16_t> values;
};

// Every word block read followed by its bit block read.
std::vector<ServedRead> PairedReads(const std::vector<ServedBlock>& blocks)
{
    std::vector<ServedRead> reads;
    for (std::size_t n = 0; n + 1 < blocks.size(); ++n) {
        if (blocks[n].wordBlock && !blocks[n + 1].wordBlock && !blocks[n + 1].values.empty())
            reads.push_back({ blocks[n].values, blocks[n + 1].values.front() });
    }
    return reads;
}

// The channel words a read gives: the scaled registers, then a bit each.
std::vector<long> ChannelWords(const ServedRead& read, const std::vector<Scaling>& scalings)
{
    std::vector<long> words;
    for (int channel = 0; channel < kWords; ++channel)
        words.push_back(ScaledWord(scalings[channel], read.words.at(channel)));
    for (int bit = 0; bit < kBits; ++bit)
        words.push_back(read.bits >> bit & 1);
    return words;
}

class PlcEndToEnd : public InstrumentMeasurement {
protected:
    void SetUp() override
    {
        InstrumentMeasurement::SetUp();
        app.RegisterDeviceType(DeviceKind::Melsec, "MELSEC", CreateMelsecDriver);
        app.RegisterDeviceType(DeviceKind::MpPlc, "MP", CreateMpPlcDriver);
        {
            const std::lock_guard<std::mutex> lock(melsec.UnitLock());
            zmosim::MelsecSimController& plc = melsec.Controller();
            plc.StepOnRead('D', 100, 1);
            plc.StepOnRead('D', 101, 1);
            plc.StepOnRead('D', 102, -1);
            plc.SetWord('D', 103, static_cast<std::uint16_t>(-5));
            plc.SetWord('D', 109, 42);
            plc.StepOnRead('M', 0, 1);
            plc.SetBit('M', 3, true);
            plc.StepOnRead('M', 3, 1);
            plc.SetBit('M', 15, true);
        }
        {
            const std::lock_guard<std::mutex> lock(mp.UnitLock());
            zmosim::MpPlcSimController& plc = mp.Controller();
            plc.StepOnRead(kMpWordBlock, 1);
            plc.StepOnRead(kMpWordBlock + 1, 1);
            plc.SetRegister(kMpWordBlock + 2, static_cast<std::uint16_t>(-10));
            plc.SetRegister(kMpWordBlock + 9, 42);
            plc.StepOnRead(kMpBitBlock, 1);
        }
        ASSERT_TRUE(melsec.StartTcp());
        ASSERT_TRUE(mp.StartTcp());
    }
    void TearDown() override
    {
        InstrumentMeasurement::TearDown();
        melsec.Stop();
        mp.Stop();
    }

    // The controllers as their settings dialogs leave them, with the channels' scaling.
    CV4Logger* SavedMelsec()
    {
        auto* driver = new CMelsecPLC;
        driver->SetIPAddress("127.0.0.1");
        driver->SetPort(melsec.Port());
        driver->SetInterval(kIntervalMs);
        driver->SetModuleIntervals(kIntervalMs);
        driver->SetRegisterBlock(0, "D000100", "D000109");
        driver->SetRegisterBlock(1, "M000000", "M000015");
        driver->BuildRegisterBlocks();
        for (int channel = 0; channel < kWords; ++channel)
            ApplyScaling(*driver->GetRangeInfo(channel), kMelsecScalings[channel]);
        return driver;
    }
    CV4Logger* SavedMp()
    {
        auto* driver = new CCPMPPlc;
        driver->SetIPAddress("127.0.0.1");
        driver->SetPort(mp.Port());
        driver->SetInterval(kIntervalMs);
        driver->Context().Interval = kIntervalMs;
        driver->Context().GetWordNum = kWords;
        driver->Context().GetWordNum2 = kBits;
        driver->RebuildChannels();
        for (int channel = 0; channel < kWords; ++channel)
            ApplyScaling(*driver->GetRangeInfo(channel), kMpScalings[channel]);
        return driver;
    }

    std::vector<ServedRead> MelsecReads()
    {
        std::vector<ServedBlock> blocks;
        const std::lock_guard<std::mutex> lock(melsec.UnitLock());
        for (const zmosim::MelsecSimController::Served& served : melsec.Controller().ServedReads()) {
            const bool wordBlock = served.Letter == 'D' && served.Head == 100;
            if (wordBlock || (served.Letter == 'M' && served.Head == 0))
                blocks.push_back({ wordBlock, served.Words });
        }
        return PairedReads(blocks);
    }
    std::vector<ServedRead> MpReads()
    {
        std::vector<ServedBlock> blocks;
        const std::lock_guard<std::mutex> lock(mp.UnitLock());
        for (const zmosim::MpPlcSimController::Served& served : mp.Controller().ServedReads()) {
            if (served.Start == kMpWordBlock || served.Start == kMpBitBlock)
                blocks.push_back({ served.Start == kMpWordBlock, served.Values });
        }
        return PairedReads(blocks);
    }

    // Real time: every scan must find the read its controller made since the
    // scan before it.
    FastClock clock { 2026, 4, 1, 9, 0, 0, 1 };
    zmosim::MelsecSimulator melsec;
    zmosim::MpPlcSimulator mp;
};

// The channel words of one controller in a recorded scan.
std::vector<long> RecordedWords(const CGetBuffer& scan, const std::vector<int>& decimals, int first)
{
    std::vector<long> words;
    for (int channel = first; channel < first + kControllerChannels; ++channel)
        words.push_back(std::lround(scan.GetChannelValue(channel) * std::pow(10.0, decimals[channel])));
    return words;
}

// A scan whose controller gave no new read: the data file keeps values, not
// flags, so every word channel of the controller holds the invalid marker.
bool IsNoDataScan(const CGetBuffer& scan, int first)
{
    for (int channel = first; channel < first + kWords; ++channel) {
        if (scan.GetChannelStatus(channel) == kStatusOrdinary)
            return false;
    }
    return true;
}

// What the scans of one controller carried.
struct Carried {
    int noData = 0;
    // The first and the last served read a scan carried.
    std::size_t firstRead = 0;
    std::size_t lastRead = 0;
};

// Every scan carries either a read the controller served after the read of
// the scan before it, never an older read again, or no data.
Carried CheckScansCarryServedReads(const std::vector<CGetBuffer>& scans, const std::vector<int>& decimals, int first,
    const std::vector<Scaling>& scalings, const std::vector<ServedRead>& reads, const char* controller)
{
    Carried carried;
    bool any = false;
    for (std::size_t index = 0; index < scans.size(); ++index) {
        if (IsNoDataScan(scans[index], first)) {
            ++carried.noData;
            continue;
        }
        const std::vector<long> recorded = RecordedWords(scans[index], decimals, first);
        std::size_t read = any ? carried.lastRead + 1 : 0;
        while (read < reads.size() && ChannelWords(reads[read], scalings) != recorded)
            ++read;
        if (read == reads.size()) {
            ADD_FAILURE() << controller << ": scan " << index
                          << " carries no read served since the last scan's: " << testing::PrintToString(recorded);
            continue;
        }
        if (!any)
            carried.firstRead = read;
        any = true;
        carried.lastRead = read;
    }
    return carried;
}

TEST_F(PlcEndToEnd, TheDataFileHoldsTheValuesTheControllersServed)
{
    SaveCondition("Plc", { { DeviceKind::Melsec, SavedMelsec() }, { DeviceKind::MpPlc, SavedMp() } }, kIntervalMs);
    OpenFrameOnInstruments();
    Measure("Plc", "controllers", kScans);

    const Recorded recorded = ReadRecorded("controllers");
    ASSERT_EQ(static_cast<std::size_t>(2 * kControllerChannels), recorded.decimals.size());
    for (int channel = 0; channel < kControllerChannels; ++channel) {
        const bool word = channel < kWords;
        EXPECT_EQ(word ? kMelsecScalings[channel].decimals : 0, recorded.decimals[kMelsecFirst + channel])
            << "MELSEC channel " << channel + 1;
        EXPECT_EQ(word ? kMpScalings[channel].decimals : 0, recorded.decimals[kMpFirst + channel])
            << "MP channel " << channel + 1;
    }
    const std::vector<CGetBuffer>& scans = recorded.scans;
    ASSERT_GE(scans.size(), static_cast<std::size_t>(kScans));
    for (std::size_t index = 1; index < scans.size(); ++index)
        EXPECT_EQ(scans[index - 1].GetTimeMs() + kIntervalMs, scans[index].GetTimeMs()) << index;

    const std::size_t few = scans.size() / 4;
    const std::size_t once = scans.size() + 2;
    const Carried melsec
        = CheckScansCarryServedReads(scans, recorded.decimals, kMelsecFirst, kMelsecScalings, MelsecReads(), "MELSEC");
    const Carried mp = CheckScansCarryServedReads(scans, recorded.decimals, kMpFirst, kMpScalings, MpReads(), "MP");
    EXPECT_LE(static_cast<std::size_t>(melsec.noData), few) << "MELSEC scans without a new read";
    EXPECT_LE(static_cast<std::size_t>(mp.noData), few) << "MP scans without a new read";
    EXPECT_LE(melsec.lastRead - melsec.firstRead, once) << "the MELSEC controller is read once a scan interval";
    EXPECT_LE(mp.lastRead - mp.firstRead, once) << "the MP controller is read once a scan interval";
    EXPECT_GE(melsec.lastRead - melsec.firstRead, scans.size() / 2) << "the MELSEC values moved";
    EXPECT_GE(mp.lastRead - mp.firstRead, scans.size() / 2) << "the MP values moved";
}

} // namespace
} // namespace zmotest
