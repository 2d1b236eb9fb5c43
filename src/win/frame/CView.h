#pragma once
// A window that shows a document: a child of its frame that fills the
// frame's client area. WM_PAINT draws through OnDraw; the document's
// UpdateAllViews arrives as OnUpdate. A view deletes itself once its window
// is destroyed, so views are made with new (the template's view factory).

#include "win/kernel/CWnd.h"

// The framework's print commands.
constexpr UINT ID_FILE_PRINT = 0xE107;
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;

namespace win {

class CDC;
class CDocument;
class CFrameWnd;
class CPrintInfo;
class CPrintPreviewWnd;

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

    // Printing the view, always to the PDF printer's file: after the print
    // dialog, directly with the printer's defaults, or into the preview
    // window. A view routes its print commands to these.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

protected:
    // The print steps. The default preparation is DoPreparePrinting, which
    // runs the print dialog (not for a direct print or a preview) and makes
    // the printer's device context; FALSE stops the job.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    BOOL DoPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    // Before each page: the mapping, and whether printing goes on (default: while the page count is
    // known, else for the first page only).
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info);
    // Default: OnDraw.
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // The preview window is closing; default: OnEndPrinting.
    virtual void OnEndPrintPreview(CDC* dc, CPrintInfo* info);

    virtual void OnDraw(CDC* dc) = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    friend class CDocument;
    friend class CPrintPreviewWnd;
    void PrintJob(BOOL direct);

    CDocument* m_pDocument = nullptr;
};

} // namespace win
