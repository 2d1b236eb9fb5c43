#pragma once
// The text shown for an error code of the instrument library.

#include <string>

std::string GetTmctlErrorText(int code);
