#pragma once
// One display layout: the ordered pages of display objects the page view
// shows, the current page, the view that shows them and the layout file
// they come from (ini text: "共通情報" with "ModuleMax", one section per page
// and one per object). Used on the user-interface thread only.

#include "model/CConditionLayout.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "win/kernel/WinMessages.h"

#include <memory>
#include <string>
#include <vector>

class IniFile;
class CDisplayObjectInfo;
struct DisplayDrawContext;

namespace win {
class CDC;
class CView;
} // namespace win

class CGraphLayout : public CConditionLayout {
public:
    static constexpr int kFileTypeMeasure = 0; // ".dpg"
    static constexpr int kFileTypeViewer = 1; // ".dpe"

    // The folder is the program folder text when start-up has set it, else
    // the program's own folder.
    CGraphLayout();
    CGraphLayout(const CGraphLayout&) = delete;
    CGraphLayout& operator=(const CGraphLayout&) = delete;
    ~CGraphLayout() override;

    virtual void ClearPages();
    // name null keeps the layout's name, fileType -1 its kind of file.
    // Loading replaces every page; FALSE when the file cannot be read, and
    // the layout is then empty. Objects whose type the display-object hook
    // does not make are skipped, objects that reject themselves deleted.
    virtual BOOL LoadLayout(const char* name, int fileType);
    // A layout without pages deletes its file.
    virtual BOOL SaveLayout(const char* name, int fileType);
    BOOL LoadLayout(const std::string& name, int fileType) override;
    BOOL SaveLayout(const std::string& name, int fileType) override;
    // Called after the pages are read or written; nothing here.
    virtual void LoadExtra(IniFile& store);
    virtual void SaveExtra(IniFile& store);

    // Offers the message to the objects of the page in drawing order; with
    // stopAtFirst the first that answers 1 ends it and its index goes into
    // lParam. FALSE at once while objects are being deleted or loaded.
    virtual BOOL DispatchMessage(int page, win::MSG* msg, BYTE stopAtFirst);
    // The page becomes current; its objects draw, those of other pages update in the background.
    virtual void DrawPageObjects(int page, win::CDC* dc, const DisplayDrawContext* context, BYTE flag);

    virtual CDisplayObjectInfo* GetObject(int page, int index) const;
    virtual int GetPageCount() const;
    virtual int GetObjectCount(int page) const;
    virtual CDisplayObjectPageInfo* GetPage(int page);
    virtual std::string GetPageTitle(int page) const;
    // 1024 x 768 for a page outside the list.
    virtual SIZE GetPageSize(int page) const;

    // -1 for a page outside the list; one past the end appends a page.
    virtual int SetCurrentPage(int page);
    virtual int GetCurrentPage() const;
    virtual std::string GetLayoutName() const;
    virtual void SetView(win::CView* view);
    virtual win::CView* GetView() const;
    // Attaches every object to the view, numbers it by its page and prepares it; answers the page count.
    virtual int AttachObjects();
    // 0 or 1; any other value changes nothing.
    virtual void SetFileType(int fileType);
    virtual void SetFolder(const std::string& folder);

    int GetFileType() const { return m_fileType; }
    const std::string& GetFolder() const { return m_folder; }
    const std::string& GetLayoutPath() const { return m_layoutPath; }

    std::vector<CDisplayObjectPageInfo> Pages;
    POINT ViewOffset {};

private:
    std::string MakeLayoutPath(bool nonameForEmpty) const;
    void ReadPages();
    void ReadPage(int page, int objectCount);
    void WritePages();
    void RenumberObjects(int page);
    void ChangeCurrentPage(int page);
    int AppendPage();

    win::CView* m_ownerView = nullptr;
    int m_currentPage = 0;
    std::string m_layoutPath;
    std::unique_ptr<IniFile> m_store;
    std::string m_layoutName;
    std::string m_folder;
    int m_fileType = kFileTypeMeasure;
};
