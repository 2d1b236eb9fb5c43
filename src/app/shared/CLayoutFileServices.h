#pragma once
// Housekeeping of the files that layouts refer to, in the program folder:
// pasted pictures in the "Clip" folder that no saved layout names, and the
// Mollier chart data files of a layout that none of its charts uses.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CLayoutFileServices {
public:
    explicit CLayoutFileServices(std::string programFolder = std::string());

    void SetProgramFolder(const std::string& folder) { m_programFolder = folder; }

    // Whether any "*.dp*" layout file of the program folder holds the text.
    BOOL IsReferencedByLayout(const std::string& text) const;
    // Deletes the pasted pictures ("$*" files of the Clip folder) that no
    // layout file names. Nothing is deleted while a layout cannot be read.
    void ClearClipFolder() const;
    // Deletes the "<layout>_Mol*.dat" files of the program folder that are
    // neither a chart's view file nor named by one of the data names.
    void DeleteUnusedMollierFiles(const std::string& layoutName, const std::vector<std::string>& dataNames) const;

private:
    // The texts of every layout file, each up to its first zero byte; FALSE
    // when one of them cannot be read.
    BOOL ReadLayoutTexts(std::vector<std::string>& texts) const;

    std::string m_programFolder;
};
