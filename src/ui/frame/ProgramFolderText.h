#pragma once
// The program folder as start-up copies it before any layout exists; a new
// layout takes it as its folder when it is set.

#include <string>

void SetProgramFolderText(const std::string& folder);
// Empty until start-up sets it.
const std::string& GetProgramFolderText();
