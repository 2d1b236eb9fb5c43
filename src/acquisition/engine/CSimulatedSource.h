#pragma once
// The values of a simulated measurement: sine waves shaped by each channel's
// display limits, or the records of a dummy data file (".sbd" or CSV text)
// played back, written as an instrument's scans would carry them.

#include "acquisition/record/LOGGER_SAMPLE.h"
#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class CConditionInfoAll;
class CDataMem;
class CGetBuffer;

class CSimulatedSource {
public:
    explicit CSimulatedSource(CConditionInfoAll* conditionSet = nullptr);
    ~CSimulatedSource();
    CSimulatedSource(const CSimulatedSource&) = delete;
    CSimulatedSource& operator=(const CSimulatedSource&) = delete;

    void SetConditionSet(CConditionInfoAll* conditionSet) { m_conditionSet = conditionSet; }
    void SetPath(const std::string& path) { m_path = path; }
    const std::string& GetPath() const { return m_path; }

    // Fills decimals for every channel of the condition, starts every
    // channel's wave and loads the dummy file when a path is set; the path is
    // emptied, so that the next measurement looks for its source again. A
    // text file's lines lie interval milliseconds apart. Answers the
    // condition's channel count.
    int Open(int interval, std::vector<int>& decimals);
    // Records of the dummy file that play back; 0 plays sine waves.
    INT64 GetRecordCount() const;
    void Free();

    // Writes the values of channel positions first to first + channels - 1
    // for the scan numbered scan into sample's values, in the typed layout
    // the hand-over reads; wideShort is an instrument that carries 8-bit
    // types in 32 bits. Nothing is written before Open.
    void WriteValues(LOGGER_SAMPLE& sample, INT64 scan, int first, int channels, bool wideShort);

private:
    void LoadFile(const std::string& path, int interval);
    void LoadDataFile(const std::string& path);
    void LoadText(const std::string& path, int interval);
    double Value(int position, bool replayed);

    CConditionInfoAll* m_conditionSet;
    std::string m_path;
    std::unique_ptr<CDataMem> m_data;
    std::unique_ptr<CGetBuffer> m_record;
    std::vector<double> m_sine;
    std::vector<int> m_phase;
};
