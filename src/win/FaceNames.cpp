#include "win/FaceNames.h"

#include "win/Cp932.h"

#include <algorithm>
#include <cctype>

namespace win {
namespace {

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

std::string InstalledFamilyOf(const std::string& face)
{
    const std::string utf8 = Cp932ToUtf8(face);
    const std::string lower = Lower(utf8);
    const bool proportional = Contains(utf8, "Ｐ") || Contains(lower, "ms p") || Contains(lower, "ms ui") ||
        Contains(lower, "meiryo") || Contains(utf8, "メイリオ");
    if (Contains(utf8, "明朝") || Contains(lower, "mincho") || Contains(lower, "times new roman"))
        return proportional ? "IPAPMincho" : "IPAMincho";
    if (Contains(utf8, "ゴシック") || Contains(lower, "gothic") || Contains(lower, "courier") ||
        Contains(lower, "terminal") || Contains(lower, "fixedsys") || Contains(lower, "consolas"))
        return proportional ? "IPAPGothic" : "IPAGothic";
    if (utf8.empty() || Contains(lower, "ms shell dlg") || Contains(lower, "ms sans serif") ||
        Contains(lower, "system") || Contains(lower, "tahoma") || Contains(lower, "arial") ||
        Contains(lower, "segoe") || Contains(lower, "meiryo") || Contains(utf8, "メイリオ"))
        return "IPAPGothic";
    return utf8;
}

} // namespace win
