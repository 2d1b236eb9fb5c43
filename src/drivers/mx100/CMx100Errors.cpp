// The error text of a failed library call: its result, the library's detail
// code and the item the unit refused, with the FIFO, slot, channel and alarm
// level the item code carries.

#include "drivers/mx100/CMx100.h"

#include "core/TextUtility.h"
#include "drivers/mx100/DaqmxApi.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kLastPlainItem = 23;
constexpr int kSecondsItem = 2304;
constexpr int kMillisecondsItem = 2305;
constexpr int kFirstSlotItem = 40;
constexpr int kLastSlotItem = 120;
constexpr int kLevelBit = 0x40;
constexpr int kChannelBits = 0x3F;

bool IsOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void Store(int* out, int value)
{
    if (out != nullptr)
        *out = value;
}

std::string TrimmedRight(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

} // namespace

void CMx100::ErrorText(int result)
{
    int detail = 0;
    daqmx::getLastErrorMX(m_context->ConnectionHandle, &detail);
    int item = 0;
    daqmx::getItemErrorMX(m_context->ConnectionHandle, &item);
    std::string text;
    ItemErrorText(item, &text, nullptr, nullptr, nullptr, nullptr);
    ErrorCode = -8;
    ErrorMessage = TrimmedRight(FormatText("%d.%d %s", result, detail, text.c_str()));
}

int CMx100::ItemErrorText(int item, std::string* text, int* fifo, int* slot, int* channel, int* level)
{
    for (int* out : { fifo, slot, channel, level })
        Store(out, -1);
    std::string made;
    int code = item;
    if ((item >= -1 && item <= kLastPlainItem) || item == kSecondsItem || item == kMillisecondsItem) {
        made = Mx100Models::ItemName(item);
    } else if (IsOneOf(item & ~0x3, { 24, 28, 32, 36 })) {
        code = item & ~0x3;
        Store(fifo, item & 0x3);
        made = FormatText("Fifo%d %s", (item & 0x3) + 1, Mx100Models::ItemName(code).c_str());
    } else if ((item & ~0x7) >= kFirstSlotItem && (item & ~0x7) <= kLastSlotItem) {
        code = item & ~0x7;
        Store(slot, item & 0x7);
        made = FormatText("Slot%d %s", item & 0x7, Mx100Models::ItemName(code).c_str());
    } else if (IsOneOf(item & ~kChannelBits, { 128, 192, 256, 320, 384, 448, 512, 576, 1024, 1088, 1152, 1216, 1280,
                   1344, 1408, 1472, 1536, 1600, 1792, 1856, 1920, 1984, 2048, 2112, 2176, 2240, 2368 })) {
        code = item & ~kChannelBits;
        Store(channel, item & kChannelBits);
        made = FormatText("CH%d %s", (item & kChannelBits) + 1, Mx100Models::ItemName(code).c_str());
    } else if (IsOneOf(item & ~0x7F, { 2432, 2560, 2688, 2816 }) || IsOneOf(item & ~0x7F, { 640, 768, 896, 1664 })) {
        code = item & ~0x7F;
        const bool upperPair = IsOneOf(code, { 2432, 2560, 2688, 2816 });
        const int alarmLevel = (item & kLevelBit) != 0 ? (upperPair ? 3 : 1) : (upperPair ? 4 : 2);
        Store(channel, item & kChannelBits);
        Store(level, alarmLevel);
        made = FormatText(
            "CH%d Lv%d %s", (item & kChannelBits) + 1, alarmLevel, Mx100Models::ItemName(code).c_str());
    } else {
        code = -1;
        made = Mx100Models::ItemName(-1);
    }
    if (text != nullptr)
        *text = made;
    return code;
}
