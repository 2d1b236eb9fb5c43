#include "ui/frame/ProgramFolderText.h"

namespace {

std::string& ProgramFolderText()
{
    static std::string text;
    return text;
}

} // namespace

void SetProgramFolderText(const std::string& folder)
{
    ProgramFolderText() = folder;
}

const std::string& GetProgramFolderText()
{
    return ProgramFolderText();
}
