#pragma once
// The operating points of one channel set at one record: from the measured
// pressures and temperatures over the property library, or in the CO2 table
// mode the data table's row for the record. A point whose inputs are not
// good values holds the invalid value in all six fields.

#include "objects/mollier/MolRecords.h"
#include "win/kernel/WinTypes.h"

#include <vector>

class CDataMem;
class CRefPropObj;

// The atmospheric correction of a set, with the scan position of its channel.
struct MolAtmosphere {
    int add = 0;
    // 0 the manual value, 1 the channel.
    int mode = 0;
    double manualValue = 0;
    int manualUnit = 0;
    int position = -1;
    int channelUnit = 0;
};

// Units 0 Pa, 1 hPa, 2 kPa; 3 MPa and any other value as they are.
double MolPressureInMPa(double value, int unit);
// Unit 1 kelvin; any other degrees Celsius.
double MolTemperatureInCelsius(double value, int unit);

class MolOperatingPoints {
public:
    // The set's channels are scan positions of the store's records.
    MolOperatingPoints(INT64 record, const std::vector<MolChannelInfo>& set);

    // Under the caller's lock, for the fluid it selected.
    void FromLibrary(CRefPropObj& service, CDataMem* store, const MolAtmosphere& atmosphere,
        std::vector<MolPoint>& result) const;
    void FromCo2Table(std::vector<MolPoint>& result) const;

private:
    class Record;

    // The previous point's enthalpy; 0 for the first.
    static double PreviousEnthalpy(const std::vector<MolPoint>& result);
    void AddFlashed(CRefPropObj& service, const Record& record, const MolChannelInfo& channels, double atmosphere,
        std::vector<MolPoint>& result) const;

    INT64 m_record;
    const std::vector<MolChannelInfo>& m_set;
};
