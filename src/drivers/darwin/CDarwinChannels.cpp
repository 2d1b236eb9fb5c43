// The channel records after the modules of the unit system, and the items
// an AC power-monitor channel may measure.

#include "drivers/darwin/CDarwin.h"

#include "core/OperationLog.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinModels.h"
#include "win/controls/CComboBox.h"

namespace {

constexpr int kUnits = 7;
constexpr int kSlotsPerUnit = 6;

bool IsVoltageItem(const std::string& item)
{
    return item == "V1" || item == "V2" || item == "V3" || item == "V13";
}

} // namespace

// Numbers the records from 0 without gaps, unit by unit and slot by slot; ChannelMax is both the
// next free record and the final count. A non-zero UnitType skips the units below it. ModuleType
// is one flat array, so unit 2, slot 3 is entry 2 * 6 + 3 = 15.
void CDarwin::BuildChannelList()
{
    ChannelMax = 0;
    const DarwinContext& context = *m_context;
    for (int unit = context.UnitType; unit < kUnits; ++unit) {
        for (int slot = 0; slot < kSlotsPerUnit; ++slot)
            AssignModuleChannels(unit, slot, context.ModuleType[unit * kSlotsPerUnit + slot]);
    }
}

void CDarwin::AssignModuleChannels(int unit, int slot, int kind)
{
    const int channels = DarwinModels::ModuleChannels(kind);
    if (channels == 0)
        return;
    DarwinContext& context = *m_context;
    // A module that does not fit is left out whole, and ChannelMax stays put, so a smaller module
    // in a later slot can still be taken.
    if (ChannelMax + channels > DarwinContext::kRecords) {
        WriteLog("DARWIN ユニット%d スロット%d のモジュールはチャネル数の上限を超えるため無視しました\n", unit, slot);
        return;
    }
    const int unitNumber = context.UnitType != 0 ? unit - 1 : unit;
    CDarwinRangeInfo* first = &context.RangeInfo[static_cast<std::size_t>(ChannelMax)];
    for (int channel = 0; channel < channels; ++channel) {
        CDarwinRangeInfo& record = context.RangeInfo[static_cast<std::size_t>(ChannelMax + channel)];
        // With UnitType 1, unit 2, slot 3 and channel index 4 give 1 * 100 + 3 * 10 + 4 + 1 = 135.
        record.LoggerChannel = unitNumber * 100 + slot * 10 + channel + 1;
        record.ModuleType = kind;
        // Defaults are set only when the mode is not yet STRAIN, so a range chosen earlier
        // survives a rebuild.
        if (kind == DarwinModels::kStrainModule && record.Mode != "STRAIN") {
            record.Mode = "STRAIN";
            record.Range = "2k";
        }
        if (kind != DarwinModels::kAcModule)
            continue;
        record.Mode = "AC";
        // Wiring and range belong to the whole AC module: channel 0 gets defaults if either is
        // empty, and the later channels copy it. The ascending loop makes sure channel 0 is
        // settled first.
        if (channel == 0 && (record.Range.empty() || record.AcKessen.empty())) {
            record.AcKessen = "1Ph2W";
            record.Range = "25V-0.5A";
        } else if (channel > 0) {
            record.AcKessen = first->AcKessen;
            record.Range = first->Range;
        }
    }
    ChannelMax += channels;
}

std::vector<int> CDarwin::GetAcItemList(int channel)
{
    const DarwinContext& context = *m_context;
    std::vector<int> items;
    if (channel < 0 || channel >= DarwinContext::kRecords)
        return items;
    const CDarwinRangeInfo& record = context.RangeInfo[static_cast<std::size_t>(channel)];
    // The last digit of the logger channel gives the place in the module: 135 is position 4, so
    // the module starts four records earlier. A last digit of 0 gives -1 and an empty list.
    const int position = record.LoggerChannel % 10 - 1;
    const int first = channel - position;
    if (position < 0 || position >= DarwinModels::kAcPositions || first < 0)
        return items;
    const CDarwinRangeInfo& module = context.RangeInfo[static_cast<std::size_t>(first)];
    const int wiring = std::max(0, DarwinModels::AcWiringIndex(module.AcKessen));
    const bool voltageVariant = IsVoltageItem(module.AcSampleMode) && (wiring == 3 || wiring == 4);
    // Wirings 3 and 4 have a second item table for voltage items, at blocks 5 and 6.
    const int block = voltageVariant ? wiring + 2 : wiring;
    // The second channel of the 3I and 4W wirings takes its apparent-power items once, as the table lists them.
    for (const char* code : DarwinModels::kAcItemLists[block][position]) {
        if (code == nullptr)
            break;
        items.push_back(DarwinModels::AcItemIndex(code));
    }
    // A channel at an odd position is tied to the one before it: if that one measures item 2, only
    // item 7 is offered here. If its item is unknown, the table's list stands.
    if (position % 2 == 1) {
        const int previous = DarwinModels::AcItemIndex(context.RangeInfo[static_cast<std::size_t>(channel - 1)].AcSampleMode);
        if (previous >= 0)
            items = { previous + 5 };
    }
    // FillAcItemList indexes kAcItems with these numbers, so those outside the table must go.
    std::erase_if(items, [](int item) { return item < 0 || item >= DarwinModels::kAcItemCount; });
    return items;
}

void CDarwin::FillAcItemList(int channel, win::CComboBox& combo)
{
    combo.ResetContent();
    for (int item : GetAcItemList(channel)) {
        const int index = combo.AddString(DarwinModels::kAcItems[item].Name);
        // The item number is kept as data because the combo position says nothing about it.
        combo.SetItemData(index, static_cast<DWORD_PTR>(item));
    }
}
