#pragma once
// The term types a fluid file may hold: per type, the coefficient lists (one
// length for all) and the single values it needs.

#include <string>
#include <vector>

namespace propengine {

enum class HelmholtzPart { Ideal, Residual };

struct TermShape {
    HelmholtzPart part;
    std::string type;
    std::vector<std::string> lists;
    std::vector<std::string> scalars;
};

// Null for a type the library does not know in that part.
const TermShape* FindTermShape(HelmholtzPart part, const std::string& type);

} // namespace propengine
