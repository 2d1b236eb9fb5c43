/*
 * Turns the program's arguments into start-up settings. ParseArguments sorts each argument into
 * switch or plain text and passes it to ParseParam, which pairs a switch letter with its value for
 * HandleSwitch or gives plain text to OpenFile. A letter still waiting for its value is kept in
 * m_pendingSwitch between calls, so arguments must come in command-line order. Results go to the
 * public fields, the inherited command and file name, and the caller's selection, which is held by
 * reference and must outlive this object.
 */
#include "viewer/CCommandLineInfo2.h"

#include "core/TextUtility.h"
#include "viewer/ViewerListFiles.h"
#include "win/io/FileSystem.h"

#include <cstdlib>

namespace {

std::string WithoutTrailingWhiteSpace(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

std::string WithoutQuotes(const std::string& text)
{
    return TrimChars(text, "\"");
}

} // namespace

const char* const CCommandLineInfo2::kMergeFileTitle = "ZELMORATEMP6285XX";

CCommandLineInfo2::CCommandLineInfo2(const std::string& dataFolder, DataFileSelection& selection)
    : m_dataFolder(dataFolder)
    , m_selection(selection)
{
}

void CCommandLineInfo2::ParseParam(const char* param, BOOL isSwitch, BOOL /*isLast*/)
{
    const std::string text = param != nullptr ? param : "";
    if (isSwitch) {
        // "P3" is handled at once as 'P' with "3"; "P" alone waits for the next argument. An empty
        // text, from a bare "-", leaves nothing pending.
        m_pendingSwitch = text.size() == 1 ? text[0] : 0;
        if (text.size() > 1)
            HandleSwitch(text[0], text.substr(1));
        return;
    }
    if (m_pendingSwitch != 0) {
        // Cleared first, so the argument after the value is judged afresh.
        const char letter = m_pendingSwitch;
        m_pendingSwitch = 0;
        HandleSwitch(letter, text);
        return;
    }
    OpenFile(text);
}

void CCommandLineInfo2::ParseArguments(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const BOOL last = i + 1 == arguments.size() ? TRUE : FALSE;
        // A pending letter bypasses the switch test, so "-P" followed by "-3" gives the value
        // "-3".
        if (m_pendingSwitch == 0 && IsSwitchArgument(argument))
            ParseParam(argument.c_str() + 1, TRUE, last);
        else
            ParseParam(argument.c_str(), FALSE, last);
    }
}

bool CCommandLineInfo2::HasConsoleSwitch(const std::string& rawCommandLine)
{
    return rawCommandLine.find("-CON") != std::string::npos;
}

bool CCommandLineInfo2::IsSwitchArgument(const std::string& argument) const
{
    if (argument.empty())
        return false;
    if (argument[0] == '-')
        return true;
    // "/" also starts every absolute path: a deeper one, even a missing one, stays a path.
    return argument[0] == '/' && argument.find('/', 1) == std::string::npos && !win::FileExists(argument)
        && !win::FolderExists(argument);
}

void CCommandLineInfo2::HandleSwitch(char letter, const std::string& value)
{
    switch (letter) {
    case 'I':
        LastViewedFolder = WithoutQuotes(value);
        OpenSelectionAtStart = true;
        break;
    case 'P':
        // Text that does not start with a number gives page 0, the same as the default.
        StartPage = std::atoi(value.c_str());
        break;
    case 'R':
        OpenFile(value);
        break;
    case 'c':
        m_selection.Mode = 2;
        ReadChannelListFile(WithoutQuotes(value), m_selection.Channels);
        m_nShellCommand = FileOpen;
        break;
    case 'd':
        DisplaySettingName = value;
        break;
    case 'f':
        m_selection.Mode = 1;
        ReadFileListFile(WithoutQuotes(value), m_selection.Files);
        m_nShellCommand = FileOpen;
        // Replaces any file name given earlier; the flag below makes OpenFile ignore later ones.
        m_strFileName = FormatText("%s/%s.sbd", m_dataFolder.c_str(), kMergeFileTitle);
        m_mergesListedFiles = true;
        break;
    default:
        break;
    }
}

void CCommandLineInfo2::OpenFile(const std::string& path)
{
    // Trailing blanks go first, so that a closing quote followed by blanks is at the end when the
    // quotes are removed.
    const std::string name = WithoutQuotes(WithoutTrailingWhiteSpace(path));
    // The merged file is the one to open, whatever else the line names.
    if (m_mergesListedFiles || name.empty())
        return;
    m_nShellCommand = FileOpen;
    m_strFileName = name;
}
