#pragma once
// A multi-line edit with a gutter of line numbers on its left, which follows
// the edit's scrolling and line count at once.

#include "win/controls/CEdit.h"

#include <memory>

class CLineNum;

class CNumEdit : public win::CEdit {
public:
    // The text starts right of the gutter and a 5-pixel gap.
    static constexpr UINT kLeftMargin = 49;

    CNumEdit();
    ~CNumEdit() override;

    CLineNum* GetGutter() const { return m_gutter.get(); }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PlaceGutter(int height);
    void RedrawGutter();

    std::unique_ptr<CLineNum> m_gutter;
};
