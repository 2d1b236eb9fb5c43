#pragma once
// The far end of a serial line for tests and instrument simulators: a
// pseudo-terminal whose other side a SerialPort opens by name.

#include "win/io/SerialPort.h"

#include <string>

namespace win {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Open();
    // The device path that a SerialPort opens.
    const std::string& LineName() const { return lineName_; }

    bool Write(const std::string& bytes);
    // What the line sent, until count bytes came or the time-out passed.
    std::string Read(std::size_t count, int timeoutMs);
    // The settings the line end was given.
    bool GetLineSettings(SerialPort::LineSettings& settings) const;
    enum class Handshake { None, XonXoff, RtsCts, Unreadable };
    // The flow control the line end was given.
    Handshake GetHandshake() const;

private:
    int master_ = -1;
    int line_ = -1; // held open so the master never sees a hang-up between opens of the line
    std::string lineName_;
};

} // namespace win
