#pragma once
// The page object that sends set points to a controller: up to 20 labelled
// edit fields and a send button that hands one "SP,<row>,<value>" command per
// labelled row to the first set-point controller of the device list. While
// such a controller is connected its table names the rows. Only the
// measurement program has it.

#include "objects/shapes/CEntryPanelObject.h"
#include "objects/shapes/SetPointRow.h"

#include <string>
#include <vector>

class CUTSPSetObject : public CEntryPanelObject {
public:
    static constexpr int kLeft = 0;
    static constexpr int kCentre = 1;
    static constexpr int kRight = 2;

    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // The look only: colours, font, caption layout, label alignment and shape.
    void CopySettings(const CDisplayObjectInfo& other) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    virtual void Assign(const CUTSPSetObject& other);

    // The typed values become the rows' values and go to the set-point controller, when there is one.
    void SendSetPoints();

    // Behind the label texts.
    COLORREF BackColor = 0xFFFFFF;
    // kLeft, kCentre or kRight.
    int TitleAlignment = kLeft;
    std::vector<SetPointRow> Rows;

protected:
    // A row takes part when it has a label.
    std::vector<bool> ActiveRows() const override;
    std::vector<std::string> RowValues() const override;
    // The labels of the set-point controller's table, when the device list has one.
    void UpdateRows() override;
    bool& BusyFlag() const override;
    void Send() override { SendSetPoints(); }
    BOOL RunSettingsDialog() override;
    void DrawRowTexts(win::CDC& dc) const override;
};
