#pragma once
// An instrument on the stand-in GPIB bus. The bus calls it under its own lock,
// one call at a time.

class GpibSimInstrument {
public:
    virtual ~GpibSimInstrument() = default;

    // Bytes the instrument listened to; `eoi` marks the last one as the end.
    virtual void Listen(const unsigned char* bytes, long count, bool eoi) = 0;
    // A group execute trigger reached it as a listener.
    virtual void Trigger() = 0;
    // Talks at most `maximum` bytes, up to EOI or, unless `termination` is
    // GPIB_STOPEND, up to and with that byte; `eoi` tells whether the last byte
    // carried EOI. 0 bytes: it has nothing to say.
    virtual long Talk(unsigned char* buffer, long maximum, int termination, bool& eoi) = 0;
    // A device clear (ibclr).
    virtual void DeviceClear() {}
};
