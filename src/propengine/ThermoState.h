#pragma once
// The properties of one single-phase state (T, D), in the library's units.

namespace propengine {

struct ThermoState {
    double T = 0;
    double D = 0;
    double p = 0;
    double e = 0;
    double h = 0;
    double s = 0;
    double g = 0;
    double cv = 0;
    double cp = 0;
    double w = 0;
    double hjt = 0;
    double dpdD = 0;
    double dpdT = 0;
};

} // namespace propengine
