#include "TmctlBoundLibrary.h"

#include "support/TmctlTestLibraries.h"

namespace wttest {

void TmctlBoundTest::SetUp()
{
    zmotest::PlaceTmctlLibraries();
    ASSERT_TRUE(LoadTmctlLibrary()) << GetTmctlLoadErrorText();
    ASSERT_TRUE(m_faults.Load(TmctlLibraryPath())) << m_faults.LastError();
    reinterpret_cast<decltype(&ZmoTmcClearFaults)>(m_faults.Symbol("ZmoTmcClearFaults"))();
}

void TmctlBoundTest::TearDown()
{
    m_faults.Free();
    FreeTmctlLibrary();
}

void TmctlBoundTest::InjectFault(const char* entryPoint, int nthCall, int code)
{
    reinterpret_cast<decltype(&ZmoTmcInjectFault)>(m_faults.Symbol("ZmoTmcInjectFault"))(entryPoint, nthCall, code);
}

int TmctlBoundTest::CallCount(const char* entryPoint)
{
    return reinterpret_cast<decltype(&ZmoTmcCallCount)>(m_faults.Symbol("ZmoTmcCallCount"))(entryPoint);
}

} // namespace wttest
