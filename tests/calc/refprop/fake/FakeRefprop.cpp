// A stand-in refrigerant-property library exporting the entry points the
// binding calls (the partial build leaves some out), recording each call and
// answering the test's script.

#include "FakeRefpropControl.h"

#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

extern "C" {
// These prototypes sit inside extern "C" so that the definitions below keep plain, unmangled
// names, by which a library's entry points can be looked up at run time. A declaration without a
// definition, such as MELTTdll in the partial build, does no harm as long as nothing here calls
// it.
void MELTTdll(double* t, double* x, double* p, int* ierr, char* herr, int lerr);
void MELTPdll(double* p, double* x, double* t, int* ierr, char* herr, int lerr);
void SUBLTdll(double* t, double* x, double* p, int* ierr, char* herr, int lerr);
void SUBLPdll(double* p, double* x, double* t, int* ierr, char* herr, int lerr);
void TRNPRPdll(double* t, double* D, double* x, double* eta, double* tcx, int* ierr, char* herr, int lerr);
void SURFTdll(double* t, double* Dl, double* x, double* sigma, int* ierr, char* herr, int lerr);
void DIELECdll(double* t, double* D, double* x, double* de);
}

namespace {

// Composition copies this many values whatever the fluid, so a caller must pass an array of at
// least 20 doubles even for a single component.
constexpr int kComponents = 20;

// The function-local static is built on first use and shared by the entry points and the test.
// Scripts and recorded calls therefore last from one test to the next until they are reset.
FakeRefpropControl& Control()
{
    static FakeRefpropControl control;
    return control;
}

// The text ends at the first null character or at the given length, whichever comes first. A
// buffer without a terminator is fine: "EOS" with length 3 is read without touching a fourth
// character.
std::string Text(const char* text, int length)
{
    return std::string(text, std::find(text, text + length, '\0'));
}

// Gathers one call's arguments through chained setters and is finished by Answer. Nothing reaches
// the log until Answer runs, and Answer moves the call away, so a Recorder serves for one call.
struct Recorder {
    FakeRefpropCall call;

    explicit Recorder(const char* name) { call.name = name; }
    Recorder& Doubles(std::initializer_list<const double*> values)
    {
        // The values are copied now, before Answer writes outputs, so a caller that reuses a
        // variable for input and output still has its input on record.
        for (const double* value : values)
            call.doubles.push_back(*value);
        return *this;
    }
    Recorder& Ints(std::initializer_list<const int*> values)
    {
        for (const int* value : values)
            call.ints.push_back(*value);
        return *this;
    }
    Recorder& Text(const char* text, int length)
    {
        // The member function hides the free one of the same name, so the leading :: is needed to
        // reach it.
        call.texts.push_back(::Text(text, length));
        return *this;
    }
    Recorder& Lengths(std::initializer_list<int> lengths)
    {
        // This replaces the list where the other setters append, so the lengths of one call must
        // be passed together.
        call.lengths.assign(lengths);
        return *this;
    }
    Recorder& Composition(const double* x)
    {
        call.composition.assign(x, x + kComponents);
        return *this;
    }
    // Records the call and writes the scripted answer.
    void Answer(std::initializer_list<double*> outputs, std::initializer_list<int*> intOutputs = {},
        int* ierr = nullptr, char* herr = nullptr, int lerr = 0)
    {
        // The name is copied before the move, since the moved-from call can no longer be relied on
        // to hold it and it is the key to the answer.
        const std::string name = call.name;
        Control().calls.push_back(std::move(call));
        // Looking up an entry that was not scripted creates a default answer, so its outputs come
        // out as 0.
        const FakeRefpropAnswer& answer = Control().answers[name];
        std::size_t index = 0;
        // Outputs are filled by position, and those past the end of the script become 0. With { 2,
        // 10, 0.3 } for TPFLSHdll, D, Dl and Dv get these values and the rest get 0. They are
        // written even when an error is scripted.
        for (double* output : outputs)
            *output = index < answer.outputs.size() ? answer.outputs[index++] : 0;
        index = 0;
        for (int* output : intOutputs)
            *output = index < answer.intOutputs.size() ? answer.intOutputs[index++] : 0;
        // Entry points without error arguments, such as WMOLdll and THERMdll, leave these pointers
        // null.
        if (ierr != nullptr)
            *ierr = answer.ierr;
        if (herr != nullptr && lerr > 0) {
            // At most lerr characters are copied and a terminator is then set within the buffer.
            // With a length of 255, "bad state" ends at index 9, while a text of 255 or more loses
            // everything after its first 254 characters. The check for a positive lerr keeps lerr
            // - 1 from wrapping around.
            const std::size_t size = std::min(answer.herr.size(), static_cast<std::size_t>(lerr));
            std::memcpy(herr, answer.herr.data(), size);
            herr[std::min(size, static_cast<std::size_t>(lerr) - 1)] = '\0';
        }
    }
};

// The flashes of two inputs and the common outputs.
void Flash(const char* name, double* a, double* b, double* x, std::initializer_list<double*> outputs, int* ierr,
    char* herr, int lerr)
{
    // The order of outputs passed in here is the order a test's script must follow; it leaves out
    // the two inputs.
    Recorder(name).Doubles({ a, b }).Composition(x).Lengths({ lerr }).Answer(outputs, {}, ierr, herr, lerr);
}

// Here root is an input and goes on record among the integers. It carries the root choice kr for
// some flashes and kq for those that take a quality.
void FlashWithRoot(const char* name, double* a, double* b, double* x, int* root,
    std::initializer_list<double*> outputs, int* ierr, char* herr, int lerr)
{
    Recorder(name).Doubles({ a, b }).Ints({ root }).Composition(x).Lengths({ lerr }).Answer(
        outputs, {}, ierr, herr, lerr);
}

} // namespace

extern "C" {

// Gives the test the same block the entry points use. The library keeps ownership, so the pointer
// must not be deleted or used after the library is unloaded.
FakeRefpropControl* FakeRefpropControlBlock()
{
    return &Control();
}

// The text lengths follow the other arguments by value, in the order of the texts, as Fortran
// compilers commonly pass them. They are recorded so that a test can check the buffer sizes.
void SETUPdll(int* nc, char* hfld, char* hmx, char* hrf, int* ierr, char* herr, int lfld, int lmx, int lrf, int lerr)
{
    Recorder("SETUPdll")
        .Ints({ nc })
        .Text(hfld, lfld)
        .Text(hmx, lmx)
        .Text(hrf, lrf)
        .Lengths({ lfld, lmx, lrf, lerr })
        .Answer({}, {}, ierr, herr, lerr);
}

// The last four doubles count as outputs here: what the caller put in them is not recorded and is
// overwritten, with 0 if nothing is scripted.
void SETREFdll(char* hrf, int* ixflag, double* x, double* h0, double* s0, double* t0, double* p0, int* ierr,
    char* herr, int lrf, int lerr)
{
    Recorder("SETREFdll")
        .Ints({ ixflag })
        .Text(hrf, lrf)
        .Composition(x)
        .Lengths({ lrf, lerr })
        .Answer({ h0, s0, t0, p0 }, {}, ierr, herr, lerr);
}

// There is no error argument, so a failure cannot be scripted; the molar mass is the first
// scripted output.
void WMOLdll(double* x, double* wm)
{
    Recorder("WMOLdll").Composition(x).Answer({ wm });
}

// The component is chosen by number and no composition is passed. The triple-point temperature is
// the second output, after the molar mass.
void INFOdll(int* icomp, double* wm, double* ttrp, double* tnbp, double* tc, double* pc, double* dc, double* zc,
    double* acf, double* dip, double* rgas)
{
    Recorder("INFOdll").Ints({ icomp }).Answer({ wm, ttrp, tnbp, tc, pc, dc, zc, acf, dip, rgas });
}

#ifndef FAKE_REFPROP_PARTIAL
// Left out of the partial build, so that the binding finds no such entry and its handling of an
// empty slot can be tested.
void CRITPdll(double* x, double* tc, double* pc, double* dc, int* ierr, char* herr, int lerr)
{
    Recorder("CRITPdll").Composition(x).Lengths({ lerr }).Answer({ tc, pc, dc }, {}, ierr, herr, lerr);
}
#endif

// Here t, D and p are inputs, while tmin, tmax, Dmax and pmax are outputs. A script must give the
// density before the pressure.
void LIMITKdll(char* htyp, int* icomp, double* t, double* D, double* p, double* tmin, double* tmax, double* Dmax,
    double* pmax, int* ierr, char* herr, int ltyp, int lerr)
{
    Recorder("LIMITKdll")
        .Doubles({ t, D, p })
        .Ints({ icomp })
        .Text(htyp, ltyp)
        .Lengths({ ltyp, lerr })
        .Answer({ tmin, tmax, Dmax, pmax }, {}, ierr, herr, lerr);
}

// Unlike LIMITKdll, this records a composition and no component number; the scripted outputs keep
// the same order.
void LIMITXdll(char* htyp, double* t, double* D, double* p, double* x, double* tmin, double* tmax, double* Dmax,
    double* pmax, int* ierr, char* herr, int ltyp, int lerr)
{
    Recorder("LIMITXdll")
        .Doubles({ t, D, p })
        .Text(htyp, ltyp)
        .Composition(x)
        .Lengths({ ltyp, lerr })
        .Answer({ tmin, tmax, Dmax, pmax }, {}, ierr, herr, lerr);
}

// The two unnamed pointers are neither read nor written, so the caller's arrays keep what they
// held. The same goes for the unnamed pointers of the other entry points.
void SATTdll(double* t, double* x, int* kph, double* p, double* Dl, double* Dv, double*, double*, int* ierr,
    char* herr, int lerr)
{
    Recorder("SATTdll").Doubles({ t }).Ints({ kph }).Composition(x).Lengths({ lerr }).Answer(
        { p, Dl, Dv }, {}, ierr, herr, lerr);
}

void SATPdll(double* p, double* x, int* kph, double* t, double* Dl, double* Dv, double*, double*, int* ierr,
    char* herr, int lerr)
{
    Recorder("SATPdll").Doubles({ p }).Ints({ kph }).Composition(x).Lengths({ lerr }).Answer(
        { t, Dl, Dv }, {}, ierr, herr, lerr);
}

// The root code kr is an output here and comes from the integer script, while in flashes such as
// THFLSHdll it is an input. Of the integers, kph alone goes on record.
void SATDdll(double* D, double* x, int* kph, int* kr, double* t, double* p, double* Dl, double* Dv, double*, double*,
    int* ierr, char* herr, int lerr)
{
    Recorder("SATDdll").Doubles({ D }).Ints({ kph }).Composition(x).Lengths({ lerr }).Answer(
        { t, p, Dl, Dv }, { kr }, ierr, herr, lerr);
}

// The arguments mix integers and doubles root by root, but a script keeps them apart. Outputs {
// 250, 300, 1, 260, 700, 2 } with integers { 2, 1, 2 } give two roots, the second with phase 2 at
// 260 K and 700 kPa.
void SATHdll(double* h, double* x, int* kph, int* nroot, int* k1, double* t1, double* p1, double* D1, int* k2,
    double* t2, double* p2, double* D2, int* ierr, char* herr, int lerr)
{
    Recorder("SATHdll").Doubles({ h }).Ints({ kph }).Composition(x).Lengths({ lerr }).Answer(
        { t1, p1, D1, t2, p2, D2 }, { nroot, k1, k2 }, ierr, herr, lerr);
}

// Same layout as SATHdll with a third root: nine doubles, then the count and three phases as
// integers.
void SATSdll(double* s, double* x, int* kph, int* nroot, int* k1, double* t1, double* p1, double* D1, int* k2,
    double* t2, double* p2, double* D2, int* k3, double* t3, double* p3, double* D3, int* ierr, char* herr, int lerr)
{
    Recorder("SATSdll").Doubles({ s }).Ints({ kph }).Composition(x).Lengths({ lerr }).Answer(
        { t1, p1, D1, t2, p2, D2, t3, p3, D3 }, { nroot, k1, k2, k3 }, ierr, herr, lerr);
}

// The energy e stands between pressure and enthalpy, so a script that wants only h must still hold
// a place for e.
void THERMdll(double* t, double* D, double* x, double* p, double* e, double* h, double* s, double* cv, double* cp,
    double* w, double* hjt)
{
    Recorder("THERMdll").Doubles({ t, D }).Composition(x).Answer({ p, e, h, s, cv, cp, w, hjt });
}

#ifndef FAKE_REFPROP_PARTIAL
// Also missing from the partial build. The requested phase comes before the guess code in the
// recorded integers.
void TPRHOdll(double* t, double* p, double* x, int* kph, int* kguess, double* D, int* ierr, char* herr, int lerr)
{
    Recorder("TPRHOdll").Doubles({ t, p }).Ints({ kph, kguess }).Composition(x).Lengths({ lerr }).Answer(
        { D }, {}, ierr, herr, lerr);
}
#endif

// With zero-based positions, the enthalpy is at 5 and the entropy at 6, after D, Dl, Dv, q and e.
void TPFLSHdll(double* t, double* p, double* x, double* D, double* Dl, double* Dv, double*, double*, double* q,
    double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    Flash("TPFLSHdll", t, p, x, { D, Dl, Dv, q, e, h, s, cv, cp, w }, ierr, herr, lerr);
}

void TDFLSHdll(double* t, double* D, double* x, double* p, double* Dl, double* Dv, double*, double*, double* q,
    double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    Flash("TDFLSHdll", t, D, x, { p, Dl, Dv, q, e, h, s, cv, cp, w }, ierr, herr, lerr);
}

// Pressure and density are both results here and the given enthalpy is not repeated, so position 6
// holds the entropy.
void THFLSHdll(double* t, double* h, double* x, int* kr, double* p, double* D, double* Dl, double* Dv, double*,
    double*, double* q, double* e, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    FlashWithRoot("THFLSHdll", t, h, x, kr, { p, D, Dl, Dv, q, e, s, cv, cp, w }, ierr, herr, lerr);
}

void TSFLSHdll(double* t, double* s, double* x, int* kr, double* p, double* D, double* Dl, double* Dv, double*,
    double*, double* q, double* e, double* h, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    FlashWithRoot("TSFLSHdll", t, s, x, kr, { p, D, Dl, Dv, q, e, h, cv, cp, w }, ierr, herr, lerr);
}

void TEFLSHdll(double* t, double* e, double* x, int* kr, double* p, double* D, double* Dl, double* Dv, double*,
    double*, double* q, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    FlashWithRoot("TEFLSHdll", t, e, x, kr, { p, D, Dl, Dv, q, h, s, cv, cp, w }, ierr, herr, lerr);
}

// The quality is an input, so it drops out of the results; e, h and s are at positions 4, 5 and 6.
void TQFLSHdll(double* t, double* q, double* x, int* kq, double* p, double* D, double* Dl, double* Dv, double*,
    double*, double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    FlashWithRoot("TQFLSHdll", t, q, x, kq, { p, D, Dl, Dv, e, h, s, cv, cp, w }, ierr, herr, lerr);
}

void PDFLSHdll(double* p, double* D, double* x, double* t, double* Dl, double* Dv, double*, double*, double* q,
    double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    Flash("PDFLSHdll", p, D, x, { t, Dl, Dv, q, e, h, s, cv, cp, w }, ierr, herr, lerr);
}

void PHFLSHdll(double* p, double* h, double* x, double* t, double* D, double* Dl, double* Dv, double*, double*,
    double* q, double* e, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    Flash("PHFLSHdll", p, h, x, { t, D, Dl, Dv, q, e, s, cv, cp, w }, ierr, herr, lerr);
}

// Temperature and density lead the results, and position 6 holds the enthalpy, as the entropy was
// given.
void PSFLSHdll(double* p, double* s, double* x, double* t, double* D, double* Dl, double* Dv, double*, double*,
    double* q, double* e, double* h, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    Flash("PSFLSHdll", p, s, x, { t, D, Dl, Dv, q, e, h, cv, cp, w }, ierr, herr, lerr);
}

void PEFLSHdll(double* p, double* e, double* x, double* t, double* D, double* Dl, double* Dv, double*, double*,
    double* q, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    Flash("PEFLSHdll", p, e, x, { t, D, Dl, Dv, q, h, s, cv, cp, w }, ierr, herr, lerr);
}

void PQFLSHdll(double* p, double* q, double* x, int* kq, double* t, double* D, double* Dl, double* Dv, double*,
    double*, double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    FlashWithRoot("PQFLSHdll", p, q, x, kq, { t, D, Dl, Dv, e, h, s, cv, cp, w }, ierr, herr, lerr);
}

void DHFLSHdll(double* D, double* h, double* x, double* t, double* p, double* Dl, double* Dv, double*, double*,
    double* q, double* e, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    Flash("DHFLSHdll", D, h, x, { t, p, Dl, Dv, q, e, s, cv, cp, w }, ierr, herr, lerr);
}

// The given density is not returned, so the pressure takes the second place, directly before Dl.
void DSFLSHdll(double* D, double* s, double* x, double* t, double* p, double* Dl, double* Dv, double*, double*,
    double* q, double* e, double* h, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    Flash("DSFLSHdll", D, s, x, { t, p, Dl, Dv, q, e, h, cv, cp, w }, ierr, herr, lerr);
}

void DEFLSHdll(double* D, double* e, double* x, double* t, double* p, double* Dl, double* Dv, double*, double*,
    double* q, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    Flash("DEFLSHdll", D, e, x, { t, p, Dl, Dv, q, h, s, cv, cp, w }, ierr, herr, lerr);
}

// The one flash that returns t, p and D together. Neither h nor s is among its results, so cv
// follows e directly.
void HSFLSHdll(double* h, double* s, double* x, double* t, double* p, double* D, double* Dl, double* Dv, double*,
    double*, double* q, double* e, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    Flash("HSFLSHdll", h, s, x, { t, p, D, Dl, Dv, q, e, cv, cp, w }, ierr, herr, lerr);
}

#ifndef FAKE_REFPROP_PARTIAL
// Missing from the partial build, while its counterpart MELTPdll is there in both builds.
void MELTTdll(double* t, double* x, double* p, int* ierr, char* herr, int lerr)
{
    Recorder("MELTTdll").Doubles({ t }).Composition(x).Lengths({ lerr }).Answer({ p }, {}, ierr, herr, lerr);
}
#endif

void MELTPdll(double* p, double* x, double* t, int* ierr, char* herr, int lerr)
{
    Recorder("MELTPdll").Doubles({ p }).Composition(x).Lengths({ lerr }).Answer({ t }, {}, ierr, herr, lerr);
}

void SUBLTdll(double* t, double* x, double* p, int* ierr, char* herr, int lerr)
{
    Recorder("SUBLTdll").Doubles({ t }).Composition(x).Lengths({ lerr }).Answer({ p }, {}, ierr, herr, lerr);
}

void SUBLPdll(double* p, double* x, double* t, int* ierr, char* herr, int lerr)
{
    Recorder("SUBLPdll").Doubles({ p }).Composition(x).Lengths({ lerr }).Answer({ t }, {}, ierr, herr, lerr);
}

void TRNPRPdll(double* t, double* D, double* x, double* eta, double* tcx, int* ierr, char* herr, int lerr)
{
    Recorder("TRNPRPdll").Doubles({ t, D }).Composition(x).Lengths({ lerr }).Answer(
        { eta, tcx }, {}, ierr, herr, lerr);
}

// The recorded doubles are the temperature and then the liquid density.
void SURFTdll(double* t, double* Dl, double* x, double* sigma, int* ierr, char* herr, int lerr)
{
    Recorder("SURFTdll").Doubles({ t, Dl }).Composition(x).Lengths({ lerr }).Answer({ sigma }, {}, ierr, herr, lerr);
}

// Like THERMdll, it has no error argument or text length, so a script can set its value alone.
void DIELECdll(double* t, double* D, double* x, double* de)
{
    Recorder("DIELECdll").Doubles({ t, D }).Composition(x).Answer({ de });
}

} // extern "C"
