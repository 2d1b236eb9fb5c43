#pragma once
// Writing an entry point's outputs: every output pointer may be null.

namespace propengine {

inline void Zero(double* value)
{
    if (value)
        *value = 0;
}

inline void Set(double* target, double value)
{
    if (target)
        *target = value;
}

} // namespace propengine
