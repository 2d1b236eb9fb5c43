#pragma once
// A measurement-condition set: the condition record, the display channels
// (measured channels first, calculation channels after them), the expression
// lines, a name map and the ".chn" file that holds them. Used on the
// user-interface thread only.

#include "model/CConditionInfo.h"
#include "model/CDispChannelInfo.h"
#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class IniFile;
class CConditionLayout;

class CConditionInfoAll {
public:
    static constexpr int kMaxChannels = 3000;
    static constexpr int kMaxRecorders = 100;
    // Channel kinds of GetChannelCount.
    static constexpr int kMeasuredChannels = 1;
    static constexpr int kCalculationChannels = 2;

    CConditionInfoAll();
    CConditionInfoAll(const CConditionInfoAll&) = delete;
    CConditionInfoAll& operator=(const CConditionInfoAll&) = delete;
    virtual ~CConditionInfoAll();

    virtual void Clear();
    // FALSE when the record's counts are refused (negative, or more than
    // 3000 channels or 100 instruments); the set is then left empty.
    virtual BOOL ReadFromIni(IniFile& ini, bool dropSkipped, CConditionLayout* layout);
    // FALSE when the file cannot be read (the set stays as it was), when its
    // counts are refused, or when the channels read do not match the counts.
    virtual BOOL Load(const std::string& name, bool dropSkipped, CConditionLayout* layout);
    // An empty name saves under the set's own name ("noname" when it has none).
    virtual BOOL Save(const std::string& name, CConditionLayout* layout);
    virtual void RenameFiles(const std::string& oldName, const std::string& newName);
    virtual void ClearName();
    virtual void EnsureCondition();
    virtual void SetChannelCounts(int measured, int calculation);
    virtual int GetChannelCount(int kind) const;
    virtual void GetLoggerChannel(int index, int& logger, int& channel) const;
    virtual void ListConditions(std::vector<std::string>& names) const;
    virtual CDispChannelInfo* GetChannel(int index) const;
    virtual void CopyChannelTo(int index, CDispChannelInfo& record) const;
    virtual std::string GetTitle(int index) const;
    virtual void SetTitle(int index, const std::string& title);
    virtual std::string GetTagOrName(int index, bool fallback) const;
    virtual void SetTagNo(int index, const std::string& tag);
    virtual int FindChannelByTag(const std::string& tag, int defaultIndex) const;
    virtual std::string GetDispUnit(int index) const;
    virtual void SetDispUnit(int index, const std::string& unit);
    virtual void SetDecimals(int index, int decimals);
    virtual int GetDecimals(int index) const;
    virtual std::string GetChannelLabelText(int index) const;
    virtual int FindChannel(int logger, int loggerChannel) const;
    virtual int GetIndexOfSequenceNo(int sequenceNo) const;
    virtual int GetSequenceNo(int index) const;
    virtual std::string GetChannelNoName(int index) const;
    virtual std::string GetSequenceLabel(int index) const;
    virtual std::string GetChannelLabel(int index) const;
    virtual int GetDataType(int index) const;
    virtual double GetMax(int index) const;
    virtual double GetMin(int index) const;
    virtual double GetLoggerMax(int index) const;
    virtual double GetLoggerMin(int index) const;
    virtual void RemoveChannel(int index);
    virtual void DeleteChannels(int first, int count);
    virtual void InsertBlankChannel(int index);
    virtual void InsertChannels(int index, int count, int dataType);
    virtual void SetChannel(int index, const CDispChannelInfo& record);
    virtual void SetFormula(int index, const std::string& line);
    virtual void SetMathFormula(int index, const std::string& line);
    virtual void AddFormula(const std::string& line);
    virtual void AddMathFormula(const std::string& line);
    virtual void ClearFormulas();
    virtual void ClearMathFormulas();
    virtual std::string GetFormula(int index, std::string* line = nullptr) const;
    virtual std::string GetMathFormula(int index, std::string* line = nullptr) const;
    virtual int GetFormulaCount() const;
    virtual void RebuildNameMap();
    virtual int FindChannelByName(const std::string& name, int defaultIndex) const;
    virtual void CopyFrom(const CConditionInfoAll& other);

    // The record, or null before the first read or EnsureCondition.
    CConditionInfo* GetCondition() const { return m_condition.get(); }
    const DispChannelList& GetChannelList() const { return m_channels; }
    const std::vector<std::string>& GetFormulas() const { return m_formulas; }
    const std::vector<std::string>& GetMathFormulas() const { return m_mathFormulas; }
    const std::string& GetPath() const { return m_path; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetFolder() const { return m_folder; }
    void SetFolder(const std::string& folder) { m_folder = folder; }
    BYTE IsLoaded() const { return m_loaded; }
    const IniFile& GetFileBuffer() const { return *m_file; }

    // Kept by the measurement control (seconds since 1970): the start of the
    // measurement, the first record of the current data file, the newest scan.
    INT64 StartTime;
    INT64 FileStartTime = 0;
    INT64 LastScanTime;
    // The time of the stored record a page shows.
    INT64 ShownRecordTime = 0;

private:
    int GetTotalCount() const;
    bool IsInRange(int index) const;
    const CDispChannelInfo* FindInRange(int index) const;
    CDispChannelInfo* FindInRange(int index);
    std::unique_ptr<CDispChannelInfo> CreateBlankChannel(int dataType) const;
    int BlankDataTypeAt(int index) const;
    bool AcceptCounts() const;
    void ReadChannels(IniFile& ini, bool dropSkipped);
    void ReadFormulas(IniFile& ini);
    void WriteFormulas(IniFile& ini) const;
    std::string FilePath(const std::string& fileName) const;

    std::unique_ptr<CConditionInfo> m_condition;
    DispChannelList m_channels;
    std::vector<std::string> m_formulas;
    std::vector<std::string> m_mathFormulas;
    std::unordered_map<std::string, int> m_nameMap;
    std::string m_path;
    std::string m_name;
    std::string m_folder;
    std::unique_ptr<IniFile> m_file;
    BYTE m_loaded = 0;
};
