#pragma once
// A failure of a property calculation with the code and text the entry
// points hand back (codes in RefpropAbi.h).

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

} // namespace propengine
