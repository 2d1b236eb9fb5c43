/*
 * Reports errors, checks library entries and gives access to the shared binding. Two separate
 * pairs of code and text are kept, so a failure noted in the second leaves the first untouched. An
 * operation checks its entries with Require or RequireSecond before calling them, then passes the
 * outcome on through the matching HandBack method.
 */
#include "calc/refprop/CRefPropObj.h"

#include "calc/refprop/RefPropFolder.h"
#include "calc/refprop/RefpropText.h"
#include "core/TextUtility.h"

#include <cstring>

namespace {

CRefPropObj* g_binding = nullptr;

void StoreText(char (&text)[kRefpropErrorLength + 1], const std::string& value)
{
    // strncpy writes no terminator when the text fills the whole count, so the last byte is set by
    // hand.
    std::strncpy(text, value.c_str(), kRefpropErrorLength);
    text[kRefpropErrorLength] = '\0';
}

std::string NotInLibrary(RefpropEntry entry)
{
    return FormatText("%s is not in the library", RefpropEntryName(entry));
}

// The entry of the list that is empty, or the list's end.
const RefpropEntry* FirstEmpty(const CRefProp& binding, std::initializer_list<RefpropEntry> entries)
{
    for (const RefpropEntry& entry : entries)
        if (!binding.IsBound(entry))
            return &entry;
    return entries.end();
}

} // namespace

bool CRefPropObj::LoadLibrary()
{
    return BindLibrary("Refprop.dll");
}

std::string CRefPropObj::GetRefPropFolder() const
{
    return RefPropFolder;
}

bool CRefPropObj::FluidFileExists(const std::string& name) const
{
    if (!m_loaded || IsUnsafeFluidName(name))
        return false;
    const std::string upper = UpperCased(name);
    // Searching from 1 demands a name before the suffix: r410a.mix is looked up among the
    // mixtures, r134a as R134A.fld among the fluids.
    const std::size_t mix = upper.find(".MIX", 1);
    const std::string path
        = mix != std::string::npos ? MixturesFolder() + upper : FluidsFolder() + upper + ".fld";
    return !FindFileNoCase(path).empty();
}

bool CRefPropObj::Fail(const std::string& text)
{
    m_ierr = 1;
    StoreText(m_herr, text);
    return false;
}

bool CRefPropObj::Require(std::initializer_list<RefpropEntry> entries)
{
    const RefpropEntry* empty = FirstEmpty(*this, entries);
    // A copied initializer_list shares its elements, so the end returned by the helper equals this
    // one. Success leaves an earlier m_ierr standing.
    if (empty == entries.end())
        return true;
    return Fail(NotInLibrary(*empty));
}

bool CRefPropObj::RequireSecond(std::initializer_list<RefpropEntry> entries)
{
    const RefpropEntry* empty = FirstEmpty(*this, entries);
    if (empty == entries.end())
        return true;
    m_ierr2 = 1;
    StoreText(m_herr2, NotInLibrary(*empty));
    return false;
}

void CRefPropObj::HandBack(int* ierr, std::string* herr)
{
    if (ierr != nullptr)
        *ierr = m_ierr;
    if (herr != nullptr)
        *herr = m_herr;
    // Only the text is cleared, even when no output was asked for; GetLastError still gives the
    // code afterwards.
    m_herr[0] = '\0';
}

void CRefPropObj::HandBackSecond(int* ierr, std::string* herr)
{
    CopySecondError(ierr, herr);
    m_herr2[0] = '\0';
}

void CRefPropObj::CopySecondError(int* ierr, std::string* herr) const
{
    if (ierr != nullptr)
        *ierr = m_ierr2;
    if (herr != nullptr)
        *herr = m_herr2;
}

// Calls the entry unchecked, so WMOLdll must have been required before, and m_x must hold the
// current composition.
double CRefPropObj::MolarMass()
{
    Entry<RefpropEntry::WMOLdll>()(m_x, &m_state.wm);
    return m_state.wm;
}

double CRefPropObj::ToMassBasis(double value) const
{
    // Needs the molar mass of the current fluid in the state. With wm in g/mol, 20000 J/mol at 100
    // g/mol gives 200 kJ/kg.
    return value / m_state.wm;
}

CRefPropObj& RefPropObj()
{
    if (g_binding != nullptr)
        return *g_binding;
    static CRefPropObj g_RefPropObj;
    return g_RefPropObj;
}

void SetRefPropObj(CRefPropObj* binding)
{
    // The pointer is not owned: the object must outlive its use here, until nullptr is set.
    g_binding = binding;
}
