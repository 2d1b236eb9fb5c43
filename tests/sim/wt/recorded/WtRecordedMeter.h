#pragma once
// The WT1800 that the end-to-end checks record: its items, the condition
// that measures it, and the value each channel records of a meter update.

#include <string>
#include <vector>

namespace zmosim {

struct WtRecordedItem {
    const char* function;
    const char* element;
    const char* order;
    const char* prefix;
    bool overRange;
};

constexpr int kWtRecordedIntervalMs = 100;
const std::vector<WtRecordedItem>& WtRecordedItems();
// The item the meter reports over range, counted from 1.
int WtOverRangeItem();
// ":NUM:ITEM<n> <function>,<element>[,<order>]" for channel n from 0.
std::string WtItemCommand(int channel);
// What channel n records when the meter sent that value: scaled by its
// unit prefix, infinite when the item is over range.
float WtRecordedValue(int channel, float sent);
// The value the simulated meter sends for channel n in update u.
float WtSentValue(int channel, long update);
// The condition "name" of one WT1800 at the address, its instrument file and
// the program's settings that start it measuring by itself, in the folder;
// false with the reason.
bool WriteWtRecordedCondition(
    const std::string& folder, const std::string& name, const std::string& address, std::string& failure);

} // namespace zmosim
