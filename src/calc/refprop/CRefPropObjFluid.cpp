// Fluid selection: a fluid file, a mixture file, air, or a list of components
// and fractions, set up in the library with the default reference state. A
// selection is read into temporaries and taken over only when it passes.

#include "calc/refprop/CRefPropObj.h"

#include "calc/refprop/MixtureFile.h"
#include "calc/refprop/RefPropFolder.h"
#include "calc/refprop/RefpropText.h"
#include "core/OperationLog.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr char kAirComposition[] = "nitrogen,.7812,argon,.0092,oxygen,.2096";
constexpr char kMixingRules[] = "hmx.bnc";
constexpr char kReferenceState[] = "DEF";
constexpr int kReferenceFlag = 2;
constexpr int kFractionScale = 10000;

// The text up to the next comma, dropped with its comma from text.
std::string TakeField(std::string& text)
{
    const std::size_t comma = text.find(',');
    std::string field = text.substr(0, comma);
    text.erase(0, comma == std::string::npos ? text.size() : comma + 1);
    return field;
}

} // namespace

std::string CRefPropObj::SetFluid(const std::string& name)
{
    if (!m_loaded || name.empty())
        return std::string();
    m_ierr = 0;
    if (name == m_fluidName)
        return name;
    const std::string upper = UpperCased(name);
    const std::string working = upper == "AIR" ? std::string(kAirComposition) : name;
    if (!Require({ RefpropEntry::SETUPdll, RefpropEntry::SETREFdll }))
        return working;
    if (IsUnsafeFluidName(name)) {
        Fail("Invalid fluid name");
        return working;
    }
    const std::string rules = FluidsFolder() + kMixingRules;
    if (rules.size() > static_cast<std::size_t>(kRefpropPathLength)) {
        Fail("Mixing rule path too long");
        return working;
    }
    bool selected = false;
    if (upper.find(".MIX", 1) != std::string::npos)
        selected = SelectMixtureFile(name);
    else if (working.find(',', 1) == std::string::npos)
        selected = SelectSingleFluid(working);
    else
        selected = SelectComposition(working);
    if (!selected)
        return working;
    m_herr[0] = '\0';
    std::strcpy(m_hrf, kReferenceState);
    std::strcpy(m_hmx, rules.c_str());
    if (m_nc < 1) {
        Fail("Setup failed");
        return working;
    }
    if (SetUpLibrary())
        m_fluidName = name;
    SetUnitNames();
    return name;
}

bool CRefPropObj::TakeFileList(const std::string& list)
{
    if (list.size() > static_cast<std::size_t>(kRefpropFileListLength))
        return Fail("Fluid file list too long");
    std::strcpy(m_hfld, list.c_str());
    return true;
}

bool CRefPropObj::TakeComposition(const std::vector<double>& fractions)
{
    std::memset(m_x, 0, sizeof m_x);
    for (std::size_t index = 0; index < fractions.size(); ++index)
        m_x[index] = fractions[index];
    m_nc = static_cast<int>(fractions.size());
    return true;
}

// A mixture file that does not open leaves an empty file list for the
// library to refuse, with the count and fractions as they were.
bool CRefPropObj::SelectMixtureFile(const std::string& name)
{
    const std::string path = FindFileNoCase(MixturesFolder() + name);
    std::string text;
    if (path.empty() || !ReadTextFile(path, text))
        return TakeFileList(std::string());
    MixtureFile mixture;
    switch (ReadMixtureFile(text, kRefpropMaxComponents, mixture)) {
    case MixtureFileResult::TooManyComponents:
        return Fail("Too many components");
    case MixtureFileResult::Incomplete:
        return Fail("Invalid mixture file");
    case MixtureFileResult::Read:
        break;
    }
    double sum = 0;
    std::string list;
    for (std::size_t index = 0; index < mixture.components.size(); ++index) {
        list += FluidsFolder() + mixture.components[index] + "|";
        sum += mixture.fractions[index];
    }
    if (static_cast<int>(sum * kFractionScale) == 0)
        return Fail("Composition not set");
    return TakeFileList(list) && TakeComposition(mixture.fractions);
}

bool CRefPropObj::SelectSingleFluid(const std::string& name)
{
    // A pure fluid is all of the one component, whatever the last mixture left.
    return TakeFileList(FluidsFolder() + name + ".fld") && TakeComposition({ 1.0 });
}

bool CRefPropObj::SelectComposition(const std::string& composition)
{
    std::string text = composition;
    std::string list;
    std::vector<double> fractions;
    while (!text.empty()) {
        const std::string component = TakeField(text);
        if (fractions.size() == static_cast<std::size_t>(kRefpropMaxComponents))
            return Fail("Too many components");
        list += FluidsFolder() + component + ".fld|";
        fractions.push_back(std::atof(TakeField(text).c_str()));
    }
    double sum = 0;
    for (const double fraction : fractions)
        sum += fraction;
    if (static_cast<int>(sum * kFractionScale) == 0)
        return Fail("Composition not set");
    for (double& fraction : fractions)
        fraction /= sum;
    return TakeFileList(list) && TakeComposition(fractions);
}

// True when the set-up and the reference state took; a set-up that failed
// keeps its own error for the callers.
bool CRefPropObj::SetUpLibrary()
{
    Entry<RefpropEntry::SETUPdll>()(&m_nc, m_hfld, m_hmx, m_hrf, &m_ierr, m_herr, kRefpropFileListLength,
        kRefpropPathLength, kRefpropCodeLength, kRefpropErrorLength);
    if (m_ierr != 0)
        WriteLog("CRefProp ierr(%d) %s\n", m_ierr, m_herr);
    if (m_ierr > 0)
        return false;
    int flag = kReferenceFlag;
    double h0 = 0, s0 = 0, t0 = 0, p0 = 0;
    Entry<RefpropEntry::SETREFdll>()(
        m_hrf, &flag, m_x, &h0, &s0, &t0, &p0, &m_ierr, m_herr, kRefpropCodeLength, kRefpropErrorLength);
    return m_ierr <= 0;
}
