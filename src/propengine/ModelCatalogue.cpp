#include "propengine/ModelCatalogue.h"

namespace propengine {

namespace {

constexpr ModelKind V = ModelKind::Viscosity;
constexpr ModelKind K = ModelKind::Conductivity;
constexpr ModelKind M = ModelKind::MeltingLine;
constexpr ModelKind S = ModelKind::SublimationLine;

const std::vector<PartShape>& Shapes()
{
    static const std::vector<PartShape> shapes = {
        { V, "molecule", "lennard_jones", {}, { "sigma", "epsilon_over_k" } },
        { V, "dilute", "collision_integral", { { "a", "t" } }, { "C", "molar_mass" } },
        { V, "dilute", "kinetic_theory", {}, {} },
        { V, "dilute", "powers_of_T", { { "a", "t" } }, {} },
        { V, "dilute", "coded", {}, {} },
        { V, "initial_density", "Rainwater-Friend", { { "b", "t" } }, {} },
        { V, "higher_order", "modified_Batschinski_Hildebrand",
            { { "a", "d1", "t1", "gamma", "l" }, { "f", "d2", "t2" }, { "g", "h" }, { "p", "q" } },
            { "T_reduce", "D_reduce" } },
        { V, "higher_order", "coded", {}, {} },
        { V, "psi", "polynomial", { { "a", "t" } }, { "D_reducing" } },
        { K, "dilute", "ratio_of_polynomials", { { "A", "n" }, { "B", "m" } }, { "T_reducing" } },
        { K, "dilute", "eta0_and_poly", { { "A", "t" } }, {} },
        { K, "dilute", "coded", {}, {} },
        { K, "residual", "polynomial", { { "B", "d", "t" } }, { "T_reducing", "rhomass_reducing" } },
        { K, "residual", "polynomial_and_exponential", { { "A", "d", "t", "gamma", "l" } }, {} },
        { K, "critical", "simplified_Olchowy_Sengers", {},
            { "qD", "zeta0", "GAMMA", "gamma", "R0", "T_ref", "nu" } },
        { K, "critical", "coded", {}, {} },
        { K, "f_int", "polynomial", { { "a", "t" } }, { "T_reducing" } },
        { V, "dilute", "IAPWS_2008", { { "H", "i" } }, { "T_star" } },
        { V, "residual", "IAPWS_2008", { { "H", "i", "j" } }, { "D_star" } },
        { V, "critical", "IAPWS_2008", {},
            { "x_mu", "qC", "qD", "nu", "gamma", "xi0", "Gamma0", "T_R", "T_star", "D_star", "p_star" } },
        { K, "dilute", "IAPWS_2011", { { "L", "k" } }, { "T_star" } },
        { K, "residual", "IAPWS_2011", { { "L", "i", "j" } }, { "D_star" } },
        { K, "critical", "IAPWS_2011", {},
            { "Lambda", "qD", "nu", "gamma", "xi0", "Gamma0", "T_R", "T_star", "D_star", "p_star", "R" } },
        { K, "psi", "polynomial", { { "a", "t" } }, { "D_reducing" } },
        { M, "", "Simon", {}, { "T_0", "p_0", "T_min", "T_max", "a", "c" } },
        { M, "", "polynomial_in_Tr", { { "a", "t" } }, { "T_0", "p_0", "T_min", "T_max" } },
        { M, "", "polynomial_in_Theta", { { "a", "t" } }, { "T_0", "p_0", "T_min", "T_max" } },
        { S, "", "exponential_in_Tr", { { "a", "t" } }, { "T_0", "p_0", "T_min", "T_max" } },
        { S, "", "exponential_in_Theta", { { "a", "t" } }, { "T_0", "p_0", "T_min", "T_max" } },
    };
    return shapes;
}

} // namespace

const PartShape* FindPartShape(ModelKind kind, const std::string& role, const std::string& form)
{
    for (const auto& shape : Shapes())
        if (shape.kind == kind && shape.role == role && shape.form == form)
            return &shape;
    return nullptr;
}

bool KnownModelForm(const std::string& form)
{
    return form == "composite" || form == "ECS" || form == "coded" || form == "IAPWS";
}

} // namespace propengine
