// The refrigerant calculator on a 1000-channel scan: 100 statements
// CHn=ENTHALPY("TP",@i,@j) of R134A vapour evaluated per scan, against the
// same 100 GetEnthalpyTP calls of the binding in a plain loop, on the build's
// own library in the same run. Both must agree first; then each side is timed
// interleaved, 3 rounds of 7, with the ratio as median [range] and the load
// average.

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "calc/CRefPropCalc.h"
#include "calc/refprop/CRefPropObj.h"
#include "core/TextUtility.h"
#include "support/BenchEnvironment.h"
#include "support/PairedTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The computation channels follow the measured ones, so CH1 to CH100 are scan positions 1000 to
// 1099.
constexpr int kMeasured = 1000;
constexpr int kStatements = 100;
// Temperatures on the first half of the channels, pressures on the second.
constexpr int kPressureChannels = kMeasured / 2;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "bench_refprop_calc: %s\n", what.c_str());
    std::exit(1);
}

// 20 to 99 deg C and 0.1 to 0.59 MPa: superheated R134A throughout.
double ChannelValue(int position)
{
    // Position 79 gives 99 deg C and position 80 starts again at 20; position 500 gives 0.1 MPa
    // and position 549 gives 0.59.
    return position < kPressureChannels ? 20 + position % 80 : 0.1 + (position % 50) * 0.01;
}

// 37 shares no factor with 500, so the 100 statements read 100 different channels, spread over the
// half: statement 14 gives 518 % 500 = 18.
int TemperatureChannel(int statement)
{
    return (statement * 37) % kPressureChannels;
}

// Again 100 different channels, as 53 and 500 share no factor: statement 10 gives 500 + 530 % 500
// = 530, which holds 0.4 MPa.
int PressureChannel(int statement)
{
    return kPressureChannels + (statement * 53) % kPressureChannels;
}

// Holds the same inputs twice: as channels of a scan for the calculator, and as plain doubles for
// the loop. The calculator leaves its results in the scan, the loop in m_results, and
// CheckAgreement compares the two.
class Bench {
public:
    Bench()
    {
        ScanChannelList layout(kMeasured + kStatements);
        for (int i = 0; i < kMeasured + kStatements; ++i) {
            layout[static_cast<std::size_t>(i)].DataType = kScanDouble;
            layout[static_cast<std::size_t>(i)].Decimals = 3;
            layout[static_cast<std::size_t>(i)].SequenceChannelNo = i;
        }
        m_scan = std::make_unique<CGetBuffer>(layout);
        // The setup line names the same fluid that RunLoop sets, otherwise the two sides would not
        // be comparable.
        std::vector<std::string> lines { "REFPROPSETUP(\"R134A\")" };
        for (int n = 0; n < kStatements; ++n) {
            // The program counts channels from 1 and the scan from 0, hence the + 1: position 0 is
            // written @1.
            lines.push_back(
                FormatText("CH%d=ENTHALPY(\"TP\",@%d,@%d)", n + 1, TemperatureChannel(n) + 1, PressureChannel(n) + 1));
            m_temperatures.push_back(ChannelValue(TemperatureChannel(n)));
            m_pressures.push_back(ChannelValue(PressureChannel(n)));
        }
        for (int i = 0; i < kMeasured; ++i)
            m_scan->SetChannelValue(i, ChannelValue(i));
        if (m_calc.Compile(lines, kMeasured, nullptr, nullptr, nullptr, 0) != 0)
            Fail("the program does not compile");
        // RunLoop takes its number of calls from this size, so it must equal the statement count.
        m_results.resize(kStatements);
    }

    void RunCalculator()
    {
        if (m_calc.Evaluate(m_scan.get(), kMeasured, kStatements, 0, 0, FALSE) != 0)
            Fail("the program fails");
    }

    void RunLoop()
    {
        CRefPropObj& binding = RefPropObj();
        // Taken once for the whole loop, so the fluid set on the shared binding stays in force for
        // all 100 calls. The mutex is recursive, so code on this thread may lock it again.
        const std::lock_guard<std::recursive_mutex> lock(binding.RefpropLock);
        binding.SetFluid("R134A");
        for (std::size_t n = 0; n < m_results.size(); ++n)
            m_results[n] = binding.GetEnthalpyTP(m_temperatures[n], m_pressures[n]);
    }

    void CheckAgreement()
    {
        RunCalculator();
        RunLoop();
        for (int n = 0; n < kStatements; ++n) {
            const double byCalc = m_scan->GetChannelValue(kMeasured + n);
            const double byLoop = m_results[static_cast<std::size_t>(n)];
            // Written as negated comparisons so that a NaN on either side fails too. The tolerance
            // is relative, which needs a positive loop value: at 400 kJ/kg it allows 4e-7.
            if (!(byLoop > 0) || !(std::fabs(byCalc - byLoop) <= 1e-9 * byLoop))
                Fail(FormatText("CH%d disagrees: calculator %.17g, loop %.17g", n + 1, byCalc, byLoop));
        }
    }

private:
    std::unique_ptr<CGetBuffer> m_scan;
    CRefPropCalc m_calc;
    std::vector<double> m_temperatures;
    std::vector<double> m_pressures;
    std::vector<double> m_results;
};

void Bind()
{
    // Set before the binding is first asked for here, because the folder is read when the binding
    // is made.
    setenv("RPPrefix", ZMO_REFPROP_FOLDER, 1);
    if (!RefPropObj().LoadLibrary())
        Fail(std::string("no library in ") + ZMO_REFPROP_FOLDER);
}

} // namespace

int main()
{
    if (zmobench::PrepareBenchmarkFolder().empty())
        return 1;
    // Must come before Bench is constructed, whose program is compiled with the library in place.
    Bind();
    Bench bench;
    bench.CheckAgreement();
    constexpr int kRounds = 3;
    constexpr int kRepetitions = 7;
    constexpr long kRuns = 100;
    std::vector<double> calc, loop, ratio;
    const std::string loadBefore = zmobench::LoadAverage();
    for (int i = 0; i < kRounds * kRepetitions; ++i) {
        const auto timeCalc = [&] { return zmobench::TimeRuns([&] { bench.RunCalculator(); }, kRuns); };
        const auto timeLoop = [&] { return zmobench::TimeRuns([&] { bench.RunLoop(); }, kRuns); };
        // The side that goes first alternates, so a drift in machine speed or a warm cache does
        // not always favour the same one. Of the 21 pairs the calculator leads in 11.
        const bool calcFirst = i % 2 == 0;
        const double first = calcFirst ? timeCalc() : timeLoop();
        const double second = calcFirst ? timeLoop() : timeCalc();
        calc.push_back(calcFirst ? first : second);
        loop.push_back(calcFirst ? second : first);
        // Taken within each pair, whose halves ran back to back. The printed median is therefore
        // the median of the ratios, not the ratio of the two medians.
        ratio.push_back(calc.back() / loop.back());
    }
    std::printf("refrigerant calculator / plain binding loop, %d ENTHALPY(\"TP\") statements on a %d-channel scan, "
                "median [range] of %d x %d\n",
        kStatements, kMeasured, kRounds, kRepetitions);
    std::printf("load average before %s, after %s\n", loadBefore.c_str(), zmobench::LoadAverage().c_str());
    // Dividing by 1000 turns the times into microseconds; the ratios have no unit and are printed
    // as they are.
    std::printf("calculator %.1f us per scan [%.1f, %.1f]  loop %.1f us [%.1f, %.1f]  ratio %.3f [%.3f, %.3f]\n",
        zmobench::Median(calc) / 1000, *std::min_element(calc.begin(), calc.end()) / 1000,
        *std::max_element(calc.begin(), calc.end()) / 1000, zmobench::Median(loop) / 1000,
        *std::min_element(loop.begin(), loop.end()) / 1000, *std::max_element(loop.begin(), loop.end()) / 1000,
        zmobench::Median(ratio), *std::min_element(ratio.begin(), ratio.end()),
        *std::max_element(ratio.begin(), ratio.end()));
    return 0;
}
