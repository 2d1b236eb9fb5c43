#include "calc/refprop/CRefProp.h"

#include "calc/refprop/RefPropFolder.h"
#include "core/OperationLog.h"
#include "win/system/DynamicLibrary.h"

#include <cstring>

namespace {

// "Refprop.dll" is "libRefprop.so"; a name with a folder keeps it.
std::string LibraryFilePath(const std::string& name)
{
    std::string path = name;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    if (dot != std::string::npos && file.compare(dot, std::string::npos, ".dll") == 0)
        file = "lib" + file.substr(0, dot) + ".so";
    // A bare name never reaches the system library path, where any library of that name would do.
    return (folder.empty() ? RefPropFolder : folder) + file;
}

} // namespace

CRefProp::CRefProp() : m_library(std::make_unique<win::DynamicLibrary>())
{
    ResetRefPropFolder();
}

// The library stays loaded for the whole run: it is freed only with the binding.
CRefProp::~CRefProp() = default;

bool CRefProp::BindLibrary(const std::string& name)
{
    if (m_loaded)
        return true;
    const std::string path = LibraryFilePath(name);
    if (!m_library->Load(path)) {
        DebugPrint("refprop: %s: %s\n", path.c_str(), m_library->LastError().c_str());
        return false;
    }
    BindEntries();
    m_loaded = true;
    m_libraryPath = path;
    ClearState();
    WriteLog("refprop 読込: %s\n", path.c_str());
    return true;
}

void CRefProp::BindEntries()
{
    for (std::size_t index = 0; index < kRefpropEntryCount; ++index)
        m_entries[index] = m_library->Symbol(RefpropEntryName(static_cast<RefpropEntry>(index)));
}

void CRefProp::ClearState()
{
    std::memset(m_herr, 0, sizeof m_herr);
    std::memset(m_herr2, 0, sizeof m_herr2);
    std::memset(m_hmx, 0, sizeof m_hmx);
    std::memset(m_hrf, 0, sizeof m_hrf);
    std::memset(m_hfld, 0, sizeof m_hfld);
    std::memset(m_x, 0, sizeof m_x);
    std::memset(m_xl, 0, sizeof m_xl);
    std::memset(m_xv, 0, sizeof m_xv);
    m_nc = 0;
    m_phase = 0;
    m_ierr = 0;
    m_ierr2 = 0;
    m_rootCode = 0;
    m_state = RefpropState();
}
