#pragma once
// The driver of an MX100 data-acquisition unit (kind 9): the glue between
// the driver base's sequences and the unit library bound at start-up
// (Mx100Api). The fixed tables are Mx100Models', the unit's state and the
// library's records Mx100Context's.

#include "acquisition/engine/CV4Logger.h"
#include "drivers/mx100/Mx100Context.h"

#include <memory>
#include <string>
#include <vector>

class CMx100 : public CV4Logger {
public:
    CMx100();
    ~CMx100() override;

    // The base's slots, answered by the module layout and the intervals.
    int GetChannelKind(int channel) override;
    int GetChannelNumber(int channel) override;
    std::string GetChannelLabel(int channel) override;
    int GetModuleType(int slot) override;
    void SetModuleType(int slot, int code) override;
    void SetModuleIntervals(int milliseconds) override;
    int GetMinimumInterval() override;
    void InsertChannel(int index) override;
    void RemoveChannel(int index) override;
    bool ReadUnitConfiguration() override;
    bool IsScalableMode(const std::string& mode) override;
    bool IsKnownMode(const std::string& mode) override;

    // The range of a mode and name; zeros when the table holds none (nothing is added).
    RangeDefinition LookUpRange(const std::string& mode, const std::string& range) const;
    // One of the modes the unit measures.
    bool IsInputKind(const std::string& text) const;
    // Some mode offers a range of that name.
    bool IsRangeName(const std::string& text) const;

    // The module layout, the channel table and the intervals.
    static bool IsInputModule(int code);
    static int GetModuleChannelCount(int code);
    static void GetInputKinds(int code, std::vector<std::string>& kinds);
    bool CanSelectModuleSlot(int slot) const;
    int GetSlotOfChannel(int index) const;
    void RebuildChannelTable();
    // The layout the unit reported at the last configuration read.
    bool ReadModuleConfiguration();
    void DeleteChannel(int index);
    // Every input slot measures at that interval.
    void SetModuleInterval(int milliseconds);
    int SetModuleIntervalOf(int slot, int milliseconds);
    int GetModuleIntervalOf(int slot) const;
    // Raises each slot to what its module can measure, lets wide modules
    // share their first slot's interval, and derives the three FIFO intervals.
    bool NormalizeIntervals();
    bool TakeModuleIntervalsFromUnit();

    Mx100Context& Context() { return *m_context; }
    const Mx100Context& Context() const { return *m_context; }

protected:
    CMx100RangeInfo& Record(int index) { return m_context->RangeInfo[static_cast<std::size_t>(index)]; }
    const CMx100RangeInfo& Record(int index) const
    {
        return m_context->RangeInfo[static_cast<std::size_t>(index)];
    }

private:
    void ReleaseSlots(int slot);
    void OccupySlots(int slot, int code);
    void FitRecordToModule(CMx100RangeInfo& record, int code) const;
    void ResetOutputs(int slot, int code);
    void RaiseToModuleMinimum(int slot);
    void ShareWideModuleIntervals();
    void RaiseForSlowInputs();
    void DeriveFifoIntervals();
    static bool IsSlot(int slot) { return slot >= 0 && slot < Mx100Context::kSlots; }

    std::unique_ptr<Mx100Context> m_context;
};

CV4Logger* CreateMx100Driver();
