#pragma once
// The channel boxes of the operating-point dialogs, which name a channel by
// its sequence number: every measured channel, then every calculation
// channel, of the current condition.

class CConditionInfoAll;

namespace win {
class CComboBox;
} // namespace win

// Null while no condition is loaded.
const CConditionInfoAll* MolCurrentCondition();

// Filled by the application, then each item's data made its channel's sequence number.
void FillMolChannelCombo(win::CComboBox& combo);
// The item of the sequence number, else the one of sequence number 0, else none.
void SelectMolChannel(win::CComboBox& combo, int sequenceNo);
