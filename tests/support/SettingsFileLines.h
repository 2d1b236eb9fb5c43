#pragma once
// A driver loaded from an instrument file of the lines given, written into the test's folder.

#include "acquisition/engine/CV4Logger.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace zmotest {

inline constexpr char kSettingsFile[] = "unit_01.lif";

inline void LoadSettingsLines(CV4Logger& driver, const std::string& lines)
{
    WriteFileBytes(kSettingsFile, lines);
    ASSERT_TRUE(driver.LoadSettingsFromFile(kSettingsFile));
}

} // namespace zmotest
