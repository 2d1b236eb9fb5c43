#pragma once
// The build's own property library over the test folder as the process's
// binding, with the refrigerant list it gives; the binding and the folder are
// cleared again when it goes.

#include "calc/refprop/CRefPropObj.h"

#include <memory>

namespace moltest {

class LibraryBinding {
public:
    LibraryBinding() = default;
    ~LibraryBinding();
    LibraryBinding(const LibraryBinding&) = delete;
    LibraryBinding& operator=(const LibraryBinding&) = delete;

    // The binding is made after the folder is set, which it reads; false when the library cannot be loaded.
    bool Load();
    CRefPropObj& Binding() { return *m_binding; }

private:
    std::unique_ptr<CRefPropObj> m_binding;
};

} // namespace moltest
