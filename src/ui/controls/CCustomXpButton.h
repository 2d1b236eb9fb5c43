#pragma once
// A push button drawn in the system's visual style (the classic frame when
// themes are off) with a label in its own font and text colour, optionally
// embossed.

#include "win/controls/CButton.h"
#include "win/kernel/CommandMessages.h"

#include <string>

class CCustomXpButton : public win::CButton {
public:
    static constexpr int kDefaultTextFormat = 0x825;
    static constexpr int kLabelHeight = -16;

    CCustomXpButton();

    // The framework's button creation, a rectangular window region and the
    // themed face painted once.
    virtual BOOL CreateThemed(const std::string& caption, DWORD style, const RECT& rect, win::CWnd* parent, UINT id);
    // These store or report only; nothing is repainted.
    virtual void SetLogFont(const LOGFONT& font);
    virtual void SetEmboss(int emboss);
    virtual int GetEmboss() const;
    virtual void SetColors(COLORREF face, COLORREF text);
    virtual void GetColors(COLORREF& face, COLORREF& text) const;
    virtual COLORREF GetFaceColor() const;
    virtual COLORREF GetTextColor() const;
    virtual void DrawLabel(win::DRAWITEMSTRUCT* item);

    void DrawItem(win::DRAWITEMSTRUCT* item) override;

    const LOGFONT& GetLogFont() const { return m_logFont; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawFace(win::DRAWITEMSTRUCT* item);

    // The face colour is only the context's background colour while the label is drawn.
    COLORREF m_faceColor;
    COLORREF m_textColor = 0;
    LOGFONT m_logFont;
    int m_emboss = 0;
    int m_textFormat = kDefaultTextFormat;
};
