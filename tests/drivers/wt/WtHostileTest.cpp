// A WT meter that answers its value query with junk or with the answer to
// another query: no junk is recorded as a measured value, a reply that is no
// block fails the scan with the library's error, and the meter answers the
// next query.

#include "WtUnitFixture.h"

#include "acquisition/record/LOGGER_SAMPLE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using wttest::WtUnitTest;

struct WtHostileCase {
    const char* name;
    int readMode;
    const char* query;
    std::string reply;
    // The scan's answer, and with 1 its values (infinity: no valid reading).
    int result;
    std::vector<float> values;
};

class WtHostile : public WtUnitTest, public testing::WithParamInterface<WtHostileCase> {};

TEST_P(WtHostile, NoJunkIsRecordedAndTheMeterAnswersAfterwards)
{
    const WtHostileCase& c = GetParam();
    OpenUnit();
    driver->SetNumOfItem(3);
    Context().ReadMode = c.readMode;
    simulator.ReplyNext(c.query, c.reply);

    LOGGER_SAMPLE sample;
    sample.Clear();
    EXPECT_EQ(c.result, driver->ReadSample(sample));
    if (c.result == 1) {
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            float value = 0;
            ASSERT_TRUE(sample.ReadValue(static_cast<int>(i) * 4, value));
            EXPECT_EQ(c.values[i], value) << "value " << i;
        }
    } else {
        EXPECT_EQ(-8, driver->CheckConfiguration());
        EXPECT_EQ(0u, driver->GetErrorText().rfind("TmcReceiveBlockHeader ", 0)) << driver->GetErrorText();
    }

    char identity[256];
    ASSERT_EQ(0, driver->Query("*IDN?", identity, sizeof identity)) << "the next query pairs with its own reply";
    EXPECT_EQ(0u, std::string(identity).rfind(simulator.Meter().Config().maker + ",", 0)) << identity;
}

constexpr float kWtNoReading = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Faults, WtHostile,
    testing::Values(
        WtHostileCase { "JunkValuesAsText", 1, ":MEAS:NORM:VAL?", "junk,1.5,@@\n", 1,
            { kWtNoReading, 1.5f, kWtNoReading } },
        WtHostileCase { "JunkInPlaceOfTheBlock", 2, ":MEAS:BIN?", std::string("\x01\x7f\xfe junk\n", 9), -1, {} },
        WtHostileCase { "TextAnsweringAnotherQuery", 2, ":MEAS:BIN?", "9999\n", -1, {} },
        WtHostileCase { "NumbersWithTrailingJunk", 1, ":MEAS:NORM:VAL?", "1.5E+00 ,2.5x,3.5\n", 1,
            { 1.5f, kWtNoReading, 3.5f } }),
    [](const testing::TestParamInfo<WtHostileCase>& info) { return std::string(info.param.name); });

} // namespace
