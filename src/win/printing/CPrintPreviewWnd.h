#pragma once
// The print preview's window: the first page of a view's print job as the
// preview context drew it, scaled to the window, with a button that prints
// it (the preview closes, then the view gets the print command) and one that
// closes the preview. Closing ends the preview through the view's
// OnEndPrintPreview. At most one preview is open at a time.

#include "win/kernel/CWnd.h"

#include <memory>

constexpr UINT AFX_ID_PREVIEW_CLOSE = 0xE300;
constexpr UINT AFX_ID_PREVIEW_PRINT = 0xE304;

namespace win {

class CButton;
class CPreviewDC;
class CPrintInfo;
class CView;
class Image;

class CPrintPreviewWnd : public CWnd {
public:
    // The preview takes the job's record and its context; Open shows it.
    CPrintPreviewWnd(CView* view, std::unique_ptr<CPrintInfo> info, std::unique_ptr<CPreviewDC> dc);
    ~CPrintPreviewWnd() override;

    // Draws the job's first page and shows the window owned by the view's top-level window; FALSE when it
    // cannot be made (the caller still owns the object then).
    BOOL Open();
    // The open preview, or null.
    static CPrintPreviewWnd* GetOpen();

    const Image& GetPage() const;
    // The preview ends: the view's end of preview, then the window goes.
    void Close();
    // Closes the preview and gives the view the print command.
    void PrintPage();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    void DrawFirstPage();
    void Paint();
    void PlaceButtons();

    CView* m_view;
    HWND m_viewHandle;
    std::unique_ptr<CPrintInfo> m_info;
    std::unique_ptr<CPreviewDC> m_dc;
    std::unique_ptr<CButton> m_printButton;
    std::unique_ptr<CButton> m_closeButton;
    bool m_ending = false;
};

} // namespace win
