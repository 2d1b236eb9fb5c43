#pragma once
// A calculator over a small scan: three measured channels (@1 an integer with
// one decimal, @2 and @3 doubles with two decimals) and three computation
// channels CH1 to CH3, with a data store of the same layout.

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "calc/CCalc.h"
#include "model/ScanChannels.h"

#include "support/DataFileFixture.h"

#include <string>
#include <vector>

namespace calc_fixture {

// Names a table's cases by their name field.
inline constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

constexpr int kMeasured = 3;
constexpr int kComputed = 3;
constexpr int kStart = 1714532400;

// The scan and store a calculator runs on.
class CalcScan {
public:
    CalcScan()
        : channels(datafile_fixture::MakeChannels({ { 2, 1 }, { 5, 2 }, { 5, 2 }, { 5, 3 }, { 5, 3 }, { 5, 3 } }))
        , scan(ScanChannelsOf(channels))
    {
        store.Init(0, kMeasured, kComputed, channels, scan.GetScanRecordSize());
        scan.SetTime(kStart, 0);
    }

    int Compile(CCalc& calc, const std::vector<std::string>& lines)
    {
        return calc.Compile(lines, kMeasured, nullptr, &store, nullptr, 0);
    }
    int Evaluate(CCalc& calc, BOOL noBranch = FALSE)
    {
        const INT64 records = store.GetRecordCount();
        return calc.Evaluate(&scan, kMeasured, kComputed, static_cast<DWORD>(records & 0xFFFFFFFF),
            static_cast<DWORD>(records >> 32), noBranch);
    }
    // Compiles "X=<expression>" and evaluates once; the value of X.
    double Value(CCalc& calc, const std::string& expression)
    {
        if (Compile(calc, { "X=" + expression }) != 0 || Evaluate(calc) != 0)
            return -123456789;
        return calc.GetVariable("X");
    }
    // Appends a record with @1 = value and the given status on @2 (0 normal).
    void Record(int seconds, double value, bool bad = false)
    {
        CGetBuffer record(ScanChannelsOf(channels));
        record.SetTime(seconds, 0);
        record.SetChannelValue(0, value);
        record.SetChannelValue(1, bad ? 1e30 : value);
        store.AppendRecord(record);
    }

    DispChannelList channels;
    CGetBuffer scan;
    CDataMem store;
};

// A plain calculator over that scan.
class CalcFixture : public CalcScan {
public:
    int Compile(const std::vector<std::string>& lines) { return CalcScan::Compile(calc, lines); }
    int Evaluate(BOOL noBranch = FALSE) { return CalcScan::Evaluate(calc, noBranch); }
    double Value(const std::string& expression) { return CalcScan::Value(calc, expression); }

    CCalc calc;
};

} // namespace calc_fixture
