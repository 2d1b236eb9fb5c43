/*
 * Tests what the driver sends to bring each meter family into the state needed for a measurement.
 * A table of cases names a model, a setup, an operation and the expected commands; one
 * parameterised test runs them against the simulated meter. Three further tests cover command
 * order, the log line for a running integrator and a refused command. The model must be set before
 * the operation, because it selects the command set.
 */
#include "WtUnitFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

using PrepareLines = std::vector<std::string>;
using Integrator = zmosim::WtSimMeter::Integrator;

class WtPrepare : public wttest::WtUnitTest {
protected:
    void SetUp() override
    {
        WtUnitTest::SetUp();
        OpenUnit();
        // Without this switch, PrepareMeasurement() sends the format commands but no measurement
        // settings.
        host.sendRanges = true;
        // Shows up in the expected commands as :NUM:NUM 3.
        driver->SetNumOfItem(3);
        SentSinceMark();
    }
};

// Tells whether run occurs in lines as an unbroken sequence, so a command in between makes it
// fail. The empty run is handled apart: on an empty list std::search returns its end, which would
// read as not found.
bool HasRun(const PrepareLines& lines, const PrepareLines& run)
{
    return run.empty() || std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

bool HasPrefix(const PrepareLines& lines, const std::string& prefix)
{
    // rfind with position 0 matches at the start of the line and nowhere else.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Gives the index of the first line with this prefix, or the number of lines if there is none. A
// caller must compare the result with the size before relying on it.
std::ptrdiff_t FirstWith(const PrepareLines& lines, const std::string& prefix)
{
    return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; })
        - lines.begin();
}

// Gives the setup functions of the table access to the driver, the simulator and the host. It
// holds references, so the fixture must outlive it.
struct Meter {
    CWtSeries& driver;
    zmosim::WtSimulator& simulator;
    wttest::WtTestHost& host;
    // Has the simulated meter carry out commands directly, without the driver, to put it into a
    // starting state. The lock is held for the whole list.
    void Run(std::initializer_list<const char*> commands)
    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        for (const char* command : commands)
            simulator.Meter().Answer(command);
    }
    void Integrating()
    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        simulator.Meter().SetIntegratorState(Integrator::Started);
    }
    // The cast assumes that the driver's range entries are CWtSeriesRangeInfo objects and that n
    // is a valid, zero-based index; neither is checked.
    CWtSeriesRangeInfo& Channel(int n) { return *static_cast<CWtSeriesRangeInfo*>(driver.GetRangeInfo(n)); }
};

// One row of the table. With exact set, just the first run is compared with the complete traffic,
// so such rows have a single run, and a single empty run means that nothing may be sent.
struct PrepareCase {
    const char* name;
    const char* model;
    // Runs after the model is set; commands it causes are dropped before the operation starts.
    std::function<void(Meter&)> setup;
    std::function<bool(CWtSeries&)> operation;
    bool result;
    std::vector<PrepareLines> runs; // each must be sent, in a row
    PrepareLines absent; // no line begins with any of these
    bool exact = false;      // the single run is everything sent
};

bool Prepare(CWtSeries& w)
{
    return w.PrepareMeasurement();
}

// The table is a static inside the function, so it is built on first call. The suite is
// instantiated during static initialisation, where a table at namespace scope would depend on the
// order of definitions.
const std::vector<PrepareCase>& PrepareCases()
{
    static const std::vector<PrepareCase> cases = {
        { "a detached unit prepares without traffic", "WT500", [](Meter& m) { m.driver.SetEnabled(false); }, Prepare,
            true, { {} }, {}, true },
        { "a WT500 prepares its format and every setting", "WT500", [](Meter&) {}, Prepare, true,
            { { "*CLS", ":NUM:FORM FLO", ":COMM:HEAD 0", ":NUM:NUM 3", ":INTEG:STAT?", ":RATE 0.10E+00",
                ":INP:WIR P1W2", ":INP:CFAC 3", "*OPT?", ":INP:VOLT:AUTO:ELEM1 ON", ":INP:CURR:AUTO:ELEM1 ON",
                ":INP:SCAL:STAT:ELEM1 OFF", ":INP:FILT:LINE:ELEM1 OFF", ":INP:FILT:FREQ:ELEM1 OFF",
                ":INTEG:QMOD OFF" } },
            {}, true },
        { "without the condition's switch only the format goes", "WT500",
            [](Meter& m) { m.host.sendRanges = false; }, Prepare, true,
            { { "*CLS", ":NUM:FORM FLO", ":COMM:HEAD 0" } }, {}, true },
        { "the integrator is reset before and started after", "WT3000",
            [](Meter& m) {
                // Leaves the settings out, so the expected list shows the integrator steps around
                // the format commands: state query and reset before them, state query and start
                // after them.
                m.host.sendRanges = false;
                m.driver.SetClearIntegrator(true);
                m.driver.SetStartIntegrator(true);
            },
            Prepare, true,
            { { "*CLS", "*CLS", ":COMM:HEAD 0", ":INTEG:STAT?", ":INTEG:RES", ":NUM:FORM FLO", ":COMM:HEAD 0", "*CLS",
                ":INTEG:STAT?", ":INTEG:STAR" } },
            {}, true },
        { "a WT500 integrating stops after its state", "WT500", [](Meter& m) { m.Integrating(); },
            [](CWtSeries& w) { return w.SendMeasureSettingsWt500(); }, true, { { ":NUM:NUM 3", ":INTEG:STAT?" } }, {},
            true },
        { "a WT1600 on FILE clears the memory on MEM and returns", "WT1600",
            [](Meter& m) { m.Run({ ":STOR:DIR FILE" }); }, [](CWtSeries& w) { return w.SendMeasureSettingsWt1600(); },
            true,
            { { ":INTEG:STAT?", ":STOR:DIR?", ":STOR:DIR MEM", ":STOR:MEM:INIT", ":STOR:DIR FILE", ":RATE 0.10E+00" },
                { ":INP:FILT:ZCR:ELEM1 OFF", ":INTEG:CURR:ELEM1 OFF" } },
            { ":INTEG:QMOD", ":INP:FILT:FREQ" } },
        { "a WT1600 on MEM only clears it", "WT1600", [](Meter&) {},
            [](CWtSeries& w) { return w.SendMeasureSettingsWt1600(); }, true,
            { { ":STOR:DIR?", ":STOR:MEM:INIT", ":RATE 0.10E+00" } }, { ":STOR:DIR " } },
        { "a WT3000's empty range is automatic", "WT3000",
            [](Meter& m) {
                m.driver.SetNumOfElement(2);
                // Index 0 is element 1, which gets this fixed voltage range with AUTO OFF. The
                // ranges left empty are sent as AUTO ON, with no range command.
                m.driver.Context().MeasRangeVolt[0] = "300.0E+00";
            },
            [](CWtSeries& w) { return w.SendMeasureSettingsWt3000(); }, true,
            { { ":INP:VOLT:AUTO:ELEM1 OFF", ":INP:VOLT:RANG:ELEM1 300.0E+00", ":INP:CURR:AUTO:ELEM1 ON" },
                { ":INP:VOLT:AUTO:ELEM2 ON", ":INP:CURR:AUTO:ELEM2 ON" },
                { ":INP:VOLT:MODE:ELEM2 OFF", ":INP:CURR:MODE:ELEM2 OFF" } },
            { ":INP:VOLT:RANG:ELEM2", ":INTEG:QMOD" } },
        { "line filter 500 sends no frequency filter", "WT500",
            [](Meter& m) { m.driver.Context().LineFilter[0] = "500.0E+00"; },
            [](CWtSeries& w) { return w.SendMeasureSettingsWt500(); }, true,
            { { ":INP:FILT:LINE:ELEM1 500.0E+00", ":INTEG:QMOD OFF" } }, { ":INP:FILT:FREQ" } },
        { "a two-element WT330 scales elements 1 and 3", "WT330",
            [](Meter& m) {
                // With two elements, this model uses numbers 1 and 3. The context is indexed by
                // element number less one, so the ratio at index 2 goes out as :ELEM3 and no
                // command names :ELEM2.
                m.driver.SetNumOfElement(2);
                // Index 0 alone decides here, as the scaling switch goes out once for the whole
                // meter.
                m.driver.Context().ScalingFlg[0] = "ON";
                m.driver.Context().ScalingVtRatio[2] = "2.5000";
            },
            [](CWtSeries& w) { return w.SendMeasureSettingsWt300(); }, true,
            { { ":INP:VOLT:AUTO ON", ":INP:CURR:AUTO ON", ":INP:SCAL:STAT ON", ":INP:FILT:LINE OFF",
                ":INP:FILT:FREQ OFF", ":INP:SCAL:VT:ELEM1 1.0000", ":INP:SCAL:CT:ELEM1 1.0000",
                ":INP:SCAL:SFAC:ELEM1 1.0000", ":INP:SCAL:VT:ELEM3 2.5000", ":INP:SCAL:CT:ELEM3 1.0000",
                ":INP:SCAL:SFAC:ELEM3 1.0000", ":INP:MODE OFF" } },
            { ":INP:SCAL:VT:ELEM2" } },
        { "a WT210 integrating answers 813 and ends after *CLS", "WT210",
            [](Meter& m) {
                m.driver.SetNumOfItem(1);
                m.Channel(0).Function = "V";
                m.Channel(0).Element = "1";
                // The driver asks for this rate and writes the same value back as a test. While
                // integrating, the meter refuses it with 813, which the driver takes as a reason
                // to clear the error and end successfully.
                m.Run({ ":SAMP:RATE 0.25" });
                m.Integrating();
            },
            [](CWtSeries& w) { return w.SendMeasureSettingsWt200(); }, true,
            { { ":MEAS:ITEM:PRES CLE", ":MEAS:ITEM:V:ELEM1 ON", ":SAMP:RATE?", ":SAMP:RATE 0.25", "*CLS" } }, {},
            true },
        { "a WT210 test answered 100 fails", "WT210",
            [](Meter& m) {
                m.driver.SetNumOfItem(1);
                m.Channel(0).Function = "TIME";
                m.Run({ ":SAMP:RATE 0.25" });
                // The same test write, refused with another number. That is a real failure, so no
                // *CLS follows and the operation returns false.
                m.simulator.ErrorNext(":SAMP:RATE 0", 100, "Refused");
            },
            [](CWtSeries& w) { return w.SendMeasureSettingsWt200(); }, false,
            { { ":MEAS:ITEM:PRES CLE", ":MEAS:ITEM:TIME ON", ":SAMP:RATE?", ":SAMP:RATE 0.25" } }, {}, true },
        { "a WT130 sends its own set", "WT130",
            [](Meter& m) {
                m.driver.SetNumOfItem(1);
                m.driver.SetNumOfElement(2);
                m.Channel(0).Function = "W";
                m.Channel(0).Element = "SIGM";
                // This model is tested by writing back its voltage AUTO setting instead of a
                // sample rate.
                m.Run({ ":CONF:VOLT:AUTO ON" });
            },
            [](CWtSeries& w) { return w.SendMeasureSettingsWt200(); }, true,
            { { ":MEAS:ITEM:PRES CLE", ":MEAS:ITEM:W:SIGM ON", ":CONF:VOLT:AUTO?", ":CONF:VOLT:AUTO ON", "*OPT?",
                ":CONF:WIR P1W2", ":CONF:VOLT:AUTO ON", ":CONF:CURR:AUTO ON", ":CONF:SCAL:STAT OFF",
                ":CONF:FILT OFF", ":CONF:SCAL:PT:ELEM1 1.0000", ":CONF:SCAL:CT:ELEM1 1.0000",
                ":CONF:SCAL:SFAC:ELEM1 1.0000", ":CONF:SCAL:PT:ELEM3 1.0000", ":CONF:SCAL:CT:ELEM3 1.0000",
                ":CONF:SCAL:SFAC:ELEM3 1.0000", ":CONF:MODE OFF" } },
            {}, true },
        { "UpdateRateSend off sends no rate", "WT500", [](Meter& m) { m.driver.Context().UpdateRateSend = 0; },
            [](CWtSeries& w) { return w.SendMeasureSettingsWt500(); }, true, { { ":INTEG:STAT?", ":INP:WIR P1W2" } },
            { ":RATE" } },
        { "a WT1800 with MTR and G5 sends the motor record and the harmonics", "WT1800",
            [](Meter& m) {
                m.simulator.Meter().Config().options = "MTR,G5";
                m.driver.SetMotorEnabled(true);
                // Motor and harmonics are both enabled here, but this row checks the element
                // commands; their order relative to the motor and harmonics commands has its own
                // test below.
                m.driver.GetHarmInfo().Enable = true;
            },
            [](CWtSeries& w) { return w.SendMeasureSettingsWt1800(); }, true,
            { { "*OPT?", ":INP:VOLT:AUTO:ELEM1 ON" }, { ":INP:FILT:ZCR:ELEM1 OFF", ":INTEG:QMOD:ELEM1 OFF" } },
            { ":INTEG:QMOD " } },
        { "a model outside the ten prepares after *CLS", "WT9999", [](Meter&) {}, Prepare, true, { { "*CLS" } }, {},
            true },
        { "a model outside the ten sends no item", "WT9999", [](Meter&) {},
            [](CWtSeries& w) { return w.SendRangeInfo(-1) && w.SendRangeInfo(0); }, true, { {} }, {}, true },
        { "a model outside the ten reads no item", "WT9999", [](Meter&) {},
            [](CWtSeries& w) { return w.ReceiveRangeInfo(-1) && w.ReceiveRangeInfo(0); }, true, { {} }, {}, true },
    };
    return cases;
}

class WtPrepareCommands : public WtPrepare, public testing::WithParamInterface<PrepareCase> {
};

TEST_P(WtPrepareCommands, SendsTheFamilysCommandsAndStopsAtTheFirstRefusal)
{
    const PrepareCase& c = GetParam();
    // The model comes first, so a setup can still change what depends on it, such as the element
    // count.
    driver->SetEquipment(c.model);
    Meter meter { *driver, simulator, host };
    c.setup(meter);
    SentSinceMark();
    EXPECT_EQ(c.result, c.operation(*driver)) << driver->GetErrorText();
    // Fetched once and kept, because reading the list also empties it.
    const PrepareLines sent = SentSinceMark();
    if (c.exact) {
        EXPECT_EQ(c.runs.front(), sent);
    }
    for (const PrepareLines& run : c.runs)
        EXPECT_TRUE(HasRun(sent, run)) << testing::PrintToString(sent);
    for (const std::string& prefix : c.absent)
        EXPECT_FALSE(HasPrefix(sent, prefix)) << prefix;
}

// Test names may not contain spaces or punctuation, so just letters and digits are kept. Names in
// the table must therefore still differ once the rest is removed.
std::string CaseName(const testing::TestParamInfo<PrepareCase>& info)
{
    std::string name;
    for (const char* at = info.param.name; *at != '\0'; ++at) {
        // The cast is needed because isalnum is undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(*at)))
            name += *at;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Families, WtPrepareCommands, testing::ValuesIn(PrepareCases()), CaseName);

TEST_F(WtPrepare, AWt1800SendsTheWholeMotorRecordThenTheHarmonicsAfterItsElements)
{
    driver->SetEquipment("WT1800");
    simulator.Meter().Config().options = "MTR,G5";
    driver->SetMotorEnabled(true);
    driver->GetHarmInfo().Enable = true;
    ASSERT_TRUE(driver->SendMeasureSettingsWt1800()) << driver->GetErrorText();
    const PrepareLines sent = SentSinceMark();
    // The prefix belongs to the last of the element commands, so the motor commands must start
    // after that block.
    const auto elements = FirstWith(sent, ":INTEG:QMOD:ELEM1");
    const auto motor = FirstWith(sent, ":MOT:");
    const auto harmonics = FirstWith(sent, ":HARM");
    EXPECT_LT(elements, motor);
    EXPECT_LT(motor, harmonics);
    // FirstWith() returns the size when nothing matches. This comparison therefore proves that
    // harmonics commands were sent and, with the two above, that the other two were found as well.
    EXPECT_LT(harmonics, static_cast<std::ptrdiff_t>(sent.size()));
    EXPECT_TRUE(HasPrefix(sent, ":MOT:SPE:PULS")) << "not the units alone";
    EXPECT_TRUE(HasPrefix(sent, ":MOT:TORQ:RATE:UPP"));
    // The measurement settings keep the option reply in the context, unlike
    // ReadHarmonicsSettings().
    EXPECT_EQ("MTR,G5", driver->Context().OptionText);
}

TEST_F(WtPrepare, ARunningIntegratorLeavesTheSettingsWithALogLineAndNoFailure)
{
    driver->SetEquipment("WT500");
    // The driver asks for the integrator state before sending settings. A running integrator
    // counts as success, so the log line is the sign that the settings were left out.
    simulator.Meter().SetIntegratorState(Integrator::Started);
    ASSERT_TRUE(driver->PrepareMeasurement());
    EXPECT_NE(std::string::npos, Log().find("積算中のため WT500 に測定設定を送信しませんでした。"));
}

TEST_F(WtPrepare, AFailedCommandEndsThePreparationWithTheMetersError)
{
    driver->SetEquipment("WT500");
    // The wiring command comes early in the WT500 settings; the crest factor and range commands
    // that would follow it must not be sent.
    simulator.ErrorNext(":INP:WIR", 224, "Parameter out of range");
    EXPECT_FALSE(driver->PrepareMeasurement());
    EXPECT_EQ(-8, driver->CheckConfiguration());
    EXPECT_NE(std::string::npos, driver->GetErrorText().find("224"));
    const PrepareLines sent = SentSinceMark();
    EXPECT_EQ(":INP:WIR P1W2", sent.back());
}

} // namespace
