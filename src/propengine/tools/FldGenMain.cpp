// fldgen <data set folder> <fluids folder>: writes one fluid file (".FLD")
// per fluid file of the refrigerant data set, converted from the data set's
// SI molar units (Pa, mol/m3, kg/mol) to the library's (kPa, mol/dm3, g/mol).

#include "propengine/FluidFile.h"
#include "propengine/tools/FluidJson.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAtomically(const std::filesystem::path& path, const std::string& text)
{
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fldgen <data set folder> <fluids folder>\n");
        return 2;
    }
    try {
        const std::filesystem::path data = argv[1];
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        int written = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data / "fluids")) {
            if (entry.path().extension() != ".json")
                continue;
            const propengine::FluidData fluid = propengine::FluidFromJson(ReadAll(entry.path()));
            const std::string text = propengine::WriteFluidFile(fluid);
            propengine::FluidData check;
            std::string error;
            if (!propengine::ReadFluidFile(text, check, error))
                throw std::runtime_error(entry.path().filename().string() + ": written file refused: " + error);
            WriteAtomically(out / (propengine::FluidFileName(fluid) + ".FLD"), text);
            ++written;
        }
        if (written == 0)
            throw std::runtime_error("no fluid in " + (data / "fluids").string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fldgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
