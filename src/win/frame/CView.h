#pragma once
// A window that shows a document: a child of its frame that fills the
// frame's client area. WM_PAINT draws through OnDraw; the document's
// UpdateAllViews arrives as OnUpdate. A view deletes itself once its window
// is destroyed, so views are made with new (the template's view factory).

#include "win/kernel/CWnd.h"

namespace win {

class CDC;
class CDocument;
class CFrameWnd;

class CView : public CWnd {
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view lives in, or nullptr.
    CFrameWnd* GetParentFrame() const;

    // Once the document is new or opened; the default calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The default repaints the whole view.
    virtual void OnUpdate(CView* sender, LPARAM hint, void* object);

protected:
    virtual void OnDraw(CDC* dc) = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

} // namespace win
