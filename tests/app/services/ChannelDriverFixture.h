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
        , page(pageHeightUnits)
    {
        LoggerType = 18;
        ChannelMax = count;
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

    std::vector<Channel> channels;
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
