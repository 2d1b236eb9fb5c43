#include "acquisition/files/RecordBlockSummaries.h"

#include "acquisition/record/RecordValues.h"

#include <algorithm>

namespace {

// Blocks summed up in one pass: their records are still in the cache when they are read.
constexpr INT64 kBlocksPerPass = 16;

} // namespace

void RecordBlockSummaries::Clear()
{
    m_blocks = 0;
    m_channels = 0;
    m_stopped = false;
    m_summaries.clear();
}

void RecordBlockSummaries::Stop()
{
    Clear();
    m_summaries.shrink_to_fit();
    m_stopped = true;
}

void RecordBlockSummaries::Cover(std::span<const CHANNEL_DESCRIPTOR* const> descriptors, const BYTE* values,
    std::ptrdiff_t stride, INT64 recordCount, INT64 roomFor)
{
    if (m_stopped || descriptors.empty())
        return;
    if (m_blocks == 0)
        m_channels = static_cast<int>(descriptors.size());
    if (static_cast<int>(descriptors.size()) != m_channels) {
        Stop();
        return;
    }
    INT64 blocks = recordCount / kBlockRecords - m_blocks;
    const std::size_t wanted = static_cast<std::size_t>(std::max(roomFor, recordCount) / kBlockRecords)
        * static_cast<std::size_t>(m_channels);
    if (wanted > m_summaries.capacity())
        m_summaries.reserve(std::max(wanted, 2 * m_summaries.capacity()));
    while (blocks > 0) {
        const INT64 pass = std::min(blocks, kBlocksPerPass);
        m_passStarts.resize(static_cast<std::size_t>(pass) + 1);
        for (INT64 b = 0; b <= pass; ++b)
            m_passStarts[static_cast<std::size_t>(b)] = static_cast<int>(b * kBlockRecords);
        m_passSummaries.resize(static_cast<std::size_t>(pass) * descriptors.size());
        m_passChannels.resize(descriptors.size());
        for (std::size_t k = 0; k < descriptors.size(); ++k)
            m_passChannels[k] = m_passSummaries.data() + k * static_cast<std::size_t>(pass);
        SummarizeRecordValues(
            descriptors, values, stride, m_passStarts.data(), static_cast<int>(pass), m_passChannels.data());
        TakeSummaries(static_cast<std::size_t>(pass));
        values += stride * pass * kBlockRecords;
        blocks -= pass;
    }
}

void RecordBlockSummaries::TakeSummaries(std::size_t blocks)
{
    const auto channels = static_cast<std::size_t>(m_channels);
    for (std::size_t b = 0; b < blocks; ++b)
        for (std::size_t k = 0; k < channels; ++k) {
            const ValueRunSummary& summary = m_passChannels[k][b];
            m_summaries.push_back(
                Block { summary.least, summary.greatest, summary.statuses, summary.notANumber, summary.infinity });
        }
    m_blocks += static_cast<INT64>(blocks);
}

void RecordBlockSummaries::JoinBlocks(INT64 first, INT64 end, int channel, ValueRunSummary& summary) const
{
    for (INT64 b = first; b < end; ++b) {
        const Block& block = At(b, channel);
        summary.least = block.least < summary.least ? block.least : summary.least;
        summary.greatest = block.greatest > summary.greatest ? block.greatest : summary.greatest;
        summary.statuses |= block.statuses;
        summary.notANumber = summary.notANumber || block.notANumber;
        summary.infinity = summary.infinity || block.infinity;
    }
}
