#pragma once
// The connection settings of a driver as one record: the address and the
// port, followed by what a family adds in its own record derived from this one.

#include <string>

struct CCommSettings {
    CCommSettings() = default;
    CCommSettings(const CCommSettings&) = default;
    CCommSettings& operator=(const CCommSettings&) = default;
    virtual ~CCommSettings() = default;

    std::string Address;
    int Port = 0;
};
