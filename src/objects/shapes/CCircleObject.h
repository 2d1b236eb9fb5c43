#pragma once
// The circle and ellipse of the page: an ellipse filling its rectangle with an
// outline and a solid, transparent or radial-gradient inside, whose colours
// follow colour levels, blinking included.

#include "objects/shapes/CLevelShape.h"

#include <string>

class CCircleObject : public CLevelShape {
public:
    static constexpr int kMinimumSize = 5;

    CCircleObject();

    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    void CopySettings(const CDisplayObjectInfo& other) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields, the settings and the levels of another circle.
    virtual void Assign(const CCircleObject& other);

    COLORREF LineColor = 0;
    // A line-type code; 0 draws no outline.
    int LineType = 1;
    COLORREF InColor = 0xFFFFFF;
    // The inside is not filled.
    int Touka = 0;
    // The inside fades from its colour at the rim to white at the centre.
    int Gradation = 0;

protected:
    BOOL RunSettingsDialog() override;

private:
    void CopyOwnSettings(const CCircleObject& other);
    void ChooseColours();
    void DrawEllipse(win::CDC& dc) const;

    COLORREF m_drawnLineColor = 0;
    COLORREF m_lineColor = 0;
    COLORREF m_drawnInColor = 0xFFFFFF;
    COLORREF m_inColor = 0xFFFFFF;
    int m_penStyle = 0;
    int m_penWidth = 1;
};
