#pragma once
// The channel pages of the SMARTDAC+ driver: one object of each for the whole
// run of the program, and the choice of the page for a channel.

class CSmartDaq;
class CSmartDacChannelPage;

namespace SmartDacPages {

enum class Page { Range, Calc, Do, Ao };

// Math and communication channels (index from ChannelMax on) take the math
// page; a DO module, or the output half (numbers ending 09 to 14) of a DI/DO
// module, the DO page; an AO module the AO page; the rest the range page.
Page Choose(CSmartDaq& driver, int channel);
CSmartDacChannelPage* Get(Page page);

} // namespace SmartDacPages
