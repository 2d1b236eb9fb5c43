#pragma once
// The state variables the binding's calls share, in the library's units:
// T K, p kPa, densities mol/dm3, energies J/mol, entropies and heat
// capacities J/(mol K), w m/s, viscosity uPa-s, conductivity W/(m K),
// surface tension N/m.

struct RefpropState {
    double t = 0, p = 0, d = 0, dl = 0, dv = 0, q = 0, wm = 0;
    double e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, hjt = 0;
    double tmin = 0, tmax = 0, dmax = 0, pmax = 0;
    double tc = 0, pc = 0, dc = 0;
    double eta = 0, tcx = 0, sigma = 0, de = 0;
    // The fluid information of a pure fluid.
    double infoWm = 0, ttrp = 0, tnbp = 0, zc = 0, acf = 0, dip = 0, rgas = 0;
};
