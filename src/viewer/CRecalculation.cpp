#include "viewer/CRecalculation.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "calc/CCalc.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"

CRecalculation::CRecalculation(const CConditionInfoAll& condition, CDataMem& store, CCalc& calc)
    : m_condition(condition)
    , m_store(store)
    , m_calc(calc)
    , m_scan(std::make_unique<CGetBuffer>())
{
    m_scan->CopyLayoutFrom(store.GetTemplate());
}

CRecalculation::~CRecalculation() = default;

bool CRecalculation::Compile(const std::vector<std::string>& lines, win::HWND window)
{
    const int measured = m_condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    std::vector<int> decimals(CGetBuffer::kMaxChannels, 0);
    for (int channel = 0; channel < measured && channel < CGetBuffer::kMaxChannels; ++channel) {
        if (const CDispChannelInfo* info = m_condition.GetChannel(channel))
            decimals[static_cast<std::size_t>(channel)] = info->GetDecimals();
    }
    if (m_calc.Compile(lines, measured, decimals.data(), &m_store, window, 0) == 0)
        return true;
    m_error = m_calc.GetErrorLine();
    return false;
}

// The times count from the first record; the recording's file and store
// start there too.
void CRecalculation::SetVariables(INT64 index, INT64 timeMs)
{
    if (index == 0)
        m_firstMs = m_previousMs = timeMs;
    const CConditionInfo* header = m_condition.GetCondition();
    const double elapsedMs = static_cast<double>(timeMs - m_firstMs);
    const double elapsedSeconds = static_cast<double>((timeMs - m_firstMs) / 1000);
    const double point = static_cast<double>(index + 1);
    m_calc.SetVariable("INTERVAL", header != nullptr ? header->Interval : 0);
    m_calc.SetVariable("SAVE_INTERVAL", static_cast<double>(timeMs - m_previousMs));
    m_calc.SetVariable("FILE_SAVEING", 1);
    m_calc.SetVariable("FILE_SAVING", 1);
    m_calc.SetVariable("POINT", point);
    m_calc.SetVariable("SAVEPOINT", point);
    m_calc.SetVariable("SAMPLING_TYPE", 0);
    m_calc.SetVariable("TIME", elapsedSeconds);
    m_calc.SetVariable("SAVETIME", elapsedSeconds);
    m_calc.SetVariable("TIME_M", elapsedMs);
    m_calc.SetVariable("SAVETIME_M", elapsedMs);
    m_previousMs = timeMs;
}

bool CRecalculation::Run(const ProgressStep& step)
{
    const int measured = m_condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    const int calculated = m_condition.GetChannelCount(CConditionInfoAll::kCalculationChannels);
    const INT64 first = m_store.GetFirstIndex();
    const INT64 count = m_store.GetRecordCount();
    for (INT64 index = first; index < count; ++index) {
        if (!m_store.ReadRecord(index, *m_scan))
            continue;
        SetVariables(index - first, m_scan->GetTimeMs());
        const UINT64 record = static_cast<UINT64>(index);
        if (m_calc.Evaluate(m_scan.get(), measured, calculated, static_cast<DWORD>(record),
                static_cast<DWORD>(record >> 32), FALSE)
            != 0) {
            m_error = m_calc.GetErrorLine();
            return false;
        }
        m_store.ReplaceRecord(index, *m_scan);
        if ((index - first + 1) % 10 == 0 && step)
            step();
    }
    return true;
}
