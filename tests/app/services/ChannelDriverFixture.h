#pragma once
// A scripted driver for the channel dialogs: plain per-channel settings, a
// small test page of a chosen height, and counts of the page calls.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "model/CChannelSetChildDialog.h"
#include "model/CConditionInfoAll.h"

#include <memory>
#include <string>
#include <vector>

namespace channel_fixture {

constexpr UINT kTestPageId = 9100;
constexpr int kTestPageEdit = 9101;

// A driver page: one edit, of a height given in dialog units.
class TestPage : public CChannelSetChildDialog {
public:
    explicit TestPage(int heightUnits)
        : CChannelSetChildDialog(Template(heightUnits))
    {
    }

    static win::DialogTemplate Template(int heightUnits)
    {
        win::DialogTemplate page;
        page.id = kTestPageId;
        page.fontName = "ＭＳ Ｐゴシック";
        page.cx = 160;
        page.cy = heightUnits;
        page.items = { { kTestPageEdit, win::ControlKind::Edit, "", win::Units(4, 4, 80, 12) } };
        return page;
    }
};

class ScriptedDriver : public CV4Logger {
public:
    struct Alarm {
        int kind = 0;
        double value = 0;
        double hysteresis = 0;
        std::string relay;
        COLORREF color = 0;
    };
    struct Channel {
        int kind = 0;
        bool scaled = false;
        double rangeMin = -2;
        double rangeMax = 2;
        int displayDecimals = 3;
        double scaleMin = 0;
        double scaleMax = 100;
        int scaleDisplayDecimals = 1;
        std::string unit = "V";
        Alarm alarms[4];
    };

    explicit ScriptedDriver(int count, int pageHeightUnits = 60)
        : channels(static_cast<std::size_t>(count))
        , instrument(static_cast<std::size_t>(count))
        , records(static_cast<std::size_t>(count))
        , page(pageHeightUnits)
    {
        LoggerType = 18;
        ChannelMax = count;
        ModelName = "GM10";
    }

    // The instrument side: opening, the configuration check, reading and
    // writing channels, each logged, and failures on demand.
    bool Open() override
    {
        calls.push_back("open");
        const bool fails = openFails || ++openCount == failingOpen;
        Connected = fails ? 0 : 1;
        ChannelMax += channelsAddedOnOpen;
        return !fails;
    }
    void Close() override
    {
        calls.push_back("close");
        Connected = 0;
    }
    int CheckConfiguration() override { return configuration; }
    std::string GetErrorText() override { return errorText; }
    bool ReceiveRangeInfo(int c) override
    {
        calls.push_back("receive " + std::to_string(c));
        if (receiveFails)
            return false;
        for (int i = 0; i < static_cast<int>(channels.size()); ++i) {
            if (c < 0 || c == i)
                channels[static_cast<std::size_t>(i)] = instrument[static_cast<std::size_t>(i)];
        }
        return true;
    }
    bool SendRangeInfo(int c) override
    {
        calls.push_back("send " + std::to_string(c));
        return !sendFails;
    }
    bool SendSettings() override
    {
        calls.push_back("settings");
        return !settingsFail;
    }
    bool HasBalanceModules() override { return strain; }
    bool BalanceStrainChannels(const std::vector<int>& list) override { return Strain("balance", list); }
    bool BalanceAllStrainChannels(int) override { return Strain("balance", { -1 }); }
    bool ResetStrainChannels(const std::vector<int>& list) override { return Strain("reset", list); }
    bool ResetAllStrainChannels(int) override { return Strain("reset", { -1 }); }

    // Range records; a record's unit is the channel's unit, and a field
    // "BAD" is refused.
    CRangeInfo* GetRangeInfo(int c) override { return &records.at(static_cast<std::size_t>(c)); }
    void SetRangeInfo(int c, const CRangeInfo& record) override
    {
        records.at(static_cast<std::size_t>(c)).CopyFrom(record);
        At(c).unit = record.Unit;
    }
    bool CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
        const std::vector<std::string>& relays, const std::vector<int>& keys) override
    {
        offeredRelays = relays;
        for (std::size_t k = 0; k < fields.size() && firstColumn + k < keys.size(); ++k) {
            if (fields[k] == "BAD") {
                errorText = "レンジが違います";
                return false;
            }
            if (keys[firstColumn + k] == 11)
                record->Unit = fields[k];
            if (keys[firstColumn + k] == 6)
                record->RangeFlp = static_cast<int>(fields[k].size());
        }
        return true;
    }
    void SetChannelKind(int c, int kind) { At(c).kind = kind; }
    void SetChannelTitle(int c, const std::string& title) override
    {
        records.at(static_cast<std::size_t>(c)).Title = title;
    }
    std::string GetChannelTitle(int c) override { return records.at(static_cast<std::size_t>(c)).Title; }
    int GetDoChannelList(std::vector<std::string>& names, int) override
    {
        names = doChannels;
        return static_cast<int>(names.size());
    }

    CChannelSetChildDialog* CreateChannelPage(int channel, win::CWnd* parent, int top) override
    {
        ++created;
        if (!hasPage || !page.CreatePage(channel, kTestPageId, parent, top))
            return nullptr;
        return &page;
    }
    bool StoreChannelPage() override
    {
        ++stored;
        return storeResult;
    }
    void CancelChannelPage() override { ++cancelled; }
    void DestroyChannelPage() override
    {
        ++destroyed;
        page.DestroyWindow();
    }

    int GetChannelKind(int c) override { return At(c).kind; }
    bool IsChannelScaled(int c) override { return At(c).scaled; }
    double GetChannelRangeMin(int c) override { return At(c).rangeMin; }
    double GetChannelRangeMax(int c) override { return At(c).rangeMax; }
    int GetChannelDisplayDecimals(int c) override { return At(c).displayDecimals; }
    double GetChannelScaleMin(int c) override { return At(c).scaleMin; }
    double GetChannelScaleMax(int c) override { return At(c).scaleMax; }
    int GetChannelScaleDisplayDecimals(int c) override { return At(c).scaleDisplayDecimals; }
    std::string GetChannelUnit(int c) override { return At(c).unit; }
    int GetChannelAlarmType(int c, int level) override { return At(c).alarms[level].kind; }
    double GetChannelAlarmValue(int c, int level) override { return At(c).alarms[level].value; }
    double GetChannelAlarmHysteresis(int c, int level) override { return At(c).alarms[level].hysteresis; }
    std::string GetChannelAlarmRelay(int c, int level) override { return At(c).alarms[level].relay; }
    COLORREF GetChannelAlarmColor(int c, int level) override { return At(c).alarms[level].color; }

    Channel& At(int c) { return channels.at(static_cast<std::size_t>(c)); }

    bool Strain(const std::string& what, const std::vector<int>& list)
    {
        std::string call = what;
        for (int c : list)
            call += " " + std::to_string(c);
        calls.push_back(call);
        return !strainFails;
    }

    std::vector<Channel> channels;
    std::vector<Channel> instrument;
    std::vector<CRangeInfo> records;
    std::vector<std::string> calls;
    std::vector<std::string> offeredRelays;
    std::vector<std::string> doChannels;
    bool openFails = false;
    // The open of this number (from 1) fails.
    int failingOpen = 0;
    int openCount = 0;
    int channelsAddedOnOpen = 0;
    int configuration = 0;
    std::string errorText;
    bool receiveFails = false;
    bool sendFails = false;
    bool settingsFail = false;
    bool strain = false;
    bool strainFails = false;
    TestPage page;
    bool hasPage = true;
    bool storeResult = true;
    int created = 0;
    int stored = 0;
    int cancelled = 0;
    int destroyed = 0;
};

// A condition of measured channels on scripted drivers and calculation channels.
struct ChannelCondition {
    ChannelCondition(const std::vector<int>& driverChannels, int calculation, int pageHeightUnits = 60)
    {
        int measured = 0;
        for (int count : driverChannels) {
            auto* driver = new ScriptedDriver(count, pageHeightUnits);
            drivers.push_back(driver);
            loggers.AddLogger(driver);
            measured += count;
        }
        set.SetChannelCounts(measured, calculation);
        loggers.NumberChannels(set);
    }

    CDispChannelInfo& Channel(int index) { return *set.GetChannel(index); }

    CConditionInfoAll set;
    CAllLogger loggers;
    std::vector<ScriptedDriver*> drivers;
};

} // namespace channel_fixture
