/*
 * Keeps one process-wide integer in a relaxed atomic: concurrent calls are well defined, but order
 * no other data.
 */
#include "model/ChannelTypeSetting.h"

#include <atomic>

namespace {
std::atomic<int> g_channelType { 0 };
}

void SetChannelTypeSetting(int channelType)
{
    g_channelType.store(channelType, std::memory_order_relaxed);
}

int GetChannelTypeSetting()
{
    return g_channelType.load(std::memory_order_relaxed);
}
