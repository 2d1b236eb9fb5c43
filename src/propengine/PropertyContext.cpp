#include "propengine/PropertyContext.h"
#include "propengine/FluidFile.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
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

std::string Upper(std::string text)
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
std::filesystem::path Locate(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    std::string folder = cut == std::string::npos ? "." : path.substr(0, cut);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const std::string wanted = Upper(cut == std::string::npos ? path : path.substr(cut + 1));
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "/" : folder, error))
        if (Upper(entry.path().filename().string()) == wanted && entry.is_regular_file(error))
            return entry.path();
    throw PropertyError(kRefpropFluidFileMissing, "fluid file not found: " + path);
}

FluidData ReadFluid(const std::string& path)
{
    const std::filesystem::path file = Locate(path);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw PropertyError(kRefpropFluidFileMissing, "fluid file cannot be read: " + path);
    FluidData fluid;
    std::string error;
    if (!ReadFluidFile(text.str(), fluid, error))
        throw PropertyError(kRefpropFluidFileRefused, file.filename().string() + ": " + error);
    return fluid;
}

} // namespace

struct PropertyContext::Loaded {
    explicit Loaded(const FluidData& data) : fluid(data), curve(fluid), flash(fluid, curve) {}

    PureFluid fluid;
    SaturationCurve curve;
    Flash flash;
};

PropertyContext::PropertyContext() = default;
PropertyContext::~PropertyContext() = default;

void PropertyContext::Setup(int components, const std::string& fileList)
{
    Clear();
    const std::vector<std::string> paths = SplitList(fileList);
    if (components < 1 || components > kMaxComponents)
        throw PropertyError(kRefpropComponentCount, "the number of components must lie between 1 and 20");
    if (static_cast<int>(paths.size()) != components)
        throw PropertyError(kRefpropComponentCount,
            std::to_string(components) + " components asked for, " + std::to_string(paths.size()) + " files listed");
    std::vector<FluidData> fluids;
    for (const auto& path : paths)
        fluids.push_back(ReadFluid(path));
    if (components > 1)
        throw PropertyError(kRefpropMixture, "mixtures of several components are not available");
    Load(fluids.front());
}

void PropertyContext::Load(const FluidData& fluid)
{
    Clear();
    loaded_ = std::make_unique<Loaded>(fluid);
}

void PropertyContext::Clear()
{
    loaded_.reset();
}

void PropertyContext::SetReference(const std::string& code) const
{
    const std::string trimmed = Upper(Trimmed(code));
    if (trimmed != "DEF")
        throw PropertyError(kRefpropReferenceState,
            "reference state '" + trimmed + "' is not available; the fluid files keep their own (DEF)");
}

const PropertyContext::Loaded& PropertyContext::Current() const
{
    if (!loaded_)
        throw PropertyError(kRefpropNoFluid, "no fluid is set up");
    return *loaded_;
}

const PureFluid& PropertyContext::Fluid() const { return Current().fluid; }

const SaturationCurve& PropertyContext::Curve() const { return Current().curve; }

const Flash& PropertyContext::Flashes() const { return Current().flash; }

double PropertyContext::NormalBoilingPoint() const
{
    const PureFluid& fluid = Fluid();
    if (kNormalPressure < fluid.LowestSaturationPressure() || kNormalPressure >= fluid.pc())
        return 0;
    return SaturationSolver(fluid).AtPressure(kNormalPressure).T;
}

} // namespace propengine
