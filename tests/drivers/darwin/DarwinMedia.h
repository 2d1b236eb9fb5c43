#pragma once
// A DARWIN driver of the tests and its simulated unit, reached over TCP, a
// pseudo-terminal or the stand-in GPIB bus.

#include "DarwinTestDriver.h"
#include "support/TestFiles.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/transports/GpibLibrary.h"
#include "core/TextUtility.h"
#include "sim/darwin/DarwinSimGpibInstrument.h"
#include "sim/darwin/DarwinSimulator.h"
#include "sim/gpib/GpibStandIn.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zmotest {

using zmosim::DarwinSimUnit;

// One universal input module: channels 001 to the count, of two decimals,
// scanning by the acquisition clock.
inline void FitScanningModule(DarwinSimUnit& unit, int channels)
{
    unit.SetModule(0, 1, 0x10);
    for (int channel = 1; channel <= channels; ++channel)
        unit.channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
    unit.clock = [] { return CAcquisitionClock::Current().NowMilliseconds(); };
}

// One unit reached over TCP, a pseudo-terminal or the stand-in bus.
class Medium {
public:
    virtual ~Medium() = default;
    virtual DarwinSimUnit& Unit() = 0;
    // Held while a test changes the unit its line may be serving.
    virtual std::mutex& UnitLock() = 0;
    // Every command line the unit received, in order.
    virtual std::vector<std::string> Received() = 0;
    // Waits until the unit received the line; on the bus it came at once.
    virtual bool WaitForLine(const std::string& line) = 0;
    DarwinTestDriver& Driver() { return *m_driver; }

protected:
    std::unique_ptr<DarwinTestDriver> m_driver;
};

class TcpMedium : public Medium {
public:
    TcpMedium()
    {
        m_simulator.StartTcp();
        m_driver.reset(DarwinTestDriver::OnTcp(m_simulator.Port()));
    }
    DarwinSimUnit& Unit() override { return m_simulator.Unit(); }
    std::vector<std::string> Received() override { return m_simulator.Received(); }
    bool WaitForLine(const std::string& line) override { return m_simulator.WaitForLine(line); }
    std::mutex& UnitLock() override { return m_simulator.UnitLock(); }

private:
    zmosim::DarwinSimulator m_simulator;
};

class SerialMedium : public Medium {
public:
    SerialMedium()
    {
        m_simulator.StartSerial();
        setenv("ZMO_COM6", m_simulator.LineName().c_str(), 1);
        m_driver = std::make_unique<DarwinTestDriver>(1, 1);
    }
    ~SerialMedium() override { unsetenv("ZMO_COM6"); }
    DarwinSimUnit& Unit() override { return m_simulator.Unit(); }
    std::vector<std::string> Received() override { return m_simulator.Received(); }
    bool WaitForLine(const std::string& line) override { return m_simulator.WaitForLine(line); }
    std::mutex& UnitLock() override { return m_simulator.UnitLock(); }

private:
    zmosim::DarwinSimulator m_simulator;
};

class GpibMedium : public Medium {
public:
    GpibMedium()
        : m_standIn(zmotest::BuildFile(GPIB_STAND_IN), zmotest::TestFolder())
    {
        GpibLibrary::Reset();
        m_standIn.Attach(0, 1, &m_instrument);
        m_driver = std::make_unique<DarwinTestDriver>(2, 1);
    }
    ~GpibMedium() override
    {
        m_driver.reset();
        GpibLibrary::Reset();
    }
    DarwinSimUnit& Unit() override { return m_instrument.unit; }
    std::vector<std::string> Received() override { return m_instrument.received; }
    bool WaitForLine(const std::string& line) override
    {
        return std::find(m_instrument.received.begin(), m_instrument.received.end(), line)
            != m_instrument.received.end();
    }
    std::string BusLog() const { return m_standIn.Log(); }
    std::mutex& UnitLock() override { return m_unitLock; }

private:
    GpibStandIn m_standIn;
    zmosim::DarwinSimGpibInstrument m_instrument;
    std::mutex m_unitLock;
};

enum class Kind { Tcp, Serial, Gpib };

inline std::unique_ptr<Medium> MakeMedium(Kind kind)
{
    if (kind == Kind::Tcp)
        return std::make_unique<TcpMedium>();
    if (kind == Kind::Serial)
        return std::make_unique<SerialMedium>();
    return std::make_unique<GpibMedium>();
}

inline auto AllMedia()
{
    return ::testing::Values(Kind::Tcp, Kind::Serial, Kind::Gpib);
}

inline std::string MediumName(const ::testing::TestParamInfo<Kind>& info)
{
    return info.param == Kind::Tcp ? "Tcp" : info.param == Kind::Serial ? "Serial" : "Gpib";
}

} // namespace zmotest
