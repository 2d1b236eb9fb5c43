// One scan of 2,400 word channels in one block (three read requests of 960,
// 960 and 480 words) through the MELSEC driver's ReadSample, against a plain socket
// exchanging the same request frames with the same simulated controller on
// loopback and only reading the replies.

#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/MelsecProtocol.h"
#include "sim/dx_plc/MelsecSimulator.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"
#include "win/io/Socket.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Compares the driver's ReadSample with the bare cost of the same exchange on the same simulated
// controller. ReportScan starts the controller, connects a plain socket and the driver to it, and
// has the two sides timed against each other. PlainScan sends ready-made requests and takes each
// reply off the socket without converting the words, so the difference between the sides is the
// driver's own work.
constexpr int kChannels = 2400;
constexpr int kWaitMs = 2000;

// A connect may finish at once or stay in progress. In the second case a writable socket says only
// that the attempt is over, so FinishConnect has to tell whether it succeeded.
bool ConnectPlain(win::Socket& socket, int port)
{
    if (!socket.Open(win::Socket::Kind::Stream))
        return false;
    const auto started = socket.StartConnect({ win::LoopbackIPv4, port });
    return started == win::Socket::Connect::Connected
        || (started == win::Socket::Connect::InProgress && socket.WaitWritable(kWaitMs) == win::Socket::Wait::Ready
            && socket.FinishConnect());
}

// Send may take a part of the bytes, so the rest is offered again from where it stopped; when
// nothing was taken, the loop waits for room first.
void SendWhole(win::Socket& socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const long result = socket.Send(bytes.data() + sent, bytes.size() - sent);
        if (result > 0)
            sent += static_cast<std::size_t>(result);
        else
            socket.WaitWritable(kWaitMs);
    }
}

bool ReceiveWhole(win::Socket& socket, char* buffer, std::size_t count)
{
    std::size_t received = 0;
    while (received < count) {
        socket.WaitReadable(kWaitMs);
        const long result = socket.Receive(buffer + received, count - received);
        // Zero means that the other side closed the connection; a negative result leads to another
        // wait.
        if (result == 0)
            return false;
        if (result > 0)
            received += static_cast<std::size_t>(result);
    }
    return true;
}

// The same three requests, each reply's head and data taken whole.
void PlainScan(win::Socket& socket, const std::vector<std::string>& requests)
{
    char reply[MelsecProtocol::kReplyHeadBytes + MelsecProtocol::kWordReplyBuffer];
    for (const std::string& request : requests) {
        SendWhole(socket, request);
        if (!ReceiveWhole(socket, reply, MelsecProtocol::kReplyHeadBytes))
            return;
        // The length is in bytes 7 and 8, low byte first. For 960 words it is 1920 + 2 = 1922,
        // stored as 0x82, 0x07; without the unsigned casts, 0x82 could be read as a negative
        // number.
        const auto length = static_cast<std::size_t>(static_cast<unsigned char>(reply[7])
            | static_cast<unsigned char>(reply[8]) << 8);
        // The length includes two bytes that came with the head, so that many fewer are still to
        // be read.
        ReceiveWhole(socket, reply + MelsecProtocol::kReplyHeadBytes, length - 2);
    }
}

bool ReportScan()
{
    zmosim::MelsecSimulator controller;
    win::Socket plain;
    CMelsecPLC driver;
    // The controller has to be started first, because the socket and the driver both need its
    // port.
    if (!controller.StartTcp() || !ConnectPlain(plain, controller.Port()))
        return false;
    driver.SetIPAddress("127.0.0.1");
    driver.SetPort(controller.Port());
    driver.SetRegisterBlock(0, "D000000", "D002399");
    // D000000 to D002399 must come out as exactly 2400 channels, or the two sides would not move
    // the same amount of data.
    if (!driver.Open() || !driver.PrepareMeasurement() || driver.GetChannelMax() != kChannels)
        return false;
    // Starts 0, 960 and 1920 with 960, 960 and 480 words cover registers 0 to 2399 without gap or
    // overlap. A changed register block needs changed requests.
    const std::vector<std::string> requests = { MelsecProtocol::ReadRequest(0xA8, 0, 960),
        MelsecProtocol::ReadRequest(0xA8, 960, 960), MelsecProtocol::ReadRequest(0xA8, 1920, 480) };
    std::vector<zmobench::InterleavedPair> pairs { { "2,400 word channels a scan",
        [&] {
            static LOGGER_SAMPLE scan;
            driver.ReadSample(scan);
        },
        [&] { PlainScan(plain, requests); }, 0 } };
    zmobench::ReportInterleavedRatios("ReadSample against a plain loopback exchange", pairs);
    controller.ClearLog();
    // The driver closes while the controller still answers.
    driver.Close();
    controller.Stop();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv, ReportScan);
}
