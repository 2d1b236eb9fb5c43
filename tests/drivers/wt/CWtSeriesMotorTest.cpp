/*
 * Tests the motor and harmonics settings that the driver exchanges with WT1800 and WT1600 meters.
 * The WT1800 settings live in records reached through Motor() and Harmonics(), while the WT1600
 * motor values have their own SetMtr and GetMtr accessors. A send formats these values into
 * commands in a fixed order; a read queries the meter and decodes the replies into the same
 * places. Both directions depend on an enable switch, then on the unit being attached, and stop at
 * the first failure.
 */
#include "WtUnitFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace {

using MotorLines = std::vector<std::string>;

// Opens a WT1800 whose meter reports the options MTR and G6, with the switches for both motor
// paths and for the harmonics on. With a switch off, its operations would succeed without sending,
// and a test could pass without testing anything.
class WtMotor : public wttest::WtUnitTest {
protected:
    void SetUp() override
    {
        WtUnitTest::SetUp();
        simulator.Meter().Config().options = "MTR,G6";
        OpenUnit();
        driver->SetEquipment("WT1800");
        driver->SetMotorEnabled(true);
        driver->SetMtrEnableWT1600(1);
        driver->GetHarmInfo().Enable = true;
        // Drops the traffic of opening the unit, so the first check in a test sees just that
        // test's commands.
        SentSinceMark();
    }
    // Returns the driver's own record by reference: a change made here goes out with the next
    // send, and a read overwrites it.
    CWt1800MotorInfo& Motor() { return driver->GetMotorInfo(); }
    CWt1800HarmInfo& Harmonics() { return driver->GetHarmInfo(); }
};

// Wraps the thirteen operations as functions returning bool, so one loop can run them under the
// same conditions. The wrapped calls that return BOOL are compared with FALSE; the two harmonics
// calls already return bool. Variables d and i are mere targets for output arguments. They are
// captured by copy, because the lambdas outlive this function, and the lambdas are mutable so that
// the copies can be written.
std::vector<std::pair<const char*, std::function<bool(CWtSeries&)>>> Operations()
{
    double d = 0;
    int i = 0;
    return {
        { "Wt1800 send", [](CWtSeries& w) { return w.SendWt1800MotorSettings(false) != FALSE; } },
        { "Wt1800 read", [](CWtSeries& w) { return w.ReadWt1800MotorSettings() != FALSE; } },
        { "calculate", [](CWtSeries& w) { return w.CalculateMotorLinearScale(1) != FALSE; } },
        { "clear", [](CWtSeries& w) { return w.ClearElectricalAngleCorrection() != FALSE; } },
        { "auto entry", [](CWtSeries& w) { return w.AutoEnterElectricalAngleCorrection() != FALSE; } },
        { "read scale", [=](CWtSeries& w) mutable { return w.ReadMotorLinearScale(0, d, d, d, d, d, d) != FALSE; } },
        { "send scale", [](CWtSeries& w) { return w.SendMotorLinearScale(0, 1, 2, 3, 4, 5, 6) != FALSE; } },
        { "read angle", [=](CWtSeries& w) mutable { return w.ReadElectricalAngle(i, d, i) != FALSE; } },
        { "send angle", [](CWtSeries& w) { return w.SendElectricalAngle(1, 1, 1) != FALSE; } },
        { "Wt1600 send", [](CWtSeries& w) { return w.SendWt1600MotorSettings(false) != FALSE; } },
        { "Wt1600 read", [](CWtSeries& w) { return w.ReadWt1600MotorSettings() != FALSE; } },
        { "harmonics send", [](CWtSeries& w) { return w.SendHarmonicsSettings(); } },
        { "harmonics read", [](CWtSeries& w) { return w.ReadHarmonicsSettings(); } },
    };
}

TEST_F(WtMotor, OffSettingsSucceedSilentlyAndADetachedUnitIsRefused)
{
    // With the switches off, the operations succeed although the unit is detached, so the switch
    // is tested before the attachment.
    driver->SetMotorEnabled(false);
    driver->SetMtrEnableWT1600(0);
    Harmonics().Enable = false;
    driver->SetEnabled(false);
    for (const auto& [name, run] : Operations())
        EXPECT_TRUE(run(*driver)) << name;
    EXPECT_EQ(MotorLines(), SentSinceMark());

    // The unit is still detached. Turning the switches on is enough to change success into
    // refusal, and still nothing is sent.
    driver->SetMotorEnabled(true);
    driver->SetMtrEnableWT1600(1);
    Harmonics().Enable = true;
    for (const auto& [name, run] : Operations()) {
        EXPECT_FALSE(run(*driver)) << name;
        EXPECT_EQ(-8, driver->CheckConfiguration()) << name;
        EXPECT_EQ("一時的に切り離すを OFF にしてください。", driver->GetErrorText()) << name;
    }
    EXPECT_EQ(MotorLines(), SentSinceMark());
}

TEST_F(WtMotor, UnitsOnlySendsTheThreeUnitsAndTheirSignsAsControlBytes)
{
    // The meter takes these signs as control bytes: the ohm sign goes out as 0x1E and the micro
    // sign as 0x1F.
    Motor().SpeUnit = "kΩ";
    ASSERT_TRUE(driver->SendWt1800MotorSettings(true)) << driver->GetErrorText();
    EXPECT_EQ(
        (MotorLines { ":MOT:SPE:UNIT \"k\x1E\"", ":MOT:TORQ:UNIT \"Nm\"", ":MOT:PM:UNIT \"W\"" }), SentSinceMark());

    // The WT1600 path takes its units from the SetMtr values, not from the record, and sends power
    // first, then speed and torque; the WT1800 path sends speed, torque, power.
    driver->SetMtrPmUnit("kW");
    driver->SetMtrSpeUnit("rpm");
    driver->SetMtrTorqUnit("μNm");
    ASSERT_TRUE(driver->SendWt1600MotorSettings(true)) << driver->GetErrorText();
    EXPECT_EQ(
        (MotorLines { ":MOT:PM:UNIT \"kW\"", ":MOT:SPE:UNIT \"rpm\"", ":MOT:TORQ:UNIT \"\x1FNm\"" }), SentSinceMark());
}

TEST_F(WtMotor, AUnitThatWouldBreakItsCommandIsNotSent)
{
    // A quote inside the unit would end the quoted argument early. The unit is checked just before
    // its own command is sent, so the speed unit has already gone out when the torque unit is
    // refused.
    Motor().TorqUnit = "N\"m";
    EXPECT_FALSE(driver->SendWt1800MotorSettings(true));
    EXPECT_EQ(-8, driver->CheckConfiguration());
    EXPECT_EQ("単位に送信できない文字があります。[N\"m]", driver->GetErrorText());
    EXPECT_EQ((MotorLines { ":MOT:SPE:UNIT \"rpm\"" }), SentSinceMark()) << "nothing after it goes out";
}

TEST_F(WtMotor, TheWholeWt1800SendInItsOrder)
{
    // The values mix valid codes with codes past the end of their lists, to pin what those fall
    // back to. Speed range 2 is 10V, while torque range 9 is no range and becomes AUTO ON. Sync 12
    // is EXT, but sources have just the codes 0 to 11, so 12 becomes I1 for Ssp and U1 for
    // EangTar.
    CWt1800MotorInfo& m = Motor();
    m.SpeRang = 2;
    m.TorqRang = 9;
    m.SpeType = 1;
    m.Sync = 12;
    m.Ssp = 12;
    m.EangTar = 12;
    m.EangEna = 1;
    m.EangVal = 1.5;
    m.Lflt = 2;
    ASSERT_TRUE(driver->SendWt1800MotorSettings(false)) << driver->GetErrorText();
    // The order is part of the check: speed, torque, power, then the filter, sync, poles, Ssp
    // source and electrical angle. The speed and torque scales and the angle are nested sends,
    // each starting with its own :COMM:HEAD 0. Number formats differ by command: four decimals for
    // scaling and ranges, exponent form with six decimals for the linear scale, two decimals for
    // the angle.
    const MotorLines expected {
        ":MOT:SPE:SCAL 1.0000",
        ":MOT:SPE:UNIT \"rpm\"",
        ":MOT:SPE:TYPE PULS",
        ":MOT:SPE:AUTO OFF",
        ":MOT:SPE:RANG 10V",
        ":COMM:HEAD 0",
        ":MOT:SPE:LSC:AVAL 1.000000e+00",
        ":MOT:SPE:LSC:BVAL 0.000000e+00",
        ":MOT:SPE:LSC:CALC:P1X 1.000000e+00",
        ":MOT:SPE:LSC:CALC:P1Y 1.000000e+00",
        ":MOT:SPE:LSC:CALC:P2X -1.000000e+00",
        ":MOT:SPE:LSC:CALC:P2Y -1.000000e+00",
        ":MOT:SPE:PRAN 10000.0000,0.0000",
        ":MOT:SPE:PULS 60",
        ":MOT:TORQ:SCAL 1.0000",
        ":MOT:TORQ:UNIT \"Nm\"",
        ":MOT:TORQ:TYPE ANAL",
        ":MOT:TORQ:AUTO ON",
        ":COMM:HEAD 0",
        ":MOT:TORQ:LSC:AVAL 1.000000e+00",
        ":MOT:TORQ:LSC:BVAL 0.000000e+00",
        ":MOT:TORQ:LSC:CALC:P1X 1.000000e+00",
        ":MOT:TORQ:LSC:CALC:P1Y 1.000000e+00",
        ":MOT:TORQ:LSC:CALC:P2X -1.000000e+00",
        ":MOT:TORQ:LSC:CALC:P2Y -1.000000e+00",
        ":MOT:TORQ:PRAN 50.0000,-50.0000",
        ":MOT:TORQ:RATE:UPP 50.0000,15000",
        ":MOT:TORQ:RATE:LOW -50.0000,5000",
        ":MOT:PM:SCAL 1.0000",
        ":MOT:PM:UNIT \"W\"",
        ":MOT:FILT:LINE 1kHz",
        ":MOT:SYNC EXT",
        ":MOT:POLE 2",
        ":MOT:SSP I1",
        ":COMM:HEAD 0",
        ":MOT:EANG:STAT ON",
        ":MOT:EANG:CORR:VAL 1.50",
        ":MOT:EANG:CORR:AENT:TARG U1",
    };
    EXPECT_EQ(expected, SentSinceMark());

    // A sync code of -1 is sent as NONE, and a speed range of 0 means automatic.
    m.Sync = -1;
    m.SpeRang = 0;
    ASSERT_TRUE(driver->SendWt1800MotorSettings(false));
    const MotorLines again = SentSinceMark();
    EXPECT_NE(std::find(again.begin(), again.end(), ":MOT:SYNC NONE"), again.end());
    EXPECT_NE(std::find(again.begin(), again.end(), ":MOT:SPE:AUTO ON"), again.end());
    EXPECT_EQ(std::find(again.begin(), again.end(), ":MOT:SPE:RANG 10V"), again.end()) << "no range with AUTO";
}

TEST_F(WtMotor, AMeterErrorEndsTheSendAndFreesTheLock)
{
    // The meter refuses the third command, so the list of sent commands ends with it.
    simulator.ErrorNext(":MOT:SPE:TYPE", 224, "Parameter out of range");
    EXPECT_FALSE(driver->SendWt1800MotorSettings(false));
    EXPECT_EQ((MotorLines { ":MOT:SPE:SCAL 1.0000", ":MOT:SPE:UNIT \"rpm\"", ":MOT:SPE:TYPE ANAL" }), SentSinceMark());
    EXPECT_EQ(-8, driver->CheckConfiguration());
    // This error hits the last command of the nested linear scale send, to show that its failure
    // reaches the outer send.
    simulator.ErrorNext(":MOT:SPE:LSC:CALC:P2Y", 224, "Parameter out of range");
    EXPECT_FALSE(driver->SendWt1800MotorSettings(false)) << "a failed nested send ends the bulk send";
    const MotorLines lines = SentSinceMark();
    EXPECT_EQ(":MOT:SPE:LSC:CALC:P2Y -1.000000e+00", lines.back());
    // Tries the lock and gives it back at once if it was free, so that the probe does not keep it.
    const auto freed = [] {
        const bool taken = TmctlLibraryLock.try_lock();
        if (taken)
            TmctlLibraryLock.unlock();
        return taken;
    };
    // The probe must run on another thread, because a try_lock by a thread that may already own
    // the mutex proves nothing. With std::launch::async it cannot be deferred to this thread by
    // get().
    EXPECT_TRUE(std::async(std::launch::async, freed).get()) << "another thread can take the lock";
}

TEST_F(WtMotor, Wt1800ReadingsFollowTheEncodings)
{
    // :MOT:SPE:PRAN holds one number where the driver expects two, so the read breaks off there,
    // after the linear scale has been stored.
    Preset({ ":MOT:SPE:SCAL 2.5", ":MOT:SPE:UNIT \"k\x1E\"", ":MOT:SPE:TYPE PULS", ":MOT:SPE:RANG 5", ":MOT:SPE:AUTO 0",
        ":MOT:SPE:LSC:AVAL 2.0E+00", ":MOT:SPE:LSC:BVAL 1.0E+00", ":MOT:SPE:LSC:CALC:P1X 0", ":MOT:SPE:LSC:CALC:P1Y 1",
        ":MOT:SPE:LSC:CALC:P2X 1", ":MOT:SPE:LSC:CALC:P2Y 3", ":MOT:SPE:PRAN 5000" });
    EXPECT_FALSE(driver->ReadWt1800MotorSettings());
    EXPECT_EQ(-8, driver->CheckConfiguration());
    EXPECT_EQ("返答パラメータ数が不正です。Cmd::MOT:SPE:PRAN?, Res:5000", driver->GetErrorText());
    EXPECT_EQ(2.5, Motor().SpeScal) << "values read before the failure stay";
    EXPECT_EQ("kΩ", Motor().SpeUnit);
    EXPECT_EQ(1, Motor().SpeType);
    // The ranges 20, 10 and 5 have the codes 1, 2 and 3.
    EXPECT_EQ(3, Motor().SpeRang);
    EXPECT_EQ(2.0, Motor().SpeLscA);
    EXPECT_EQ(3.0, Motor().SpeLscP2Y);

    const struct {
        const char* ssp;
        int expected;
    } sources[] = { { "I3", 5 }, { "U6", 10 }, { "U9", 0 }, { "I", 1 } };
    // Supplies valid answers from the point where the first read broke off, so the whole record
    // can be read.
    Preset({ ":MOT:SPE:AUTO ON", ":MOT:SPE:PRAN 5000,0", ":MOT:SPE:PULS 30", ":MOT:TORQ:SCAL 1", ":MOT:TORQ:UNIT \"Nm\"",
        ":MOT:TORQ:TYPE ANAL", ":MOT:TORQ:RANG 20", ":MOT:TORQ:AUTO OFF", ":MOT:TORQ:LSC:AVAL 1",
        ":MOT:TORQ:LSC:BVAL 0", ":MOT:TORQ:LSC:CALC:P1X 1", ":MOT:TORQ:LSC:CALC:P1Y 1", ":MOT:TORQ:LSC:CALC:P2X 2",
        ":MOT:TORQ:LSC:CALC:P2Y 2", ":MOT:TORQ:PRAN 50,-50", ":MOT:TORQ:RATE:UPP 50,15000",
        ":MOT:TORQ:RATE:LOW -50,5000", ":MOT:PM:SCAL 1", ":MOT:PM:UNIT \"W\"", ":MOT:FILT:LINE 100Hz",
        ":MOT:SYNC NONE", ":MOT:POLE 4", ":MOT:EANG:STAT ON", ":MOT:EANG:CORR:VAL 2.25",
        ":MOT:EANG:CORR:AENT:TARG I2" });
    for (const auto& c : sources) {
        {
            std::lock_guard<std::mutex> meter(simulator.MeterLock());
            simulator.Meter().Answer(std::string(":MOT:SSP ") + c.ssp);
        }
        ASSERT_TRUE(driver->ReadWt1800MotorSettings()) << driver->GetErrorText();
        EXPECT_EQ(c.expected, Motor().Ssp) << c.ssp;
    }
    // Automatic ranging wins over the range of 5 given by the first preset.
    EXPECT_EQ(0, Motor().SpeRang) << "AUTO on";
    EXPECT_EQ(1, Motor().TorqRang);
    EXPECT_EQ(0, Motor().TorqType);
    // NONE is read as 13 and EXT as 12, the numbers that follow the twelve source codes.
    EXPECT_EQ(13, Motor().Sync);
    EXPECT_EQ(1, Motor().Lflt);
    EXPECT_EQ(1, Motor().EangEna);
    EXPECT_EQ(2.25, Motor().EangVal);
    EXPECT_EQ(3, Motor().EangTar);
    Preset({ ":MOT:SYNC EXT" });
    ASSERT_TRUE(driver->ReadWt1800MotorSettings());
    EXPECT_EQ(12, Motor().Sync);
}

TEST_F(WtMotor, TheMetersCalculationAndCorrectionComeIntoTheRecord)
{
    // The points (1, 5) and (3, 9) give a slope of (9 - 5) / (3 - 1) = 2 and an offset of 5 - 2 *
    // 1 = 3.
    Motor().TorqLscP1X = 1;
    Motor().TorqLscP1Y = 5;
    Motor().TorqLscP2X = 3;
    Motor().TorqLscP2Y = 9;
    // Argument 1 selects torque and 0 speed. The driver does not calculate by itself: it sends the
    // points, lets the meter execute, then queries A and B into the record.
    ASSERT_TRUE(driver->CalculateMotorLinearScale(1)) << driver->GetErrorText();
    EXPECT_EQ(2.0, Motor().TorqLscA);
    EXPECT_EQ(3.0, Motor().TorqLscB);
    EXPECT_EQ(1.0, Motor().SpeLscA) << "speed untouched";
    EXPECT_EQ(
        (MotorLines { ":COMM:HEAD 0", ":MOT:TORQ:LSC:CALC:P1X 1.000000e+00", ":MOT:TORQ:LSC:CALC:P1Y 5.000000e+00",
            ":MOT:TORQ:LSC:CALC:P2X 3.000000e+00", ":MOT:TORQ:LSC:CALC:P2Y 9.000000e+00", ":MOT:TORQ:LSC:CALC:EXEC",
            ":MOT:TORQ:LSC:AVAL?", ":MOT:TORQ:LSC:BVAL?" }),
        SentSinceMark());

    // Code 5 stands for I3. The correction is switched off before the meter determines the new
    // value, which is then read back into the record.
    Motor().EangTar = 5;
    ASSERT_TRUE(driver->AutoEnterElectricalAngleCorrection()) << driver->GetErrorText();
    EXPECT_EQ(23.75, Motor().EangVal) << "the simulator's rule for I3";
    EXPECT_EQ((MotorLines { ":COMM:HEAD 0", ":MOT:EANG:STAT OFF", ":MOT:EANG:CORR:AENT:TARG I3",
                  ":MOT:EANG:CORR:AENT:EXEC", ":MOT:EANG:CORR:VAL?" }),
        SentSinceMark());
    ASSERT_TRUE(driver->ClearElectricalAngleCorrection());
    EXPECT_EQ(0.0, Motor().EangVal);

    // The marker values show whether a failed read has touched the caller's variables.
    double values[6] = { -1, -1, -1, -1, -1, -1 };
    Preset({ ":MOT:SPE:LSC:AVAL 4", ":MOT:SPE:LSC:BVAL 0", ":MOT:SPE:LSC:CALC:P1X 0", ":MOT:SPE:LSC:CALC:P1Y 0",
        ":MOT:SPE:LSC:CALC:P2X 1" });
    // Five of the six values can be read; the reply to the sixth is too long and makes the call
    // fail. The values already read must then not reach the caller.
    simulator.ReplyBytesNext(":MOT:SPE:LSC:CALC:P2Y?", 2000);
    EXPECT_FALSE(driver->ReadMotorLinearScale(0, values[0], values[1], values[2], values[3], values[4], values[5]));
    EXPECT_EQ(-1.0, values[0]) << "out values only on success";
}

TEST_F(WtMotor, RecordsComeBackAsSentWhereTheWireCarriesTheDigits)
{
    // The numbers are chosen to fit the digits that are sent: 1.2345 has four decimals, 1.23456e-3
    // fits the exponent form and -3.25 has two decimals. That is why the doubles can be compared
    // for exact equality after the round trip.
    CWt1800MotorInfo& m = Motor();
    m.SpeScal = 1.2345;
    m.SpeUnit = "kΩ";
    m.SpeType = 1;
    m.SpeRang = 4;
    m.SpeLscA = 1.23456e-3;
    m.SpeLscP2Y = -7.5;
    m.SpePRanU = 2500.5;
    m.SpePuls = 120;
    m.TorqUnit = "μNm";
    m.TorqRang = 1;
    m.TorqRValL = -12.25;
    m.TorqRFrqL = 4000;
    m.PmScal = 0.5;
    m.Lflt = 1;
    m.Sync = 7;
    m.Pole = 8;
    m.Ssp = 3;
    m.EangEna = 1;
    m.EangVal = -3.25;
    m.EangTar = 9;
    // A copy is needed because m refers to the live record, which is reset and read again below.
    const CWt1800MotorInfo sent = m;
    ASSERT_TRUE(driver->SendWt1800MotorSettings(false)) << driver->GetErrorText();
    m.Reset();
    // Reset() is followed by setting Enable again; with it off, the read would succeed without
    // asking the meter.
    m.Enable = 1;
    ASSERT_TRUE(driver->ReadWt1800MotorSettings()) << driver->GetErrorText();
    EXPECT_EQ(sent.SpeScal, m.SpeScal);
    EXPECT_EQ(sent.SpeUnit, m.SpeUnit);
    EXPECT_EQ(sent.SpeType, m.SpeType);
    EXPECT_EQ(sent.SpeRang, m.SpeRang);
    EXPECT_EQ(sent.SpeLscA, m.SpeLscA);
    EXPECT_EQ(sent.SpeLscP2Y, m.SpeLscP2Y);
    EXPECT_EQ(sent.SpePRanU, m.SpePRanU);
    EXPECT_EQ(sent.SpePuls, m.SpePuls);
    EXPECT_EQ(sent.TorqUnit, m.TorqUnit);
    EXPECT_EQ(sent.TorqRang, m.TorqRang);
    EXPECT_EQ(sent.TorqRValL, m.TorqRValL);
    EXPECT_EQ(sent.TorqRFrqL, m.TorqRFrqL);
    EXPECT_EQ(sent.PmScal, m.PmScal);
    EXPECT_EQ(sent.Lflt, m.Lflt);
    EXPECT_EQ(sent.Sync, m.Sync);
    EXPECT_EQ(sent.Pole, m.Pole);
    EXPECT_EQ(sent.Ssp, m.Ssp);
    EXPECT_EQ(sent.EangEna, m.EangEna);
    EXPECT_EQ(sent.EangVal, m.EangVal);
    EXPECT_EQ(sent.EangTar, m.EangTar);

    driver->SetMtrLflt(1);
    driver->SetMtrPmScal(2.5);
    driver->SetMtrPmUnit("kW");
    driver->SetMtrPole(6);
    driver->SetMtrSpePran(1500.25);
    driver->SetMtrSpePuls(360);
    driver->SetMtrSpeRang(3);
    driver->SetMtrSpeScal(0.75);
    driver->SetMtrSpeType(1);
    driver->SetMtrSpeUnit("rpm");
    driver->SetMtrSsp(4);
    driver->SetMtrSync(12);
    // On the WT1600 path, range 0 is sent as :MOT:TORQ:RANG AUTO, without the separate AUTO
    // command of the WT1800.
    driver->SetMtrTorqRang(0);
    driver->SetMtrTorqScal(3.5);
    driver->SetMtrTorqUnit("kΩ");
    SentSinceMark();
    ASSERT_TRUE(driver->SendWt1600MotorSettings(false)) << driver->GetErrorText();
    const MotorLines lines = SentSinceMark();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), ":COMM:HEAD 0"), lines.end()) << "no header command";
    EXPECT_NE(std::find(lines.begin(), lines.end(), ":MOT:TORQ:RANG AUTO"), lines.end());
    // The fields set here get values other than those sent, so the checks below pass only if the
    // read brings the meter's values back.
    driver->SetMtrLflt(0);
    driver->SetMtrPmScal(0);
    driver->SetMtrPmUnit("");
    driver->SetMtrPole(1);
    driver->SetMtrSpePran(0);
    driver->SetMtrSpePuls(1);
    driver->SetMtrSpeRang(0);
    driver->SetMtrSpeType(0);
    driver->SetMtrSsp(0);
    driver->SetMtrSync(13);
    driver->SetMtrTorqScal(0);
    driver->SetMtrTorqUnit("");
    ASSERT_TRUE(driver->ReadWt1600MotorSettings()) << driver->GetErrorText();
    // The read turns the reply headers off first, which the WT1600 send does not do.
    EXPECT_EQ(":COMM:HEAD 0", SentSinceMark().front());
    EXPECT_EQ(1, driver->GetMtrLflt());
    EXPECT_EQ(2.5, driver->GetMtrPmScal());
    EXPECT_EQ("kW", driver->GetMtrPmUnit());
    EXPECT_EQ(6, driver->GetMtrPole());
    EXPECT_EQ(1500.25, driver->GetMtrSpePran());
    EXPECT_EQ(360, driver->GetMtrSpePuls());
    EXPECT_EQ(3, driver->GetMtrSpeRang());
    EXPECT_EQ(1, driver->GetMtrSpeType());
    EXPECT_EQ(4, driver->GetMtrSsp());
    EXPECT_EQ(12, driver->GetMtrSync());
    EXPECT_EQ(0, driver->GetMtrTorqRang());
    EXPECT_EQ(3.5, driver->GetMtrTorqScal());
    EXPECT_EQ("kΩ", driver->GetMtrTorqUnit());
}

TEST_F(WtMotor, Wt1600CountsOutsideTheirSpanReadAsOne)
{
    driver->SetMtrSpePuls(1);
    // Fills the meter with a full set of answers, so the two values changed below are the ones
    // under test.
    ASSERT_TRUE(driver->SendWt1600MotorSettings(false));
    const struct {
        const char* pole;
        const char* pulses;
        int poles;
        // Pulses are accepted up to 9999, so 10000 is read as 1, as is 0. A pole count of 0 or 120
        // is read as 1 too, while 4 is kept. Neither case makes the read fail.
        int pulseCount;
    } cases[] = { { "0", "10000", 1, 1 }, { "120", "9999", 1, 9999 }, { "4", "0", 4, 1 } };
    for (const auto& c : cases) {
        {
            std::lock_guard<std::mutex> meter(simulator.MeterLock());
            simulator.Meter().Answer(std::string(":MOT:POLE ") + c.pole);
            simulator.Meter().Answer(std::string(":MOT:SPE:PULS ") + c.pulses);
        }
        ASSERT_TRUE(driver->ReadWt1600MotorSettings());
        EXPECT_EQ(c.poles, driver->GetMtrPole()) << c.pole;
        EXPECT_EQ(c.pulseCount, driver->GetMtrSpePuls()) << c.pulses;
    }
}

TEST_F(WtMotor, HarmonicsGroupsGoToTheElementsInUseOnlyWithTwoGroups)
{
    CWt1800HarmInfo& h = Harmonics();
    driver->SetNumOfElement(3);
    // Code 11 is I6, by 2 * 5 + 1. With a single group, no element is assigned to a group and no
    // :HARM2 command is sent.
    h.H1Pll = 11;
    h.H1Omin = 1;
    h.H1Omax = 50;
    h.H1Thd = 1;
    ASSERT_TRUE(driver->SendHarmonicsSettings()) << driver->GetErrorText();
    EXPECT_EQ((MotorLines { ":COMM:HEAD 0", ":HARM1:PLLS I6", ":HARM1:ORD 1,50", ":HARM1:THD FUND" }), SentSinceMark());

    // With two groups, an assignment goes out for each of the three elements in use; GrpE2 moves
    // element 2 to the second group. H2Thd is not set here and goes out as TOT.
    h.Dual = true;
    h.GrpE2 = 2;
    h.H2Pll = 12;
    h.H2Omin = 2;
    h.H2Omax = 40;
    ASSERT_TRUE(driver->SendHarmonicsSettings());
    EXPECT_EQ((MotorLines { ":COMM:HEAD 0", ":HARM:CONF:ELEM1 1", ":HARM:CONF:ELEM2 2", ":HARM:CONF:ELEM3 1",
                  ":HARM1:PLLS I6", ":HARM1:ORD 1,50", ":HARM1:THD FUND", ":HARM2:PLLS EXT", ":HARM2:ORD 2,40",
                  ":HARM2:THD TOT" }),
        SentSinceMark());

    // The stored option text now differs from the meter's MTR,G6. The read must find the second
    // group by asking the meter, and must not write the answer into the context.
    driver->Context().OptionText = "MTR";
    const CWt1800HarmInfo sent = h;
    // Clears the Dual flag, so its later value comes from the read.
    h.Reset();
    h.Enable = true;
    ASSERT_TRUE(driver->ReadHarmonicsSettings()) << driver->GetErrorText();
    EXPECT_TRUE(h.Dual) << "G6";
    EXPECT_EQ(sent.GrpE2, h.GrpE2);
    EXPECT_EQ(sent.H1Pll, h.H1Pll);
    EXPECT_EQ(sent.H1Omax, h.H1Omax);
    EXPECT_EQ(sent.H1Thd, h.H1Thd);
    EXPECT_EQ(sent.H2Pll, h.H2Pll);
    EXPECT_EQ(sent.H2Omin, h.H2Omin);
    EXPECT_EQ(sent.H2Thd, h.H2Thd);
    EXPECT_EQ("MTR", driver->Context().OptionText) << "the option text is the driver's own";
}

TEST_F(WtMotor, HarmonicsReadingsAndAMeterWithoutTheOption)
{
    CWt1800HarmInfo& h = Harmonics();
    // The PLL source uses the same codes as the motor sources, in either letter case, with EXT as
    // 12. The distortion formula is 0 for TOT and TOTAL, and 1 for FUND and also for the unknown
    // reply x.
    const struct {
        const char* pll;
        const char* thd;
        int code;
        int formula;
    } cases[] = { { "EXT", "TOTAL", 12, 0 }, { "I3", "FUND", 5, 1 }, { "u2", "x", 2, 1 }, { "U9", "TOT", 0, 0 } };
    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        // G5 stands for harmonics with one group and G6 for two, so Dual must read false here.
        simulator.Meter().Config().options = "G5";
    }
    Preset({ ":HARM1:ORD 1,50" });
    // Values placed in fields of the two-group layout, which a one-group read must leave alone.
    h.GrpE1 = 7;
    h.H2Omax = 33;
    for (const auto& c : cases) {
        {
            std::lock_guard<std::mutex> meter(simulator.MeterLock());
            simulator.Meter().Answer(std::string(":HARM1:PLLS ") + c.pll);
            simulator.Meter().Answer(std::string(":HARM1:THD ") + c.thd);
        }
        ASSERT_TRUE(driver->ReadHarmonicsSettings()) << driver->GetErrorText();
        EXPECT_EQ(c.code, h.H1Pll) << c.pll;
        EXPECT_EQ(c.formula, h.H1Thd) << c.thd;
    }
    EXPECT_FALSE(h.Dual);
    EXPECT_EQ(7, h.GrpE1) << "one group keeps the group fields";
    EXPECT_EQ(33, h.H2Omax);

    // One number where the lower and upper order are expected, so the read fails and quotes the
    // command and the reply.
    Preset({ ":HARM1:ORD 150" });
    EXPECT_FALSE(driver->ReadHarmonicsSettings());
    EXPECT_EQ("返答パラメータ数が不正です。Cmd::HARM1:ORD?, Res:150", driver->GetErrorText());

    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        // With neither G5 nor G6, the read is no failure: it asks for the options, switches Enable
        // off in the record and sends no :HARM query.
        simulator.Meter().Config().options = "MTR";
    }
    SentSinceMark();
    EXPECT_TRUE(driver->ReadHarmonicsSettings());
    EXPECT_FALSE(h.Enable);
    EXPECT_EQ((MotorLines { ":COMM:HEAD 0", "*OPT?" }), SentSinceMark());
}

TEST_F(WtMotor, AMeterWithoutTheMotorOptionRefusesItsCommands)
{
    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        // Taking the option away makes the meter refuse motor commands. The driver does not check
        // it beforehand: the first command goes out, and the meter's error ends the send.
        simulator.Meter().Config().options = "";
    }
    EXPECT_FALSE(driver->SendWt1800MotorSettings(true));
    EXPECT_EQ((MotorLines { ":MOT:SPE:UNIT \"rpm\"" }), SentSinceMark());
    EXPECT_EQ(-8, driver->CheckConfiguration());
}

} // namespace
