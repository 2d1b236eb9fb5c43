#include "propengine/FluidFile.h"
#include "propengine/FileLines.h"
#include "propengine/ModelCatalogue.h"
#include "propengine/TermCatalogue.h"

#include <functional>
#include <map>
#include <set>

namespace propengine {

namespace {

double Single(const Line& line)
{
    if (line.words.size() != 2)
        throw Refusal(line.number, "'" + line.words[0] + "' takes one number");
    return ParseNumber(line, line.words[1]);
}

std::string OneWord(const Line& line)
{
    if (line.words.size() != 2)
        throw Refusal(line.number, "'" + line.words[0] + "' takes one word");
    return line.words[1];
}

bool Flag(const Line& line)
{
    const std::string word = OneWord(line);
    if (word != "0" && word != "1")
        throw Refusal(line.number, "'" + line.words[0] + "' is 0 or 1");
    return word == "1";
}

// The keys of one section, each read once by its handler; a section ends
// with every required key seen.
class KeyedSection {
public:
    using Handler = std::function<void(const Line&)>;

    void Key(const std::string& key, Handler handler) { handlers_[key] = std::move(handler); }

    void Read(const Line& line)
    {
        auto found = handlers_.find(line.words[0]);
        if (found == handlers_.end())
            throw Refusal(line.number, "unknown key '" + line.words[0] + "'");
        if (!seen_.insert(line.words[0]).second)
            throw Refusal(line.number, "key '" + line.words[0] + "' given twice");
        found->second(line);
    }

    void Finish(int line, const std::string& section) const
    {
        for (const auto& [key, handler] : handlers_)
            if (!seen_.count(key))
                throw Refusal(line, "section [" + section + "] lacks '" + key + "'");
    }

private:
    std::map<std::string, Handler> handlers_;
    std::set<std::string> seen_;
};

constexpr size_t kMaxListLength = 1000;

int ListLine(const TermData& term, const std::string& name, const std::vector<int>& listLines)
{
    for (size_t i = 0; i < term.lists.size(); ++i)
        if (term.lists[i].first == name)
            return listLines[i];
    return 0;
}

// The lists a term or part holds against its shape: each group's lists of
// one length, each scalar a single value, nothing else. line: the term's own;
// listLines: the line of each of its lists.
void CheckLists(const TermData& term, const std::string& what, const std::vector<std::vector<std::string>>& groups,
    const std::vector<std::string>& scalars, int line, const std::vector<int>& listLines)
{
    size_t count = scalars.size();
    for (const auto& group : groups) {
        size_t length = 0;
        for (const auto& name : group) {
            const std::vector<double>* values = term.Find(name);
            if (!values)
                throw Refusal(line, what + " lacks '" + name + "'");
            if (values->empty() || values->size() > kMaxListLength || (length && values->size() != length))
                throw Refusal(ListLine(term, name, listLines), what + ": lists of unequal or no length");
            length = values->size();
        }
        count += group.size();
    }
    for (const auto& name : scalars) {
        const std::vector<double>* values = term.Find(name);
        if (!values || values->size() != 1)
            throw Refusal(line, what + " lacks the single value '" + name + "'");
    }
    if (term.lists.size() != count)
        throw Refusal(line, what + " holds an unknown list");
}

void CheckTerm(const TermData& term, const TermShape& shape, int line, const std::vector<int>& listLines)
{
    CheckLists(term, "term " + term.type, { shape.lists }, shape.scalars, line, listLines);
}

bool NeedsMolecule(const TransportModelData& viscosity)
{
    if (viscosity.form == "ECS")
        return true;
    for (const auto& part : viscosity.parts)
        if (part.terms.type == "collision_integral" || part.terms.type == "kinetic_theory"
            || part.terms.type == "Rainwater-Friend")
            return true;
    return false;
}

// A model's parts against its form.
void CheckModel(const TransportModelData& model, int line, const std::string& section)
{
    if (model.form == "coded" && (!model.parts.empty() || !model.reference.empty()))
        throw Refusal(line, "[" + section + "]: a coded model holds no parts");
    if ((model.form == "ECS") != !model.reference.empty())
        throw Refusal(line, "[" + section + "]: a reference fluid goes with the ECS form alone");
    if (model.form == "ECS" && !model.Find("psi"))
        throw Refusal(line, "[" + section + "]: the ECS form needs its psi part");
    if (model.form == "composite" && !model.Find("dilute"))
        throw Refusal(line, "[" + section + "]: a composite model needs its dilute part");
    if (section == "viscosity" && NeedsMolecule(model) && !model.Find("molecule"))
        throw Refusal(line, "[viscosity]: the model needs its molecule part");
}

class Reader {
public:
    explicit Reader(FluidData& fluid) : fluid_(fluid) {}

    void Read(std::string_view text)
    {
        const std::vector<Line> lines = SplitLines(text);
        if (lines.empty() || lines[0].words != std::vector<std::string> { "ZMOFLD", "1" })
            throw Refusal(lines.empty() ? 1 : lines[0].number, "not a fluid file of version 1 (\"ZMOFLD 1\")");
        size_t at = 1;
        while (at < lines.size()) {
            const Line& head = lines[at];
            const std::string name = SectionName(head);
            size_t end = at + 1;
            while (end < lines.size() && lines[end].words[0][0] != '[')
                ++end;
            std::vector<Line> body(lines.begin() + at + 1, lines.begin() + end);
            const int last = body.empty() ? head.number : body.back().number;
            if (!sections_.insert(name).second)
                throw Refusal(head.number, "section [" + name + "] given twice");
            ReadSection(head, name, body, last);
            at = end;
        }
        CheckComplete(lines.back().number);
    }

private:
    static std::string SectionName(const Line& line)
    {
        std::string joined;
        for (const auto& word : line.words)
            joined += (joined.empty() ? "" : " ") + word;
        if (joined.size() < 3 || joined.front() != '[' || joined.back() != ']')
            throw Refusal(line.number, "expected a section heading");
        return joined.substr(1, joined.size() - 2);
    }

    void ReadSection(const Line& head, const std::string& name, const std::vector<Line>& body, int last)
    {
        if (name == "fluid")
            ReadFluid(body, last);
        else if (name == "limits")
            ReadLimits(body, last);
        else if (name == "reducing")
            ReadReducing(body, last);
        else if (name == "alpha0")
            ReadTerms(body, HelmholtzPart::Ideal, fluid_.alpha0);
        else if (name == "alphar")
            ReadTerms(body, HelmholtzPart::Residual, fluid_.alphar);
        else if (name.rfind("ancillary ", 0) == 0)
            ReadAncillary(head, name.substr(10), body, last);
        else if (name == "anchor")
            ReadAnchor(body, last);
        else if (name == "states")
            ReadStates(body);
        else if (name == "saturation_checks")
            ReadSaturationChecks(body);
        else if (name == "viscosity")
            ReadModel(head, body, last, ModelKind::Viscosity, fluid_.viscosity);
        else if (name == "conductivity")
            ReadModel(head, body, last, ModelKind::Conductivity, fluid_.conductivity);
        else if (name == "surface_tension")
            ReadSurfaceTension(body, last);
        else if (name == "melting_line")
            ReadPhaseLine(head, body, ModelKind::MeltingLine, fluid_.meltingLine);
        else if (name == "sublimation_line")
            ReadPhaseLine(head, body, ModelKind::SublimationLine, fluid_.sublimationLine);
        else
            throw Refusal(head.number, "unknown section [" + name + "]");
    }

    static void ReadKeyed(KeyedSection& keys, const std::vector<Line>& body, int last, const std::string& name)
    {
        for (const auto& line : body)
            keys.Read(line);
        keys.Finish(last, name);
    }

    static double Positive(const Line& line, double value)
    {
        if (!(value > 0))
            throw Refusal(line.number, "'" + line.words[0] + "' must be above 0");
        return value;
    }

    void ReadFluid(const std::vector<Line>& body, int last)
    {
        KeyedSection keys;
        keys.Key("name", [&](const Line& l) { fluid_.name = OneWord(l); });
        keys.Key("refrigerant", [&](const Line& l) { fluid_.refrigerant = OneWord(l); });
        keys.Key("aliases", [&](const Line& l) { fluid_.aliases.assign(l.words.begin() + 1, l.words.end()); });
        keys.Key("cas", [&](const Line& l) { fluid_.cas = OneWord(l); });
        keys.Key("pseudo_pure", [&](const Line& l) { fluid_.pseudoPure = Flag(l); });
        keys.Key("reference", [&](const Line& l) { fluid_.reference = OneWord(l); });
        keys.Key("molar_mass", [&](const Line& l) { fluid_.molarMass = Positive(l, Single(l)); });
        keys.Key("critical", [&](const Line& l) {
            const auto v = Exactly(l, 3);
            fluid_.Tc = Positive(l, v[0]);
            fluid_.pc = Positive(l, v[1]);
            fluid_.Dc = Positive(l, v[2]);
        });
        keys.Key("triple", [&](const Line& l) {
            const auto v = Exactly(l, 4);
            fluid_.Ttriple = v[0];
            fluid_.ptriple = v[1];
            fluid_.DtripleLiquid = v[2];
            fluid_.DtripleVapor = v[3];
        });
        keys.Key("acentric", [&](const Line& l) { fluid_.acentric = Single(l); });
        keys.Key("gas_constant", [&](const Line& l) { fluid_.gasConstant = Positive(l, Single(l)); });
        ReadKeyed(keys, body, last, "fluid");
    }

    void ReadLimits(const std::vector<Line>& body, int last)
    {
        KeyedSection keys;
        keys.Key("Tmin", [&](const Line& l) { fluid_.Tmin = Positive(l, Single(l)); });
        keys.Key("Tmax", [&](const Line& l) { fluid_.Tmax = Positive(l, Single(l)); });
        keys.Key("pmax", [&](const Line& l) { fluid_.pmax = Positive(l, Single(l)); });
        keys.Key("Dmax", [&](const Line& l) { fluid_.Dmax = Positive(l, Single(l)); });
        ReadKeyed(keys, body, last, "limits");
        if (!(fluid_.Tmin < fluid_.Tmax))
            throw Refusal(last, "Tmin must lie below Tmax");
    }

    void ReadReducing(const std::vector<Line>& body, int last)
    {
        KeyedSection keys;
        keys.Key("T", [&](const Line& l) { fluid_.reducingT = Positive(l, Single(l)); });
        keys.Key("D", [&](const Line& l) { fluid_.reducingD = Positive(l, Single(l)); });
        ReadKeyed(keys, body, last, "reducing");
    }

    void ReadTerms(const std::vector<Line>& body, HelmholtzPart part, std::vector<TermData>& terms)
    {
        const TermShape* shape = nullptr;
        int started = 0;
        std::vector<int> listLines;
        auto finish = [&](int line) {
            if (shape)
                CheckTerm(terms.back(), *shape, line, listLines);
        };
        for (const auto& line : body) {
            if (line.words[0] == "term") {
                finish(started);
                const std::string type = OneWord(line);
                shape = FindTermShape(part, type);
                if (!shape)
                    throw Refusal(line.number, "unknown term type '" + type + "'");
                terms.push_back(TermData { type, {} });
                started = line.number;
                listLines.clear();
                continue;
            }
            if (!shape)
                throw Refusal(line.number, "coefficients before the first term");
            if (terms.back().Find(line.words[0]))
                throw Refusal(line.number, "list '" + line.words[0] + "' given twice");
            terms.back().lists.emplace_back(line.words[0], Numbers(line));
            listLines.push_back(line.number);
        }
        finish(started);
    }

    void ReadAncillary(const Line& head, const std::string& name, const std::vector<Line>& body, int last)
    {
        static const std::set<std::string> names = { "pS", "pL", "pV", "rhoL", "rhoV", "hL", "hLV", "sL", "sLV" };
        if (!names.count(name))
            throw Refusal(head.number, "unknown ancillary '" + name + "'");
        AncillaryData ancillary;
        ancillary.name = name;
        if (body.empty() || body[0].words[0] != "form")
            throw Refusal(head.number, "ancillary " + name + " starts with its form");
        ancillary.form = OneWord(body[0]);
        KeyedSection keys;
        keys.Key("form", [](const Line&) {});
        if (ancillary.form == "rational_polynomial") {
            keys.Key("A", [&](const Line& l) { ancillary.a = Numbers(l); });
            keys.Key("B", [&](const Line& l) { ancillary.b = Numbers(l); });
        } else if (ancillary.form == "pL" || ancillary.form == "pV" || ancillary.form == "rhoLnoexp"
            || ancillary.form == "rhoV") {
            keys.Key("T_r", [&](const Line& l) { ancillary.reducingT = Positive(l, Single(l)); });
            keys.Key("reducing_value", [&](const Line& l) { ancillary.reducingValue = Positive(l, Single(l)); });
            keys.Key("using_tau_r", [&](const Line& l) { ancillary.usingTauR = Flag(l); });
            keys.Key("n", [&](const Line& l) { ancillary.n = Numbers(l); });
            keys.Key("t", [&](const Line& l) { ancillary.t = Numbers(l); });
        } else {
            throw Refusal(body[0].number, "unknown ancillary form '" + ancillary.form + "'");
        }
        ReadKeyed(keys, body, last, "ancillary " + name);
        const bool rational = ancillary.form == "rational_polynomial";
        if (rational ? ancillary.a.empty() || ancillary.b.empty() || ancillary.a.size() > kMaxListLength
                || ancillary.b.size() > kMaxListLength
                     : ancillary.n.size() != ancillary.t.size() || ancillary.n.size() > kMaxListLength)
            throw Refusal(last, "ancillary " + name + ": lists of unequal or no length");
        fluid_.ancillaries.push_back(std::move(ancillary));
    }

    void ReadAnchor(const std::vector<Line>& body, int last)
    {
        KeyedSection keys;
        keys.Key("h", [&](const Line& l) { fluid_.anchorH = Single(l); });
        keys.Key("s", [&](const Line& l) { fluid_.anchorS = Single(l); });
        ReadKeyed(keys, body, last, "anchor");
    }

    void ReadStates(const std::vector<Line>& body)
    {
        for (size_t i = 0; i < body.size(); i += 3) {
            if (body[i].words[0] != "state" || i + 2 >= body.size() || body[i + 1].words[0] != "Tdphs"
                || body[i + 2].words[0] != "verified")
                throw Refusal(body[i].number, "a state is three lines: state, Tdphs, verified");
            const auto v = Exactly(body[i + 1], 5);
            fluid_.states.push_back(CheckState { OneWord(body[i]), v[0], v[1], v[2], v[3], v[4],
                { body[i + 2].words.begin() + 1, body[i + 2].words.end() } });
        }
    }

    // "part [role] form" lines, each followed by the part's lists.
    static void ReadParts(const std::vector<Line>& body, size_t from, ModelKind kind, std::vector<ModelPart>& parts)
    {
        const bool melting = kind == ModelKind::MeltingLine || kind == ModelKind::SublimationLine;
        const PartShape* shape = nullptr;
        int started = 0;
        std::vector<int> listLines;
        auto finish = [&] {
            if (shape)
                CheckLists(parts.back().terms, "part " + shape->form, shape->groups, shape->scalars, started, listLines);
        };
        for (size_t i = from; i < body.size(); ++i) {
            const Line& line = body[i];
            if (line.words[0] == "part") {
                finish();
                if (line.words.size() != (melting ? 2u : 3u))
                    throw Refusal(line.number, melting ? "'part' takes a form" : "'part' takes a role and a form");
                const std::string role = melting ? "" : line.words[1];
                shape = FindPartShape(kind, role, line.words.back());
                if (!shape)
                    throw Refusal(line.number, "unknown part '" + (melting ? "" : role + " ") + line.words.back() + "'");
                for (const auto& part : parts)
                    if (!melting && part.role == role)
                        throw Refusal(line.number, "part '" + role + "' given twice");
                parts.push_back(ModelPart { role, TermData { shape->form, {} } });
                started = line.number;
                listLines.clear();
                continue;
            }
            if (!shape)
                throw Refusal(line.number, "coefficients before the first part");
            if (parts.back().terms.Find(line.words[0]))
                throw Refusal(line.number, "list '" + line.words[0] + "' given twice");
            parts.back().terms.lists.emplace_back(line.words[0], Numbers(line));
            listLines.push_back(line.number);
        }
        finish();
    }

    static void ReadModel(
        const Line& head, const std::vector<Line>& body, int last, ModelKind kind, TransportModelData& model)
    {
        const std::string section = kind == ModelKind::Viscosity ? "viscosity" : "conductivity";
        if (body.empty() || body[0].words[0] != "form")
            throw Refusal(head.number, "[" + section + "] starts with its form");
        model.form = OneWord(body[0]);
        if (!KnownModelForm(model.form))
            throw Refusal(body[0].number, "unknown model form '" + model.form + "'");
        size_t at = 1;
        if (at < body.size() && body[at].words[0] == "reference") {
            model.reference = OneWord(body[at]);
            // A file beside the fluid's own, never a path elsewhere.
            if (model.reference.find_first_of("/\\") != std::string::npos || model.reference == "..")
                throw Refusal(body[at].number, "the reference names a file beside the fluid file");
            ++at;
        }
        ReadParts(body, at, kind, model.parts);
        CheckModel(model, last, section);
    }

    void ReadSurfaceTension(const std::vector<Line>& body, int last)
    {
        SurfaceTensionData& block = fluid_.surfaceTension;
        KeyedSection keys;
        keys.Key("Tc", [&](const Line& l) { block.Tc = Positive(l, Single(l)); });
        keys.Key("a", [&](const Line& l) { block.a = Numbers(l); });
        keys.Key("n", [&](const Line& l) { block.n = Numbers(l); });
        ReadKeyed(keys, body, last, "surface_tension");
        if (block.a.empty() || block.a.size() != block.n.size() || block.a.size() > kMaxListLength)
            throw Refusal(last, "[surface_tension]: lists of unequal or no length");
    }

    void ReadPhaseLine(const Line& head, const std::vector<Line>& body, ModelKind kind, std::vector<ModelPart>& parts)
    {
        ReadParts(body, 0, kind, parts);
        const char* section = kind == ModelKind::MeltingLine ? "[melting_line]" : "[sublimation_line]";
        if (parts.empty())
            throw Refusal(head.number, std::string(section) + " holds no part");
        if (kind == ModelKind::SublimationLine && parts.size() > 1)
            throw Refusal(head.number, std::string(section) + " holds one part");
    }

    void ReadSaturationChecks(const std::vector<Line>& body)
    {
        for (const auto& line : body) {
            if (line.words[0] != "point")
                throw Refusal(line.number, "unknown key '" + line.words[0] + "'");
            const auto v = Exactly(line, 4);
            fluid_.saturationChecks.push_back(SaturationCheck { v[0], v[1], v[2], v[3] });
        }
    }

    void CheckComplete(int last) const
    {
        for (const char* name : { "fluid", "limits", "reducing", "alpha0", "alphar", "anchor", "ancillary rhoL",
                 "ancillary rhoV", "ancillary hL", "ancillary hLV", "ancillary sL", "ancillary sLV" })
            if (!sections_.count(name))
                throw Refusal(last, "missing section [" + std::string(name) + "]");
        const bool pure = sections_.count("ancillary pS");
        const bool blend = sections_.count("ancillary pL") && sections_.count("ancillary pV");
        if (!pure && !blend)
            throw Refusal(last, "missing section [ancillary pS] (or [ancillary pL] and [ancillary pV])");
        if (fluid_.alpha0.empty() || fluid_.alphar.empty())
            throw Refusal(last, "the equation lacks its ideal or residual terms");
        const ModelPart* dilute = fluid_.conductivity.Find("dilute");
        const bool needsViscosity
            = fluid_.conductivity.form == "ECS" || (dilute && dilute->terms.type == "eta0_and_poly");
        if (needsViscosity && !fluid_.viscosity.Present())
            throw Refusal(last, "the conductivity needs the fluid's viscosity model");
    }

    FluidData& fluid_;
    std::set<std::string> sections_;
};

} // namespace

bool ReadFluidFile(std::string_view text, FluidData& fluid, std::string& error)
{
    fluid = FluidData {};
    return ReadRefusing([&] { Reader(fluid).Read(text); }, error);
}

} // namespace propengine
