#include "win/system/DynamicLibrary.h"

#include "win/text/Cp932.h"

#include <dlfcn.h>

namespace win {

DynamicLibrary::~DynamicLibrary()
{
    Free();
}

bool DynamicLibrary::Load(const std::string& path)
{
    Free();
    m_handle = dlopen(Cp932ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        const char* error = dlerror();
        m_error = Utf8ToCp932(error != nullptr ? error : "");
        return false;
    }
    m_error.clear();
    return true;
}

void* DynamicLibrary::Symbol(const std::string& name) const
{
    if (m_handle == nullptr)
        return nullptr;
    return dlsym(m_handle, name.c_str());
}

void DynamicLibrary::Free()
{
    if (m_handle != nullptr) {
        dlclose(m_handle);
        m_handle = nullptr;
    }
}

} // namespace win
