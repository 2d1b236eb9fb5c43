#include "MolLibraryBinding.h"
#include "support/TestFiles.h"

#include "calc/refprop/RefrigerantListing.h"

#include <cstdlib>

namespace moltest {

LibraryBinding::~LibraryBinding()
{
    SetRefPropObj(nullptr);
    unsetenv("RPPrefix");
}

bool LibraryBinding::Load()
{
    setenv("RPPrefix", zmotest::BuildFile(ZMO_REFPROP_TEST_FOLDER), 1);
    m_binding = std::make_unique<CRefPropObj>();
    if (!m_binding->LoadLibrary())
        return false;
    SetRefPropObj(m_binding.get());
    ListRefrigerants(g_RefrigerantList);
    return true;
}

} // namespace moltest
