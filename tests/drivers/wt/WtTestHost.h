#pragma once
// The program as the WT driver's tests give it: the dialog tests' host with
// the running condition's sending switch and the build's options. Installed
// for its life.

#include "drivers/wt/CWtSeriesHost.h"
#include "support/DialogDriverHost.h"

namespace wttest {

class WtTestHost : public zmotest::DialogDriverHost, public CWtSeriesHost {
public:
    WtTestHost() { SetWtSeriesHost(this); }
    ~WtTestHost() { SetWtSeriesHost(nullptr); }

    bool IsRangeSendingOn() override { return sendRanges; }
    int BuildOptions() override { return options; }

    bool sendRanges = false;
    int options = kSingleInstrument;
};

} // namespace wttest
