#pragma once
// The single-document template: one document, one main frame and one view
// of the classes its factories make (each returning an object made with new,
// or nullptr), and the template string of seven "\n"-separated parts, e.g.
// "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document".

#include "win/kernel/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace win {

class CDocument;
class CFrameWnd;
class CView;

class CSingleDocTemplate {
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    CSingleDocTemplate(UINT resourceId, const std::string& docStrings, std::function<CDocument*()> newDocument,
        std::function<CFrameWnd*()> newFrame, std::function<CView*()> newView);
    // Closes the document (and so its frame and view) when it is still open.
    virtual ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    UINT GetResourceId() const { return m_resourceId; }
    // The part at the index; empty when the string has fewer parts.
    std::string GetDocString(DocStringIndex index) const;

    // The first call makes the document, the frame (created, shown, and the
    // application's main window when there is none) and the view inside it;
    // later calls reuse them. A null path gives a new document
    // (OnNewDocument), a path opens it (OnOpenDocument, then the path name is
    // set). Gives the document, or nullptr when that fails; a failed first
    // opening leaves nothing made.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);

    // The open document, or nullptr.
    CDocument* GetDocument() const { return m_document; }

private:
    friend class CDocument;

    void RemoveDocument(CDocument* document);
    CFrameWnd* CreateFrame(CDocument* document);
    void SetDefaultTitle(CDocument* document) const;
    static CFrameWnd* FrameOf(const CDocument* document);

    UINT m_resourceId;
    std::vector<std::string> m_docStrings;
    std::function<CDocument*()> m_newDocument;
    std::function<CFrameWnd*()> m_newFrame;
    std::function<CView*()> m_newView;
    CDocument* m_document = nullptr;
};

} // namespace win
