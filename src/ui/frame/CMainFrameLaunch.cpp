// Requests of the program's own event commands: run a program with its
// arguments and show a folder. Both reach the platform as argument vectors,
// never through a shell; failures go to the debug console only.

#include "ui/frame/CMainFrame.h"

#include "core/OperationLog.h"
#include "core/ProgramLauncher.h"
#include "win/io/FileSystem.h"
#include "win/system/Process.h"

#include <string>

namespace {

// The shell's answers at or below this are failures.
constexpr int kLastShellError = 32;

std::string WithoutLeadingBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A quoted program ends at its closing quote, and its arguments start two
// characters later; an unquoted one ends at the first blank.
void SplitProgramText(const std::string& text, std::string& program, std::string& arguments)
{
    if (text[0] == '"') {
        const std::size_t closing = text.find('"', 1);
        if (closing == std::string::npos) {
            program = text;
            return;
        }
        program = text.substr(1, closing - 1);
        if (closing + 2 < text.size())
            arguments = WithoutLeadingBlanks(text.substr(closing + 2));
        return;
    }
    const std::size_t blank = text.find(' ');
    program = text.substr(0, blank);
    if (blank != std::string::npos)
        arguments = text.substr(blank + 1);
}

} // namespace

LRESULT CMainFrame::OnRunProgram(const char* commandLine)
{
    if (commandLine == nullptr || *commandLine == '\0')
        return -1;
    std::string program;
    std::string arguments;
    SplitProgramText(commandLine, program, arguments);
    if (LaunchProgram(program, arguments))
        return 0;
    DebugPrint("ExecFile:%s Arg:%s\n", program.c_str(), arguments.c_str());
    return -1;
}

LRESULT CMainFrame::OnOpenFolder(const char* path)
{
    if (path == nullptr || *path == '\0' || (!win::FolderExists(path) && !win::FileExists(path)))
        return -1;
    const int result = win::ExploreFolder(path);
    if (result > kLastShellError)
        return 0;
    DebugPrint("ShellExecute:%d:%s\n", result, path);
    return -1;
}
