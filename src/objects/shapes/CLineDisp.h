#pragma once
// The straight line of the page: from the first point of its rectangle (left,
// top) to the second (right, bottom), in either direction, plain or with an
// arrow head at one or both ends, in a dash style and width of its own, its
// colour following colour levels.

#include "objects/shapes/CLevelInfo.h"
#include "ui/frame/CDisplayObjectInfo.h"

#include <string>

class CLineDisp : public CDisplayObjectInfo {
public:
    // ArrowDisp values.
    static constexpr int kPlainLine = 0;
    static constexpr int kArrowAtEnd = 1;
    static constexpr int kArrowsAtBoth = 2;

    CLineDisp();

    // The rectangle is the two points and stays unnormalised, also when the page attaches the line again.
    void Attach(win::CView* view, const RECT* rect, int unused) override;
    void DestroyChildWindows() override;
    // A line has no region.
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    // Mode 1 (a new line) only prepares again; otherwise the setting dialog decides.
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    void CopySettings(const CDisplayObjectInfo& other) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields, the settings and the levels of another line.
    virtual void Assign(const CLineDisp& other);

    COLORREF LineColor = 0;
    // The dash index of the five-style line box.
    int LineType = 0;
    // The pen is one pixel wider than this.
    int LineWidth = 0;
    // Every update draws the line, also with an unchanged colour.
    int AllTime = 0;
    int ArrowDisp = kPlainLine;
    CLevelInfo Levels;

private:
    void CopyOwnSettings(const CLineDisp& other);
    void DrawStyledLine(win::CDC& dc) const;
    void DrawThinLine(win::CDC& dc) const;
    // Heads at the second point, or at both; FALSE dashed draws a plain one-pixel shaft.
    void DrawArrows(win::CDC& dc, double angle, int length, int style, int width, BOOL dashed, bool excludeSecond) const;

    COLORREF m_color = 0;
    COLORREF m_drawnColor = 0;
};
