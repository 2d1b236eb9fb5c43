#pragma once
// What the word-writing and set-point panels share as page objects: the look
// of the send button and of the row texts, the windows on the view, the
// drawing frame of layout-change mode, the settings dialog's run and the
// handling of a press and of Enter. Each panel says which rows are active,
// what their values are, how it sends and how it draws its row texts.

#include "objects/shapes/CEntryPanel.h"
#include "ui/frame/CDisplayObjectInfo.h"

#include <string>
#include <vector>

class CEntryPanelObject : public CDisplayObjectInfo {
public:
    ~CEntryPanelObject() override;

    // Makes the hidden send button and the 20 hidden edits on the view.
    void Attach(win::CView* view, const RECT* rect, int unused) override;
    void DestroyChildWindows() override;
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // A release inside the send button sends; Enter moves between the active rows. Never consumes.
    int OnMessage(win::MSG* msg) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    void ShowChildWindows(int show) override;
    BOOL EditSettings(int mode) override;

    RECT GetButtonRect() const { return CEntryPanel::ButtonRect(DrawRect); }
    RECT GetEditRect(int row) const;
    RECT GetLabelRect(int row) const;

    const CEntryPanel& Windows() const { return m_windows; }
    BOOL IsWindowShown() const { return m_windows.IsShown() ? TRUE : FALSE; }

    COLORREF ButtonColor;
    COLORREF StrColor = 0;
    // The send button's caption.
    std::string Title;
    // Non-zero: backslash-n pairs of the caption break its lines.
    int TextMode = 0;
    int Raised3d = 0;
    int ButtonType = 0;
    LOGFONT Font;

protected:
    CEntryPanelObject();

    // The keys of the look both panels keep under the same names.
    void LoadLook(IniFile& store, const std::string& section);
    // Colours, font, caption layout and shape.
    void CopyLook(const CEntryPanelObject& other);
    // The base fields, the look, the caption and whether the windows are shown.
    void CopyPanel(const CEntryPanelObject& other);
    // The text typed into a row's edit; false when the row has no edit window.
    bool GetTypedText(int row, std::string& text) const { return m_windows.GetTypedText(row, text); }

    // One entry per row: the row takes part (it has a device or a label).
    virtual std::vector<bool> ActiveRows() const = 0;
    virtual std::vector<std::string> RowValues() const = 0;
    // Called first in every preparation.
    virtual void UpdateRows() { }
    // The busy flag of the panel's class: a message is not handled while another one is.
    virtual bool& BusyFlag() const = 0;
    virtual void Send() = 0;
    // TRUE when the user changed the settings.
    virtual BOOL RunSettingsDialog() = 0;
    // Full paints only.
    virtual void DrawRowTexts(win::CDC& dc) const = 0;

private:
    int FontHeight() const;

    CEntryPanel m_windows;
};
