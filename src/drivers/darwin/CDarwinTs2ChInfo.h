#pragma once
// One channel line of the unit's channel list: status, channel text ("001"
// to "560", or "A01" to "A60" for a math channel), unit text and decimals.

class CDarwinTs2ChInfo {
public:
    CDarwinTs2ChInfo() { Clear(); }
    virtual ~CDarwinTs2ChInfo() = default;

    virtual void Clear();
    virtual bool HasStatusN() const { return StatusChar == 'N'; }
    virtual bool HasStatusD() const { return StatusChar == 'D'; }
    virtual bool HasStatusS() const { return StatusChar == 'S'; }
    virtual bool IsMathChannel() const { return StatusChar == 'A'; }
    // The number of the channel text, after the "A" of a math channel.
    virtual int GetChannelNumber() const;

    char StatusChar = 'N';
    char ChannelText[4] = {};
    char UnitText[7] = {};
    int DecimalPlaces = 0;
};
