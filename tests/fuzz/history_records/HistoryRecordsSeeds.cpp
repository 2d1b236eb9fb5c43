#include "core/IniFile.h"
#include "model/CHisAlmInfo.h"
#include "model/CHisMsgDat.h"
#include "model/CHisMsgInfo.h"
#include "support/SeedWriters.h"

#include <string>
#include <vector>

namespace zmofuzz {

void WriteHistoryRecordsSeeds(const SeedFolder& seeds)
{
    CHisMsgInfo messages;
    CHisAlmInfo alarms;
    for (int i = 0; i < 3; ++i) {
        CHisMsgDat message;
        message.TimeMil = 1700000000000 + 1250 * i;
        message.Message = i == 1 ? "点検\r\n完了" : "開始";
        message.PenColor = 0x0000FF * i;
        messages.AddCopy(message);
        CHisAlmDat alarm;
        alarm.TimeMil = 1700000000500 + 1000 * i;
        alarm.ChannelNo = 3 - i;
        alarm.LevelNo = i;
        alarm.AlarmKind = i + 1;
        alarm.DataVal = 12.5 * i;
        alarms.AddCopy(alarm);
    }
    IniFile ini;
    messages.Write(ini, "Message");
    alarms.Write(ini, "Message");
    seeds.Write("histories.ini", ini.GetText());

    const std::vector<BYTE> packed = messages.GetAt(1)->Pack();
    seeds.Write("message.bin", std::string(packed.begin(), packed.end()));
}

} // namespace zmofuzz
