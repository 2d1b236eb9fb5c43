#pragma once
// The data a program shows in its views. A document knows its views and
// tells them of changes; the template that made it opens and names it.
// A document made by a template deletes itself when its last view goes
// (m_bAutoDelete), as frames and views delete themselves when their windows
// are destroyed.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

namespace win {

class CSingleDocTemplate;
class CView;

class CDocument {
public:
    CDocument();
    virtual ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    void AddView(CView* view);
    // Without views left, an auto-deleting document closes (OnCloseDocument).
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    CView* GetFirstView() const;

    // Calls OnUpdate of every view except the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, void* object = nullptr);

    virtual void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return m_title; }
    // Also sets the title to the file's name; addToMRU puts the path first in
    // the application's recent-file list.
    virtual void SetPathName(const std::string& path, BOOL addToMRU = TRUE);
    const std::string& GetPathName() const { return m_pathName; }

    // A new, empty document; the default clears the path name. FALSE fails the opening.
    virtual BOOL OnNewDocument();
    // The document of a file; the default only checks that the file can be read.
    virtual BOOL OnOpenDocument(const char* path);
    // Asked before the document takes another file; FALSE keeps it as it is.
    // The layer asks nothing: a document that can lose changes asks itself.
    virtual BOOL SaveModified() { return TRUE; }
    // Destroys the frames of the views, then deletes the document when it auto-deletes.
    virtual void OnCloseDocument();

    CSingleDocTemplate* GetDocTemplate() const { return m_docTemplate; }

    BOOL m_bAutoDelete = TRUE;

private:
    friend class CSingleDocTemplate;

    std::vector<CView*> m_views;
    std::string m_title;
    std::string m_pathName;
    CSingleDocTemplate* m_docTemplate = nullptr;
    bool m_closing = false;
};

} // namespace win
