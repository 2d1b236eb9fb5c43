#pragma once
// The readings of a store's records summed up for every channel over fixed
// blocks of records counted from the store's first, kept while the records
// come in: a reader of a long run (a trace's pixel column over many records)
// takes the whole blocks inside the run from here and reads only the records
// at the run's ends. Summaries are made while the appended records are still
// in the cache, so a full-range draw after a load does not go over the
// records once more.

#include "acquisition/record/ValueRunSummary.h"
#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <span>
#include <vector>

struct CHANNEL_DESCRIPTOR;

class RecordBlockSummaries {
public:
    static constexpr int kBlockRecords = 256;

    // What a run's summary takes from a whole block: all but its ends.
    struct Block {
        double least = HUGE_VAL;
        double greatest = -HUGE_VAL;
        unsigned statuses = 0;
        bool notANumber = false;
        bool infinity = false;
    };

    // No block, and blocks made again from the next record on.
    void Clear();
    // No block until the next Clear: the records were changed in place or no longer lie where they were counted.
    void Stop();
    bool IsStopped() const { return m_stopped; }

    // The records that whole blocks cover, from the first.
    INT64 CoveredRecords() const { return m_blocks * kBlockRecords; }
    // Sums up the whole blocks among the records from CoveredRecords() to recordCount - 1, whose value bytes
    // begin at values and lie stride bytes apart, for the channels of the descriptors (channel k by
    // descriptors[k]); every call must name the same channels. roomFor: the records the store has room for,
    // whose blocks' memory is taken at once.
    void Cover(std::span<const CHANNEL_DESCRIPTOR* const> descriptors, const BYTE* values, std::ptrdiff_t stride,
        INT64 recordCount, INT64 roomFor);

    // Whether the blocks hold the channel; for an unstopped summary only.
    bool HoldsChannel(int channel) const { return channel >= 0 && channel < m_channels; }
    const Block& At(INT64 block, int channel) const
    {
        return m_summaries[static_cast<std::size_t>(block) * static_cast<std::size_t>(m_channels)
            + static_cast<std::size_t>(channel)];
    }
    // Joins the blocks first .. end - 1 of the channel into summary.
    void JoinBlocks(INT64 first, INT64 end, int channel, ValueRunSummary& summary) const;

private:
    void TakeSummaries(std::size_t blocks);

    INT64 m_blocks = 0;
    int m_channels = 0;
    bool m_stopped = false;
    std::vector<Block> m_summaries;
    // A pass's summaries, channel after channel, and where each channel's begin.
    std::vector<ValueRunSummary> m_passSummaries;
    std::vector<ValueRunSummary*> m_passChannels;
    std::vector<int> m_passStarts;
};
