#pragma once
// The parts a fluid file's transport models, melting and sublimation lines may hold: per
// model kind, role and form, the groups of coefficient lists (the lists of a
// group share one length) and the single values it needs.

#include <string>
#include <vector>

namespace propengine {

enum class ModelKind { Viscosity, Conductivity, MeltingLine, SublimationLine };

struct PartShape {
    ModelKind kind;
    std::string role;
    std::string form;
    std::vector<std::vector<std::string>> groups;
    std::vector<std::string> scalars;
};

// Null for a part the library does not know in that kind of model.
const PartShape* FindPartShape(ModelKind kind, const std::string& role, const std::string& form);

// The forms a model may take ("composite", "ECS", "coded").
bool KnownModelForm(const std::string& form);

} // namespace propengine
