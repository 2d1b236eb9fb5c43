#pragma once
// The binding's tests: the stand-in library of tests/calc/refprop/fake (all
// of the entry points the binding calls, and a build without CRITPdll,
// TPRHOdll and MELTTdll), the build's own library folder, and the fluid and
// mixture folders a test lays out in its own folder.

#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/fake/FakeRefpropControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace refproptest {

std::string FakeLibrary();
std::string PartialFakeLibrary();
// The folder of the build's libRefprop.so with its fluids/.
std::string BuildLibraryFolder();

// A stand-in's record and script (one per library file and process: the
// binding and the test reach the same loaded library).
FakeRefpropControl& FakeControl(const std::string& library = FakeLibrary());

// Sets "RPPrefix"; empty unsets it.
void SetPrefix(const std::string& folder);
// An empty file in the test folder's library folders.
void PlaceFile(const std::string& relativePath, const std::string& bytes = std::string());

// Numbers computed by the binding against those expected, within 1e-9.
void ExpectValues(const std::vector<double>& expected, const std::vector<double>& actual, const std::string& what);

// The binding with its state in view.
class InspectableRefProp : public CRefPropObj {
public:
    int Components() const { return m_nc; }
    std::string FileList() const { return m_hfld; }
    double Fraction(int index) const { return m_x[index]; }
    const std::string& FluidName() const { return m_fluidName; }
};

// A binding bound to the stand-in, its library folder the test folder (set
// without its final separator); every call cleared, WMOLdll answering 100.
class FakeLibraryTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Answer(const std::string& name, std::vector<double> outputs, int ierr = 0, const std::string& herr = "");
    std::vector<std::string> CallNames() const { return m_control->Names(); }
    const FakeRefpropCall& LastCall(const std::string& name) const;

    std::unique_ptr<InspectableRefProp> m_binding;
    FakeRefpropControl* m_control = nullptr;
};

} // namespace refproptest
