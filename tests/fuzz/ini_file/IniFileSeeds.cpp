#include "core/IniFile.h"
#include "support/FuzzEnvironment.h"
#include "support/SeedWriters.h"

#include <string>
#include <vector>

namespace zmofuzz {

void WriteIniFileSeeds(const SeedFolder& seeds)
{
    IniFile ini;
    ini.SetString("基本", "Title", "温度測定");
    ini.SetInt("基本", "Count", -12);
    ini.SetBool("基本", "On", TRUE);
    ini.SetDouble("基本", "Ratio", 0.125);
    ini.SetDoubleBits("基本", "Bits", 3.5);
    ini.SetRect("Window", "Rect", RECT { 10, 20, 640, 480 });
    LOGFONT font {};
    font.lfHeight = -12;
    font.lfWeight = 700;
    ini.SetFont("Window", "Font", font);
    ini.SetBase64("Window", "Memo", "一行目\r\n二行目");
    const int ints[] = { 1, -2, 3 };
    ini.SetIntArray("Lists", "Ints", ints, 3);
    const double doubles[] = { 0.5, -1e10, 3 };
    ini.SetDoubleArray("Lists", "Doubles", doubles, 3);
    ini.SetInt64List("Lists", "Int64", { 1714532400000LL, -1 });
    ini.SetStringList("Lists", "Names", { "a", "チャネル", "" });
    ini.SetBoolVector("Lists", "Flags", { true, false, true });
    ini.SetStringListSep("Lists", "Sep", { "x", "y" }, ',');
    const std::string path = WorkFolder() + "/seed.ini";
    ini.Save(path);
    seeds.CopyFile("settings.ini", path);

    IniFile small;
    small.SetString("A", "k", "v");
    seeds.Write("small.ini", small.GetText());
}

} // namespace zmofuzz
