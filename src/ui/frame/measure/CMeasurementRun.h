#pragma once
// The values of a running measurement that the application keeps beside the
// frame: the idle pass, the output objects and the request handlers read them.

#include "core/CModeressDlg.h"
#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CMeasurementRun {
public:
    // The cycle ends: its notice goes, the count and the unattended start clear.
    void EndRemeasureCycle()
    {
        if (RemeasureNotice) {
            RemeasureNotice->DestroyWindow();
            RemeasureNotice.reset();
        }
        RemeasureCount = 0;
        RemeasureActive = 0;
        UnattendedStart = FALSE;
    }

    // Records written to the current data file.
    INT64 WrittenRecordCount = 0;
    // Outputs whose state the expressions read: (driver index, channel number)
    // of the analogue outputs, (driver index, channel text) of the digital ones.
    std::vector<std::pair<int, int>> AnalogOutputs;
    std::vector<std::pair<int, std::string>> DigitalOutputs;
    // The alarm-sound requests: one latched, one the meters raise per batch.
    BYTE SoundRequest[2] = { 0, 0 };
    // 0 while no re-measure cycle runs.
    UINT RemeasureCount = 0;
    BYTE RemeasureActive = 0;
    std::unique_ptr<CModeressDlg> RemeasureNotice;
    // Set by the auto-start setting, the re-measure and a start request.
    BOOL UnattendedStart = FALSE;
    // A daily window ended; the idle pass starts the next one.
    BOOL RestartPending = FALSE;
    int LastBackupDay = 0;
};
