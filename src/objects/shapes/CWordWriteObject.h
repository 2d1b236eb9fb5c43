#pragma once
// The page object that writes words to a controller: up to 20 named edit
// fields, each bound to a register, and a send button that turns the typed
// values into one "WR" command for the first instrument of the running
// measurement. Only the measurement program has it.

#include "objects/shapes/CEntryPanelObject.h"
#include "objects/shapes/WordWriteEntry.h"

#include <string>
#include <vector>

class CWordWriteObject : public CEntryPanelObject {
public:
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // The look only: colours, font, caption layout and shape.
    void CopySettings(const CDisplayObjectInfo& other) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    virtual void Assign(const CWordWriteObject& other);

    // The typed values become the rows' values and the command goes to the first instrument.
    void SendWords();

    std::vector<WordWriteEntry> Entries;
    int LoggerNo = 0;

protected:
    // A row takes part when it names a device.
    std::vector<bool> ActiveRows() const override;
    std::vector<std::string> RowValues() const override;
    bool& BusyFlag() const override;
    void Send() override { SendWords(); }
    BOOL RunSettingsDialog() override;
    // The names, kept above the send button.
    void DrawRowTexts(win::CDC& dc) const override;
};
