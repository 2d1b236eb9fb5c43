#pragma once
// The frames a binary-protocol simulator received and the faults asked for
// beforehand, each of which answers the next frame in place of the unit.

#include "sim/common/SimReplyTail.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace zmosim {

class SimFrameFaults {
public:
    struct Fault {
        // Fail: the unit's refusal with the code; Cut: the reply stops after
        // bytes; Stall: no reply; Close: the connection closes; Raw: these
        // bytes; Precede: these bytes, then the unit's own reply; Trickle: the
        // unit's own reply, one byte every gapMs; Flood: these bytes, then
        // repeated again and again until the connection closes.
        enum Kind { Fail, Cut, Stall, Close, Raw, Precede, Trickle, Flood } kind;
        std::uint16_t code = 0;
        std::size_t bytes = 0;
        std::string raw;
        int gapMs = 0;
        std::string repeated;
    };

    void Add(Fault fault);
    std::vector<std::string> Frames();
    void ClearLog();

    // Logs the frame and fills the reply from the next fault, or from answer
    // (the unit's reply) and refuse (the unit's refusal with a code); false
    // closes the connection.
    template <class Answer, class Refuse>
    bool Respond(const std::string& frame, std::string& reply, Answer answer, Refuse refuse)
    {
        Fault fault;
        const bool faulted = Log(frame, fault);
        if (faulted && fault.kind == Fault::Trickle) {
            KeepTail({ answer(frame), fault.gapMs, false });
            return true;
        }
        if (faulted && fault.kind == Fault::Flood) {
            reply = fault.raw;
            KeepTail({ fault.repeated, 0, true });
            return true;
        }
        if (faulted && fault.kind == Fault::Close)
            return false;
        if (faulted && fault.kind == Fault::Stall)
            return true;
        if (faulted && fault.kind == Fault::Fail) {
            reply = refuse(frame, fault.code);
            return true;
        }
        if (faulted && fault.kind == Fault::Raw) {
            reply = fault.raw;
            return true;
        }
        reply = answer(frame);
        if (faulted && fault.kind == Fault::Precede)
            reply = fault.raw + reply;
        // A cut reply leaves the stream waiting for bytes that never come.
        if (faulted && fault.kind == Fault::Cut)
            reply.resize(fault.bytes);
        return true;
    }

    // The bytes the last reply goes on with, once; false without any.
    bool TakeTail(SimReplyTail& tail);

private:
    void KeepTail(SimReplyTail tail);
    // Logs the frame and takes the next fault; false without one.
    bool Log(const std::string& frame, Fault& fault);

    std::mutex m_lock;
    std::vector<std::string> m_frames;
    std::deque<Fault> m_faults;
    bool m_hasTail = false;
    SimReplyTail m_tail;
};

} // namespace zmosim
