// A query's round trip through libtmctl.so, bound by name as the driver binds
// it, against plain socket send and receive of the same bytes to the same
// simulated meter on loopback.

#include "WtBenchLines.h"

#include "sim/wt/WtSimulator.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"

#include <cstdio>

namespace {

// Compares one short query sent two ways to one simulated meter, each over its own connection.
// ReportRoundTrip binds the library, starts the meter, opens both connections and hands the two
// exchanges to ReportInterleavedRatios as a pair. PlainRoundTrip is the yardstick side.
constexpr char kQuery[] = ":NUM:NUM?";

void PlainRoundTrip(win::Socket& socket)
{
    static const std::string line = std::string(kQuery) + "\n";
    std::size_t sent = 0;
    // A send may take only part of the ten bytes: after 4 are accepted, the next call offers the
    // remaining 6.
    while (sent < line.size()) {
        const long result = socket.Send(line.data() + sent, line.size() - sent);
        if (result > 0)
            sent += static_cast<std::size_t>(result);
        else
            socket.WaitWritable(2000);
    }
    char reply[64];
    for (;;) {
        socket.WaitReadable(2000);
        const long result = socket.Receive(reply, sizeof reply);
        // The reply is complete when a received piece ends in a line feed. Earlier pieces may be
        // overwritten, as the text is not used.
        if (result > 0 && reply[result - 1] == '\n')
            return;
        if (result == 0)
            return;
    }
}

bool ReportRoundTrip()
{
    if (!wtbench::PlaceLibraries()) {
        std::fprintf(stderr, "%s\n", GetTmctlLoadErrorText().c_str());
        return false;
    }
    zmosim::WtSimulator meter;
    win::Socket plain;
    int id = 0;
    const TmctlEntryPoints& tmc = TmctlFunctions();
    // The order matters: the port and address are used only once the meter has started, and
    // TmcInitialize reports success with 0.
    if (!meter.StartTcp() || !wtbench::ConnectPlain(plain, meter.Port())
        || tmc.TmcInitialize(tmctl::WireEthernet, meter.Address().c_str(), &id) != 0)
        return false;
    std::vector<zmobench::InterleavedPair> pairs { { "query round trip",
        [&] {
            char reply[64];
            int length = 0;
            // The query goes in without the line feed that the plain side adds itself.
            tmc.TmcSend(id, kQuery);
            tmc.TmcReceive(id, reply, sizeof reply, &length);
        },
        [&] { PlainRoundTrip(plain); }, 0 } };
    zmobench::ReportInterleavedRatios("libtmctl.so against a plain socket", pairs);
    tmc.TmcFinish(id);
    meter.Stop();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv, ReportRoundTrip);
}
