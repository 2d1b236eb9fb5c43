#include "model/CConditionInfoAll.h"
#include "model/CHisAlmDat.h"
#include "model/CHisMsgDat.h"
#include "support/FuzzEnvironment.h"
#include "support/SeedWriters.h"

#include <memory>
#include <string>

namespace zmofuzz {
namespace {

void SaveSet(const SeedFolder& seeds, CConditionInfoAll& set, const std::string& name)
{
    set.SetFolder(WorkFolder());
    set.Save(name, nullptr);
    seeds.CopyFile(name + ".chn", WorkFolder() + "/" + name + ".chn");
}

} // namespace

void WriteConditionFileSeeds(const SeedFolder& seeds)
{
    CConditionInfoAll set;
    set.SetChannelCounts(3, 1);
    CConditionInfo& condition = *set.GetCondition();
    condition.Comment = "炉内温度\r\n第2系統";
    condition.Interval = 1000;
    condition.RecorderMax = 2;
    condition.RecorderType = { 18, 7 };
    condition.RecorderChannelMax = { 2, 1 };
    condition.PresetMessages[0] = "開始";
    CHisMsgDat message;
    message.TimeMil = 1700000000250;
    message.Message = "点検\r\n完了";
    condition.HisMsg.AddCopy(message);
    CHisAlmDat alarm;
    alarm.TimeMil = 1700000001000;
    alarm.ChannelNo = 2;
    alarm.DataVal = 85.5;
    condition.HisAlm.AddCopy(alarm);
    set.SetTitle(0, "温度1");
    set.SetTagNo(1, "TAG-2");
    set.SetDispUnit(0, "℃");
    set.SetDecimals(0, 1);
    CDispChannelInfo skipped;
    set.CopyChannelTo(2, skipped);
    skipped.DataType = -1;
    skipped.LoggerNo = 1;
    set.SetChannel(2, skipped);
    set.AddFormula("CH4=CH1+CH2");
    set.AddMathFormula("CH4=AVG(CH1,CH2)");
    SaveSet(seeds, set, "FourChannels");

    CConditionInfoAll empty;
    empty.SetChannelCounts(1, 0);
    SaveSet(seeds, empty, "OneChannel");
}

} // namespace zmofuzz
