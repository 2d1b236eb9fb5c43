#pragma once
// An output list on copies of the driver's records: the records found at
// construction are kept, the rows edit a copy, OK writes the copy into the
// driver and Cancel (or Escape) writes the kept ones back, so that a send or
// receive while the list is open changes the driver only until then.

#include "drivers/common/COutputListBase.h"
#include "win/kernel/DialogResults.h"

#include <cstdlib>
#include <string>
#include <vector>

template <class Record> class COutputListDlg : public COutputListBase {
public:
    void OnOK() override
    {
        WriteAll(m_names, m_records);
        EndDialog(IDOK);
    }
    void OnCancel() override
    {
        WriteAll(m_savedNames, m_savedRecords);
        EndDialog(IDCANCEL);
    }

    // The channel number of a name: its last two characters.
    static int ChannelNumber(const std::string& name)
    {
        return std::atoi(name.size() > 2 ? name.c_str() + name.size() - 2 : name.c_str());
    }

protected:
    using COutputListBase::COutputListBase;

    // By the most derived constructor: the records are loaded through its overrides.
    void TakeRecords()
    {
        LoadChannels(m_savedNames, m_savedRecords);
        m_names = m_savedNames;
        m_records = m_savedRecords;
    }

    virtual void ListChannels(std::vector<std::string>& names) = 0;
    virtual Record ReadRecord(int number) = 0;
    virtual void WriteRecord(int number, const Record& record) = 0;
    // One row's cells; a row past the last is appended.
    virtual void ShowRow(int row, const std::string& name, Record& record) = 0;
    // The detail dialog on the record; true when it was confirmed.
    virtual bool EditRecord(Record& record) = 0;

    void LoadChannels(std::vector<std::string>& names, std::vector<Record>& records)
    {
        names.clear();
        records.clear();
        ListChannels(names);
        for (const std::string& name : names)
            records.push_back(ReadRecord(ChannelNumber(name)));
    }
    void ShowRows() override
    {
        m_list.DeleteAllItems();
        for (std::size_t i = 0; i < m_names.size() && i < m_records.size(); ++i)
            ShowRow(static_cast<int>(i), m_names[i], m_records[i]);
    }
    void EditRows(const std::vector<int>& rows) override
    {
        Record& first = m_records[static_cast<std::size_t>(rows.front())];
        if (!EditRecord(first))
            return;
        for (int row : rows)
            m_records[static_cast<std::size_t>(row)] = first;
        if (RefillsAfterEditing()) {
            ShowRows();
            m_list.SelectItem(rows.front());
            return;
        }
        for (int row : rows)
            ShowRow(row, m_names[static_cast<std::size_t>(row)], m_records[static_cast<std::size_t>(row)]);
    }
    void CopyRecordsIntoDriver() override { WriteAll(m_names, m_records); }
    void ReloadRecords() override
    {
        LoadChannels(m_names, m_records);
        ShowRows();
    }

    std::vector<std::string> m_names;
    std::vector<Record> m_records;

private:
    void WriteAll(const std::vector<std::string>& names, const std::vector<Record>& records)
    {
        for (std::size_t i = 0; i < names.size() && i < records.size(); ++i)
            WriteRecord(ChannelNumber(names[i]), records[i]);
    }

    std::vector<std::string> m_savedNames;
    std::vector<Record> m_savedRecords;
};
