/*
 * Joins a condition's expression lines into one text and cuts an edited text back into lines.
 */
#include "model/FormulaText.h"

#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"

#include <algorithm>
#include <vector>

std::string GetFormulaText(const CConditionInfoAll& condition)
{
    std::string text;
    for (int i = 0; i < condition.GetFormulaCount(); ++i)
        text += condition.GetFormula(i) + "\r\n";
    return text;
}

void SetFormulaText(CConditionInfoAll& condition, const std::string& text)
{
    condition.ClearFormulas();
    std::vector<std::string> lines;
    SplitFields(text, "\n", lines);
    for (std::string& line : lines) {
        // For a line of blanks only, find_last_not_of gives npos and npos + 1 wraps to 0, so the
        // whole line is erased.
        line.erase(std::min(line.size(), line.find_last_not_of(" \t\r") + 1));
        condition.AddFormula(line);
    }
}
