#pragma once
// A store of one record with two sets of six operating points of R134A, and
// the flashes their computation makes, for the Mollier chart's benchmarks.

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfoAll.h"
#include "objects/mollier/MolRecords.h"

#include <vector>

class CMolObj;

namespace molbench {

class CountingRefProp;

constexpr int kPointsPerSet = 6;

// Per set six pressures (MPa) and temperatures, the fourth point throttled.
struct PointsFixture {
    PointsFixture();
    void Compute(CMolObj& chart);
    // The flashes the computation makes, with the values it reads, one after the other.
    void Flashes(CountingRefProp& binding);

    CConditionInfoAll condition;
    CGetBuffer scan;
    CDataMem store;
    std::vector<MolChannelInfo> sets[2];
};

} // namespace molbench
