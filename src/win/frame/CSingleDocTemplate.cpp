/*
 * Opens a document together with its frame and view, and reuses the open document on later calls.
 * OpenDocumentFile makes the document, links it to the template, has CreateFrame build the window,
 * lets the document load or start new, and last has the frame do its initial update. m_document
 * tells which document is open. Closing a window may destroy the document as well, so the cleanup
 * paths compare the pointer with m_document before they touch or delete the object.
 */
#include "win/frame/CSingleDocTemplate.h"

#include "win/frame/CCreateContext.h"
#include "win/frame/CDocument.h"
#include "win/frame/CFrameWnd.h"
#include "win/frame/CView.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/LayerLog.h"

namespace win {

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const std::string& docStrings,
    std::function<CDocument*()> newDocument, std::function<CFrameWnd*()> newFrame, std::function<CView*()> newView)
    : m_resourceId(resourceId)
    , m_newDocument(std::move(newDocument))
    , m_newFrame(std::move(newFrame))
    , m_newView(std::move(newView))
{
    // Empty parts keep their place, so the enum values work as indexes: "A\n\nB" gives "A", "" and
    // "B".
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = docStrings.find('\n', start);
        m_docStrings.push_back(docStrings.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_document == nullptr)
        return;
    // The local copy is only compared after the close, since OnCloseDocument may have deleted the
    // object; a cleared m_document shows that it is gone.
    CDocument* document = m_document;
    document->OnCloseDocument();
    if (m_document == document) {
        // A document that stays open outlives its template.
        document->m_docTemplate = nullptr;
        m_document = nullptr;
    }
}

std::string CSingleDocTemplate::GetDocString(DocStringIndex index) const
{
    const auto position = static_cast<std::size_t>(index);
    return position < m_docStrings.size() ? m_docStrings[position] : std::string();
}

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    if (m_document == document)
        m_document = nullptr;
}

CFrameWnd* CSingleDocTemplate::FrameOf(const CDocument* document)
{
    // The frame is reached through the first view, so a document without views has none.
    const CView* view = document->GetFirstView();
    return view != nullptr ? view->GetParentFrame() : nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    CDocument* document = m_document;
    CFrameWnd* frame = nullptr;
    const bool created = document == nullptr;
    if (created) {
        document = m_newDocument ? m_newDocument() : nullptr;
        if (document == nullptr) {
            LayerLog("document template %u: no document was made", m_resourceId);
            return nullptr;
        }
        // The link and m_document are set before the frame is made. If a failing frame takes the
        // document along, the check below sees m_document cleared and does not delete it twice.
        document->m_docTemplate = this;
        m_document = document;
        frame = CreateFrame(document);
        if (frame == nullptr) {
            if (m_document == document)
                delete document;
            return nullptr;
        }
    } else {
        // When SaveModified says no, the call ends here and the open document stays as it is.
        if (!document->SaveModified())
            return nullptr;
        frame = FrameOf(document);
    }

    // The default title is set before OnNewDocument, so the handler can still replace it.
    const bool opened = path == nullptr ? (SetDefaultTitle(document), document->OnNewDocument() != FALSE)
                                        : document->OnOpenDocument(path) != FALSE;
    if (!opened) {
        // The frame takes its view and so the document along.
        if (created && frame != nullptr)
            frame->DestroyWindow();
        // Still equal means the document outlived the frame, or had none, and must be deleted
        // here. A reused document is kept even when opening fails.
        if (created && m_document == document)
            delete document;
        return nullptr;
    }
    if (path != nullptr)
        document->SetPathName(path);

    CWinApp* app = AfxGetApp();
    if (created && app != nullptr && app->m_pMainWnd == nullptr)
        app->m_pMainWnd = frame;
    // Comes after loading, so the first update finds the document's contents in place.
    if (frame != nullptr)
        frame->InitialUpdateFrame(document, makeVisible);
    return document;
}

CFrameWnd* CSingleDocTemplate::CreateFrame(CDocument* document)
{
    CFrameWnd* frame = m_newFrame ? m_newFrame() : nullptr;
    if (frame == nullptr) {
        LayerLog("document template %u: no frame was made", m_resourceId);
        return nullptr;
    }
    CCreateContext context;
    // The context carries the view factory and the document into LoadFrame, where the view has to
    // come into being; the check after it relies on that.
    context.m_newView = m_newView;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_resourceId, WS_OVERLAPPEDWINDOW, nullptr, &context, GetDocString(windowTitle))) {
        LayerLog("document template %u: the frame window cannot be created", m_resourceId);
        return nullptr;
    }
    // FrameOf could not find a frame without a view later, so this counts as a failure. The caller
    // then deletes the document if it is still there.
    if (document->GetFirstView() == nullptr) {
        LayerLog("document template %u: the frame holds no view", m_resourceId);
        frame->DestroyWindow();
        return nullptr;
    }
    return frame;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document) const
{
    const std::string name = GetDocString(docName);
    // Used when the second part of the template string is empty or absent.
    document->SetTitle(name.empty() ? "Untitled" : name);
}

} // namespace win
