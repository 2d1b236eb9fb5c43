#pragma once
// A condition's expression lines as the expression editor shows and returns
// them: one text, each line followed by CR LF.

#include <string>

class CConditionInfoAll;

std::string GetFormulaText(const CConditionInfoAll& condition);
// The lines of an edited text replace the expression lines: cut at each LF,
// trailing blanks, tabs and CRs removed.
void SetFormulaText(CConditionInfoAll& condition, const std::string& text);
