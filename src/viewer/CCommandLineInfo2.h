#pragma once
// The viewer's command line. Switch letters are case-sensitive and take their
// value attached ("-P3") or from the next argument ("-P 3"):
//   I folder   the last viewed folder; the data file selection opens at the end of start-up
//   P page     the 0-based start page
//   R path     the file to open
//   c list     a channel-list file: selection mode 2, the file still to be named
//   d name     the display setting to apply after opening
//   f list     a file-list file: selection mode 1, the listed files merged into a temporary file
// The last plain argument that is no switch's value is the file to open;
// other letters are ignored.

#include "app/shared/DataFileSelection.h"
#include "win/frame/CCommandLineInfo.h"

#include <string>
#include <vector>

class CCommandLineInfo2 : public win::CCommandLineInfo {
public:
    // dataFolder holds the temporary merge file; the list switches fill selection.
    CCommandLineInfo2(const std::string& dataFolder, DataFileSelection& selection);

    // param comes without its "-" or "/"; nothing reaches the framework's own parser.
    void ParseParam(const char* param, BOOL isSwitch, BOOL isLast) override;

    // The program's arguments (cp932, without the program). "-" always starts
    // a switch; "/" starts one only in an argument that holds no further "/"
    // and names nothing on disk, since it also starts every absolute path; the
    // argument after a lone switch letter is that switch's value whatever it
    // begins with.
    void ParseArguments(const std::vector<std::string>& arguments);

    // "-CON" anywhere in the raw command line, quoted paths included.
    static bool HasConsoleSwitch(const std::string& rawCommandLine);

    // The name of the temporary file the listed files are merged into.
    static const char* const kMergeFileTitle;

    std::string LastViewedFolder;
    bool OpenSelectionAtStart = false;
    int StartPage = 0;
    std::string DisplaySettingName;

private:
    void HandleSwitch(char letter, const std::string& value);
    void OpenFile(const std::string& path);
    bool IsSwitchArgument(const std::string& argument) const;

    std::string m_dataFolder;
    DataFileSelection& m_selection;
    // A switch letter whose value is the next argument; 0 for none.
    char m_pendingSwitch = 0;
    bool m_mergesListedFiles = false;
};
