// MW100 instant-data replies ("FD1") as the driver reads them: the head, the
// length and the records decoded and expanded into a scan, whatever the bytes.

#include "drivers/mw100/Mw100Fifo.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Mw100Fifo;
    zmofuzz::WorkFolder();
    if (size < static_cast<std::size_t>(kInstantHeadSize) || (data[0] != 'E' && data[1] != 'B'))
        return 0;
    const std::uint32_t length = static_cast<std::uint32_t>(data[4]) | (static_cast<std::uint32_t>(data[5]) << 8)
        | (static_cast<std::uint32_t>(data[6]) << 16) | (static_cast<std::uint32_t>(data[7]) << 24);
    if (length < kInstantMinimum || length > kInstantMaximum || size - kInstantHeadSize < length
        || data[kInstantHeadSize + 1] != 0x82)
        return 0;
    const signed char unit[4] = { 0, 1, 2, 3 };
    const BYTE display[4] = { 3, 2, 1, 0 };
    Layout layout;
    layout.ChannelMax = 1;
    layout.CalcChannelMax = 2;
    layout.CalcOnCount = 1;
    layout.FirstModbusCalcIndex = 1;
    layout.SplitsModbus = true;
    layout.DisplayDecimals = display;
    layout.DisplayDecimalsCount = sizeof display;
    layout.UnitDecimals = unit;
    layout.UnitDecimalsCount = sizeof unit;
    DecodedScan decoded;
    if (!DecodeInstant(data + kInstantHeadSize, length, layout, decoded))
        return 0;
    auto sample = std::make_unique<LOGGER_SAMPLE>();
    sample->Clear();
    ToScan(decoded, layout.CalcChannelMax).Scan.ExpandTo(*sample);
    return 0;
}
