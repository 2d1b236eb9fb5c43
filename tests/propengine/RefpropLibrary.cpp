#include "propengine/RefpropLibrary.h"
#include "propengine/FluidFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zmotest {

namespace {

template <typename F>
void Bind(const RefpropLibrary& library, F& slot, const char* name)
{
    slot = reinterpret_cast<F>(library.Find(name));
}

} // namespace

RefpropLibrary& RefpropLibrary::Instance()
{
    static RefpropLibrary library;
    return library;
}

RefpropLibrary::RefpropLibrary()
    : handle_(dlopen(zmotest::BuildFile(ZMO_REFPROP_LIBRARY), RTLD_NOW | RTLD_LOCAL))
{
    if (!handle_)
        throw std::runtime_error(std::string("cannot load the property library: ") + dlerror());
    Bind(*this, setup, "SETUPdll");
    Bind(*this, setref, "SETREFdll");
    Bind(*this, wmol, "WMOLdll");
    Bind(*this, info, "INFOdll");
    Bind(*this, critp, "CRITPdll");
    Bind(*this, limitk, "LIMITKdll");
    Bind(*this, limitx, "LIMITXdll");
    Bind(*this, satt, "SATTdll");
    Bind(*this, satp, "SATPdll");
    Bind(*this, satd, "SATDdll");
    Bind(*this, sath, "SATHdll");
    Bind(*this, sats, "SATSdll");
    Bind(*this, therm, "THERMdll");
    Bind(*this, tprho, "TPRHOdll");
    Bind(*this, tpflsh, "TPFLSHdll");
    Bind(*this, tdflsh, "TDFLSHdll");
    Bind(*this, thflsh, "THFLSHdll");
    Bind(*this, tsflsh, "TSFLSHdll");
    Bind(*this, teflsh, "TEFLSHdll");
    Bind(*this, tqflsh, "TQFLSHdll");
    Bind(*this, pdflsh, "PDFLSHdll");
    Bind(*this, phflsh, "PHFLSHdll");
    Bind(*this, psflsh, "PSFLSHdll");
    Bind(*this, peflsh, "PEFLSHdll");
    Bind(*this, pqflsh, "PQFLSHdll");
    Bind(*this, dhflsh, "DHFLSHdll");
    Bind(*this, dsflsh, "DSFLSHdll");
    Bind(*this, deflsh, "DEFLSHdll");
    Bind(*this, hsflsh, "HSFLSHdll");
    Bind(*this, trnprp, "TRNPRPdll");
    Bind(*this, surft, "SURFTdll");
    Bind(*this, dielec, "DIELECdll");
    Bind(*this, meltt, "MELTTdll");
    Bind(*this, meltp, "MELTPdll");
    Bind(*this, sublt, "SUBLTdll");
    Bind(*this, sublp, "SUBLPdll");
}

void* RefpropLibrary::Find(const char* name) const
{
    return dlsym(handle_, name);
}

namespace {

int SetupWith(const RefpropLibrary& library, int components, const std::string& list, const std::string& rules,
    std::string* text)
{
    std::vector<char> files(10000, '\0');
    std::copy(list.begin(), list.begin() + std::min<size_t>(list.size(), 9999), files.begin());
    char mixing[256] = "";
    rules.copy(mixing, 255);
    char reference[4] = "DEF";
    char error[256] = "";
    int nc = components, code = -999;
    library.setup(&nc, files.data(), mixing, reference, &code, error, 10000, 255, 3, 255);
    if (code <= 0) {
        const int setupCode = code;
        const std::string setupText = error;
        int flag = 2;
        double x[20] = { 1 }, h0 = 0, s0 = 0, t0 = 0, p0 = 0;
        library.setref(reference, &flag, x, &h0, &s0, &t0, &p0, &code, error, 3, 255);
        if (code == 0 && setupCode < 0) {
            code = setupCode;
            setupText.copy(error, 255);
            error[std::min<size_t>(setupText.size(), 255)] = '\0';
        }
    }
    if (text)
        *text = error;
    return code;
}

} // namespace

int RefpropLibrary::SetupPath(int components, const std::string& list, std::string* text) const
{
    return SetupWith(*this, components, list, FluidFolder() + "/hmx.bnc", text);
}

int RefpropLibrary::SetupMixture(
    const std::vector<std::string>& files, std::string* text, const std::string& mixingRules) const
{
    std::string list;
    for (const auto& file : files)
        list += FluidFolder() + "/" + file + "|";
    return SetupWith(*this, static_cast<int>(files.size()), list,
        mixingRules.empty() ? FluidFolder() + "/hmx.bnc" : mixingRules, text);
}

int RefpropLibrary::Setup(const std::string& name, std::string* text) const
{
    return SetupPath(1, FluidFolder() + "/" + name + ".fld", text);
}

std::string FluidFolder()
{
    return zmotest::BuildFile(ZMO_FLUID_FOLDER);
}

std::string MixtureFolder()
{
    return zmotest::BuildFile(ZMO_MIXTURE_FOLDER);
}

MixtureFile ReadMixtureFile(const std::string& blend)
{
    std::ifstream in(MixtureFolder() + "/" + blend + ".MIX");
    std::string line;
    for (int skipped = 0; skipped < 2; ++skipped)
        std::getline(in, line);
    std::getline(in, line);
    const int count = std::stoi(line);
    MixtureFile file;
    for (int i = 0; i < count && std::getline(in, line); ++i)
        file.files.push_back(line);
    for (int i = 0; i < count && std::getline(in, line); ++i)
        file.fractions.push_back(std::stod(line));
    if (!in || file.fractions.size() != static_cast<size_t>(count))
        throw std::runtime_error("cannot read the mixture file " + blend);
    return file;
}

std::vector<std::string> FluidNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FluidFolder()))
        if (entry.path().extension() == ".FLD")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

propengine::FluidData ReadFluid(const std::string& name)
{
    std::ifstream in(FluidFolder() + "/" + name + ".FLD", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    propengine::FluidData fluid;
    std::string error;
    if (!propengine::ReadFluidFile(text.str(), fluid, error))
        throw std::runtime_error(name + ": " + error);
    return fluid;
}

} // namespace zmotest
