#pragma once
// The texts of the section statistics window, shared by its fields, its
// table and its CSV file: point times and their distance (milliseconds only
// for scan intervals below one second, asterisks for a point not set), the
// values at the points and the statistics with the channel's decimals.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CDataMem;
class SectionStatistics;

constexpr INT64 kSectionPointNotSet = -1;

// A negative point counts as not set.
std::string SectionPointTimeText(CDataMem* store, INT64 point, int interval);
// B - A as hours:minutes:seconds, with a sign when B lies before A.
std::string SectionElapsedText(CDataMem* store, INT64 pointA, INT64 pointB, int interval);

std::string SectionValueText(CDataMem* store, INT64 point, int channel, int decimals);
std::string SectionDifferenceText(CDataMem* store, INT64 pointA, INT64 pointB, int channel, int decimals);
// Minimum, maximum, P-P, mean, RMS and standard deviation of the entry.
std::vector<std::string> SectionStatisticTexts(const SectionStatistics& statistics, int entry, int decimals);
