#pragma once
// A small driver family for the tests: channels held in memory, its own key
// in the instrument file, and a record of the device-specific steps called.

#include "acquisition/engine/CV4Logger.h"

#include <map>
#include <string>
#include <vector>

namespace zmotest {

class TestDriver : public CV4Logger {
public:
    static constexpr int kKind = 18;

    struct Channel {
        int kind = 0;
        std::string unit;
        bool scaled = false;
        int scaleDecimals = 0;
        int rangeDecimals = 0;
        double maximum = 0;
        double minimum = 0;
        std::string title;
        std::string tagNo;
        std::string relay[CRangeInfo::kAlarmLevels];
    };

    explicit TestDriver(int kind = kKind, int measured = 0, int further = 0)
    {
        LoggerType = kind;
        SetChannels(measured, further);
    }

    void SetChannels(int measured, int further)
    {
        ChannelMax = measured;
        CalcChannelMax = further;
        channels.assign(measured + further, Channel());
    }

    // Device-specific steps.
    bool Open() override
    {
        Connected = openResult ? 1 : 0;
        return Step("Open", openResult);
    }
    void Close() override
    {
        calls.push_back("Close");
        Connected = 0;
    }
    int CheckConfiguration() override
    {
        calls.push_back("CheckConfiguration");
        return configurationResult;
    }
    int SendInit(int) override
    {
        calls.push_back("SendInit");
        return initResult;
    }
    bool SendDoSettings() override { return Step("SendDoSettings", doResult); }
    bool SendAoSettings() override { return Step("SendAoSettings", aoResult); }
    bool SendRangeInfo(int channel) override { return Step("SendRangeInfo" + std::to_string(channel), false); }
    bool ShowSegment(int tens, int units) override
    {
        return Step("ShowSegment" + std::to_string(tens) + std::to_string(units), false);
    }
    void SetClock(int, int) override { calls.push_back("SetClock"); }
    bool PrepareMeasurement() override { return Step("PrepareMeasurement", prepareResult); }
    int CheckChannels(int* decimals) override
    {
        calls.push_back("CheckChannels");
        for (int i = 0; i < static_cast<int>(channels.size()); ++i)
            decimals[i] = channels[i].rangeDecimals;
        return channelResult;
    }

    // Its own part of the instrument file, read and written after the base part.
    void LoadSettings() override
    {
        CV4Logger::LoadSettings();
        familyValue = Settings.GetInt("TestSetting", "Value", -1);
    }
    void SaveSettings() override
    {
        CV4Logger::SaveSettings();
        Settings.SetInt("TestSetting", "Value", familyValue);
    }

    // Channels.
    int GetChannelNumber(int channel) override { return channel + 1; }
    int GetChannelKind(int channel) override { return At(channel).kind; }
    std::string GetChannelUnit(int channel) override { return At(channel).unit; }
    bool IsChannelScaled(int channel) override { return At(channel).scaled; }
    int GetChannelScaleDecimals(int channel) override { return At(channel).scaleDecimals; }
    int GetChannelRangeDecimals(int channel) override { return At(channel).rangeDecimals; }
    double GetChannelRangeMax(int channel) override { return At(channel).maximum; }
    double GetChannelRangeMin(int channel) override { return At(channel).minimum; }
    std::string GetChannelTitle(int channel) override { return At(channel).title; }
    void SetChannelTitle(int channel, const std::string& title) override { At(channel).title = title; }
    std::string GetChannelTagNo(int channel) override { return At(channel).tagNo; }
    void SetChannelTagNo(int channel, const std::string& tagNo) override { At(channel).tagNo = tagNo; }
    void SetChannelAlarmRelay(int channel, int level, const std::string& relay) override
    {
        At(channel).relay[level] = relay;
    }
    std::string GetChannelAlarmRelay(int channel, int level) override { return At(channel).relay[level]; }
    int GetDoChannelList(std::vector<std::string>& names, int filter) override
    {
        const auto found = doChannels.find(filter);
        if (found == doChannels.end())
            return 0;
        names.insert(names.end(), found->second.begin(), found->second.end());
        return static_cast<int>(found->second.size());
    }

    short SequenceEntry(int index) const { return SequenceChannel[index]; }
    void SetConnected(bool connected) { Connected = connected ? 1 : 0; }
    void SetErrorCode(int code) { ErrorCode = code; }
    void SetErrorMessage(const std::string& message) { ErrorMessage = message; }
    int GetInterval() const { return Interval; }
    void SetModuleMax(int count) { ModuleMax = count; }
    int GetModuleMax() const { return ModuleMax; }
    void SetChannelMaxCount(int count) { ChannelMax = count; }

    std::vector<Channel> channels;
    std::map<int, std::vector<std::string>> doChannels; // by filter
    int familyValue = 0;

    std::vector<std::string> calls;
    bool openResult = true;
    int configurationResult = 0;
    int initResult = 0;
    bool doResult = true;
    bool aoResult = true;
    bool prepareResult = true;
    int channelResult = 0;

private:
    bool Step(const std::string& name, bool result)
    {
        calls.push_back(name);
        return result;
    }
    Channel& At(int channel)
    {
        static Channel none;
        return channel >= 0 && channel < static_cast<int>(channels.size()) ? channels[channel] : none;
    }
};

} // namespace zmotest
