// Every reading of a motor or harmonics reply: inputs and sources within
// their codes, ranges and switches within theirs, units without quotes.

#include "drivers/wt/WtMotorProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace WtMotorProtocol;
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const int input = ReadInput(reply);
    Require(input >= 0 && input <= 11);
    const int pll = ReadPllSource(reply);
    Require(pll >= 0 && pll <= kExternalClock);
    const int sync = ReadSync(reply);
    Require(sync >= 0 && sync <= kNoSync);
    const int range = ReadRange(reply);
    Require(range >= 0 && range <= 5);
    Require(ReadSignalType(reply) == 0 || ReadSignalType(reply) == 1);
    Require(ReadLineFilter(reply) >= 0 && ReadLineFilter(reply) <= 2);
    Require(ReadWt1600LineFilter(reply) == 0 || ReadWt1600LineFilter(reply) == 1);
    Require(ReadThdFormula(reply) == 0 || ReadThdFormula(reply) == 1);
    Require(UnitFromWire(reply).find('"') == std::string::npos);
    ReadReal(reply);
    ReadInteger(reply);
    double first = 0;
    double second = 0;
    ReadPair(reply, first, second);
    int lowest = 0;
    int highest = 0;
    ReadIntegerPair(reply, lowest, highest);
    Require(InputText(input) == SyncSpeedSourceText(input) && !InputText(input).empty());
    return 0;
}
