#include "viewer/ViewerListFiles.h"

#include "core/OperationLog.h"
#include "model/ChannelListText.h"
#include "win/io/File.h"
#include "win/text/Cp932.h"

#include <cstdlib>

namespace {

bool ReadListLines(const std::string& path, std::vector<std::string>& lines)
{
    win::File file;
    std::string text;
    if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone) || !file.ReadToEnd(text)) {
        WriteLog("リストファイル [%s] を読めません\n", path.c_str());
        return false;
    }
    lines = channel_list_text::SplitLines(text);
    return true;
}

} // namespace

BOOL ReadFileListFile(const std::string& path, std::vector<std::string>& files)
{
    files.clear();
    std::vector<std::string> lines;
    if (!ReadListLines(path, lines))
        return FALSE;
    // The lists are often written on Windows.
    for (const std::string& line : lines)
        files.push_back(win::ToSlashes(line));
    return TRUE;
}

BOOL ReadChannelListFile(const std::string& path, std::vector<int>& channels)
{
    channels.clear();
    std::vector<std::string> lines;
    if (!ReadListLines(path, lines))
        return FALSE;
    for (const std::string& line : lines)
        channels.push_back(std::atoi(line.c_str()));
    return TRUE;
}
