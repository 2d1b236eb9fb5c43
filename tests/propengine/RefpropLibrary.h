#pragma once
// libRefprop.so opened with dlopen and its entry points found with dlsym, as
// the binding reaches them, with the calls the tests make in the binding's
// argument forms (character buffers of 10000, 255 and 3 with their lengths).

#include "propengine/FluidData.h"
#include "propengine/RefpropAbi.h"

#include <string>
#include <vector>

namespace zmotest {

struct RefpropLibrary {
    static RefpropLibrary& Instance();

    void* Find(const char* name) const;

    // SETUPdll with the file of the fluid (base name) in the build's fluid
    // folder, then SETREFdll "DEF"; returns the error code.
    int Setup(const std::string& name, std::string* text = nullptr) const;
    int SetupPath(int components, const std::string& list, std::string* text = nullptr) const;
    // SETUPdll of several components with a mixing-rule file (the build's
    // hmx.bnc unless named), then SETREFdll "DEF".
    int SetupMixture(const std::vector<std::string>& files, std::string* text = nullptr,
        const std::string& mixingRules = "") const;

    decltype(&SETUPdll) setup;
    decltype(&SETREFdll) setref;
    decltype(&WMOLdll) wmol;
    decltype(&INFOdll) info;
    decltype(&CRITPdll) critp;
    decltype(&LIMITKdll) limitk;
    decltype(&LIMITXdll) limitx;
    decltype(&SATTdll) satt;
    decltype(&SATPdll) satp;
    decltype(&SATDdll) satd;
    decltype(&SATHdll) sath;
    decltype(&SATSdll) sats;
    decltype(&THERMdll) therm;
    decltype(&TPRHOdll) tprho;
    decltype(&TPFLSHdll) tpflsh;
    decltype(&TDFLSHdll) tdflsh;
    decltype(&THFLSHdll) thflsh;
    decltype(&TSFLSHdll) tsflsh;
    decltype(&TEFLSHdll) teflsh;
    decltype(&TQFLSHdll) tqflsh;
    decltype(&PDFLSHdll) pdflsh;
    decltype(&PHFLSHdll) phflsh;
    decltype(&PSFLSHdll) psflsh;
    decltype(&PEFLSHdll) peflsh;
    decltype(&PQFLSHdll) pqflsh;
    decltype(&DHFLSHdll) dhflsh;
    decltype(&DSFLSHdll) dsflsh;
    decltype(&DEFLSHdll) deflsh;
    decltype(&HSFLSHdll) hsflsh;
    decltype(&TRNPRPdll) trnprp;
    decltype(&SURFTdll) surft;
    decltype(&DIELECdll) dielec;
    decltype(&MELTTdll) meltt;
    decltype(&MELTPdll) meltp;
    decltype(&SUBLTdll) sublt;
    decltype(&SUBLPdll) sublp;

private:
    RefpropLibrary();
    void* handle_;
};

// The fluid files of the build: base names, and each file read.
std::vector<std::string> FluidNames();
propengine::FluidData ReadFluid(const std::string& name);
std::string FluidFolder();
std::string MixtureFolder();

// A mixture file as the binding reads it: component files and mole fractions.
struct MixtureFile {
    std::vector<std::string> files;
    std::vector<double> fractions;
};
MixtureFile ReadMixtureFile(const std::string& blend);

} // namespace zmotest
