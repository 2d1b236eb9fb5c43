#pragma once
// The build's instrument library bound from the test's program folder, with
// its fault-injection entry points, which the driver never binds.

#include "drivers/wt/TmctlLibrary.h"
#include "win/system/DynamicLibrary.h"

#include <gtest/gtest.h>

namespace wttest {

class TmctlBoundTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const TmctlEntryPoints& Tmc() const { return TmctlFunctions(); }
    void InjectFault(const char* entryPoint, int nthCall, int code);
    int CallCount(const char* entryPoint);

private:
    win::DynamicLibrary m_faults;
};

} // namespace wttest
