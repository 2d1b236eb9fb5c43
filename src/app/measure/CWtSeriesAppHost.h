#pragma once
// The measurement program as the host of every driver family it builds: the
// SMARTDAC+ host's answers, and for the WT driver the running condition's
// switch that sends the instruments' settings at a start.

#include "app/measure/CSmartDaqAppHost.h"
#include "drivers/wt/CWtSeriesHost.h"

class CWtSeriesAppHost : public CSmartDaqAppHost, public CWtSeriesHost {
public:
    using CSmartDaqAppHost::CSmartDaqAppHost;

    bool IsRangeSendingOn() override;
};
