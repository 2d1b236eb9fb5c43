#pragma once
// Text helpers of the calculator's compiler: the operator characters,
// character classes and replacements that respect cp932 character bounds.

#include <cstddef>
#include <string>

namespace calctext {

bool IsOperatorChar(char c);
bool IsIdentifierChar(char c);
bool IsLetterOrUnderscore(char c);
bool IsHalfWidthKatakana(unsigned char c);
// Upper-cases the single-byte letters, never a trail byte.
std::string UpperCase(const std::string& text);
std::string TrimRight(const std::string& text);
std::string Trim(const std::string& text);
// The first occurrence at or after from that starts on a character bound.
std::size_t Find(const std::string& text, const std::string& what, std::size_t from = 0);
// Every occurrence (on character bounds), left to right, never rescanning replaced text.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with);
// Cut at a length when one is given, then trailing zeros and a trailing point of a fraction removed.
std::string TrimNumberText(std::string text, std::size_t length = std::string::npos);
// Whether the text is a hexadecimal constant: a digit first, hexadecimal digits, then "H".
bool IsHexConstant(const std::string& token);
// The over-range word, whole or as the text form cuts it ("OVER_VALU").
bool IsOverRangeWord(const std::string& text);
// Digits with an optional point, "E", an optional sign and digits (1E300, 2.5E-200).
bool IsExponentNumber(const std::string& token);
// An operand names a variable when a letter or "_" stands first or second (3X too).
bool IsVariableToken(const std::string& token);
// The value of an operand that names no variable: a hexadecimal constant's,
// else the leading decimal number, 0 when there is none.
double ConstantValue(const std::string& token);

} // namespace calctext
