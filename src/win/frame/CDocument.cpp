/*
 * Links a document with its views and governs how they end together. The document's list and each
 * view's back pointer are always changed as a pair. When the last view leaves, an auto-delete
 * document closes itself, and closing destroys the frames that hold its views. The default file
 * handling only clears the path or tests that the file opens.
 */
#include "win/frame/CDocument.h"

#include "win/frame/CFrameWnd.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/frame/CView.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/LayerLog.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <fstream>

namespace win {

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // The views are not deleted here; they only lose their pointer to a document that is going
    // away.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    if (m_docTemplate != nullptr)
        m_docTemplate->RemoveDocument(this);
}

void CDocument::AddView(CView* view)
{
    if (view == nullptr || view->m_pDocument == this)
        return;
    // Taking the last view from its old document may close and delete that document.
    if (view->m_pDocument != nullptr)
        view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    view->m_pDocument = nullptr;
    // The flag stops a second close while OnCloseDocument destroys the frames and their views
    // leave. The document may be gone after this call.
    if (m_views.empty() && m_bAutoDelete && !m_closing)
        OnCloseDocument();
}

CView* CDocument::GetFirstView() const
{
    return m_views.empty() ? nullptr : m_views.front();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, void* object)
{
    // A view may leave while it updates.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        // Membership is checked before the pointer is used, since a view that left may already be
        // deleted.
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, object);
    }
}

void CDocument::SetTitle(const std::string& title)
{
    m_title = title;
}

void CDocument::SetPathName(const std::string& path, BOOL addToMRU)
{
    m_pathName = path;
    const std::size_t slash = path.find_last_of('/');
    // The title is the last part of the path: "/a/b.txt" gives "b.txt".
    SetTitle(slash == std::string::npos ? path : path.substr(slash + 1));
    if (CWinApp* app = AfxGetApp(); app != nullptr && addToMRU)
        app->AddToRecentFileList(path);
}

BOOL CDocument::OnNewDocument()
{
    m_pathName.clear();
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path)
{
    if (path == nullptr || *path == '\0')
        return FALSE;
    std::ifstream file(Cp932ToUtf8(path), std::ios::binary);
    if (!FileExists(path) || !file) {
        LayerLog("document: cannot open %s", Cp932ToUtf8(path).c_str());
        return FALSE;
    }
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    m_closing = true;
    // Frames are gathered first, each once, because destroying one can shorten m_views, and two
    // views may share a frame.
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_views) {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    for (CFrameWnd* frame : frames)
        frame->DestroyWindow();
    m_closing = false;
    // This comes last: no member may be touched afterwards, and the caller must drop its pointer.
    if (m_bAutoDelete)
        delete this;
}

} // namespace win
