#pragma once
// The rectangle of the page: square or rounded corners and an outline, its
// inside filled with a colour, a two-colour gradient or the colour table, or
// left transparent, optionally crossed by moving stripes (a flow), its inside
// colours following colour levels, blinking included.

#include "objects/shapes/CLevelShape.h"

#include <memory>
#include <string>

namespace win {
class CRgn;
}

class CRectObject : public CLevelShape {
public:
    // InMode values.
    static constexpr int kFilled = 0;
    static constexpr int kTransparent = 1;
    static constexpr int kColourTable = 2;
    // AnimationType values.
    static constexpr int kRightwards = 0;
    static constexpr int kLeftwards = 1;
    static constexpr int kUpwards = 2;
    static constexpr int kDownwards = 3;

    CRectObject();

    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // Everything but the stripes' direction and the place; levels of an equal count keep their own channels.
    void CopySettings(const CDisplayObjectInfo& other) override;
    BOOL IsTransparent() const override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields, the settings and the levels of another rectangle.
    virtual void Assign(const CRectObject& other);
    // The clip of the rounded corners on the context, in its device units: the rectangle made relative to an
    // off-screen surface, shrunk by the inset; null (no clip) without rounded corners.
    virtual std::unique_ptr<win::CRgn> CreateBodyRegion(win::CDC& dc, RECT rect, int inset) const;
    virtual void DrawBody(win::CDC& dc, const RECT& rect, BOOL matched);

    int GetAnimationOffset() const { return m_animationOffset; }

    COLORREF LineColor = 0;
    COLORREF InColor = 0xFFFFFF;
    // The gradient's second colour.
    COLORREF InColor2 = 0;
    // A line-type code; 0 draws no outline.
    int LineType = 1;
    int InMode = kFilled;
    // Rounded corners of KadoR.
    int Kadomaru = 0;
    int KadoR = 20;
    // A two-colour gradient inside (the key's own spelling).
    int Gradatin = 0;
    int GradationTate = 0;
    int Animation = 0;
    int AnimationType = kRightwards;
    // The stripes stand still while no level holds.
    int AnimeStdStop = 0;

protected:
    BOOL RunSettingsDialog() override;
    bool RedrawsOnTimer() const override;

private:
    struct Colours {
        COLORREF line = 0;
        COLORREF inside = 0;
        COLORREF change = 0;
        bool operator==(const Colours&) const = default;
    };

    void CopyAppearance(const CRectObject& other);
    bool IsGradientMode() const { return Gradatin && InMode == kFilled; }
    // TRUE when a level holds.
    BOOL ChooseColours();
    void DrawInside(win::CDC& dc, const RECT& rect) const;
    void DrawColourTable(win::CDC& dc, const RECT& rect) const;
    void DrawStripes(win::CDC& dc, const RECT& rect, BOOL matched, COLORREF colour);
    void DrawOutline(win::CDC& dc, const RECT& rect) const;
    void RebuildRegion();

    int m_animationOffset = 0;
    Colours m_drawn;
    Colours m_current;
    int m_penStyle = 0;
    // The width of the line type last set; the width in use is this one scaled for print.
    int m_lineWidth = 1;
    int m_penWidth = 1;
    int m_cornerRadius = 20;
    SIZE m_cornerSize { 20, 20 };
    bool m_printer = false;
};
