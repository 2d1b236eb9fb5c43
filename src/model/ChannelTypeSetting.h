#pragma once
// The environment setting "ChannelType", held process-wide for the channel
// labels: 0 labels channels by their three-digit sequence number, any other
// value by their channel-number name. The environment loader sets it.

void SetChannelTypeSetting(int channelType);
int GetChannelTypeSetting();
