#pragma once
// The page object that sends set points to a controller: up to 20 labelled
// edit fields and a send button that hands one "SP,<row>,<value>" command per
// labelled row to the first set-point controller of the device list. While
// such a controller is connected its table names the rows. Only the
// measurement program has it.

#include "objects/shapes/CEntryPanel.h"
#include "objects/shapes/SetPointRow.h"
#include "ui/frame/CDisplayObjectInfo.h"

#include <string>
#include <vector>

class CUTSPSetObject : public CDisplayObjectInfo {
public:
    static constexpr int kLeft = 0;
    static constexpr int kCentre = 1;
    static constexpr int kRight = 2;

    CUTSPSetObject();
    ~CUTSPSetObject() override;

    // Makes the hidden send button and the 20 hidden edits on the view.
    void Attach(win::CView* view, const RECT* rect, int unused) override;
    void DestroyChildWindows() override;
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // A release inside the send button sends; Enter moves between the labelled rows. Never consumes.
    int OnMessage(win::MSG* msg) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    void ShowChildWindows(int show) override;
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // The look only: colours, font, caption layout, label alignment and shape.
    void CopySettings(const CDisplayObjectInfo& other) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    virtual void Assign(const CUTSPSetObject& other);

    RECT GetButtonRect() const { return CEntryPanel::ButtonRect(DrawRect); }
    RECT GetEditRect(int row) const;
    RECT GetLabelRect(int row) const;
    // The typed values become the rows' values and go to the set-point controller, when there is one.
    void SendSetPoints();

    const CEntryPanel& Windows() const { return m_windows; }
    BOOL IsWindowShown() const { return m_windows.IsShown() ? TRUE : FALSE; }

    COLORREF ButtonColor;
    COLORREF StrColor = 0;
    // Behind the label texts.
    COLORREF BackColor = 0xFFFFFF;
    std::string Title;
    // Non-zero: backslash-n pairs of the caption break its lines.
    int TextMode = 0;
    int Raised3d = 0;
    // kLeft, kCentre or kRight.
    int TitleAlignment = kLeft;
    int ButtonType = 0;
    LOGFONT Font;
    std::vector<SetPointRow> Rows;

private:
    int FontHeight() const;
    std::vector<bool> ActiveRows() const;
    void TakeLabelsFromController();
    void DrawLabels(win::CDC& dc) const;

    CEntryPanel m_windows;
};
