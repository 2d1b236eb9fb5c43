#pragma once
// Where a button's picture file lies: a name without a drive that does not
// start with a separator is taken in the program folder.

#include <string>

std::string ButtonPicturePath(const std::string& name);
