#include "objects/meters/CMeterObject.h"

#include "MeterTestApp.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/measure/MeasurementFixture.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <memory>

using metertest::MeterTestApp;

namespace {

const RECT kSoundPlace { 10, 10, 210, 210 };

CMeterObject* AddMeter(CGraphLayout& layout, int page)
{
    auto placed = std::make_unique<CMeterObject>();
    CMeterObject* meter = placed.get();
    meter->SetTypeName("メーター");
    meter->PageIndex = page;
    meter->ObjectIndex = layout.GetObjectCount(page);
    meter->Channel = 0;
    meter->RedZoneDisp = 1;
    meter->RedZoneValu = 80;
    meter->RedZoneBeep = 1;
    meter->Prepare(&kSoundPlace);
    layout.GetPage(page)->AppendObject(std::move(placed));
    return meter;
}

// An application that counts the alarm sounds it plays.
class SoundCountingApp : public CVexa95App {
public:
    int PlayAlarmSound() override
    {
        ++sounds;
        return 1;
    }
    int sounds = 0;
};

using MeterAlarmSound = zmotest::MeasurementTestOf<SoundCountingApp>;

} // namespace

TEST(CMeterObjectSound, AValueInTheRedZoneAsksForTheSoundOnTheShownPageAndOnAnother)
{
    const struct {
        int shown;
        int beep;
        int kind;
        double value;
        bool requested;
    } cases[] = {
        { 1, 1, CMeterObject::kPanel, 85, true },
        { 1, 1, CMeterObject::kRound, 80, true },
        { 1, 1, CMeterObject::kPanel, 79.9, false },
        { 0, 1, CMeterObject::kPanel, 85, false },
        { 1, 0, CMeterObject::kRound, 85, false },
        { 1, 1, CMeterObject::kCompass, 85, false },
        // A channel without data (1e30) never sounds.
        { 1, 1, CMeterObject::kPanel, 1e30, false },
        { 1, 1, CMeterObject::kRound, 1e30, false },
    };
    for (const auto& c : cases) {
        for (int page : { 0, 1 }) {
            MeterTestApp app({ "T1", "T2" }, true);
            CGraphLayout layout;
            layout.Pages.resize(2);
            CMeterObject* meter = AddMeter(layout, page);
            meter->RedZoneDisp = c.shown;
            meter->RedZoneBeep = c.beep;
            meter->MeterType = c.kind;
            app.SetValue(0, c.value);
            win::Image image(300, 300);
            win::CDC dc(image);
            layout.DrawPageObjects(0, &dc, nullptr, 1);
            EXPECT_EQ(c.requested ? 1 : 0, app.MeasurementRun().SoundRequest[1])
                << "kind " << c.kind << " value " << c.value << " on page " << page;
            EXPECT_EQ(0, app.MeasurementRun().SoundRequest[0]) << "the latched request is the alarm table's";
        }
    }
}

TEST_F(MeterAlarmSound, TheHandOverClearsTheRequestWithEachBatchAndSoundsOnceInFiveSecondsWhileMetersSetIt)
{
    const INT64 start = At(2026, 12, 15, 10, 0, 0);
    zmotest::SteppedClock clock(start);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    CGraphLayout& layout = *app.GetCurrentLayout();
    while (layout.GetPageCount() < 2)
        layout.Pages.emplace_back();
    AddMeter(layout, 1);

    // Seconds 0 to 10 in the zone, then out of it; the meter's page is never shown.
    const int expectedSounds[] = { 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3 };
    for (int second = 0; second < static_cast<int>(std::size(expectedSounds)); ++second) {
        clock.Set(start + second);
        const double value = second <= 10 ? 85 : 20;
        engine->queued.push_back(ScanAt((start + second) * 1000, value));
        frame->ProcessNewScans();
        EXPECT_EQ(second <= 10 ? 1 : 0, app.MeasurementRun().SoundRequest[1]) << second;
        EXPECT_EQ(expectedSounds[second], app.sounds) << second;
    }
}
