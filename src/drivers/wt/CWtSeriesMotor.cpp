// The WT1800 motor evaluation settings on the meter: the bulk send and read,
// the linear scales of the speed and torque inputs and the electrical angle.
// The bulk operations leave the device lock to the nested ones while they run.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"
#include "drivers/wt/WtMotorProtocol.h"

namespace {

// InputName and CalculateMotorLinearScale compare against this value and treat a different kind as
// the speed input; SpeedInput itself passes 0.
constexpr int kTorque = 1;

const char* InputName(int kind)
{
    return kind == kTorque ? "TORQ" : "SPE";
}

// Rounds to a fixed number of decimals, four by default: 1.5 becomes "1.5000" and 0.00004 becomes
// "0.0000". The torque rate frequencies pass 0 decimals, so 1000.0 goes out as "1000".
std::string Fixed(double value, int decimals = 4)
{
    return FormatText("%.*f", decimals, value);
}

} // namespace

// Gives the speed and torque inputs one shape so that the same send, read and calculate code
// serves both. The members are references into m_context->Motor, so a read through a const
// MotorInput still writes the stored settings, and the object must not outlive the context.
// SpeedInput and TorqueInput fill it by position; two neighbouring doubles swapped there would
// compile and silently exchange settings.
struct CWtSeries::MotorInput {
    int kind;
    double& scaling;
    std::string& unit;
    int& type;
    int& range;
    double& a;
    double& b;
    double& p1x;
    double& p1y;
    double& p2x;
    double& p2y;
    double& upper;
    double& lower;
};

CWtSeries::MotorInput CWtSeries::SpeedInput()
{
    CWt1800MotorInfo& m = m_context->Motor;
    return { 0, m.SpeScal, m.SpeUnit, m.SpeType, m.SpeRang, m.SpeLscA, m.SpeLscB, m.SpeLscP1X, m.SpeLscP1Y,
        m.SpeLscP2X, m.SpeLscP2Y, m.SpePRanU, m.SpePRanL };
}

CWtSeries::MotorInput CWtSeries::TorqueInput()
{
    CWt1800MotorInfo& m = m_context->Motor;
    return { kTorque, m.TorqScal, m.TorqUnit, m.TorqType, m.TorqRang, m.TorqLscA, m.TorqLscB, m.TorqLscP1X,
        m.TorqLscP1Y, m.TorqLscP2X, m.TorqLscP2Y, m.TorqPRanU, m.TorqPRanL };
}

// Runs the steps under the device lock and turns their result into a BOOL. With on false it
// returns TRUE without touching the meter, so a disabled motor function counts as success and
// leaves output arguments as they were. The guard is handed to the steps because some of them must
// release it before calling a member that comes back here for an exchange of its own.
BOOL CWtSeries::RunExchange(bool on, const std::function<bool(DeviceLockGuard&)>& steps)
{
    if (!on)
        return TRUE;
    if (RefuseDetached())
        return FALSE;
    DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
    return steps(guard) ? TRUE : FALSE;
}

BOOL CWtSeries::SendWt1800MotorSettings(bool unitsOnly)
{
    CWt1800MotorInfo& m = m_context->Motor;
    return RunExchange(m.Enable != 0, [&](DeviceLockGuard& guard) {
        // The chain stops at the first command that fails, and what was sent before it stays on
        // the meter. With unitsOnly it shrinks to three UNIT commands: speed, torque and motor
        // output.
        const bool sent = SendMotorInput(guard, SpeedInput(), unitsOnly)
            && (unitsOnly || SendChecked(FormatText(":MOT:SPE:PULS %d", m.SpePuls)))
            && SendMotorInput(guard, TorqueInput(), unitsOnly)
            && (unitsOnly
                || (SendChecked(":MOT:TORQ:RATE:UPP " + Fixed(m.TorqRValU) + "," + Fixed(m.TorqRFrqU, 0))
                    && SendChecked(":MOT:TORQ:RATE:LOW " + Fixed(m.TorqRValL) + "," + Fixed(m.TorqRFrqL, 0))))
            && SendMotorOutput(unitsOnly);
        if (!sent || unitsOnly)
            return sent;
        // SendElectricalAngle runs its own exchange and takes the lock itself, so it is released
        // here first. It is not taken again because nothing more is sent from this step.
        guard.Unlock();
        return SendElectricalAngle(m.EangEna, m.EangVal, m.EangTar) != FALSE;
    });
}

bool CWtSeries::SendMotorInput(DeviceLockGuard& guard, const MotorInput& input, bool unitsOnly)
{
    const std::string prefix = std::string(":MOT:") + InputName(input.kind) + ":";
    if (!unitsOnly && !SendChecked(prefix + "SCAL " + Fixed(input.scaling)))
        return false;
    if (!SendUnit((prefix + "UNIT").c_str(), input.unit))
        return false;
    if (unitsOnly)
        return true;
    if (!SendChecked(prefix + "TYPE " + WtMotorProtocol::SignalTypeText(input.type)))
        return false;
    // An automatic range is sent as AUTO ON alone. A fixed one needs AUTO OFF first and then its
    // RANG value.
    const bool ranged = WtMotorProtocol::IsAutoRange(input.range)
        ? SendChecked(prefix + "AUTO ON")
        : SendChecked(prefix + "AUTO OFF") && SendChecked(prefix + "RANG " + WtMotorProtocol::RangeText(input.range));
    if (!ranged)
        return false;
    // The linear scale has its own exchange with its own guard, so this one steps aside for the
    // call. It is locked again before the result is tested, so that a failed scale also returns to
    // the caller with the lock held.
    guard.Unlock();
    const BOOL scaled = SendMotorLinearScale(input.kind, input.a, input.b, input.p1x, input.p1y, input.p2x, input.p2y);
    guard.Lock();
    return scaled && SendChecked(prefix + "PRAN " + Fixed(input.upper) + "," + Fixed(input.lower));
}

bool CWtSeries::SendMotorOutput(bool unitsOnly)
{
    const CWt1800MotorInfo& m = m_context->Motor;
    if (!unitsOnly && !SendChecked(":MOT:PM:SCAL " + Fixed(m.PmScal)))
        return false;
    if (!SendUnit(":MOT:PM:UNIT", m.PmUnit))
        return false;
    // The unit has gone out by now in both modes; the filter, sync source, poles and synchronous
    // speed source belong to the full send.
    return unitsOnly
        || (SendChecked(":MOT:FILT:LINE " + WtMotorProtocol::LineFilterText(m.Lflt))
            && SendChecked(":MOT:SYNC " + WtMotorProtocol::SyncText(m.Sync))
            && SendChecked(FormatText(":MOT:POLE %d", m.Pole))
            && SendChecked(":MOT:SSP " + WtMotorProtocol::SyncSpeedSourceText(m.Ssp)));
}

// Reads into m_context->Motor field by field, with the headers turned off first because the
// replies are converted as bare values. A query that fails ends the read with FALSE, and the
// fields read up to then keep their new values.
BOOL CWtSeries::ReadWt1800MotorSettings()
{
    CWt1800MotorInfo& m = m_context->Motor;
    return RunExchange(m.Enable != 0, [&](DeviceLockGuard& guard) {
        const bool read = SendHeaderOff() && ReadMotorInput(guard, SpeedInput())
            && QueryInteger(":MOT:SPE:PULS?", m.SpePuls) && ReadMotorInput(guard, TorqueInput())
            && QueryPair(":MOT:TORQ:RATE:UPP?", m.TorqRValU, m.TorqRFrqU)
            && QueryPair(":MOT:TORQ:RATE:LOW?", m.TorqRValL, m.TorqRFrqL) && ReadMotorOutput();
        if (!read)
            return false;
        guard.Unlock();
        return ReadElectricalAngle(m.EangEna, m.EangVal, m.EangTar) != FALSE;
    });
}

// Counterpart of SendMotorInput with the same lock rule: the guard is locked on entry and on every
// return. The reply string is reused, so each answer is converted before the next query.
bool CWtSeries::ReadMotorInput(DeviceLockGuard& guard, const MotorInput& input)
{
    const std::string prefix = std::string(":MOT:") + InputName(input.kind) + ":";
    std::string reply;
    if (!QueryReal(prefix + "SCAL?", input.scaling) || !QueryText(prefix + "UNIT?", reply))
        return false;
    input.unit = WtMotorProtocol::UnitFromWire(reply);
    if (!QueryText(prefix + "TYPE?", reply))
        return false;
    input.type = WtMotorProtocol::ReadSignalType(reply);
    if (!QueryText(prefix + "RANG?", reply))
        return false;
    input.range = WtMotorProtocol::ReadRange(reply);
    // RANG? is stored first and AUTO? then decides: a nonzero answer replaces the range with 0,
    // the stored mark for automatic ranging. Asking in this order keeps the fixed range only when
    // AUTO? answers 0.
    int automatic = 0;
    if (!QueryInteger(prefix + "AUTO?", automatic))
        return false;
    if (automatic != 0)
        input.range = 0;
    // Released and retaken around the nested exchange, as in SendMotorInput; the PRAN? query below
    // needs the lock again.
    guard.Unlock();
    const BOOL scaled = ReadMotorLinearScale(input.kind, input.a, input.b, input.p1x, input.p1y, input.p2x, input.p2y);
    guard.Lock();
    return scaled && QueryPair(prefix + "PRAN?", input.upper, input.lower);
}

bool CWtSeries::ReadMotorOutput()
{
    CWt1800MotorInfo& m = m_context->Motor;
    std::string reply;
    if (!QueryReal(":MOT:PM:SCAL?", m.PmScal) || !QueryText(":MOT:PM:UNIT?", reply))
        return false;
    m.PmUnit = WtMotorProtocol::UnitFromWire(reply);
    if (!QueryText(":MOT:FILT:LINE?", reply))
        return false;
    m.Lflt = WtMotorProtocol::ReadLineFilter(reply);
    if (!QueryText(":MOT:SYNC?", reply))
        return false;
    m.Sync = WtMotorProtocol::ReadSync(reply);
    if (!QueryInteger(":MOT:POLE?", m.Pole) || !QueryText(":MOT:SSP?", reply))
        return false;
    m.Ssp = WtMotorProtocol::ReadInput(reply);
    return true;
}

// Lets the meter work out the line: the two stored points are sent, CALC:EXEC runs the
// calculation, and the resulting A and B are read back into the settings. The points must all be
// sent before EXEC. Values travel in exponent form, so a p1x of 10 is sent as "1.000000e+01".
BOOL CWtSeries::CalculateMotorLinearScale(int kind)
{
    const MotorInput input = kind == kTorque ? TorqueInput() : SpeedInput();
    const std::string prefix = std::string(":MOT:") + InputName(kind) + ":LSC:";
    return RunExchange(m_context->Motor.Enable != 0, [&](DeviceLockGuard&) {
        return SendHeaderOff() && SendChecked(FormatText("%sCALC:P1X %e", prefix.c_str(), input.p1x))
            && SendChecked(FormatText("%sCALC:P1Y %e", prefix.c_str(), input.p1y))
            && SendChecked(FormatText("%sCALC:P2X %e", prefix.c_str(), input.p2x))
            && SendChecked(FormatText("%sCALC:P2Y %e", prefix.c_str(), input.p2y))
            && SendChecked(prefix + "CALC:EXEC") && QueryReal(prefix + "AVAL?", input.a)
            && QueryReal(prefix + "BVAL?", input.b);
    });
}

BOOL CWtSeries::ReadMotorLinearScale(
    int kind, double& a, double& b, double& p1x, double& p1y, double& p2x, double& p2y)
{
    const std::string prefix = std::string(":MOT:") + InputName(kind) + ":LSC:";
    return RunExchange(m_context->Motor.Enable != 0, [&](DeviceLockGuard&) {
        // The six answers are collected here first, so the caller's values change together or not
        // at all when a query fails.
        double read[6] = {};
        const bool ok = SendHeaderOff() && QueryReal(prefix + "AVAL?", read[0])
            && QueryReal(prefix + "BVAL?", read[1]) && QueryReal(prefix + "CALC:P1X?", read[2])
            && QueryReal(prefix + "CALC:P1Y?", read[3]) && QueryReal(prefix + "CALC:P2X?", read[4])
            && QueryReal(prefix + "CALC:P2Y?", read[5]);
        if (ok) {
            a = read[0];
            b = read[1];
            p1x = read[2];
            p1y = read[3];
            p2x = read[4];
            p2y = read[5];
        }
        return ok;
    });
}

// Sends A and B as stored and the two points beside them, without CALC:EXEC, so no calculation
// from the points is requested here.
BOOL CWtSeries::SendMotorLinearScale(int kind, double a, double b, double p1x, double p1y, double p2x, double p2y)
{
    const std::string prefix = std::string(":MOT:") + InputName(kind) + ":LSC:";
    return RunExchange(m_context->Motor.Enable != 0, [&](DeviceLockGuard&) {
        return SendHeaderOff() && SendChecked(FormatText("%sAVAL %e", prefix.c_str(), a))
            && SendChecked(FormatText("%sBVAL %e", prefix.c_str(), b))
            && SendChecked(FormatText("%sCALC:P1X %e", prefix.c_str(), p1x))
            && SendChecked(FormatText("%sCALC:P1Y %e", prefix.c_str(), p1y))
            && SendChecked(FormatText("%sCALC:P2X %e", prefix.c_str(), p2x))
            && SendChecked(FormatText("%sCALC:P2Y %e", prefix.c_str(), p2y));
    });
}

bool CWtSeries::SendAngleState(int enabled)
{
    return SendChecked(std::string(":MOT:EANG:STAT ") + (enabled != 0 ? "ON" : "OFF"));
}

BOOL CWtSeries::ClearElectricalAngleCorrection()
{
    CWt1800MotorInfo& m = m_context->Motor;
    return RunExchange(m.Enable != 0, [&](DeviceLockGuard&) {
        // The correction is read back after the clear so that EangVal follows what the meter now
        // holds.
        return SendHeaderOff() && SendAngleState(m.EangEna) && SendChecked(":MOT:EANG:CORR:CLE")
            && QueryReal(":MOT:EANG:CORR:VAL?", m.EangVal);
    });
}

BOOL CWtSeries::AutoEnterElectricalAngleCorrection()
{
    CWt1800MotorInfo& m = m_context->Motor;
    return RunExchange(m.Enable != 0, [&](DeviceLockGuard&) {
        // The target has to be set before AENT:EXEC, which enters the correction for it; the value
        // found is then read back into EangVal.
        return SendHeaderOff() && SendAngleState(m.EangEna)
            && SendChecked(":MOT:EANG:CORR:AENT:TARG " + WtMotorProtocol::TargetText(m.EangTar))
            && SendChecked(":MOT:EANG:CORR:AENT:EXEC") && QueryReal(":MOT:EANG:CORR:VAL?", m.EangVal);
    });
}

BOOL CWtSeries::ReadElectricalAngle(int& enabled, double& correction, int& target)
{
    return RunExchange(m_context->Motor.Enable != 0, [&](DeviceLockGuard&) {
        // Locals hold the answers until all three queries have succeeded, so a failed read leaves
        // the arguments untouched. The state is reduced to 0 or 1.
        int state = 0;
        double value = 0;
        std::string reply;
        if (!SendHeaderOff() || !QueryInteger(":MOT:EANG:STAT?", state)
            || !QueryReal(":MOT:EANG:CORR:VAL?", value) || !QueryText(":MOT:EANG:CORR:AENT:TARG?", reply))
            return false;
        enabled = state != 0 ? 1 : 0;
        correction = value;
        target = WtMotorProtocol::ReadInput(reply);
        return true;
    });
}

BOOL CWtSeries::SendElectricalAngle(int enabled, double correction, int target)
{
    return RunExchange(m_context->Motor.Enable != 0, [&](DeviceLockGuard&) {
        // The correction is sent with two decimals, so 12.5 goes out as "12.50".
        return SendHeaderOff() && SendAngleState(enabled)
            && SendChecked(":MOT:EANG:CORR:VAL " + Fixed(correction, 2))
            && SendChecked(":MOT:EANG:CORR:AENT:TARG " + WtMotorProtocol::TargetText(target));
    });
}
