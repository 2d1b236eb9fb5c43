#pragma once
// What the measurement build's main frame needs of the application object
// beyond the shared frame's host: how its engine runs and where the engine's
// users find it. The application implements it; tests fake it.

#include "win/kernel/WinTypes.h"

class CSamplingThread;

class CMeasurementHost {
public:
    virtual ~CMeasurementHost() = default;

    // The engine simulates its instruments.
    virtual BOOL IsEngineSimulated() const = 0;
    virtual BOOL IsMonitorInstance() const = 0;
    // The frame's engine, for the output requests of the alarm table; null
    // once the frame has let it go.
    virtual void SetAcquisitionEngine(CSamplingThread* engine) = 0;
    virtual CSamplingThread* GetAcquisitionEngine() const = 0;
};

// The running program's host; null when the application object is none.
CMeasurementHost* GetMeasurementHost();
