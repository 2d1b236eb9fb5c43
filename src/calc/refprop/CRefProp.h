#pragma once
// The binding of the refrigerant-property library: the library handle, the
// table of its entry points, the fluid set-up and the state variables every
// property operation shares, and the lock its users hold around a sequence
// of calls (the library keeps one current fluid for the process).

#include "calc/refprop/RefpropEntryTypes.h"
#include "calc/refprop/RefpropState.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>

namespace win {
class DynamicLibrary;
}

constexpr int kRefpropMaxComponents = 20;
constexpr int kRefpropErrorLength = 255;
constexpr int kRefpropFileListLength = 10000;
constexpr int kRefpropPathLength = 255;
constexpr int kRefpropCodeLength = 3;
// Property kinds T, P, D, V, H, S, W, U, K, N by the library and five unit systems.
constexpr int kRefpropUnitKinds = 10;
constexpr int kRefpropUnitSystems = 5;

class CRefProp {
public:
    CRefProp();
    virtual ~CRefProp();
    CRefProp(const CRefProp&) = delete;
    CRefProp& operator=(const CRefProp&) = delete;

    // Loads and binds the library once: "X.dll" is "libX.so"; a bare name
    // is looked for in RefPropFolder alone, a name with a folder as given.
    bool BindLibrary(const std::string& name);
    // The library file bound; empty before.
    const std::string& LibraryPath() const { return m_libraryPath; }
    bool IsBound(RefpropEntry entry) const { return m_entries[static_cast<std::size_t>(entry)] != nullptr; }

    bool m_loaded = false;
    int m_ierr = 0;
    // Recursive: an evaluation holds it while the calculator sends messages
    // to the main window, whose repaint takes it again on the same thread.
    std::recursive_mutex RefpropLock;

protected:
    template <RefpropEntry E>
    RefpropEntryFunction<E>* Entry() const
    {
        return reinterpret_cast<RefpropEntryFunction<E>*>(m_entries[static_cast<std::size_t>(E)]);
    }

    char m_herr[kRefpropErrorLength + 1] {};
    char m_herr2[kRefpropErrorLength + 1] {};
    char m_hmx[kRefpropPathLength + 1] {};
    char m_hrf[kRefpropCodeLength + 1] {};
    char m_hfld[kRefpropFileListLength + 1] {};
    int m_nc = 0;
    int m_phase = 0;
    double m_x[kRefpropMaxComponents] {};
    double m_xl[kRefpropMaxComponents] {};
    double m_xv[kRefpropMaxComponents] {};
    int m_ierr2 = 0;
    int m_rootCode = 0;
    RefpropState m_state;
    std::array<std::array<std::string, kRefpropUnitSystems>, kRefpropUnitKinds> m_unitNames;
    std::array<std::string, kRefpropUnitKinds> m_libraryUnits;
    std::string m_fluidName;

private:
    void BindEntries();
    void ClearState();

    std::unique_ptr<win::DynamicLibrary> m_library;
    std::array<void*, kRefpropEntryCount> m_entries {};
    std::string m_libraryPath;
};
