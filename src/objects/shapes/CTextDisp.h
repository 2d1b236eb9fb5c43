#pragma once
// The text box of the page: lines of fixed text in a font of its own, left,
// centred or right, on a background colour or transparent, with an optional
// frame, raised ("3D") letters and a scrolling from right to left. Colour
// levels of channel values can change its colours and its text and make the
// letters blink. Its setting dialog edits the object itself.

#include "objects/shapes/CLevelInfo.h"
#include "objects/shapes/CTextBoxObject.h"

#include <string>
#include <vector>

class CTextDisp : public CTextBoxObject {
public:
    // The longest list label, in bytes.
    static constexpr std::size_t kListLabelBytes = 40;

    CTextDisp();
    ~CTextDisp() override;

    void DestroyChildWindows() override;
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // The view's timer moves a scrolling text on and turns a blinking one over.
    int OnMessage(win::MSG* msg) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // The look, the channel and the levels; not the lines.
    void CopySettings(const CDisplayObjectInfo& other) override;
    BOOL IsTransparent() const override;
    // The start of the first line, cut on a character boundary.
    void GetListLabel(std::string& label) const override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields, the look, the lines and the levels of another text.
    virtual void Assign(const CTextDisp& other);

    std::vector<std::string> Lines;
    // Kept in the layout and copied; the levels name the channels that count.
    int Channel = 0;
    // Letters with a light and a dark copy beside them ("3dText").
    int Text3D = 0;
    CLevelInfo Levels;

private:
    void CopyOwnSettings(const CTextDisp& other);
    // The colours and the text of this drawing; the letters stay away in the dark blink phase.
    std::string ChooseTextAndColours();
    std::string JoinedLines() const;
    void DrawBox(win::CDC& dc, const std::string& text);
    void DrawScrolling(win::CDC& dc, const std::string& text, const RECT& inner, RECT textRect, UINT format);
    void DrawLetters(win::CDC& dc, const std::string& text, RECT rect, UINT format) const;
    RECT InnerRect() const;

    int m_penStyle = 0;
    int m_penWidth = 1;
};
