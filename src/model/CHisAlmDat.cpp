/*
 * Copies and resets one alarm record, splits its millisecond time and turns its alarm kind into
 * display text.
 */
#include "model/CHisAlmDat.h"

#include <array>

void CHisAlmDat::Copy(const CHisAlmDat& other)
{
    TimeMil = other.TimeMil;
    ChannelNo = other.ChannelNo;
    LevelNo = other.LevelNo;
    Signal = other.Signal;
    AlarmKind = other.AlarmKind;
    DataKnd = other.DataKnd;
    DataVal = other.DataVal;
}

void CHisAlmDat::Reset()
{
    // Copying a default-constructed record keeps the initial values in the class definition alone.
    Copy(CHisAlmDat());
}

// A TimeMil of 12345 returns 12 and stores 345; pass null when only the seconds matter.
INT64 CHisAlmDat::GetTime(int* milliseconds) const
{
    if (milliseconds != nullptr)
        *milliseconds = GetMilliseconds();
    return TimeMil / 1000;
}

int CHisAlmDat::GetMilliseconds() const
{
    return static_cast<int>(TimeMil % 1000);
}

std::string CHisAlmDat::GetAlarmKindText(int kind) const
{
    static const std::array<const char*, 11> kTexts = {
        "OFF",
        "上限",
        "下限",
        "差上限",
        "差下限",
        "変化率上昇限",
        "変化率下降限",
        "ディレイ上限",
        "ディレイ下限",
        "上上限",
        "下下限",
    };
    // Kind is the table index, so 0 gives "OFF", while -1 or 11 gives an empty text.
    if (kind < 0 || kind >= static_cast<int>(kTexts.size()))
        return std::string();
    return kTexts[static_cast<std::size_t>(kind)];
}

std::string CHisAlmDat::GetKindText() const
{
    return GetAlarmKindText(AlarmKind);
}
