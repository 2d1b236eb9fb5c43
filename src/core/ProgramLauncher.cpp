#include "core/ProgramLauncher.h"

#include "win/io/FileSystem.h"
#include "win/system/VersionNote.h"

#include <cerrno>

namespace {

constexpr std::size_t kMaxCommandLine = 1023;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string CommandLineOf(const std::string& program, const std::string& arguments)
{
    if (program.empty())
        return arguments;
    const bool quoteIt = program.find(' ') != std::string::npos && program.find('"') == std::string::npos;
    std::string line = quoteIt ? "\"" + program + "\"" : program;
    if (!arguments.empty())
        line += " " + arguments;
    return line;
}

bool HasExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

// A regular file that is not a program: opened with its desktop program.
bool IsDocument(const std::string& path)
{
    return HasExtension(path) && win::FileExists(path) && !win::IsExecutableFile(path);
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (IsBlank(c) && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

BOOL LaunchProgram(const std::string& program, const std::string& arguments, win::ProcessHandle* process)
{
    const std::string commandLine = CommandLineOf(program, arguments);
    if (commandLine.size() > kMaxCommandLine) {
        errno = E2BIG;
        return FALSE;
    }
    const std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty()) {
        errno = ENOENT;
        return FALSE;
    }
    if (IsDocument(words[0]))
        return win::OpenWithDesktop(words[0], process);
    return win::StartProcess(words, process);
}

BOOL GetVersionString(const std::string& path, const std::string& name, std::string& text)
{
    std::string value;
    switch (win::ReadVersionString(path, name, value)) {
    case win::VersionLookup::Found:
        text = value;
        return TRUE;
    case win::VersionLookup::NameNotFound:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL GetFileVersionText(const std::string& path, std::string& text)
{
    return GetVersionString(path, "FileVersion", text);
}

BOOL EnableShutdownPrivilege()
{
    return TRUE;
}
