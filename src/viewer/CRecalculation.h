#pragma once
// The expression program of a condition run again over every record of a
// data store, with the system variables a recording would have given each
// record, and the computed channels written back into the store.

#include "win/kernel/WinHandles.h"
#include "win/kernel/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCalc;
class CConditionInfoAll;
class CDataMem;
class CGetBuffer;

class CRecalculation {
public:
    // After every tenth record.
    using ProgressStep = std::function<void()>;

    CRecalculation(const CConditionInfoAll& condition, CDataMem& store, CCalc& calc);
    ~CRecalculation();
    CRecalculation(const CRecalculation&) = delete;
    CRecalculation& operator=(const CRecalculation&) = delete;

    // The lines hold channel references already; FALSE when the program
    // does not compile, with the failing statement in GetError().
    bool Compile(const std::vector<std::string>& lines, win::HWND window);
    // Record by record in their order; FALSE at the first record the program
    // fails on, with its statement in GetError(). The records before it stay rewritten.
    bool Run(const ProgressStep& step);
    const std::string& GetError() const { return m_error; }
    // The progress steps a run takes: one every tenth record.
    static int StepCount(INT64 records) { return static_cast<int>(records / 10); }

private:
    void SetVariables(INT64 index, INT64 timeMs);

    const CConditionInfoAll& m_condition;
    CDataMem& m_store;
    CCalc& m_calc;
    // Records are read and written back in the store's own layout.
    std::unique_ptr<CGetBuffer> m_scan;
    INT64 m_firstMs = 0;
    INT64 m_previousMs = 0;
    std::string m_error;
};
