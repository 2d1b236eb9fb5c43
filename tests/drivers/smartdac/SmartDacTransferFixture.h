#pragma once
// A connected SMARTDAC+ driver with one module of each kind: analogue inputs
// in slots 1 and 2 (the second set to thermocouples), digital inputs in 3,
// pulse inputs in 4, analogue outputs in 5 and digital outputs in 6.

#include "support/AdvancingClock.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"

#include <string>
#include <vector>

namespace zmotest {

inline zmosim::SmartDacSimConfig TransferUnit()
{
    zmosim::SmartDacSimConfig config;
    const char* const modules[]
        = { "GX90XA-10-U2", "GX90XA-10-U2", "GX90XD-16-11", "GX90XP-10-11", "GX90YA-04-C1", "GX90YD-06-11" };
    for (int slot = 1; slot <= 6; ++slot)
        config.Fit(slot, modules[slot - 1], 0);
    return config;
}

class SmartDacTransferTest : public SmartDacUnitTest {
protected:
    static constexpr int kFirstTc = 10;
    static constexpr int kFirstDi = 20;
    static constexpr int kFirstPulse = 36;
    static constexpr int kFirstAo = 46;
    static constexpr int kFirstDo = 50;

    void SetUp() override
    {
        StartUnit(TransferUnit());
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
        const int modules[] = { 0, 1, 1, 5, 9, 10, 6, 0, 0, 0 };
        for (int slot = 0; slot < 10; ++slot)
            driver.SetModuleType(slot, modules[slot]);
        // Records with the defaults of their modules, whatever the unit held.
        for (auto& record : driver.Context().RangeInfo)
            record = CSmartDaqRangeInfo();
        driver.BuildRangeTables();
        for (int n = kFirstTc; n < kFirstDi; ++n) {
            At(n).Mode = "TC";
            At(n).Range = "K";
            At(n).RangeMin = -2000;
            At(n).RangeMax = 13700;
            At(n).RangeFlp = 1;
            At(n).Unit = "℃";
        }
        for (int n = kFirstDo; n < kFirstDo + 6; ++n) {
            At(n).DOP6 = "非励磁";
            At(n).DOP7 = "And";
            At(n).DOP8 = "非保持";
            At(n).DOP9 = "Off";
        }
        Mark();
    }
    void Mark() { before = simulator->Received().size(); }
    // The setting lines sent since the mark that begin with the text.
    std::vector<std::string> Sent(const std::string& head = "S")
    {
        std::vector<std::string> lines;
        const auto all = simulator->Received();
        for (std::size_t n = before; n < all.size(); ++n) {
            if (all[n].rfind(head, 0) == 0 && all[n].rfind("SScan", 0) != 0)
                lines.push_back(all[n]);
        }
        return lines;
    }
    std::vector<std::string> AllSent()
    {
        const auto all = simulator->Received();
        return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
    }
    CSmartDaqRangeInfo& At(int n) { return driver.Context().RangeInfo[n]; }
    // Math channels on with one entry in use: the index of its record.
    int UseOneMathEntry(int entry)
    {
        MathChannelTable math;
        driver.GetMathTable(math);
        math.ChNum = 10;
        math.Entries[entry].Mode = 1;
        driver.SetCalcEnable(1);
        driver.SetMathTable(math);
        return driver.GetChannelMax();
    }

    AdvancingClock clock;
    std::size_t before = 0;
};

} // namespace zmotest
