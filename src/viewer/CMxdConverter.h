#pragma once
// Converts MW100 data files into the records of a data store laid out by a
// measurement condition. A recorder's files are of two kinds: kind 1 holds
// its first channels, kind 2 (a name whose fourth character is "m") the
// channels after those of the widest kind-1 file. The recorder at position 0
// appends its kind-1 records; a later recorder and every kind-2 file write
// their channels into the records found by the block's start time, after the
// channels of the recorders before them. Values go only to measured
// channels; files that cannot be read are skipped, with a log line.

#include "acquisition/record/CGetBuffer.h"
#include "viewer/CLoadProgress.h"
#include "viewer/CMWFile.h"

#include <string>
#include <vector>

class CConditionInfoAll;
class CDataMem;

class CMxdConverter {
public:
    CMxdConverter(const CConditionInfoAll& condition, CDataMem& store);

    // The first channel of the recorder at the position: the channels of the recorders before it.
    static int ChannelBase(const CConditionInfoAll& condition, int position);

    // FALSE without kind-1 paths. A stop asked in the progress window keeps what was converted.
    BOOL Convert(int position, const std::vector<std::string>& kind1, const std::vector<std::string>& kind2);

private:
    // The file held, with records and channels.
    bool LoadFile(const std::string& path);
    void AppendRecords();
    // Into the stored records from the one at the block's start time on.
    void SetChannels(int firstChannel);
    void StepFile();
    void StepRecord();
    void Step();

    const CConditionInfoAll& m_condition;
    CDataMem& m_store;
    CGetBuffer m_scan;
    CMWFile m_file;
    CLoadProgress m_progress;
    int m_measured = 0;
    bool m_stepsByRecord = false;
    bool m_progressOpen = false;
    bool m_stopped = false;
};
