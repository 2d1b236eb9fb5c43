#pragma once
// The unit system: the shortest scan interval, whether it is an expandable
// system, and the module kind and code of every slot (unit x 6 + slot).

class CDarwinTs5Info {
public:
    static constexpr int kSlots = 42;

    CDarwinTs5Info() { Clear(); }
    virtual ~CDarwinTs5Info() = default;

    virtual void Clear();

    int MinInterval = 0;
    int ExtensionUnit = 0;
    int ModuleKind[kSlots] = {};
    int ModuleCode[kSlots] = {};
};
