#pragma once
// The Mollier chart's records: an operating point of a channel set, a point
// of the reference cycle, and the properties of one refrigerant state. They
// are byte-packed, as the chart's other records; copy fields through locals,
// since a packed field binds to no reference.

#include <cfloat>
#include <cstdint>

#pragma pack(push, 1)

struct MolChannelInfo {
    // Channel number of the pressure and its unit: 0 Pa, 1 hPa, 2 kPa, 3 MPa.
    std::int32_t ChnIdxP = 0;
    std::int32_t UntIdxP = 3;
    // Channel number of the temperature and its unit: 0 deg C, 1 K.
    std::int32_t ChnIdxT = 0;
    std::int32_t UntIdxT = 0;
    // Non-zero: the point takes the enthalpy of the point before it (after an expansion valve).
    std::int32_t RefH = 0;
};

struct MolBaseInfo {
    double P = 0; // MPa abs
    double T = 0; // deg C
    // Non-zero: the enthalpy of the reference point before it, not the temperature.
    std::int32_t H = 0;
};

// A value that was not computed holds kMolInvalid.
constexpr double kMolInvalid = DBL_MAX;

struct MolPoint {
    double P = kMolInvalid; // MPa abs
    double T = kMolInvalid; // deg C
    double H = kMolInvalid; // kJ/kg
    double S = kMolInvalid; // kJ/(kg K)
    double V = kMolInvalid; // m3/kg
    double D = kMolInvalid; // kg/m3

    static MolPoint Zero() { return MolPoint { 0, 0, 0, 0, 0, 0 }; }
};

#pragma pack(pop)

static_assert(sizeof(MolChannelInfo) == 5 * sizeof(std::int32_t));
static_assert(sizeof(MolBaseInfo) == 2 * sizeof(double) + sizeof(std::int32_t));
static_assert(sizeof(MolPoint) == 6 * sizeof(double));
