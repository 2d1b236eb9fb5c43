#include "acquisition/engine/CV4Logger.h"

#include <gtest/gtest.h>

namespace {

// A measurement read by the timer tick leaves every driver polled until the next one starts. Each
// case here starts as a fresh program does, with the drivers read by their own FIFO mode, so that a
// case reading a FIFO needs no engine case to have run before it, nor to have left things alone.
class FreshReadMode : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { PolledSwitch = 0; }
};

const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshReadMode);
    return true;
}();

} // namespace
