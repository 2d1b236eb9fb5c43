#include "app/CCommandLineSwitches.h"

#include <cstdlib>

namespace {

bool IsDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

int NumberOf(const std::string& digits)
{
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    return value > 0 && value <= 0x7FFFFFFF ? static_cast<int>(value) : 0;
}

// "Debug", "-Debug" and "/Debug" alike.
bool IsWord(const std::string& argument, const char* word)
{
    const bool flagged = !argument.empty() && (argument[0] == '-' || argument[0] == '/');
    return argument.compare(flagged ? 1 : 0, std::string::npos, word) == 0;
}

// "-MW3" gives 3; "-MW" takes the next argument when that is a number.
bool TakeNumberedSwitch(
    const std::vector<std::string>& arguments, std::size_t& index, const std::string& name, int& number)
{
    const std::string& argument = arguments[index];
    if (argument.compare(0, name.size(), name) != 0)
        return false;
    const std::string rest = argument.substr(name.size());
    if (rest.empty()) {
        number = 0;
        if (index + 1 < arguments.size() && IsDigits(arguments[index + 1]))
            number = NumberOf(arguments[++index]);
        return true;
    }
    if (!IsDigits(rest))
        return false;
    number = NumberOf(rest);
    return true;
}

} // namespace

CCommandLineSwitches::CCommandLineSwitches(const std::vector<std::string>& arguments)
{
    Parse(arguments);
}

CCommandLineSwitches::CCommandLineSwitches(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    Parse(arguments);
}

void CCommandLineSwitches::Parse(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (TakeNumberedSwitch(arguments, i, "-MW", InstanceNumber)
            || TakeNumberedSwitch(arguments, i, "-MS", RecordStoreMegabytes))
            continue;
        if (argument == "-ME")
            MonitorInstance = true;
        else if (argument == "-SW")
            SecondMonitor = true;
        else if (argument == "-CON")
            Console = true;
        else if (IsWord(argument, "Debug"))
            EngineMode = true;
        else if (IsWord(argument, "Trace"))
            Trace = true;
        else if (DocumentPath.empty() && !argument.empty() && argument[0] != '-')
            DocumentPath = argument;
    }
}
