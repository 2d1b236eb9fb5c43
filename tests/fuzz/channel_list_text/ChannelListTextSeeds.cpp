#include "model/ChannelListText.h"
#include "support/SeedWriters.h"

#include <string>
#include <vector>

namespace zmofuzz {
namespace {

std::string Row(const std::vector<std::string>& cells, const char* separator)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i > 0 ? separator : "") + channel_list_text::CellText(cells[i]);
    return line + "\r\n";
}

} // namespace

void WriteChannelListTextSeeds(const SeedFolder& seeds)
{
    const std::vector<std::string> header { "CHNo", "チャネル名称", "ﾀｸﾞNo", "ｽｷｬﾅCH", "タイプ", "レンジ", "入力最小",
        "入力最大", "ｽｹｰﾙ", "出力最小", "出力最大", "単位", "ｱﾗｰﾑ1", "設定値", "ﾋｽﾃﾘｼｽ", "ﾘﾚｰ", "小数桁数" };
    const std::vector<std::string> measured { "  1", "流量, 主", "F1", " 0:001", "VOLT", "2V", "-2.000", "2.000", "",
        "", "", "V", "High", "1.5", "0.1", "01DO-1", "3" };
    const std::vector<std::string> calculation { "  2", "演算", "", " CH1", "", "", "0.250", "100", "", "", "", "%",
        "low", "5", "", "\"quoted,relay\"", "" };
    seeds.Write("export.csv", Row(header, ",") + Row(measured, ",") + Row(calculation, ","));
    seeds.Write("paste.txt", Row(measured, "\t") + Row(calculation, "\t") + "\n\n");
    seeds.Write("titles.csv", "温度1,\t温度2,\t温度3  \r\nA,B,C\r\n\r\n,\t,\t\r\n最後");
}

} // namespace zmofuzz
