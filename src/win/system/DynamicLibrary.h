#pragma once
// A shared library loaded at run time and its functions bound by name.

#include <string>

namespace win {

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary();

    // Loads the library file (cp932 path), freeing one loaded before; false with LastError when it cannot.
    bool Load(const std::string& path);
    // The address of an exported function or object; null when it is missing or nothing is loaded.
    void* Symbol(const std::string& name) const;
    void Free();
    bool IsLoaded() const { return m_handle != nullptr; }
    const std::string& LastError() const { return m_error; }

private:
    void* m_handle = nullptr;
    std::string m_error;
};

} // namespace win
