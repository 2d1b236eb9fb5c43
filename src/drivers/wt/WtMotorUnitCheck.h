#pragma once
// The check of a motor unit text before it goes to the meter: at most eight
// bytes, made only of the characters the meter's unit accepts.

#include <string>

enum class WtUnitProblem { None, TooLong, BadCharacter };

WtUnitProblem CheckWtMotorUnit(const std::string& unit);
// The accepted characters in four groups, each ending with CR LF.
std::string WtMotorUnitCharacters();
