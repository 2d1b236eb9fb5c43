#pragma once
// The page object that writes words to a controller: up to 20 named edit
// fields, each bound to a register, and a send button that turns the typed
// values into one "WR" command for the first instrument of the running
// measurement. Only the measurement program has it.

#include "objects/shapes/CEntryPanel.h"
#include "objects/shapes/WordWriteEntry.h"
#include "ui/frame/CDisplayObjectInfo.h"

#include <string>
#include <vector>

class CWordWriteObject : public CDisplayObjectInfo {
public:
    CWordWriteObject();
    ~CWordWriteObject() override;

    // Makes the hidden send button and the 20 hidden edits on the view.
    void Attach(win::CView* view, const RECT* rect, int unused) override;
    void DestroyChildWindows() override;
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // A release inside the send button sends; Enter moves between the rows with a device. Never consumes.
    int OnMessage(win::MSG* msg) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    void ShowChildWindows(int show) override;
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // The look only: colours, font, caption layout and shape.
    void CopySettings(const CDisplayObjectInfo& other) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    virtual void Assign(const CWordWriteObject& other);

    RECT GetButtonRect() const { return CEntryPanel::ButtonRect(DrawRect); }
    RECT GetEditRect(int row) const;
    RECT GetLabelRect(int row) const;
    // The typed values become the rows' values and the command goes to the first instrument.
    void SendWords();

    const CEntryPanel& Windows() const { return m_windows; }
    BOOL IsWindowShown() const { return m_windows.IsShown() ? TRUE : FALSE; }

    COLORREF ButtonColor;
    COLORREF StrColor = 0;
    std::string Title;
    // Non-zero: backslash-n pairs of the caption break its lines.
    int TextMode = 0;
    int Raised3d = 0;
    int ButtonType = 0;
    LOGFONT Font;
    std::vector<WordWriteEntry> Entries;
    int LoggerNo = 0;

private:
    int FontHeight() const;
    std::vector<bool> ActiveRows() const;
    void DrawNames(win::CDC& dc) const;

    CEntryPanel m_windows;
};
