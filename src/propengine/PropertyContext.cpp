#include "propengine/PropertyContext.h"
#include "propengine/FluidFile.h"
#include "propengine/MixingRuleFile.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <vector>

namespace propengine {

namespace {

constexpr int kMaxComponents = 20;
constexpr double kNormalPressure = 101.325;

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string UpperCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> paths;
    std::stringstream in(list);
    std::string part;
    while (std::getline(in, part, '|'))
        if (!Trimmed(part).empty())
            paths.push_back(Trimmed(part));
    return paths;
}

// The file of the folder whose name equals the path's last component
// without case; either separator splits the path.
std::filesystem::path Locate(const std::string& path, int missing, const char* what)
{
    const size_t cut = path.find_last_of("/\\");
    std::string folder = cut == std::string::npos ? "." : path.substr(0, cut);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const std::string wanted = UpperCased(cut == std::string::npos ? path : path.substr(cut + 1));
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "/" : folder, error))
        if (UpperCased(entry.path().filename().string()) == wanted && entry.is_regular_file(error))
            return entry.path();
    throw PropertyError(missing, std::string(what) + " not found: " + path);
}

std::string ReadText(const std::filesystem::path& file, int missing, const std::string& path)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw PropertyError(missing, "file cannot be read: " + path);
    return text.str();
}

FluidData ReadFluid(const std::string& path, std::string& name, std::filesystem::path& file)
{
    file = Locate(path, kRefpropFluidFileMissing, "fluid file");
    name = file.filename().string();
    const std::string text = ReadText(file, kRefpropFluidFileMissing, path);
    FluidData fluid;
    std::string error;
    if (!ReadFluidFile(text, fluid, error))
        throw PropertyError(kRefpropFluidFileRefused, name + ": " + error);
    return fluid;
}

// The reference fluid a fluid's corresponding-states models name, from the
// fluid file's own folder.
std::optional<FluidData> ReadReference(const FluidData& fluid, const std::filesystem::path& file)
{
    const std::string& named = fluid.viscosity.reference.empty() ? fluid.conductivity.reference : fluid.viscosity.reference;
    if (named.empty())
        return std::nullopt;
    std::string name;
    std::filesystem::path found;
    return ReadFluid((file.parent_path() / named).string(), name, found);
}

MixingRuleData ReadMixingRules(const std::string& path)
{
    const std::filesystem::path file = Locate(path, kRefpropMixingRulesMissing, "mixing-rule file");
    MixingRuleData rules;
    std::string error;
    if (!ReadMixingRuleFile(ReadText(file, kRefpropMixingRulesMissing, path), rules, error))
        throw PropertyError(kRefpropMixingRulesRefused, file.filename().string() + ": " + error);
    return rules;
}

} // namespace

struct PropertyContext::Loaded {
    Loaded(const FluidData& data, const FluidData* reference)
        : fluid(data), curve(fluid), flash(fluid, curve), transport(fluid, reference), melting(data.meltingLine),
          sublimation(data.sublimationLine)
    {
    }

    PureFluid fluid;
    SaturationCurve curve;
    Flash flash;
    FluidTransport transport;
    MeltingLine melting;
    SublimationLine sublimation;
};

struct PropertyContext::LoadedMixture {
    LoadedMixture(const std::vector<FluidData>& fluids, const std::vector<std::string>& files,
        const MixingRuleData& rules, const std::vector<const FluidData*>& references)
        : fluids(fluids), files(files), rules(rules), model(fluids, files, rules), flash(model),
          transport(model, references), pures(fluids.size())
    {
        for (const FluidData* reference : references)
            this->references.push_back(reference ? std::optional<FluidData>(*reference) : std::nullopt);
    }

    const FluidData* Reference(size_t i) const { return references[i] ? &*references[i] : nullptr; }

    std::vector<FluidData> fluids;
    std::vector<std::string> files;
    MixingRuleData rules;
    std::vector<std::optional<FluidData>> references;
    MixtureModel model;
    MixtureFlash flash;
    MixtureTransport transport;
    // The components alone and the mixtures of some of them, by need.
    mutable std::vector<std::unique_ptr<Loaded>> pures;
    mutable std::map<std::vector<size_t>, std::unique_ptr<LoadedMixture>> parts;
    // The saturation lines followed so far, by composition and kph: a chart
    // asks one line for many enthalpies and entropies.
    mutable std::map<std::pair<Composition, int>, std::unique_ptr<MixtureSaturationLine>> lines;
};

PropertyContext::PropertyContext() = default;
PropertyContext::~PropertyContext() = default;

int PropertyContext::Setup(int components, const std::string& fileList, const std::string& mixingRules)
{
    Clear();
    const std::vector<std::string> paths = SplitList(fileList);
    if (components < 1 || components > kMaxComponents)
        throw PropertyError(kRefpropComponentCount, "the number of components must lie between 1 and 20");
    if (static_cast<int>(paths.size()) != components)
        throw PropertyError(kRefpropComponentCount,
            std::to_string(components) + " components asked for, " + std::to_string(paths.size()) + " files listed");
    std::vector<FluidData> fluids;
    std::vector<std::string> files;
    std::vector<std::optional<FluidData>> references;
    for (const auto& path : paths) {
        files.emplace_back();
        std::filesystem::path file;
        fluids.push_back(ReadFluid(path, files.back(), file));
        references.push_back(ReadReference(fluids.back(), file));
    }
    std::vector<const FluidData*> referenced;
    for (const auto& reference : references)
        referenced.push_back(reference ? &*reference : nullptr);
    if (components == 1) {
        Load(fluids.front(), referenced.front());
        return 0;
    }
    LoadMixture(fluids, files, ReadMixingRules(mixingRules), referenced);
    const std::vector<std::string>& missing = mixture_->model.MissingPairs();
    if (missing.empty())
        return 0;
    pairWarning_ = "pairs not in the mixing rules, set up with beta = gamma = 1 and F = 0:";
    for (const auto& pair : missing)
        pairWarning_ += " " + pair;
    return kRefpropPairMissing;
}

void PropertyContext::Load(const FluidData& fluid, const FluidData* reference)
{
    Clear();
    loaded_ = std::make_unique<Loaded>(fluid, reference);
}

void PropertyContext::LoadMixture(const std::vector<FluidData>& fluids, const std::vector<std::string>& files,
    const MixingRuleData& rules, const std::vector<const FluidData*>& references)
{
    Clear();
    std::vector<const FluidData*> named = references;
    named.resize(fluids.size(), nullptr);
    mixture_ = std::make_unique<LoadedMixture>(fluids, files, rules, named);
}

void PropertyContext::Clear()
{
    loaded_.reset();
    mixture_.reset();
    pairWarning_.clear();
}

void PropertyContext::SetReference(const std::string& code) const
{
    const std::string trimmed = UpperCased(Trimmed(code));
    if (trimmed != "DEF")
        throw PropertyError(kRefpropReferenceState,
            "reference state '" + trimmed + "' is not available; the fluid files keep their own (DEF)");
}

const PropertyContext::Loaded& PropertyContext::Current() const
{
    if (mixture_)
        throw PropertyError(kRefpropMixture, "this calculation is not available for a mixture");
    if (!loaded_)
        throw PropertyError(kRefpropNoFluid, "no fluid is set up");
    return *loaded_;
}

const PureFluid& PropertyContext::Fluid() const { return Current().fluid; }

const PropertyContext::LoadedMixture& PropertyContext::CurrentMixture() const
{
    if (!mixture_)
        throw PropertyError(kRefpropNoFluid, "no mixture is set up");
    return *mixture_;
}

const MixtureModel& PropertyContext::Mixture() const { return CurrentMixture().model; }

const MixtureTransport& PropertyContext::MixtureTransports() const { return CurrentMixture().transport; }

const FluidTransport& PropertyContext::Transport() const { return Current().transport; }

const MeltingLine& PropertyContext::Melting() const { return Current().melting; }

const SublimationLine& PropertyContext::Sublimation() const { return Current().sublimation; }

const MixtureFlash& PropertyContext::MixtureFlashes() const { return CurrentMixture().flash; }

const PureFluid& PropertyContext::Component(int icomp) const
{
    const int count = mixture_ ? static_cast<int>(mixture_->model.Count()) : 1;
    if (icomp < 1 || icomp > count)
        throw PropertyError(kRefpropComponentIndex, "component number outside 1.." + std::to_string(count));
    return mixture_ ? mixture_->model.Component(icomp - 1) : Fluid();
}

Composition PropertyContext::CompositionOf(const double* x) const
{
    const size_t count = Mixture().Count();
    if (!x)
        throw PropertyError(kRefpropComposition, "no composition given");
    Composition z(x, x + count);
    double sum = 0;
    for (double fraction : z) {
        if (!(fraction >= 0) || !std::isfinite(fraction))
            throw PropertyError(kRefpropComposition, "a mole fraction is negative or not finite");
        sum += fraction;
    }
    if (!(sum > 0))
        throw PropertyError(kRefpropComposition, "the mole fractions sum to 0");
    for (double& fraction : z)
        fraction /= sum;
    return z;
}

EquationMargins PropertyContext::Margins(const double* x) const
{
    if (!mixture_)
        return EquationMargins::Of(Fluid().Data());
    const Composition z = CompositionOf(x);
    double Ttriple = 0, Tmax = 0, pmax = 0;
    for (size_t i = 0; i < z.size(); ++i) {
        const FluidData& data = mixture_->model.Component(i).Data();
        Ttriple += z[i] * (data.Ttriple > 0 ? data.Ttriple : data.Tmin);
        Tmax += z[i] * data.Tmax;
        pmax += z[i] * data.pmax;
    }
    return { Ttriple, Tmax, pmax };
}

PropertyContext::Present PropertyContext::PresentIn(const Composition& z)
{
    Present present;
    for (size_t i = 0; i < z.size(); ++i) {
        if (z[i] > 0) {
            present.indices.push_back(i);
            present.z.push_back(z[i]);
        }
    }
    return present;
}

const PropertyContext::Loaded& PropertyContext::Alone(size_t component) const
{
    const LoadedMixture& mixture = CurrentMixture();
    if (component >= mixture.pures.size())
        throw PropertyError(kRefpropComponentIndex, "component number outside 1.." + std::to_string(mixture.pures.size()));
    std::unique_ptr<Loaded>& pure = mixture.pures[component];
    if (!pure)
        pure = std::make_unique<Loaded>(mixture.fluids[component], mixture.Reference(component));
    return *pure;
}

const Flash& PropertyContext::ComponentFlashes(size_t component) const { return Alone(component).flash; }

const SaturationCurve& PropertyContext::ComponentCurve(size_t component) const { return Alone(component).curve; }

const MixtureFlash& PropertyContext::PartFlashes(const std::vector<size_t>& components) const
{
    return Part(components).flash;
}

const MixtureSaturationLine& PropertyContext::SaturationLine(const Present& present, int kph) const
{
    // Beyond this many the lines are followed afresh.
    constexpr size_t kKeptSaturationLines = 16;
    const LoadedMixture& mixture = present.indices.size() == CurrentMixture().fluids.size()
        ? CurrentMixture()
        : Part(present.indices);
    std::unique_ptr<MixtureSaturationLine>& line = mixture.lines[{ present.z, kph }];
    if (!line) {
        if (mixture.lines.size() > kKeptSaturationLines) {
            mixture.lines.clear();
            return SaturationLine(present, kph);
        }
        try {
            line = std::make_unique<MixtureSaturationLine>(mixture.flash, present.z, kph);
        } catch (...) {
            mixture.lines.erase({ present.z, kph });
            throw;
        }
    }
    return *line;
}

const PropertyContext::LoadedMixture& PropertyContext::Part(const std::vector<size_t>& components) const
{
    const LoadedMixture& mixture = CurrentMixture();
    std::unique_ptr<LoadedMixture>& part = mixture.parts[components];
    if (!part) {
        std::vector<FluidData> fluids;
        std::vector<std::string> files;
        std::vector<const FluidData*> references;
        for (size_t i : components) {
            fluids.push_back(mixture.fluids.at(i));
            files.push_back(mixture.files.at(i));
            references.push_back(mixture.Reference(i));
        }
        part = std::make_unique<LoadedMixture>(fluids, files, mixture.rules, references);
    }
    return *part;
}

const SaturationCurve& PropertyContext::Curve() const { return Current().curve; }

const Flash& PropertyContext::Flashes() const { return Current().flash; }

double PropertyContext::NormalBoilingPoint(const PureFluid& fluid)
{
    if (kNormalPressure < fluid.LowestSaturationPressure() || kNormalPressure >= fluid.DomePc())
        return 0;
    return SaturationSolver(fluid).AtPressure(kNormalPressure).T;
}

} // namespace propengine
