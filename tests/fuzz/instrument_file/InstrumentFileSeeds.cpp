#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/common/CommSettings.h"
#include "support/FuzzEnvironment.h"
#include "support/SeedWriters.h"

#include <stdexcept>
#include <string>

namespace zmofuzz {
namespace {

void SaveUnit(const SeedFolder& seeds, CSmartDaq& driver, const std::string& name)
{
    const std::string path = WorkFolder() + "/" + name;
    if (!driver.SaveSettingsToFile(path))
        throw std::runtime_error("cannot write " + path);
    seeds.CopyFile(name, path);
}

} // namespace

void WriteInstrumentFileSeeds(const SeedFolder& seeds)
{
    CSmartDaq plain;
    SaveUnit(seeds, plain, "plain.lif");

    CSmartDaq unit;
    CommSettings line;
    line.Address = "192.0.2.10";
    line.CommType = 1;
    line.Rs232cBaudRate = 38400;
    unit.SetCommSettings(line);
    unit.SetUserName("admin");
    unit.SetUserId("id7");
    unit.SetPassword("secret");
    unit.SetCalcEnable(1);
    unit.SetComEnable(1);
    unit.SetModuleType(0, 1);
    unit.SetCalcChannelMax(4);
    unit.Context().RangeInfo[0].Title = "炉内温度";
    MathChannelTable math;
    unit.GetMathTable(math);
    math.Entries[0].Mode = 1;
    math.Entries[0].Formula = "K01*2";
    unit.SetMathTable(math);
    SaveUnit(seeds, unit, "unit.lif");

    // As files from before the credentials were sealed hold them.
    seeds.Write("cleartext.lif",
        "[BasicSetting]\r\nLoggerType=18\r\nChannelMax=2\r\nModuleMax=1\r\nUserName=admin\r\nPassword=secret\r\n"
        "[ChannelInfo1]\r\nMode=Volt\r\nRange=2V\r\nTitle=in\r\n[MATH]\r\nChNum=1\r\nMode01=1\r\nFormula01=0001+1\r\n");
}

} // namespace zmofuzz
