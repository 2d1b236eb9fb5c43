#pragma once
// A failure of a property calculation with the code and text the entry
// points hand back (codes in RefpropAbi.h).

#include <cstdio>
#include <stdexcept>
#include <string>

namespace propengine {

class PropertyError : public std::runtime_error {
public:
    PropertyError(int code, const std::string& text) : std::runtime_error(text), code_(code) {}

    int Code() const { return code_; }

private:
    int code_;
};

// A number as the error texts quote it.
inline std::string ErrorNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

} // namespace propengine
