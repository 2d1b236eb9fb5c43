// The fluid file: every file of the build reads back to a fluid that writes
// the same bytes; a damaged file is refused with a text naming its line.

#include "propengine/FluidFile.h"
#include "propengine/RefpropLibrary.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::string FileText(const std::string& name)
{
    return ReadFileBytes(zmotest::FluidFolder() + "/" + name + ".FLD");
}

// Compares text written from the parsed data with the file itself, so a field the reader drops or
// a number printed with other digits shows up. A refused file ends the test; a mere difference
// lets the remaining files run.
TEST(FluidFile, EveryFileOfTheBuildReadsBackToTheSameBytes)
{
    for (const auto& name : zmotest::FluidNames()) {
        const std::string text = FileText(name);
        propengine::FluidData fluid;
        std::string error;
        ASSERT_TRUE(propengine::ReadFluidFile(text, fluid, error)) << name << ": " << error;
        EXPECT_EQ(propengine::WriteFluidFile(fluid), text) << name;
        // A file without residual terms could still read back to the same bytes, so their presence
        // is checked separately.
        EXPECT_FALSE(fluid.alphar.empty()) << name;
    }
}

TEST(FluidFile, KeepsTheDataInTheLibrarysUnits)
{
    // The numbers would fail after a conversion to SI units: 4059.28 kPa would read 4059280 Pa,
    // and 5.017053 mol/dm3 would read 5017.053 mol/m3.
    const propengine::FluidData fluid = zmotest::ReadFluid("R134A");
    EXPECT_EQ(fluid.name, "R134a");
    EXPECT_EQ(fluid.cas, "811-97-2");
    EXPECT_DOUBLE_EQ(fluid.molarMass, 102.032);      // g/mol
    EXPECT_DOUBLE_EQ(fluid.pc, 4059.28);             // kPa
    EXPECT_DOUBLE_EQ(fluid.Dc, 5.017053);            // mol/dm3
    EXPECT_DOUBLE_EQ(fluid.pmax, 70000);
    EXPECT_NEAR(fluid.Dmax, 16.26, 0.01);            // liquid at Tmin and pmax
    EXPECT_EQ(zmotest::ReadFluid("CO2").reference, "IIR");
}

// A corresponding-states reference is read beside the fluid file, so it
// names a file there and never a path elsewhere.
TEST(FluidFile, ReferenceFluidIsAFileBesideTheFluid)
{
    const std::string text = FileText("R143A");
    ASSERT_NE(text.find("reference R134A.FLD"), std::string::npos);
    // A parent folder with either kind of slash, and an absolute path. Each is put into a fresh
    // copy of the text, in place of the nine characters of R134A.FLD.
    for (const char* elsewhere : { "../R134A.FLD", "..\\R134A.FLD", "/etc/R134A.FLD" }) {
        std::string damaged = text;
        damaged.replace(damaged.find("R134A.FLD"), 9, elsewhere);
        propengine::FluidData fluid;
        std::string error;
        EXPECT_FALSE(propengine::ReadFluidFile(damaged, fluid, error)) << elsewhere;
        EXPECT_NE(error.find("beside the fluid file"), std::string::npos) << error;
    }
}

// The line a damage is on, by the text it replaces.
struct Damage {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    std::string name;
    // Must occur in the R134A file digit for digit; its first occurrence is replaced.
    std::string from;
    std::string to;
    // A part of the expected error text, not the whole of it.
    std::string message;
};

int LineOf(const std::string& text, const std::string& what)
{
    const size_t at = text.find(what);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsRefusedNamingTheLine)
{
    const Damage& damage = GetParam();
    std::string text = FileText("R134A");
    const size_t at = text.find(damage.from);
    ASSERT_NE(at, std::string::npos);
    // Taken before the replacement, after which the original text can no longer be found. For text
    // spanning several lines it is the first of them.
    const int line = LineOf(text, damage.from);
    text.replace(at, damage.from.size(), damage.to);
    propengine::FluidData fluid;
    std::string error;
    EXPECT_FALSE(propengine::ReadFluidFile(text, fluid, error));
    // A section removed whole leaves no line to name, so only the message is checked. A renamed
    // section also starts with '[' but has a replacement, so its line is still compared.
    const bool missing = damage.to.empty() && damage.from.front() == '[';
    if (!missing) {
        // The error must start with "line N" directly before its first colon.
        EXPECT_EQ(error.substr(0, error.find(':')), "line " + std::to_string(line));
    }
    EXPECT_NE(error.find(damage.message), std::string::npos) << error;
}

// Each case breaks one thing in an otherwise good file. The unequal lists shorten or lengthen a
// single list, as l from 21 values to 2, while the others keep theirs; nan is a case of its own
// because C's number parsing accepts it.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedFile,
    ::testing::Values(Damage { "UnknownTermType", "term ResidualHelmholtzPower", "term ResidualHelmholtzCubic",
                          "unknown term type 'ResidualHelmholtzCubic'" },
        Damage { "MalformedNumber", "acentric 0.32684000000000002", "acentric 0.32x684", "malformed number '0.32x684'" },
        Damage { "NotANumber", "gas_constant 8.3144709999999993", "gas_constant nan", "malformed number 'nan'" },
        Damage { "MissingSection", "[reducing]\nT 374.18000000000001\nD 4.9788301710000011\n", "",
            "missing section [reducing]" },
        Damage { "UnknownSection", "[anchor]", "[anchors]", "unknown section [anchors]" },
        Damage { "WrongVersion", "ZMOFLD 1", "ZMOFLD 2", "ZMOFLD 1" },
        Damage { "UnequalLists", "l 0 0 0 0 0 0 0 0 1 1 1 2 2 2 2 2 2 3 3 3 4", "l 0 0", "lists of unequal" },
        Damage { "NegativeMolarMass", "molar_mass 102.032", "molar_mass -102.032", "must be above 0" },
        Damage { "UnknownModelForm", "form composite", "form rhosr-CS", "unknown model form 'rhosr-CS'" },
        Damage { "UnknownPart", "part dilute collision_integral", "part dilute Chapman", "unknown part 'dilute Chapman'" },
        Damage { "UnequalPartLists", "d1 1 2 2 2 2 3", "d1 1 2", "part modified_Batschinski_Hildebrand: lists of unequal" },
        Damage { "UnequalSurfaceTension", "n 1.2410000000000001", "n 1.241 2", "[surface_tension]: lists of unequal" }),
    [](const auto& info) { return info.param.name; });

} // namespace
