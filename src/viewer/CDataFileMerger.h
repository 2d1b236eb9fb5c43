#pragma once
// One data file made of several: the listed files' records one after the
// other (optionally only some of their channels), their message and alarm
// histories joined, under the first file's condition and formulas. The
// first record of a file that does not continue its predecessor exactly
// carries the discontinuity mark.

#include "model/CConditionInfoAll.h"
#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class CGetBuffer;
class CZmDataFile;

class CDataFileMerger {
public:
    // channels: positions in the files' channel tables; empty for all.
    CDataFileMerger(std::vector<std::string> files, std::vector<int> channels);
    ~CDataFileMerger();
    CDataFileMerger(const CDataFileMerger&) = delete;
    CDataFileMerger& operator=(const CDataFileMerger&) = delete;

    // Writes the merged file at outputPath (created or emptied); FALSE when a
    // listed file cannot be read or the output cannot be written.
    BOOL Merge(const std::string& outputPath);

private:
    BOOL CreateOutput(CZmDataFile& first, const std::string& outputPath);
    BOOL MergeFile(const std::string& path, bool first);
    void TakeHistories(CZmDataFile& input);
    void MarkHistoriesChanged();
    BOOL CopyRecords(CZmDataFile& input, bool first);
    bool ContinuesPredecessor(CZmDataFile& input) const;

    std::vector<std::string> m_files;
    std::vector<int> m_channels;
    CConditionInfoAll m_merged;
    std::unique_ptr<CZmDataFile> m_output;
    std::unique_ptr<CGetBuffer> m_target;
    bool m_historiesCopied = false;
    bool m_hasPredecessor = false;
    int m_lastSaveInterval = 0;
    INT64 m_lastRecordMs = 0;
};
