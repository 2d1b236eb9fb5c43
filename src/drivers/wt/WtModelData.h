#pragma once
// The written-out rows of the WT model tables as constant data, keyed by the
// model text; WtModels turns them into the look-up lists.

#include <cstddef>
#include <iterator>

namespace WtModelData {

// A key (sent to the meter, stored) and the text the dialogs show.
struct Row {
    const char* command;
    const char* display;
};

struct FunctionRow {
    const char* command;
    const char* display;
    const char* unit;
    bool takesElement;
    bool takesOrder;
    int decimals;
    int lower;
    int upper;
};

struct EntryList {
    const char* model;
    const Row* rows;
    std::size_t count;
};

struct FunctionList {
    const char* model;
    const FunctionRow* rows;
    std::size_t count;
};

struct RangeList {
    const char* model;
    const char* elementType; // empty for voltage ranges and models without element types
    const char* crestFactor;
    const Row* rows;
    std::size_t count;
};

struct WiringList {
    const char* model;
    int elements;
    const Row* rows;
    std::size_t count;
};

extern const FunctionList kFunctionLists[];
extern const std::size_t kFunctionListsCount;
extern const RangeList kVoltageRanges[];
extern const std::size_t kVoltageRangesCount;
extern const RangeList kCurrentRanges[];
extern const std::size_t kCurrentRangesCount;
extern const WiringList kWirings[];
extern const std::size_t kWiringsCount;
extern const EntryList kElementTypesLists[];
extern const std::size_t kElementTypesListsCount;
extern const EntryList kUpdateRatesLists[];
extern const std::size_t kUpdateRatesListsCount;
extern const EntryList kCrestFactorsLists[];
extern const std::size_t kCrestFactorsListsCount;
extern const EntryList kLineFiltersLists[];
extern const std::size_t kLineFiltersListsCount;
extern const EntryList kFreqFiltersLists[];
extern const std::size_t kFreqFiltersListsCount;
extern const EntryList kModesLists[];
extern const std::size_t kModesListsCount;
extern const EntryList kIntegCurrentModesLists[];
extern const std::size_t kIntegCurrentModesListsCount;
extern const EntryList kElementsLists[];
extern const std::size_t kElementsListsCount;

} // namespace WtModelData
