#pragma once
// The expression calculator of the computation channels: compiles the
// condition's expression program into statements and runs them on every scan,
// reading channels and system variables, writing the computation channels and
// collecting output requests. Compiling is in CCalcCompile.cpp, translating
// statements in CCalcTranslator.cpp and CCalcAssembler.cpp, running in
// CCalcRun.cpp (statements the translator cannot read by CCalcTextForm),
// reading the channels in CCalcChannels.cpp, the built-in functions in
// CCalcFunctions.cpp and the outputs in CCalcOutputs.cpp.

#include "acquisition/record/CGetBuffer.h"
#include "calc/CALC_AO_REQUEST.h"
#include "calc/CALC_FUNC.h"
#include "calc/CALC_REQUEST.h"
#include "calc/CALC_TABLE.h"
#include "calc/CalcCode.h"
#include "win/kernel/WinHandles.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDataMem;

namespace win {
class DynamicLibrary;
}

class CCalc {
public:
    static constexpr int kUnits = 50;
    static constexpr int kDigitalPoints = 1000;
    static constexpr int kAnaloguePoints = 60;
    static constexpr int kTableCount = 10;
    static constexpr int kMaxStatementLength = 4095;
    static constexpr int kMaxArguments = 500;
    static constexpr int kMaxJumps = 999;
    static constexpr UINT kSetSaveIntervalMessage = 0x800A;
    static constexpr UINT kSaveStopMessage = 0x800B;
    static constexpr UINT kSaveStartMessage = 0x800C;
    static constexpr UINT kSetChannelUnitMessage = 0x800D;
    static constexpr UINT kSamplingStopMessage = 0x8017;
    // Marks a label statement; the character after a call marker's name.
    static constexpr char kLabelMark = 0x08;
    static constexpr char kCallMark = 0x06;

    CCalc();
    CCalc(const CCalc&) = delete;
    CCalc& operator=(const CCalc&) = delete;

    virtual ~CCalc();
    // 0, or the failing index + 1. The channel flags and the last argument are not used.
    virtual int Compile(const std::vector<std::string>& lines, int measuredCount, const int* channelFlags,
        CDataMem* store, win::HWND window, int reserved);
    // Nothing to reset in this calculator.
    virtual void Reset();
    // 0, or the failing statement + 1; results go into the scan only when every statement ran.
    virtual int Evaluate(
        CGetBuffer* scan, int measuredCount, int computedCount, DWORD recordLow, DWORD recordHigh, BOOL noBranch);
    virtual void SetVariable(const std::string& name, double value);
    // A variable that does not exist is created with 0.
    virtual double GetVariable(const std::string& name);
    virtual double EvaluateTextFunction(int id, const std::vector<std::string>& texts);
    // Arguments past count read 0; ids without a computation give 0.
    virtual double EvaluateBuiltin(int id, const double* values, int count);
    virtual void LoadTableFile(int number, const std::string& name, const std::string& path);
    virtual void InsertLine(int position, const std::string& text);
    // The statement count, or -1.
    virtual int ParseStatements(const std::vector<std::string>& lines);
    virtual int CompileProgram(const std::vector<std::string>& lines);
    // The failing statement's index, or 0; the run state tells them apart.
    virtual int Run();
    // -1 when a reference could not be replaced.
    virtual int SubstituteChannelReferences(std::string& text);
    virtual int StoreResults(CGetBuffer* scan);

    // The text of the source line of the last failure, its index through line.
    std::string GetErrorLine(int* line = nullptr) const;

    BOOL TakeDoRequests(std::vector<CALC_REQUEST>& requests);
    BOOL TakeAoRequests(std::vector<CALC_AO_REQUEST>& requests);
    int SetBitState(int unit, int point, int state);
    double SetUnitValue(int unit, int point, double value);

    void SetCheckMode(BOOL check) { m_checkMode = check ? 1 : 0; }
    int GetStatementCount() const { return m_statementCount; }
    const std::vector<std::string>& GetStatements() const { return m_statements; }
    const std::vector<std::string>& GetTargets() const { return m_targets; }
    const std::vector<int>& GetStatementLines() const { return m_statementLines; }
    const std::vector<std::string>& GetStringLiterals() const { return m_literals; }
    const std::vector<std::pair<std::string, std::string>>& GetHiddenNames() const { return m_hiddenNames; }
    const std::vector<CALC_FUNC>& GetWorkingTable() const { return m_workingTable; }
    // Numbers rounded as the text form writes them with 30 decimals and reads them back.
    static double RoundLikeText(double value);
    // printf's output for PRINT: numeric conversions take one value each, others print as text.
    static std::string FormatPrintText(const std::string& format, const double* values, int count);

protected:
    // Open to the refrigerant calculator's appended rows.
    std::vector<CALC_FUNC> m_baseTable;

private:
    friend class CCalcTranslator;
    friend class CCalcTextForm;

    // How a resolved reference is read from the scan's bytes; the references
    // of one kind are read by one loop.
    enum class ReadingKind : unsigned char {
        // No such channel, or one past the store's channels: 0.
        None,
        // Integers whose scale is 10 to the minus their decimals: status, then raw / 10^decimals.
        Int16,
        UInt16,
        Int32,
        UInt32,
        Int8,
        Float,
        Double,
        // The record's own decoding, then the text's rounding.
        Record,
    };

    struct ChannelReference {
        int number = 0;
        ReadingKind kind = ReadingKind::None;
        // As the layout maps the number, and that inside the store's channels, else -1.
        int position = -1;
        // Its entry in the reads.
        int read = 0;
        // The channel's descriptor with its value at offset 0.
        CHANNEL_DESCRIPTOR descriptor;
    };

    // What the reading of one reference needs, packed for its kind's loop.
    struct ChannelRead {
        // 10 to the decimals, 0 where that is no exact double.
        double scale = 0;
        // 16-bit integers: one bit for each raw value, set where it reads as a special code.
        const std::uint64_t* specialCodes = nullptr;
        std::uint32_t reference = 0;
        int decimals = 0;
        // Where the value lies in the scan's bytes.
        WORD offset = 0;
        BYTE dataType = 0;
        ReadingKind kind = ReadingKind::None;
    };

    // A "CH%d" variable and where its channel lies in the layout the references were resolved against.
    struct ChannelResult {
        int channel = 0;
        int slot = 0;
        CHANNEL_DESCRIPTOR target;
        bool inScan = false;
        bool targetIsDouble = false;
    };

    static constexpr std::size_t kReadingKinds = static_cast<std::size_t>(ReadingKind::Record) + 1;

    // Compiling.
    int ExtractStringLiterals(std::vector<std::string>& lines);
    void RenameFunctions(std::vector<std::string>& lines);
    void Tokenize(std::vector<std::string>& lines);
    void ApplyDefine(const std::string& line, std::vector<std::string>& lines, std::size_t after);
    bool MarkFunctionCalls(std::string& text) const;
    int FindFunction(const std::string& name) const;
    void SplitTarget(const std::string& text, std::string& target, std::string& expression) const;
    void SplitFirstPass(
        std::vector<std::string>& lines, std::vector<std::string>& statements, std::vector<int>& sourceLines);
    void TranslateStatements();
    bool DirectMath() const;
    void DefinePredefinedValues();
    void ResetWorkingTable();

    // Variables.
    int SlotOf(const std::string& name);
    std::string MapVariableName(const std::string& name) const;
    void AssignSlot(int slot, double value);

    // Running.
    // Through the scan's own reading where a value hook answers for it.
    void ReadChannelReferences(const CGetBuffer& scan, bool throughScan);
    void ResolveLayout(const CGetBuffer& scan, int total);
    void ResolveResultTargets(const CGetBuffer& scan);
    void SortReads();
    static ReadingKind ReadingKindOf(const CHANNEL_DESCRIPTOR& descriptor, double scale);
    static ReadingKind ScaledIntegerKind(const CHANNEL_DESCRIPTOR& descriptor, double scale);
    template <ReadingKind kind>
    void ReadAllOfKind(const ChannelRead* read, const ChannelRead* end, const BYTE* values, double* readings) const;
    template <ReadingKind kind> double Reading(const ChannelRead& read, const BYTE* value) const;
    template <std::size_t... kinds>
    void ReadEveryKind(std::index_sequence<kinds...>, const BYTE* values, double* readings) const;
    // One reference's reading, by its kind.
    double ReadingOfKind(const ChannelRead& read, const BYTE* values) const;
    double ReadChannel(const ChannelReference& reference, const CGetBuffer& scan) const;
    static double StatusReading(int status);
    static double OrdinaryReading(const ChannelRead& read, double value);
    static double ReadAsText(double value, int decimals);
    void WriteWorkingChannel(int position, double value);
    void RereadWrittenChannel(int index, double value);
    void NoteProgramNeeds();
    static double ApplyOperator(CalcOpCode op, double a, double b);
    // The accumulator after the instructions from begin to end.
    double ExecuteCode(int begin, int end);
    [[gnu::noinline]] double CallTextFunction(const CalcInstr& instr);
    int RunStatements(int count);
    double PlainValue(const CalcStatement& statement, double value) const;
    void Assign(const CalcStatement& statement, double value);
    void AssignVariable(int slot, double value);
    void AssignComputationChannel(int slot, int channel, double value);
    void AssignScanChannel(int channel, double value);
    void StoreResultsThroughScan(CGetBuffer* scan) const;
    bool StoresIntoScan(const ChannelResult& result) const
    {
        return result.inScan && m_exists[static_cast<std::size_t>(result.slot)];
    }
    // Every result from the given one on in its channel's type.
    int EncodeResults(std::vector<ChannelResult>::const_iterator from, BYTE* bytes) const;
    int ChannelPosition(double number) const;
    int TotalChannelCount() const;

    // Functions.
    // Neither changes nor reads what another call may change, so it may run out of the text's order.
    static bool IsIndependentFunction(int id);
    double ScanFunction(int id, const double* values, int count);
    static double LocalTimePart(int id, int seconds);
    double ExtremeChannel(bool largest, const double* values, int count);
    double HistoryFunction(int id, const double* values, int count);
    std::vector<double> HistoryValues(int position, int points);
    double Filter(const std::vector<double>& history, int position, double band);
    double Print(const double* values, int count);
    double AggregateFunction(int id, const double* values, int count);
    double TableFunction(int table, double x, int mode) const;
    double CallUserFunction(const double* values, int count);
    void LoadUserLibrary();
    bool ChannelValid(int position) const;
    double StoredValue(INT64 record, int position);
    bool StoredValueCounts(INT64 record, int position);

    // Outputs.
    double OutputFunction(int id, const double* values, int count);
    void SetDigitalOutput(int unit, int point, double state);
    void SetAnalogueOutput(int unit, int point, double value);
    void WriteController(int id, const double* values, int count);
    void QueueDigital(int unit, const std::string& point, int value);
    void QueueCommandText(int literal, int unit, const std::string& text);
    void SendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam, bool post) const;

    // What every evaluation reads first, together.
    std::vector<CALC_REQUEST> m_doRequests;
    std::vector<CALC_AO_REQUEST> m_aoRequests;
    int m_runState = 0;
    int m_computedCount = 0;
    INT64 m_recordNumber = 0;
    BYTE m_noBranch = 0;
    bool m_userFunctionMissing = false;
    // Some call may read the working scan, so it must be a full copy kept up to date.
    bool m_callsReadScan = false;
    bool m_fullCopy = false;
    BYTE m_checkMode = 0;
    int m_statementCount = 0;
    int m_firstComputation = 0;
    CDataMem* m_store = nullptr;
    // The scan layout and the store's channel count the references were resolved against; serial 0 none.
    std::uint64_t m_layoutSerial = 0;
    int m_layoutTotal = 0;
    // One bit for each kind with reads.
    unsigned m_kindsRead = 0;
    // Every reference, by kind, and where each kind's reads start in them (the last entry their end).
    std::vector<ChannelRead> m_reads;
    std::array<std::uint32_t, kReadingKinds + 1> m_kindStarts {};
    // By reference: as read at the start of the run or after the run wrote the channel.
    std::vector<double> m_channelValues;
    std::vector<CalcStatement> m_code;
    std::vector<CalcInstr> m_program;
    std::vector<double> m_stack;
    double m_lastCallResult = 0;
    // Variables as slots: a name keeps its slot until the next compile.
    std::vector<double> m_values;
    std::vector<char> m_exists;
    // The values as arithmetic reads them: 0 for a missing or non-finite value.
    std::vector<double> m_arithmetic;
    // By scan position: the reference that reads it, -1 where none.
    std::vector<int> m_referenceAt;
    // The "CH%d" variables in the order of their channel numbers, each with
    // its channel's descriptor in the layout the references were resolved
    // against, so that storing the results needs no lookup.
    std::vector<ChannelResult> m_channelResults;

    win::HWND m_window = nullptr;
    std::vector<std::string> m_sourceLines;
    std::vector<std::string> m_statements;
    std::vector<std::string> m_targets;
    std::vector<int> m_statementLines;
    std::vector<std::string> m_literals;
    std::vector<std::string> m_lastControllerTexts;
    std::vector<std::pair<std::string, std::string>> m_hiddenNames;
    std::vector<CALC_FUNC> m_workingTable;
    // The plain names of the working table, whose own names carry the markers.
    std::vector<std::string> m_workingNames;
    int m_errorIndex = 0;
    std::map<std::string, int> m_slotByName;
    std::vector<std::string> m_slotNames;
    std::vector<std::vector<CalcTextToken>> m_textStatements;
    std::vector<ChannelReference> m_references;
    std::vector<std::vector<std::string>> m_textArguments;

    // The large arrays last, so that what every evaluation reads lies together.
    CGetBuffer m_workingScan;

    CALC_TABLE m_tables[kTableCount];
    int m_tableCount = 0;
    std::unique_ptr<win::DynamicLibrary> m_userLibrary;
    double (*m_userFunction)(int, const double*) = nullptr;

    BYTE m_bitStates[kUnits][kDigitalPoints] = {};
    double m_unitValues[kUnits][kAnaloguePoints] = {};
    CALC_AO_REQUEST m_lastAoRequests[kUnits][kAnaloguePoints] = {};
};
