#pragma once
// The alarm states of every channel and level of the current condition, their
// evaluation on each display scan with hysteresis, relay requests on onset,
// the alarm log files beside the data file and the alarm sound. The limits
// are the channels' own alarm levels. User-interface thread only.

#include "win/kernel/WinTypes.h"

#include <array>
#include <cstdint>
#include <string>

class CAlarmInfoHost;
class CConditionInfoAll;
class CDispChannelInfo;
class CGetBuffer;

namespace win {
class CWnd;
class File;
} // namespace win

// Alarm kinds of a channel's levels.
enum AlarmKind : int {
    kAlarmOff = 0,
    kAlarmUpper = 1,
    kAlarmLower = 2,
    kAlarmDeltaUpper = 3,
    kAlarmDeltaLower = 4,
    kAlarmRateRise = 5,
    kAlarmRateFall = 6,
    kAlarmDelayUpper = 7,
    kAlarmDelayLower = 8,
    kAlarmUpperUpper = 9,
    kAlarmLowerLower = 10,
    // The release of a level that was switched off while on.
    kAlarmSwitchedOff = 100,
};

// The plain limits, without delta, rate or delay.
inline bool IsUpperLimit(int kind)
{
    return kind == kAlarmUpper || kind == kAlarmUpperUpper;
}

inline bool IsLowerLimit(int kind)
{
    return kind == kAlarmLower || kind == kAlarmLowerLower;
}

// The side of the bar or scale a level's alarm lies on: 1 the upper (kinds 1, 3, 5, 7, 9), 2 the lower (kinds
// 2, 4, 6, 8, 10), 0 for any other kind.
inline int AlarmSideOf(int kind)
{
    if (kind < kAlarmUpper || kind > kAlarmLowerLower)
        return 0;
    return kind % 2 == 1 ? 1 : 2;
}

struct CHANNEL_ALARM_STATE {
    static constexpr int kLevels = 8;

    std::array<BYTE, kLevels> Active {};
    BYTE Unacknowledged = 0;
    std::array<BYTE, kLevels> PendingOnset {};
    std::array<BYTE, kLevels> PendingRelease {};
    std::array<std::int32_t, kLevels> Time {};
    std::array<std::int16_t, kLevels> Milliseconds {};
    std::array<std::int32_t, kLevels> Status {};
    std::array<double, kLevels> Value {};
    std::array<std::int32_t, kLevels> HighStatus {};
    std::array<double, kLevels> Peak {};
    std::array<std::int32_t, kLevels> LowStatus {};
    std::array<double, kLevels> Trough {};
};

class CAlarmInfo {
public:
    static constexpr int kMaxChannels = 3000;
    static constexpr int kLevels = CHANNEL_ALARM_STATE::kLevels;
    static constexpr UINT kBeepTimerId = 104;
    static constexpr UINT kBeepPeriod = 3000;
    // A log past this many bytes continues in the next file number.
    static constexpr INT64 kMaxLogBytes = 0x80000;

    explicit CAlarmInfo(CAlarmInfoHost& host);
    CAlarmInfo(const CAlarmInfo&) = delete;
    CAlarmInfo& operator=(const CAlarmInfo&) = delete;
    virtual ~CAlarmInfo() = default;

    virtual void Evaluate(CGetBuffer& scan);
    virtual void WriteAlarmLog();
    virtual std::string GetAlarmKindText(int kind) const;
    virtual void AcknowledgeAll();
    virtual COLORREF GetAlarmColor(int channel, bool unacknowledgedColour) const;
    virtual int IsAlarmOn(int channel, int level) const;
    virtual int GetAlarmLevel(int channel, bool ignoreUnacknowledged) const;
    virtual int FindFirstAlarmChannel() const;
    virtual void SetWindow(win::CWnd* window);
    virtual void StartAlarmSound();
    virtual void StopAlarmSound();

    int GetAlarmSide(int channel) const;
    int IsUnacknowledged(int channel) const;

    // The beep timer's tick: the warning beep again.
    void OnBeepTimer();
    bool IsSounding() const { return m_sounding != 0; }
    const CHANNEL_ALARM_STATE& GetState(int channel) const { return m_channels[channel]; }
    // "%s%s%sALM-%03d.csv": the data file's path without its extension and the number.
    static std::string MakeLogPath(const std::string& dataFile, int number);
    // One log line, its texts' commas made full-width so the fields stay apart.
    std::string FormatLogLine(const CDispChannelInfo& channel, int level, int kind, bool onset, int time,
        int milliseconds, int status, double value) const;
    // The same line with the kind's text given: the viewer writes the alarm
    // history of older data files as these logs.
    static std::string FormatAlarmLogLine(const CDispChannelInfo& channel, int level, const std::string& kindText,
        bool onset, INT64 time, int milliseconds, int status, double value);

private:
    struct Change {
        bool any = false;
        bool onset = false;
        int channel = -1;
        int level = -1;
    };

    // The channel's settings, asked for ahead together with its state.
    const CDispChannelInfo* Prefetch(int channel, const CConditionInfoAll& condition) const;
    bool IsIdle(int channel, const CDispChannelInfo& info) const;
    void EvaluateChannel(int channel, const CDispChannelInfo& info, CGetBuffer& scan, Change& change);
    void EvaluateLimit(int channel, const CDispChannelInfo& info, int level, int kind, double value, int status,
        const CGetBuffer& scan, Change& change);
    void EvaluateInstrumentLevel(
        int channel, int level, int kind, double value, int status, CGetBuffer& scan, Change& change);
    void ComeOn(int channel, const CDispChannelInfo& info, int level, int kind, double value, int status,
        const CGetBuffer& scan, Change& change);
    void GoOff(
        int channel, int level, int releaseKind, double value, int status, const CGetBuffer& scan, Change& change);
    void RequestRelay(const std::string& relay);
    bool OpenLog(win::File& file);
    int FirstLevelOn(int channel) const;
    static const CDispChannelInfo* LogTextsOf(const CConditionInfoAll& condition, int channel);
    void TakePendingLines(std::string* lines);
    const CDispChannelInfo* ChannelInfo(int channel) const;
    bool IsValidChannel(int channel) const { return channel >= 0 && channel < kMaxChannels; }

    CAlarmInfoHost& m_host;
    win::CWnd* m_window = nullptr;
    UINT m_timerId = 0;
    std::array<CHANNEL_ALARM_STATE, kMaxChannels> m_channels {};
    BYTE m_sounding = 0;
};
