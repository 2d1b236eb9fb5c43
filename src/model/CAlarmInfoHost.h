#pragma once
// What the alarm table needs of the application that owns it: the current
// condition, the level order and alarm latch, the recording state and data
// file, the acquisition engine's output queue and the alarm sound.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CConditionInfoAll;

namespace win {
class CWnd;
}

class CAlarmInfoHost {
public:
    virtual ~CAlarmInfoHost() = default;

    // Null while no condition is loaded.
    virtual CConditionInfoAll* GetCurrentCondition() = 0;
    // The eight level numbers in the order in which levels are examined.
    virtual const std::vector<int>& GetAlarmLevelOrder() const = 0;
    virtual void RaiseAlarmLatch(int channel, int level) = 0;
    virtual void ClearAlarmLatch() = 0;

    // Measuring without recording: no alarm log is written.
    virtual bool IsMonitorMode() const = 0;
    virtual std::string GetDataFilePath() const = 0;
    virtual int GetAlarmFileNumber() const = 0;
    virtual void SetAlarmFileNumber(int number) = 0;

    virtual int GetInstrumentCount() const = 0;
    // A digital-output request queued with the acquisition engine.
    virtual void RequestDigitalOutput(int instrument, const std::string& relay, int value) = 0;
    virtual void RequestAlarmAcknowledge() = 0;

    virtual bool IsAlarmBeepOff() const = 0;
    virtual bool HasAlarmSoundFile() const = 0;
    // 1 a looping sound file, 2 one warning beep, 0 or -1 no sound.
    virtual int PlayAlarmSound() = 0;
    virtual void StopSoundFile() = 0;
    virtual bool SetTimer(win::CWnd* window, UINT id, UINT period) = 0;
    virtual void KillTimer(win::CWnd* window, UINT id) = 0;
};
