#pragma once
/* The entry points of libRefprop.so, the refrigerant-property library, and
 * its result codes. Every argument is passed by address; the lengths of the
 * character arguments follow the others as plain ints, in their order. Units:
 * T K, p kPa, D mol/dm3, e and h J/mol, s, cv, cp J/(mol K), w m/s, hjt K/kPa,
 * eta uPa s, tcx W/(m K), sigma N/m;
 * compositions are double[20] of mole fractions. ierr > 0 is an error (the
 * outputs not computed are 0), ierr < 0 a warning, 0 none; herr receives at
 * most its length - 1 characters and a NUL, the empty text on success. */

#ifdef __cplusplus
extern "C" {
#endif

enum RefpropResult {
    kRefpropOk = 0,
    /* Warnings: the outputs are computed. */
    kRefpropExtrapolated = -1,     /* a state outside the equation's limits */
    kRefpropPhaseUndecided = -16,  /* TPFLSHdll of one component within 1e-6 of psat(T): the liquid given */
    kRefpropPairMissing = -117,    /* SETUPdll: a pair the mixing-rule file lacks, set up with beta = gamma = 1 and
                                      F = 0; herr names the pair(s) */
    kRefpropPseudoCritical = -131, /* CRITPdll of a mixture: the critical search failed; the pseudo-critical
                                      (reducing) state is given */
    kRefpropTransportPartial = -181, /* TRNPRPdll: the conductivity without its critical enhancement, which the
                                        data name but give no figures for (ammonia) */
    /* Errors. */
    kRefpropNoFluid = 1,           /* no fluid set up */
    kRefpropBelowSaturatedMinimum = 2, /* SATHdll: h below the lowest saturated enthalpy; herr ends "min = <h>" */
    kRefpropNoSaturationState = 4, /* SATHdll: no saturated state has this h (nroot 0) */
    kRefpropComponentCount = 101,  /* nc outside 1..20 or not the number of files listed */
    kRefpropFluidFileMissing = 102,/* a fluid file of the list does not exist; herr names it */
    kRefpropFluidFileRefused = 103,/* a fluid file is malformed; herr names the file and the line */
    kRefpropMixture = 104,         /* more than one component: mixtures are not available */
    kRefpropReferenceState = 105,  /* SETREFdll: a reference code other than "DEF" */
    kRefpropMixingRulesMissing = 106, /* SETUPdll, nc > 1: the mixing-rule file does not exist; herr names it */
    kRefpropMixingRulesRefused = 107, /* the mixing-rule file is malformed; herr names the file and the line */
    kRefpropComposition = 108,     /* a composition with a negative or non-finite fraction, or summing to 0 */
    kRefpropInputOutOfRange = 111, /* a non-positive or non-finite input */
    kRefpropNoDensityRoot = 112,   /* no density of the phase asked for at (T, p) */
    kRefpropNoConvergence = 113,   /* an iteration did not converge */
    kRefpropNonFinite = 114,       /* a result would not be finite */
    kRefpropFarOutside = 115,      /* an input or a state far beyond the equation's limits: below half the
                                      triple-point temperature, above twice Tmax or above ten times pmax */
    kRefpropBelowTmin = 121,       /* saturation: T below the lowest temperature */
    kRefpropAboveTc = 122,         /* saturation: T above the critical temperature */
    kRefpropBelowPmin = 123,       /* saturation: p below the saturation pressure at Tmin */
    kRefpropAbovePc = 124,         /* saturation: p above the critical pressure */
    kRefpropQuality = 125,         /* TQFLSHdll, PQFLSHdll: q outside 0..1 or a basis other than 1 */
    kRefpropSaturationNoConvergence = 141, /* the phase-equilibrium iteration did not converge */
    kRefpropCriticalRegion = 142,  /* a mixture's phase equilibrium in its critical region (both phases alike) */
    kRefpropNoSaturationRoot = 161,/* SATDdll: D outside the saturated densities at Tmin (t = Tmin, p at (Tmin, D));
                                      SATHdll, SATSdll: the search found no root */
    kRefpropLimitType = 171,       /* LIMITKdll, LIMITXdll: a limit type other than "EOS" */
    kRefpropComponentIndex = 172,  /* a component number outside 1..nc */
    kRefpropNoTransportData = 181, /* TRNPRPdll: the data give no figures for the viscosity or the conductivity (or
                                      a part they need); that output is 0, herr names it */
    kRefpropTransportInDome = 182, /* TRNPRPdll: (T, D) lies inside the two-phase dome; both outputs 0 */
    kRefpropNoSurfaceTension = 183,/* SURFTdll: the fluid (a component) has no surface-tension block */
    kRefpropAboveSurfaceTc = 184,  /* SURFTdll: T at or above the block's Tc (every component's for a mixture) */
    kRefpropNoMeltingLine = 185,   /* MELTTdll, MELTPdll: the fluid file holds no melting line (104 for a mixture) */
    kRefpropMeltingRange = 186,    /* MELTTdll, MELTPdll: T or p outside the melting line's parts */
    kRefpropNoSublimationLine = 187, /* SUBLTdll, SUBLPdll: the fluid file holds no sublimation line (104 for a
                                        mixture) */
    kRefpropSublimationRange = 189,/* SUBLTdll, SUBLPdll: T or p outside the sublimation line's range */
    kRefpropBeyondCorrelation = 188  /* TRNPRPdll: a liquid denser than the viscosity correlation's close-packed
                                        limit (its free-volume term diverges there); both outputs 0 */
};
/* Transport of a mixture: each component's viscosity and conductivity at the
 * mixture's reduced state (T_i = T Tr_i / Tr(x), D_i = D Dr_i / Dr(x), with
 * the reducing functions of the mixing rules), combined by mole fraction:
 * eta = sum x_i eta_i, tcx = sum x_i tcx_i. Surface tension of a mixture:
 * sum x_i sigma_i(T), a component at or above its block's Tc adding 0. The
 * data hold no dielectric model: DIELECdll answers 0 for every fluid. A
 * melting line's parts overlapping in T (water's ices): MELTTdll answers
 * the first part's, the lowest-pressure branch; MELTPdll the part whose
 * pressures hold p. Outside the equation's limits TRNPRPdll warns -1.
 * Every failure of HSFLSHdll has a text containing "HSFLSH error". Qualities
 * of single-phase states: -998 liquid, 998 vapour, 999 above Tc; in the dome
 * 0 <= q <= 1 (molar). Root flags of THFLSHdll, TSFLSHdll, TEFLSHdll: 1 the
 * denser root, 2 the lighter, any other value the stable state. */

void SETUPdll(int* nc, char* hfld, char* hmx, char* hrf, int* ierr, char* herr, int lfld, int lmx, int lrf, int lerr);
void SETREFdll(char* hrf, int* ixflag, double* x, double* h0, double* s0, double* t0, double* p0, int* ierr,
    char* herr, int lrf, int lerr);
void WMOLdll(double* x, double* wm);
void INFOdll(int* icomp, double* wm, double* ttrp, double* tnbp, double* tc, double* pc, double* dc, double* zc,
    double* acf, double* dip, double* rgas);
void CRITPdll(double* x, double* tc, double* pc, double* dc, int* ierr, char* herr, int lerr);
void LIMITKdll(char* htyp, int* icomp, double* t, double* D, double* p, double* tmin, double* tmax, double* Dmax,
    double* pmax, int* ierr, char* herr, int ltyp, int lerr);
void LIMITXdll(char* htyp, double* t, double* D, double* p, double* x, double* tmin, double* tmax, double* Dmax,
    double* pmax, int* ierr, char* herr, int ltyp, int lerr);

/* Saturation: a mixture's and a blend's pseudo-pure file take kph 1 for the bubble and 2 for the dew line; a
 * pseudo-pure file's Dl and Dv are its equation's liquid and vapour at that line's t and p. */
void SATTdll(double* t, double* x, int* kph, double* p, double* Dl, double* Dv, double* xl, double* xv, int* ierr,
    char* herr, int lerr);
void SATPdll(double* p, double* x, int* kph, double* t, double* Dl, double* Dv, double* xl, double* xv, int* ierr,
    char* herr, int lerr);
void SATDdll(double* D, double* x, int* kph, int* kr, double* t, double* p, double* Dl, double* Dv, double* xl,
    double* xv, int* ierr, char* herr, int lerr);
void SATHdll(double* h, double* x, int* kph, int* nroot, int* k1, double* t1, double* p1, double* D1, int* k2,
    double* t2, double* p2, double* D2, int* ierr, char* herr, int lerr);
void SATSdll(double* s, double* x, int* kph, int* nroot, int* k1, double* t1, double* p1, double* D1, int* k2,
    double* t2, double* p2, double* D2, int* k3, double* t3, double* p3, double* D3, int* ierr, char* herr, int lerr);
void THERMdll(double* t, double* D, double* x, double* p, double* e, double* h, double* s, double* cv, double* cp,
    double* w, double* hjt);
void TPRHOdll(double* t, double* p, double* x, int* kph, int* kguess, double* D, int* ierr, char* herr, int lerr);

void TPFLSHdll(double* t, double* p, double* x, double* D, double* Dl, double* Dv, double* xl, double* xv, double* q,
    double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void TDFLSHdll(double* t, double* D, double* x, double* p, double* Dl, double* Dv, double* xl, double* xv, double* q,
    double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void THFLSHdll(double* t, double* h, double* x, int* kr, double* p, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* q, double* e, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void TSFLSHdll(double* t, double* s, double* x, int* kr, double* p, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* q, double* e, double* h, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void TEFLSHdll(double* t, double* e, double* x, int* kr, double* p, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* q, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void TQFLSHdll(double* t, double* q, double* x, int* kq, double* p, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void PDFLSHdll(double* p, double* D, double* x, double* t, double* Dl, double* Dv, double* xl, double* xv, double* q,
    double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void PHFLSHdll(double* p, double* h, double* x, double* t, double* D, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* e, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void PSFLSHdll(double* p, double* s, double* x, double* t, double* D, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* e, double* h, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void PEFLSHdll(double* p, double* e, double* x, double* t, double* D, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void PQFLSHdll(double* p, double* q, double* x, int* kq, double* t, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void DHFLSHdll(double* D, double* h, double* x, double* t, double* p, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* e, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void DSFLSHdll(double* D, double* s, double* x, double* t, double* p, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* e, double* h, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void DEFLSHdll(double* D, double* e, double* x, double* t, double* p, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);
void HSFLSHdll(double* h, double* s, double* x, double* t, double* p, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* q, double* e, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr);

void TRNPRPdll(double* t, double* D, double* x, double* eta, double* tcx, int* ierr, char* herr, int lerr);
void SURFTdll(double* t, double* Dl, double* x, double* sigma, int* ierr, char* herr, int lerr);
void DIELECdll(double* t, double* D, double* x, double* de);
void MELTTdll(double* t, double* x, double* p, int* ierr, char* herr, int lerr);
void MELTPdll(double* p, double* x, double* t, int* ierr, char* herr, int lerr);
void SUBLTdll(double* t, double* x, double* p, int* ierr, char* herr, int lerr);
void SUBLPdll(double* p, double* x, double* t, int* ierr, char* herr, int lerr);

#ifdef __cplusplus
}
#endif
