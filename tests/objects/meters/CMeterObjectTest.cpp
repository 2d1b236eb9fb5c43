#include "objects/meters/CMeterObject.h"

#include "MeterTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "objects/meters/MeterObjectTypes.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using metertest::kSection;
using metertest::MeterTestApp;

namespace {


std::map<std::string, std::string> NewObjectKeys()
{
    const std::string font = metertest::FixedPitchFontText(-16);
    return {
        { "Version", "100" },
        { "Channel", "-1" },
        { "MeterType", "0" },
        { "Max", "100" },
        { "Min", "0" },
        { "LineColor", "0" },
        { "BackColor", "16777215" },
        { "NonBackColor", "0" },
        { "NoneDigital", "0" },
        { "WakuType", "1" },
        { "WakuColor", "0" },
        { "3DFlag", "0" },
        { "LogFont", font },
        { "ScaleLogFont", font },
        { "StrColor", "0" },
        { "ScaleStrColor", "0" },
        { "LineType", "1" },
        { "AutoCheck", "1" },
        { "ScaleSpan", "0" },
        { "DigitalLen", "7" },
        { "NonScaleVal", "0" },
        { "RedZoneDisp", "0" },
        { "RedZoneValu", "100" },
        { "RedZoneBeep", "0" },
    };
}

// Every setting away from its new value.
void ChangeEverySetting(CMeterObject& object)
{
    object.Channel = 2;
    object.MeterType = CMeterObject::kRound;
    object.Max = 250.5;
    object.Min = -50;
    object.LineColor = RGB(1, 2, 3);
    object.BackColor = RGB(4, 5, 6);
    object.NonBackColor = 1;
    object.NoneDigital = 1;
    object.WakuType = 3;
    object.WakuColor = RGB(7, 8, 9);
    object.Frame3D = 1;
    object.LogFont.lfHeight = -21;
    object.LogFont.lfWeight = 700;
    object.ScaleLogFont.lfHeight = -11;
    object.ScaleLogFont.lfItalic = 1;
    object.StrColor = RGB(10, 11, 12);
    object.ScaleStrColor = RGB(13, 14, 15);
    object.LineType = 4;
    object.AutoCheck = 0;
    object.ScaleSpan = 25;
    object.DigitalLen = 9;
    object.NonScaleVal = 1;
    object.RedZoneDisp = 1;
    object.RedZoneValu = 200;
    object.RedZoneBeep = 1;
}

} // namespace

TEST(CMeterObject, ANewObjectAndOneLoadedFromAnEmptySectionHoldTheSameValues)
{
    MeterTestApp app({ "T1" });
    CMeterObject placed;
    EXPECT_EQ(NewObjectKeys(), zmotest::ObjectOwnKeys(placed));
    EXPECT_EQ(50, placed.MinSize.right);
    EXPECT_EQ(50, placed.MinSize.bottom);

    IniFile store;
    store.SetString(kSection, "ObjectName", "メーター");
    CMeterObject loaded;
    loaded.Load(store, kSection);
    EXPECT_EQ(NewObjectKeys(), zmotest::ObjectOwnKeys(loaded)) << "every missing key takes the value of a new object";
}

TEST(CMeterObject, SaveThenLoadGivesEveryKeyBackAndTheVersionIsIgnored)
{
    MeterTestApp app({ "T1", "T2", "T3" });
    CMeterObject object;
    object.SetTypeName("メーター");
    object.DrawRect = RECT { 5, 6, 205, 206 };
    ChangeEverySetting(object);
    IniFile store;
    object.Save(store, kSection);
    EXPECT_EQ("250.5", store.GetString(kSection, "Max"));
    EXPECT_EQ("1", store.GetString(kSection, "3DFlag"));
    store.SetInt(kSection, "Version", 7);

    CMeterObject loaded;
    loaded.Load(store, kSection);
    EXPECT_EQ("メーター", loaded.GetTypeName());
    EXPECT_EQ(205, loaded.DrawRect.right);
    std::map<std::string, std::string> expected = zmotest::ObjectOwnKeys(object);
    EXPECT_EQ(expected, zmotest::ObjectOwnKeys(loaded));
}

TEST(CMeterObject, AFontKeyThatIsMissingOrNotOfFourteenFieldsLeavesTheFont)
{
    MeterTestApp app({ "T1" });
    const std::string good = metertest::FixedPitchFontText(-30);
    const struct {
        const char* text;
        LONG expectedHeight;
    } cases[] = { { nullptr, -12 }, { "-30,0,0,0,0,0,0,0,1,0,0,0,1", -12 },
        { "-30,0,0,0,0,0,0,0,1,0,0,0,1,Face,extra", -12 }, { good.c_str(), -30 } };
    for (const auto& c : cases) {
        IniFile store;
        store.SetString(kSection, "ObjectName", "メーター");
        if (c.text != nullptr) {
            store.SetString(kSection, "LogFont", c.text);
            store.SetString(kSection, "ScaleLogFont", c.text);
        }
        CMeterObject object;
        object.LogFont.lfHeight = -12;
        object.ScaleLogFont.lfHeight = -12;
        object.Load(store, kSection);
        EXPECT_EQ(c.expectedHeight, object.LogFont.lfHeight) << (c.text ? c.text : "missing");
        EXPECT_EQ(c.expectedHeight, object.ScaleLogFont.lfHeight) << (c.text ? c.text : "missing");
    }
}

TEST(CMeterObject, AManualIntervalBelowATenThousandthTurnsTheAutomaticDivisionsOnAfterLoading)
{
    MeterTestApp app({ "T1" });
    const struct {
        const char* span;
        int autoCheck;
    } cases[] = { { "0", 1 }, { "0.00009", 1 }, { "-0.00009", 1 }, { "0.0001", 0 }, { "-5", 0 }, { "2.5", 0 } };
    for (const auto& c : cases) {
        IniFile store;
        store.SetInt(kSection, "AutoCheck", 0);
        store.SetString(kSection, "ScaleSpan", c.span);
        CMeterObject object;
        object.Load(store, kSection);
        EXPECT_EQ(c.autoCheck, object.AutoCheck) << c.span;
    }
}

TEST(CMeterObject, CopySettingsKeepsTheChannelWhileAssignCopiesItAndThePlace)
{
    MeterTestApp app({ "T1", "T2", "T3" });
    CMeterObject source;
    source.DrawRect = RECT { 1, 2, 101, 102 };
    ChangeEverySetting(source);

    CMeterObject settingsOnly;
    settingsOnly.Channel = 0;
    settingsOnly.CopySettings(source);
    std::map<std::string, std::string> expected = zmotest::ObjectOwnKeys(source);
    expected["Channel"] = "0";
    EXPECT_EQ(expected, zmotest::ObjectOwnKeys(settingsOnly));
    EXPECT_EQ(0, settingsOnly.DrawRect.right);

    CMeterObject full;
    full.CopyFrom(source);
    EXPECT_EQ(zmotest::ObjectOwnKeys(source), zmotest::ObjectOwnKeys(full));
    EXPECT_EQ(101, full.DrawRect.right);
}

TEST(CMeterObject, TheListLabelIsTheChannelNumberAndTitle)
{
    MeterTestApp app({ "T1", "T2", "T3" });
    CMeterObject object;
    std::string label;
    object.Channel = 2;
    object.GetListLabel(label);
    EXPECT_EQ("3:Name3", label);
    object.Channel = -1;
    object.GetListLabel(label);
    EXPECT_EQ("0:Name1", label) << "a negative index reads the first channel's title";
}

TEST(CMeterObject, TheFactoryMakesItUnderItsNameAsASquareTrackedObjectThatTheRoundKindsTrackAsEllipses)
{
    MeterTestApp app({ "T1" });
    RegisterMeterObjectTypes();
    std::unique_ptr<CDisplayObjectInfo> made(CreateDisplayObject("メーター"));
    auto* meter = dynamic_cast<CMeterObject*>(made.get());
    ASSERT_NE(nullptr, meter);
    EXPECT_EQ("メーター", meter->GetTypeName());
    EXPECT_EQ(CDisplayObjectInfo::kSquareTracking, meter->itemState);

    win::Image image(10, 10, RGB(255, 255, 255));
    win::CDC dc(image);
    const RECT place { 0, 0, 100, 100 };
    for (int kind : { CMeterObject::kRound, CMeterObject::kCompass, CMeterObject::kPanel }) {
        meter->MeterType = kind;
        meter->Prepare(&place, &dc);
        const DWORD expected = CDisplayObjectInfo::kSquareTracking
            | (kind == CMeterObject::kPanel ? 0 : CDisplayObjectInfo::kEllipseTracking);
        EXPECT_EQ(expected, meter->itemState) << kind;
    }
}
