#pragma once
// The engine of the measurement program: without a chosen dummy file its
// simulation plays the program folder's "dummy.sbd", else its "dummy.csv",
// when one of them is there.

#include "acquisition/engine/CSamplingThread.h"

class CSamplingThreadUser : public CSamplingThread {
public:
    using CSamplingThread::CSamplingThread;

    int OpenDummySource(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals) override;

    // Ends the tick before the members of this class go.
    ~CSamplingThreadUser() override { Stop(); }
};
