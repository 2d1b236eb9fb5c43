// The WT1600 motor evaluation settings on the meter, held as plain members of
// the driver: sent without a header command, read with the headers off.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"
#include "drivers/wt/WtMotorProtocol.h"

namespace {

constexpr int kMostPoles = 99;
constexpr int kMostPulses = 9999;

std::string Motor1600Fixed(double value)
{
    return FormatText("%.*f", 4, value);
}

// Replaces a value outside 1 to most with 1 and does not clamp it to the nearer limit: with most
// at 99, 99 stays 99, while 0 and 120 both become 1.
int WithinOrOne(int value, int most)
{
    return value >= 1 && value <= most ? value : 1;
}

} // namespace

// Sends the settings under one held lock, since no step opens an exchange of its own. The first
// command that fails ends the chain with FALSE, and the earlier ones stay in effect on the meter.
// A disabled motor function returns TRUE with nothing sent.
BOOL CWtSeries::SendWt1600MotorSettings(bool unitsOnly)
{
    const WtSeriesContext& c = *m_context;
    return RunExchange(c.MtrEnableWT1600 != 0, [&](DeviceLockGuard&) {
        // The short form sends the three units alone; the full form below sends the same units
        // among the other settings.
        if (unitsOnly) {
            return SendUnit(":MOT:PM:UNIT", c.MtrPmUnit) && SendUnit(":MOT:SPE:UNIT", c.MtrSpeUnit)
                && SendUnit(":MOT:TORQ:UNIT", c.MtrTorqUnit);
        }
        return SendChecked(":MOT:FILT:LINE " + WtMotorProtocol::Wt1600LineFilterText(c.MtrLflt))
            && SendChecked(":MOT:PM:SCAL " + Motor1600Fixed(c.MtrPmScal)) && SendUnit(":MOT:PM:UNIT", c.MtrPmUnit)
            && SendChecked(FormatText(":MOT:POLE %d", c.MtrPole))
            && SendChecked(":MOT:SPE:PRAN " + Motor1600Fixed(c.MtrSpePran))
            && SendChecked(FormatText(":MOT:SPE:PULS %d", c.MtrSpePuls))
            && SendChecked(":MOT:SPE:RANG " + WtMotorProtocol::RangeText(c.MtrSpeRang))
            && SendChecked(":MOT:SPE:SCAL " + Motor1600Fixed(c.MtrSpeScal))
            && SendChecked(":MOT:SPE:TYPE " + WtMotorProtocol::SignalTypeText(c.MtrSpeType))
            && SendUnit(":MOT:SPE:UNIT", c.MtrSpeUnit)
            && SendChecked(":MOT:SSP " + WtMotorProtocol::SyncSpeedSourceText(c.MtrSsp))
            && SendChecked(":MOT:SYNC " + WtMotorProtocol::SyncText(c.MtrSync))
            && SendChecked(":MOT:TORQ:RANG " + WtMotorProtocol::RangeText(c.MtrTorqRang))
            && SendChecked(":MOT:TORQ:SCAL " + Motor1600Fixed(c.MtrTorqScal))
            && SendUnit(":MOT:TORQ:UNIT", c.MtrTorqUnit);
    });
}

BOOL CWtSeries::ReadWt1600MotorSettings()
{
    WtSeriesContext& c = *m_context;
    return RunExchange(c.MtrEnableWT1600 != 0, [&](DeviceLockGuard&) {
        std::string reply;
        // Asks one query and stores the converted reply. The field is written only after the query
        // succeeded, so a failure keeps its old value. The generic parameters let one lambda fill
        // integers, reals and strings, each with the converter that fits. The reply string is
        // shared and holds the latest answer only.
        const auto read = [&](const char* query, auto convert, auto& into) {
            if (!QueryText(query, reply))
                return false;
            into = convert(reply);
            return true;
        };
        // Poles and pulses pass through WithinOrOne so that an answer out of range, such as 0
        // poles, is stored as 1.
        const auto poles = [](const std::string& text) {
            return WithinOrOne(WtMotorProtocol::ReadInteger(text), kMostPoles);
        };
        const auto pulses = [](const std::string& text) {
            return WithinOrOne(WtMotorProtocol::ReadInteger(text), kMostPulses);
        };
        using namespace WtMotorProtocol;
        // Headers go off before the first query because the converters expect the bare value. The
        // chain ends at the first failed query, with the fields before it already updated and the
        // ones after it unchanged.
        return SendHeaderOff() && read(":MOT:FILT:LINE?", ReadWt1600LineFilter, c.MtrLflt)
            && read(":MOT:PM:SCAL?", ReadReal, c.MtrPmScal) && read(":MOT:PM:UNIT?", UnitFromWire, c.MtrPmUnit)
            && read(":MOT:POLE?", poles, c.MtrPole) && read(":MOT:SPE:PRAN?", ReadReal, c.MtrSpePran)
            && read(":MOT:SPE:PULS?", pulses, c.MtrSpePuls) && read(":MOT:SPE:RANG?", ReadRange, c.MtrSpeRang)
            && read(":MOT:SPE:SCAL?", ReadReal, c.MtrSpeScal) && read(":MOT:SPE:TYPE?", ReadSignalType, c.MtrSpeType)
            && read(":MOT:SPE:UNIT?", UnitFromWire, c.MtrSpeUnit) && read(":MOT:SSP?", ReadInput, c.MtrSsp)
            && read(":MOT:SYNC?", ReadSync, c.MtrSync) && read(":MOT:TORQ:RANG?", ReadRange, c.MtrTorqRang)
            && read(":MOT:TORQ:SCAL?", ReadReal, c.MtrTorqScal)
            && read(":MOT:TORQ:UNIT?", UnitFromWire, c.MtrTorqUnit);
    });
}
