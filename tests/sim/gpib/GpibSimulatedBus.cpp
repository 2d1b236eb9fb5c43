#include "GpibSimulatedBus.h"

#include "GpibSimInstrument.h"

#include <cstdio>

namespace {

std::string HexBytes(const unsigned char* bytes, long count)
{
    std::string text;
    char hex[4];
    for (long index = 0; index < count; ++index) {
        std::snprintf(hex, sizeof hex, " %02X", bytes[index]);
        text += hex;
    }
    return text;
}

void Fail(GpibSimStatus& status, int error)
{
    status = GpibSimStatus { GPIB_ERR, error, 0 };
}

bool IsBoardIndex(int descriptor)
{
    return descriptor >= 0 && descriptor < GpibSimulatedBus::kBoards;
}

} // namespace

GpibSimulatedBus& GpibSimulatedBus::Instance()
{
    static GpibSimulatedBus bus;
    return bus;
}

bool GpibSimulatedBus::Injected(const char* function, GpibSimStatus& status)
{
    const auto failure = m_failures.find(function);
    if (failure == m_failures.end())
        return false;
    Fail(status, failure->second);
    m_failures.erase(failure);
    return true;
}

GpibSimulatedBus::Board* GpibSimulatedBus::OnlineBoard(int board, GpibSimStatus& status)
{
    if (!IsBoardIndex(board) || !m_boards[static_cast<std::size_t>(board)].online) {
        Fail(status, GPIB_ENEB);
        return nullptr;
    }
    return &m_boards[static_cast<std::size_t>(board)];
}

GpibSimInstrument* GpibSimulatedBus::Instrument(Board& board, int address, GpibSimStatus& status)
{
    GpibSimInstrument* instrument
        = address >= 0 && address < kAddresses ? board.instruments[static_cast<std::size_t>(address)] : nullptr;
    if (instrument == nullptr)
        Fail(status, GPIB_ENOL);
    return instrument;
}

void GpibSimulatedBus::Log(
    const char* function, int board, int address, const std::string& detail, const GpibSimStatus& status)
{
    std::string line = std::string(function) + " " + std::to_string(board) + " "
        + (address < 0 ? std::string("-") : std::to_string(address)) + detail;
    if (status.sta & GPIB_ERR)
        line += std::string((status.sta & GPIB_TIMO) ? " ERR TIMO " : " ERR ") + std::to_string(status.err);
    if (m_log.size() == kLogLines)
        m_log.pop_front();
    m_log.push_back(line + "\n");
}

void GpibSimulatedBus::NoteSend(Board& board)
{
    board.sent = true;
    board.sender = std::this_thread::get_id();
}

void GpibSimulatedBus::NoteRead(Board& board)
{
    if (board.sent && board.sender != std::this_thread::get_id())
        ++board.violations;
}

int GpibSimulatedBus::Ibdev(int board, int address, int timeout, int eoi, GpibSimStatus& status)
{
    std::lock_guard<std::mutex> hold(m_lock);
    status = GpibSimStatus();
    int descriptor = -1;
    if (Injected("ibdev", status)) {
    } else if (!IsBoardIndex(board) || address < 0 || address >= kAddresses || timeout < 0 || timeout > 17) {
        Fail(status, IsBoardIndex(board) ? GPIB_EARG : GPIB_ENEB);
    } else if (static_cast<int>(m_devices.size()) >= kMaxDevices) {
        Fail(status, GPIB_EDVR);
    } else {
        descriptor = kFirstDevice;
        while (m_devices.count(descriptor) != 0)
            ++descriptor;
        m_devices[descriptor] = Device { board, address, timeout, eoi };
        m_boards[static_cast<std::size_t>(board)].online = true;
    }
    Log("ibdev", board, address, " " + std::to_string(timeout) + " -> " + std::to_string(descriptor), status);
    return descriptor;
}

void GpibSimulatedBus::Ibclr(int descriptor, GpibSimStatus& status)
{
    std::lock_guard<std::mutex> hold(m_lock);
    status = GpibSimStatus();
    const auto device = m_devices.find(descriptor);
    int board = IsBoardIndex(descriptor) ? descriptor : -1;
    int address = -1;
    if (Injected("ibclr", status)) {
    } else if (device == m_devices.end()) {
        Fail(status, IsBoardIndex(descriptor) ? GPIB_EARG : GPIB_EDVR);
    } else {
        board = device->second.board;
        address = device->second.address;
        if (Board* online = OnlineBoard(board, status)) {
            if (GpibSimInstrument* instrument = Instrument(*online, address, status))
                instrument->DeviceClear();
        }
    }
    Log("ibclr", board, address, "", status);
}

void GpibSimulatedBus::Ibeot(int descriptor, int value, GpibSimStatus& status)
{
    std::lock_guard<std::mutex> hold(m_lock);
    status = GpibSimStatus();
    const auto device = m_devices.find(descriptor);
    if (Injected("ibeot", status)) {
    } else if (device != m_devices.end()) {
        device->second.eoi = value;
    } else if (IsBoardIndex(descriptor)) {
        m_boards[static_cast<std::size_t>(descriptor)].eoi = value;
    } else {
        Fail(status, GPIB_EDVR);
    }
    Log("ibeot", device != m_devices.end() ? device->second.board : descriptor,
        device != m_devices.end() ? device->second.address : -1, " " + std::to_string(value), status);
}

void GpibSimulatedBus::Ibonl(int descriptor, int value, GpibSimStatus& status)
{
    std::lock_guard<std::mutex> hold(m_lock);
    status = GpibSimStatus();
    const auto device = m_devices.find(descriptor);
    const int board = device != m_devices.end() ? device->second.board : descriptor;
    const int address = device != m_devices.end() ? device->second.address : -1;
    if (Injected("ibonl", status)) {
    } else if (device != m_devices.end()) {
        if (value == 0)
            m_devices.erase(device);
    } else if (IsBoardIndex(descriptor)) {
        // A board taken offline drops every device on it: the other units on that bus are cut off too.
        Board& offline = m_boards[static_cast<std::size_t>(descriptor)];
        offline.online = value != 0;
        offline.listeners.clear();
        offline.talker = -1;
        offline.remoteEnable = false;
        for (auto open = m_devices.begin(); open != m_devices.end();)
            open = value == 0 && open->second.board == descriptor ? m_devices.erase(open) : std::next(open);
    } else {
        Fail(status, GPIB_EDVR);
    }
    Log("ibonl", board, address, " " + std::to_string(value), status);
}

void GpibSimulatedBus::Ibsre(int descriptor, int value, GpibSimStatus& status)
{
    std::lock_guard<std::mutex> hold(m_lock);
    status = GpibSimStatus();
    if (Injected("ibsre", status)) {
    } else if (Board* board = IsBoardIndex(descriptor) ? OnlineBoard(descriptor, status) : nullptr) {
        board->remoteEnable = value != 0;
    } else if (!IsBoardIndex(descriptor)) {
        Fail(status, GPIB_EARG);
    }
    Log("ibsre", descriptor, -1, " " + std::to_string(value), status);
}

void GpibSimulatedBus::Ibtmo(int descriptor, int value, GpibSimStatus& status)
{
    std::lock_guard<std::mutex> hold(m_lock);
    status = GpibSimStatus();
    const auto device = m_devices.find(descriptor);
    if (Injected("ibtmo", status)) {
    } else if (value < 0 || value > 17) {
        Fail(status, GPIB_EARG);
    } else if (device != m_devices.end()) {
        device->second.timeout = value;
    } else if (IsBoardIndex(descriptor)) {
        m_boards[static_cast<std::size_t>(descriptor)].timeout = value;
    } else {
        Fail(status, GPIB_EDVR);
    }
    Log("ibtmo", device != m_devices.end() ? device->second.board : descriptor,
        device != m_devices.end() ? device->second.address : -1, " " + std::to_string(value), status);
}

void GpibSimulatedBus::Send(
    int board, int address, const unsigned char* bytes, long count, int endMode, GpibSimStatus& status)
{
    std::lock_guard<std::mutex> hold(m_lock);
    status = GpibSimStatus();
    if (Injected("Send", status)) {
    } else if (Board* online = OnlineBoard(board, status)) {
        NoteSend(*online);
        if (GpibSimInstrument* instrument = count < 0 ? nullptr : Instrument(*online, address, status)) {
            online->listeners = { address };
            online->talker = -1;
            instrument->Listen(bytes, count, endMode != 0);
            status.cnt = count;
        } else if (count < 0) {
            Fail(status, GPIB_EARG);
        }
    }
    Log("Send", board, address, HexBytes(bytes, count), status);
}

void GpibSimulatedBus::Talk(
    Board& board, int address, unsigned char* buffer, long count, int termination, GpibSimStatus& status)
{
    GpibSimInstrument* instrument = Instrument(board, address, status);
    if (instrument == nullptr)
        return;
    board.talker = address;
    bool eoi = false;
    const long talked = count > 0 ? instrument->Talk(buffer, count, termination, eoi) : 0;
    if (talked <= 0) {
        status = GpibSimStatus { GPIB_ERR | GPIB_TIMO, GPIB_EABO, 0 };
        return;
    }
    status.cnt = talked;
    if (eoi)
        status.sta |= GPIB_END;
}

void GpibSimulatedBus::Receive(
    int board, int address, unsigned char* buffer, long count, int termination, GpibSimStatus& status)
{
    std::lock_guard<std::mutex> hold(m_lock);
    status = GpibSimStatus();
    if (Injected("Receive", status)) {
    } else if (Board* online = OnlineBoard(board, status)) {
        NoteRead(*online);
        online->listeners.clear();
        Talk(*online, address, buffer, count, termination, status);
    }
    Log("Receive", board, address, HexBytes(buffer, status.cnt), status);
}

void GpibSimulatedBus::RcvRespMsg(int board, unsigned char* buffer, long count, int termination, GpibSimStatus& status)
{
    std::lock_guard<std::mutex> hold(m_lock);
    status = GpibSimStatus();
    int address = -1;
    if (Injected("RcvRespMsg", status)) {
    } else if (Board* online = OnlineBoard(board, status)) {
        NoteRead(*online);
        address = online->talker;
        Talk(*online, address, buffer, count, termination, status);
    }
    Log("RcvRespMsg", board, address, HexBytes(buffer, status.cnt), status);
}

void GpibSimulatedBus::SendCmds(int board, const unsigned char* commands, long count, GpibSimStatus& status)
{
    std::lock_guard<std::mutex> hold(m_lock);
    status = GpibSimStatus();
    if (Injected("SendCmds", status)) {
    } else if (Board* online = OnlineBoard(board, status)) {
        NoteSend(*online);
        for (long index = 0; index < count; ++index) {
            const unsigned char command = commands[index];
            if (command == 0x3F) {
                online->listeners.clear();
            } else if (command >= 0x20 && command < 0x20 + kAddresses) {
                online->listeners.insert(command - 0x20);
            } else if (command >= 0x40 && command < 0x40 + kAddresses) {
                online->talker = command - 0x40;
            } else if (command == 0x5F) {
                online->talker = -1;
            } else if (command == 0x08) {
                for (int listener : online->listeners) {
                    if (GpibSimInstrument* instrument = online->instruments[static_cast<std::size_t>(listener)])
                        instrument->Trigger();
                }
            }
        }
        status.cnt = count > 0 ? count : 0;
    }
    Log("SendCmds", board, -1, HexBytes(commands, count), status);
}

void GpibSimulatedBus::SendIFC(int board, GpibSimStatus& status)
{
    std::lock_guard<std::mutex> hold(m_lock);
    status = GpibSimStatus();
    if (Injected("SendIFC", status)) {
    } else if (Board* online = OnlineBoard(board, status)) {
        online->listeners.clear();
        online->talker = -1;
    }
    Log("SendIFC", board, -1, "", status);
}

void GpibSimulatedBus::Reset()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_boards = {};
    m_devices.clear();
    m_failures.clear();
    m_log.clear();
}

bool GpibSimulatedBus::Attach(int board, int address, GpibSimInstrument* instrument)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!IsBoardIndex(board) || address < 0 || address >= kAddresses)
        return false;
    m_boards[static_cast<std::size_t>(board)].instruments[static_cast<std::size_t>(address)] = instrument;
    return true;
}

void GpibSimulatedBus::Detach(int board, int address)
{
    Attach(board, address, nullptr);
}

void GpibSimulatedBus::FailNext(const std::string& function, int error)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_failures[function] = error;
}

int GpibSimulatedBus::OpenDescriptors() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return static_cast<int>(m_devices.size());
}

int GpibSimulatedBus::Violations(int board) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return IsBoardIndex(board) ? m_boards[static_cast<std::size_t>(board)].violations : 0;
}

int GpibSimulatedBus::TimeoutCode(int descriptor) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto device = m_devices.find(descriptor);
    if (device != m_devices.end())
        return device->second.timeout;
    return IsBoardIndex(descriptor) ? m_boards[static_cast<std::size_t>(descriptor)].timeout : -1;
}

std::string GpibSimulatedBus::LogText() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    std::string text;
    for (const std::string& line : m_log)
        text += line;
    return text;
}
