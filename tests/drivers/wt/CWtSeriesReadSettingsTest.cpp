#include "WtUnitFixture.h"

#include "drivers/wt/WtProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ReadSettingsLines = std::vector<std::string>;

// The settings sent to a simulated meter by one driver and read back by a
// fresh one that identifies the meter.
class WtReadSettings : public wttest::WtUnitTest {
protected:
    void SetUp() override
    {
        WtUnitTest::SetUp();
        OpenUnit();
    }
    void TearDown() override
    {
        if (reader)
            reader->Close();
        reader.reset();
        WtUnitTest::TearDown();
    }
    // The driver takes the model the field names, with its inputs and their types.
    void Meter(const char* field, const char* options = "")
    {
        {
            std::lock_guard<std::mutex> meter(simulator.MeterLock());
            simulator.Meter().Config().modelField = field;
            simulator.Meter().Config().options = options;
        }
        const WtProtocol::ModelIdentity identity = WtProtocol::RecognizeModel(field);
        driver->SetEquipment(identity.equipment);
        driver->SetNumOfElement(identity.elements);
        for (std::size_t e = 0; e < identity.elementModels.size(); ++e)
            driver->SetElementModel(static_cast<int>(e), identity.elementModels[e], false);
    }
    // A fresh driver opened on the meter and identified there.
    bool Read()
    {
        reader = std::make_unique<CWtSeries>();
        reader->Context().CommType = WtSeriesContext::kEthernet;
        reader->SetIPAddress(simulator.Address());
        SentSinceMark();
        return reader->Open() && reader->Identify();
    }
    CWtSeriesRangeInfo& Channel(CWtSeries& w, int n) { return *static_cast<CWtSeriesRangeInfo*>(w.GetRangeInfo(n)); }

    std::unique_ptr<CWtSeries> reader;
};

bool IsWt100(const std::string& model)
{
    return model == "WT110" || model == "WT130";
}

// The second entry of a list, else its first; a range list's numbers only.
std::string Choice(const WtTableList& list, bool numeric = false)
{
    std::vector<std::string> keys;
    for (const WtTableEntry& entry : list) {
        if (!numeric || (!entry.Command.empty() && std::strtod(entry.Command.c_str(), nullptr) > 0))
            keys.push_back(entry.Command);
    }
    return keys.empty() ? std::string() : keys[std::min<std::size_t>(1, keys.size() - 1)];
}

// The member becomes the list's choice; a model without the list keeps it.
void Choose(std::string& member, const WtTableList& list, bool numeric = false)
{
    const std::string choice = Choice(list, numeric);
    if (!choice.empty())
        member = choice;
}

// Settings other than the defaults in every member the meter keeps; a line
// filter that lets the frequency filter be sent.
void ChooseSettings(CWtSeries& w)
{
    WtSeriesContext& c = w.Context();
    c.ScalingVtRatio.fill("2.5000");
    c.ScalingCtRatio.fill("0.5000");
    c.ScalingSFRatio.fill("1.2500");
    WtTableList list;
    w.GetUpdateRateList(list);
    Choose(c.UpdateRate, list);
    w.GetCrestFactorList(list);
    Choose(c.CrestFactor, list);
    w.GetWiringList(list);
    Choose(c.Wiring, list);
    for (int e = 0; e < w.GetNumOfElement(); ++e) {
        const std::size_t i = static_cast<std::size_t>(e);
        w.GetVoltageRangeList(list);
        Choose(c.MeasRangeVolt[i], list, true);
        w.GetCurrentRangeList(e, list);
        Choose(c.MeasRangeCurr[i], list, true);
        c.ScalingFlg[i] = "1";
        w.GetLineFilterList(list);
        std::erase_if(list, [](const WtTableEntry& entry) { return entry.Command == "500.0E+00"; });
        Choose(c.LineFilter[i], list);
        w.GetFreqFilterList(list);
        Choose(c.FreqFilter[i], list);
        w.GetVoltModeList(list);
        Choose(c.VoltMode[i], list);
        w.GetCurrModeList(list);
        Choose(c.CurrMode[i], list);
        w.GetIntegCurrModeList(list);
        Choose(c.IntegCurrMode[i], list);
    }
}

// Items in the order of the function list, each on element 1.
void ChooseItems(CWtSeries& w, int count)
{
    WtTableList functions;
    w.GetFunctionList(functions);
    int n = 0;
    for (const WtTableEntry& f : functions) {
        if (n == count || !f.TakesElement || f.TakesOrder)
            continue;
        auto* r = static_cast<CWtSeriesRangeInfo*>(w.GetRangeInfo(n++));
        r->Function = f.Command;
        r->Element = "1";
    }
    w.SetNumOfItem(n);
}

struct RoundTrip {
    const char* field;
    bool wt200;
    bool sharedInputs; // one range, switch, filter and mode setting in element 1
};

class WtRoundTrip : public WtReadSettings, public testing::WithParamInterface<RoundTrip> {
};

TEST_P(WtRoundTrip, AFreshDriverReadsBackWhatWasSent)
{
    {
        const RoundTrip& c = GetParam();
        Meter(c.field);
        ChooseSettings(*driver);
        ChooseItems(*driver, 3);
        ASSERT_TRUE(driver->SendSettingsToMeter()) << driver->GetErrorText();
        ASSERT_TRUE(driver->SendRangeInfo(-1));
        ASSERT_TRUE(Read()) << reader->GetErrorText();
        const WtSeriesContext& sent = driver->Context();
        const WtSeriesContext& read = reader->Context();
        EXPECT_EQ(sent.Equipment, read.Equipment);
        EXPECT_EQ(sent.NumOfElement, read.NumOfElement);
        if (c.wt200) {
            WtTableList rates;
            reader->GetUpdateRateList(rates);
            EXPECT_EQ(rates.front().Command, read.UpdateRate) << "the model's first rate";
        } else {
            EXPECT_EQ(sent.UpdateRate, read.UpdateRate);
        }
        if (!IsWt100(reader->GetEquipment())) {
            EXPECT_EQ(sent.CrestFactor, read.CrestFactor);
        }
        EXPECT_EQ(sent.Wiring, read.Wiring);
        const int shared = c.sharedInputs ? 1 : sent.NumOfElement;
        for (std::size_t e = 0; e < static_cast<std::size_t>(shared); ++e) {
            SCOPED_TRACE(e);
            EXPECT_EQ(sent.MeasRangeVolt[e], read.MeasRangeVolt[e]);
            EXPECT_EQ(sent.MeasRangeCurr[e], read.MeasRangeCurr[e]);
            EXPECT_EQ(sent.ScalingFlg[e], read.ScalingFlg[e]);
            if (!IsWt100(reader->GetEquipment())) {
                EXPECT_EQ(sent.LineFilter[e], read.LineFilter[e]);
            }
            EXPECT_EQ(sent.FreqFilter[e], read.FreqFilter[e]);
            if (!sent.VoltMode[e].empty()) {
                EXPECT_EQ(sent.VoltMode[e], read.VoltMode[e]);
            }
        }
        for (std::size_t e = 0; e < static_cast<std::size_t>(sent.NumOfElement); ++e) {
            const std::size_t position = c.sharedInputs && sent.NumOfElement == 2 ? e * 2 : e;
            EXPECT_EQ("2.5000", read.ScalingVtRatio[position]);
            EXPECT_EQ("0.5000", read.ScalingCtRatio[position]);
            EXPECT_EQ("1.2500", read.ScalingSFRatio[position]);
        }
        ASSERT_EQ(sent.NumOfItem, read.NumOfItem);
        for (int n = 0; n < sent.NumOfItem; ++n) {
            EXPECT_EQ(Channel(*driver, n).Function, Channel(*reader, n).Function) << n;
            EXPECT_EQ(Channel(*driver, n).Element, Channel(*reader, n).Element) << n;
        }
    }
}

std::string FieldName(const testing::TestParamInfo<RoundTrip>& info)
{
    std::string name;
    for (const char* at = info.param.field; *at != '\0'; ++at) {
        if (std::isalnum(static_cast<unsigned char>(*at)))
            name += *at;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Families, WtRoundTrip,
    testing::Values(RoundTrip { "760203", false, false }, RoundTrip { "760101-21", false, false },
        RoundTrip { "WT1803-21", false, false }, RoundTrip { "760303-30", false, false },
        RoundTrip { "WT333", false, true }, RoundTrip { "WT310", false, true }, RoundTrip { "760503", true, true },
        RoundTrip { "760401", true, true }, RoundTrip { "253502", true, true }, RoundTrip { "253401", true, true }),
    FieldName);

TEST_F(WtReadSettings, AnAutomaticRangeIsStoredWithoutAskingTheRange)
{
    Meter("760203");
    ChooseSettings(*driver);
    ChooseItems(*driver, 1);
    driver->Context().MeasRangeVolt[1].clear();
    ASSERT_TRUE(driver->SendSettingsToMeter());
    ASSERT_TRUE(Read()) << reader->GetErrorText();
    EXPECT_EQ("Auto", reader->GetVoltageRange(1, true));
    const ReadSettingsLines sent = SentSinceMark();
    EXPECT_EQ(sent.end(), std::find(sent.begin(), sent.end(), ":INP:VOLT:RANG:ELEM2?"));
    EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), ":INP:VOLT:RANG:ELEM1?"));
    EXPECT_EQ(1, std::count(sent.begin(), sent.end(), ":INTEG:QMOD?")) << "one integration mode";
}

TEST_F(WtReadSettings, UnmatchedRepliesStoreTheirFallBacks)
{
    Meter("760201");
    ChooseSettings(*driver);
    ChooseItems(*driver, 1);
    ASSERT_TRUE(driver->SendSettingsToMeter());
    Preset({ ":INP:VOLT:RANG:ELEM1 12345", ":INP:CURR:RANG:ELEM1 12345", ":INP:FILT:LINE:ELEM1 123.0E+03" });
    ASSERT_TRUE(Read()) << reader->GetErrorText();
    EXPECT_EQ("Auto", reader->GetVoltageRange(0, true));
    EXPECT_EQ("", reader->Context().MeasRangeCurr[0]);
    EXPECT_EQ("", reader->Context().LineFilter[0]);
}

TEST_F(WtReadSettings, AWt200AsksEachFunctionPerElementAndTimeAndMathOnce)
{
    for (const auto& [field, words] : { std::pair { "253502", ReadSettingsLines { "ELEM1", "ELEM3", "SIGM" } },
             std::pair { "760401", ReadSettingsLines { "ELEM1" } } }) {
        SCOPED_TRACE(field);
        Meter(field);
        ASSERT_TRUE(Read()) << reader->GetErrorText();
        const ReadSettingsLines sent = SentSinceMark();
        EXPECT_EQ(0, reader->GetNumOfItem()) << "nothing selected";
        WtTableList functions;
        reader->GetFunctionList(functions);
        for (const WtTableEntry& f : functions) {
            if (f.Command == "TIME" || f.Command == "MATH") {
                EXPECT_EQ(1, std::count(sent.begin(), sent.end(), ":MEAS:ITEM:" + f.Command + "?")) << f.Command;
                continue;
            }
            for (const std::string& word : words)
                EXPECT_EQ(1, std::count(sent.begin(), sent.end(), ":MEAS:ITEM:" + f.Command + ":" + word + "?"));
            EXPECT_EQ(0, std::count(sent.begin(), sent.end(), ":MEAS:ITEM:" + f.Command + ":ELEM2?"));
        }
        reader->Close();
    }
}

TEST_F(WtReadSettings, AWt100AsksNoCrestFactorAndNoLineFilter)
{
    Meter("253401");
    ASSERT_TRUE(Read()) << reader->GetErrorText();
    const ReadSettingsLines sent = SentSinceMark();
    EXPECT_EQ(sent.end(), std::find(sent.begin(), sent.end(), ":CONF:CFAC?"));
    EXPECT_EQ(sent.end(), std::find(sent.begin(), sent.end(), ":CONF:LFILT?"));
    EXPECT_EQ("3", reader->Context().CrestFactor) << "kept";
}

TEST_F(WtReadSettings, Wt200ChannelsFollowTheFunctionListWithTheFunctionsRange)
{
    Meter("253502");
    Preset({ ":MEAS:ITEM:W:SIGM ON", ":MEAS:ITEM:V:ELEM1 ON", ":MEAS:ITEM:W:ELEM1 ON", ":MEAS:ITEM:TIME ON" });
    ASSERT_TRUE(Read()) << reader->GetErrorText();
    ASSERT_EQ(4, reader->GetNumOfItem());
    const ReadSettingsLines expected[] = { { "V", "1" }, { "W", "1" }, { "W", "SIGM" }, { "TIME", "" } };
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(expected[n][0], Channel(*reader, n).Function) << n;
        EXPECT_EQ(expected[n][1], Channel(*reader, n).Element) << n;
        EXPECT_EQ(n + 1, Channel(*reader, n).LoggerChannel);
    }
    EXPECT_EQ("TIME", Channel(*reader, 3).Mode);
    EXPECT_EQ(86400.0, reader->GetChannelRangeMax(3)) << "the accessors read the doubles";
    EXPECT_EQ(0.0, reader->GetChannelRangeMin(3));
    EXPECT_EQ("sec", Channel(*reader, 3).Unit);
}

TEST_F(WtReadSettings, AWt1800ReadsItsOptionsIntoTheMotorAndHarmonicsRecords)
{
    for (const auto& [options, motor, harmonics, dual] : { std::tuple { "", false, false, false },
             std::tuple { "G6", false, true, true }, std::tuple { "MTR,G5", true, true, false } }) {
        SCOPED_TRACE(options);
        Meter("WT1801-10", options);
        ChooseItems(*driver, 1);
        driver->SetMotorEnabled(true);
        driver->GetHarmInfo().Enable = true;
        driver->GetHarmInfo().Dual = true;
        ASSERT_TRUE(driver->SendSettingsToMeter()) << driver->GetErrorText();
        driver->GetHarmInfo().Dual = false;
        ASSERT_TRUE(Read()) << reader->GetErrorText() << testing::PrintToString(SentSinceMark());
        EXPECT_EQ(motor, reader->IsMotorEnabled());
        EXPECT_EQ(harmonics, reader->GetHarmInfo().Enable);
        EXPECT_EQ(dual, reader->GetHarmInfo().Dual);
        const ReadSettingsLines sent = SentSinceMark();
        EXPECT_EQ(motor, std::any_of(sent.begin(), sent.end(), [](const std::string& l) { return l.rfind(":MOT", 0) == 0; }));
        EXPECT_EQ(harmonics, std::any_of(sent.begin(), sent.end(), [](const std::string& l) { return l.rfind(":HARM", 0) == 0; }));
        reader->Close();
    }
}

TEST_F(WtReadSettings, ATwoInputWt330ReadsElementsOneAndThreeAndClearsTheOthersShared)
{
    Meter("WT332");
    ChooseSettings(*driver);
    ChooseItems(*driver, 1);
    ASSERT_TRUE(driver->SendSettingsToMeter()) << driver->GetErrorText();
    ASSERT_TRUE(Read()) << reader->GetErrorText();
    const WtSeriesContext& read = reader->Context();
    EXPECT_EQ("2.5000", read.ScalingVtRatio[0]);
    EXPECT_EQ("1.0000", read.ScalingVtRatio[1]) << "element 2 untouched";
    EXPECT_EQ("2.5000", read.ScalingVtRatio[2]);
    for (std::size_t e = 1; e < 6; ++e) {
        EXPECT_EQ("", read.ScalingFlg[e]) << e;
        EXPECT_EQ("", read.MeasRangeVolt[e]) << e;
        EXPECT_EQ("", read.MeasRangeCurr[e]) << e;
    }
    const ReadSettingsLines sent = SentSinceMark();
    EXPECT_EQ(sent.end(), std::find(sent.begin(), sent.end(), ":INP:SCAL:VT:ELEM2?"));
}

TEST_F(WtReadSettings, AnItemCountBeyondTheModelIsKeptWithinIt)
{
    Meter("760203");
    ChooseItems(*driver, 1);
    ASSERT_TRUE(driver->SendSettingsToMeter());
    simulator.ReplyNext(":NUM:NUM?", "9999\n");
    ASSERT_TRUE(Read()) << reader->GetErrorText();
    EXPECT_EQ(reader->GetMaxNumOfItem(), reader->GetNumOfItem());
    EXPECT_NE(std::string::npos, Log().find("9999"));
}

} // namespace
