/*
 * Turns one record's measurements, or one row of the CO2 table, into a list of refrigerant states,
 * one for each entry of the channel set and in the same order. On the library path the values are
 * read through Record, brought to MPa and degrees Celsius, raised by the atmosphere and flashed.
 * The result list is also working state: a throttling entry takes its enthalpy from the point
 * added just before it. So an entry that fails must still add a point, or the later ones would
 * shift and read the wrong neighbour.
 */
#include "objects/mollier/MolOperatingPoints.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "calc/refprop/CRefPropObj.h"
#include "core/OperationLog.h"
#include "objects/mollier/MolCo2Tables.h"
#include "objects/mollier/MolStopwatch.h"

#include <optional>
#include <string>

namespace {

constexpr double kKelvinOffset = 273.15;

} // namespace

// The divisor is the number of such units in one MPa: 15000 hPa (unit 1) / 10000 gives 1.5 MPa.
double MolPressureInMPa(double value, int unit)
{
    switch (unit) {
    case 0:
        return value / 1000000.0;
    case 1:
        return value / 10000.0;
    case 2:
        return value / 1000.0;
    default:
        return value;
    }
}

double MolTemperatureInCelsius(double value, int unit)
{
    return unit == 1 ? value - kKelvinOffset : value;
}

// The record's values of the store. A channel that is not in the scan, or a
// store without records, has no good value: the store would answer 0 or
// 1e30 with a good status.
class MolOperatingPoints::Record {
public:
    // A null store, an empty one and a negative record all end as a null pointer, so the later
    // checks need to test only that.
    Record(CDataMem* store, INT64 record)
        : m_store(store != nullptr && store->GetRecordCount() > 0 && record >= 0 ? store : nullptr)
        , m_record(record)
    {
    }
    bool Readable() const { return m_store != nullptr; }
    std::optional<double> Value(int position) const
    {
        if (m_store == nullptr || position < 0)
            return std::nullopt;
        int status = 0;
        const double value = m_store->GetValueAndStatus(m_record, position, status);
        // A good status is not enough: a value at or above kBadValue also counts as missing.
        if (status != 0 || value >= CGetBuffer::kBadValue)
            return std::nullopt;
        return value;
    }

private:
    CDataMem* m_store;
    INT64 m_record;
};

MolOperatingPoints::MolOperatingPoints(INT64 record, const std::vector<MolChannelInfo>& set)
    : m_record(record)
    , m_set(set)
{
}

double MolOperatingPoints::PreviousEnthalpy(const std::vector<MolPoint>& result)
{
    return result.empty() ? 0.0 : result.back().H;
}

void MolOperatingPoints::FromLibrary(
    CRefPropObj& service, CDataMem* store, const MolAtmosphere& atmosphere, std::vector<MolPoint>& result) const
{
    const MolStopwatch start;
    const Record record(store, m_record);
    // An atmosphere that is not added is not read: its channel cannot spoil the points.
    std::optional<double> added = 0.0;
    // Mode 1 reads the channel and any other mode takes the manual value. A channel without a good
    // value leaves the sum unknown, which makes every point of the set invalid.
    if (atmosphere.add && atmosphere.mode == 1) {
        const std::optional<double> measured = record.Value(atmosphere.position);
        added = measured ? std::optional(MolPressureInMPa(*measured, atmosphere.channelUnit)) : std::nullopt;
    } else if (atmosphere.add) {
        added = MolPressureInMPa(atmosphere.manualValue, atmosphere.manualUnit);
    }
    result.clear();
    for (const MolChannelInfo& channels : m_set) {
        const MolStopwatch pointStart;
        if (!record.Readable() || !added)
            result.emplace_back();
        else
            AddFlashed(service, record, channels, *added, result);
        DebugPrint("プロット%02u：%7ld ms\n", static_cast<unsigned>(result.size() - 1), pointStart.Milliseconds());
    }
    DebugPrint("プロット情報：%7ld ms\n", start.Milliseconds());
}

// A point is kept also after a library error, with whatever the library gave.
void MolOperatingPoints::AddFlashed(CRefPropObj& service, const Record& record, const MolChannelInfo& channels,
    double atmosphere, std::vector<MolPoint>& result) const
{
    const unsigned index = static_cast<unsigned>(result.size());
    const bool takesEnthalpy = channels.RefH != 0;
    const std::optional<double> pressure = record.Value(channels.ChnIdxP);
    // The 0.0 only passes the check below: a throttling point never uses its temperature channel,
    // so a bad one does not matter.
    const std::optional<double> temperature = takesEnthalpy ? std::optional(0.0) : record.Value(channels.ChnIdxT);
    if (!pressure || !temperature) {
        result.emplace_back();
        return;
    }
    // The record is packed: the library writes into locals.
    double p = MolPressureInMPa(*pressure, channels.UntIdxP) + atmosphere;
    // Starting from the invalid value keeps any property the library does not write marked as not
    // computed.
    double t = kMolInvalid, h = kMolInvalid, s = kMolInvalid, v = kMolInvalid, d = kMolInvalid;
    int code = 0;
    std::string message;
    if (takesEnthalpy) {
        h = PreviousEnthalpy(result);
        // An invalid enthalpy is not flashed. The point then keeps only its pressure, and a
        // throttling point after it finds the invalid enthalpy again.
        if (h != kMolInvalid) {
            service.GetPropertiesPHAll(p, h, t, s, v, d, &code, &message);
            if (code != 0)
                DebugPrint("プロット%02u：PHFLSH(%g,%g)エラー：%d:%s\n", index, p, h, code, message.c_str());
        }
    } else {
        t = MolTemperatureInCelsius(*temperature, channels.UntIdxT);
        service.GetPropertiesTPAll(t, p, h, s, v, d, &code, &message);
        if (code != 0)
            DebugPrint("プロット%02u：TPFLSH(%g,%g)エラー：%d:%s\n", index, t, p, code, message.c_str());
    }
    result.push_back(MolPoint { p, t, h, s, v, d });
}

void MolOperatingPoints::FromCo2Table(std::vector<MolPoint>& result) const
{
    result.clear();
    const bool hasRow = m_record >= 0 && !MolCo2DataTable.empty();
    // Records past the table's end start over: with 100 rows, record 250 takes row 50. The test
    // for an empty table must come first, since the remainder would divide by zero.
    const std::vector<MolPoint>* row = hasRow
        ? &MolCo2DataTable[static_cast<std::size_t>(static_cast<UINT64>(m_record) % MolCo2DataTable.size())]
        : nullptr;
    for (std::size_t i = 0; i < m_set.size(); ++i) {
        if (row == nullptr || row->size() <= i) {
            result.emplace_back();
            continue;
        }
        MolPoint point = (*row)[i];
        // Only the enthalpy is replaced; the other five fields stay as the table gives them.
        if (m_set[i].RefH)
            point.H = PreviousEnthalpy(result);
        result.push_back(point);
    }
}
