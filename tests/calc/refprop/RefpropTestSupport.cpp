#include "RefpropTestSupport.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"
#include "win/system/DynamicLibrary.h"

#include <cstdlib>
#include <map>

namespace refproptest {

std::string FakeLibrary()
{
    return zmotest::BuildFile(ZMO_REFPROP_FAKE_LIBRARY);
}

std::string PartialFakeLibrary()
{
    return zmotest::BuildFile(ZMO_REFPROP_FAKE_PARTIAL_LIBRARY);
}

std::string BuildLibraryFolder()
{
    return zmotest::BuildFile(ZMO_REFPROP_TEST_FOLDER);
}

FakeRefpropControl& FakeControl(const std::string& library)
{
    // Held to the end of the process, as the binding holds its library.
    static std::map<std::string, std::unique_ptr<win::DynamicLibrary>> opened;
    std::unique_ptr<win::DynamicLibrary>& held = opened[library];
    if (!held) {
        held = std::make_unique<win::DynamicLibrary>();
        // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
        EXPECT_TRUE(held->Load(library)) << held->LastError();
    }
    using ControlBlock = FakeRefpropControl* (*)();
    auto block = reinterpret_cast<ControlBlock>(held->Symbol("FakeRefpropControlBlock"));
    return *block();
}

void SetPrefix(const std::string& folder)
{
    if (folder.empty())
        unsetenv("RPPrefix");
    else
        setenv("RPPrefix", folder.c_str(), 1);
}

void PlaceFile(const std::string& relativePath, const std::string& bytes)
{
    const std::string path = zmotest::TestFolder() + "/" + relativePath;
    // The folders must exist before the file is written; the path is cut at its last slash to get
    // them.
    win::CreateFolders(path.substr(0, path.rfind('/')));
    WriteFileBytes(path, bytes);
}

void ExpectValues(const std::vector<double>& expected, const std::vector<double>& actual, const std::string& what)
{
    // Guards the indexing below. On a mismatch it leaves this function alone, and the calling test
    // goes on.
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (std::size_t index = 0; index < expected.size(); ++index)
        EXPECT_NEAR(expected[index], actual[index], 1e-9) << what << " [" << index << "]";
}

void FakeLibraryTest::SetUp()
{
    // Set before the library is bound, so that the binding finds the test folder as its library
    // folder.
    SetPrefix(zmotest::TestFolder());
    m_binding = std::make_unique<InspectableRefProp>();
    ASSERT_TRUE(m_binding->BindLibrary(FakeLibrary()));
    m_control = &FakeControl();
    m_control->Reset();
    Answer("WMOLdll", { 100 });
}

void FakeLibraryTest::TearDown()
{
    SetPrefix("");
}

void FakeLibraryTest::Answer(const std::string& name, std::vector<double> outputs, int ierr, const std::string& herr)
{
    // Creates the entry's script or replaces outputs, code and text of an earlier one; integers
    // scripted before stay as they are.
    FakeRefpropAnswer& answer = m_control->answers[name];
    answer.outputs = std::move(outputs);
    answer.ierr = ierr;
    answer.herr = herr;
}

const FakeRefpropCall& FakeLibraryTest::LastCall(const std::string& name) const
{
    // Static, so that the reference returned for an entry without a call remains valid.
    static const FakeRefpropCall none;
    const FakeRefpropCall* call = m_control->Last(name);
    EXPECT_NE(nullptr, call) << name << " was not called";
    return call != nullptr ? *call : none;
}

} // namespace refproptest
