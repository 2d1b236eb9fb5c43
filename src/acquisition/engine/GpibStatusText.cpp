#include "acquisition/engine/GpibStatusText.h"

#include "core/TextUtility.h"
#include "win/io/FileSystem.h"

namespace {

struct NamedCode {
    int code;
    const char* text;
};

// From the highest bit to the lowest.
constexpr NamedCode kStatusBits[] = {
    { 0x8000, " ERR" },
    { 0x4000, " TIMO" },
    { 0x2000, " END" },
    { 0x1000, " SRQI" },
    { 0x0800, " RQS" },
    { 0x0100, " CMPL" },
    { 0x0080, " LOK" },
    { 0x0040, " REM" },
    { 0x0020, " CIC" },
    { 0x0010, " ATN" },
    { 0x0008, " TACS" },
    { 0x0004, " LACS" },
    { 0x0002, " DTAS" },
    { 0x0001, " DCAS" },
};

constexpr NamedCode kErrors[] = {
    { 0, " EDVR <DOS Error>" },
    { 1, " ECIC <Not Controller-In-Charge>" },
    { 2, " ENOL <No Listener>" },
    { 3, " EADR <Address error>" },
    { 4, " EARG <Invalid argument>" },
    { 5, " ESAC <Not System Controller>" },
    { 6, " EABO <Operation aborted>" },
    { 7, " ENEB <No GPIB board>" },
    { 10, " EOIP <Async I/O in progress>" },
    { 11, " ECAP <No capability>" },
    { 12, " EFSO <File system error>" },
    { 14, " EBUS <Command error>" },
    { 15, " ESTB <Status byte lost>" },
    { 16, " ESRQ <SRQ stuck on>" },
    { 20, " ETAB <Table Overflow>" },
};

} // namespace

std::string FormatGpibStatus(int status)
{
    std::string text = FormatText("ibsta = &H%x  <", static_cast<unsigned>(status));
    for (const NamedCode& bit : kStatusBits) {
        if (status & bit.code)
            text += bit.text;
    }
    return text + " >\n";
}

std::string FormatGpibError(int error)
{
    std::string text = FormatText("iberr = %d", error);
    for (const NamedCode& entry : kErrors) {
        if (entry.code == error)
            text += entry.text;
    }
    return text + "\n";
}

void PrintGpibStatus(int status)
{
    win::WriteStandardOutput(FormatGpibStatus(status));
}

void PrintGpibError(int error)
{
    win::WriteStandardOutput(FormatGpibError(error));
}
