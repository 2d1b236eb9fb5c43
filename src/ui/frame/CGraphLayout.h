#pragma once
// One display layout: the ordered pages of display objects the page view
// shows, the current page, the view that shows them and the layout file
// they come from (ini text: "共通情報" with "ModuleMax", one section per page
// and one per object). Used on the user-interface thread only.

#include "model/CConditionLayout.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "win/kernel/WinHandles.h"

#include <memory>
#include <string>
#include <vector>

class IniFile;
class CDisplayObjectInfo;
struct DisplayDrawContext;

namespace win {
class CDC;
class CView;
class CWnd;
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

    // Deletes the page and its objects; the page before it becomes current.
    virtual void DeletePage(int page);

    // Editing in layout-change mode (CGraphLayoutEditing.cpp). The rectangle
    // is normalised unless flags has 0x01; a rectangle below the object's
    // MinSize is refused (-1) unless the object is a line. A page outside the
    // list gets a new page at the end and the undo list is emptied. The caller
    // prepares the object.
    virtual int InsertObject(int page, const std::string& typeName, const RECT& rect, win::CView* view, int flags);
    // A grouped object takes its whole group along. Nothing is renumbered.
    virtual void DeleteObject(int page, int index);
    virtual void BringObjectToFront(int page, int index);
    virtual void SendObjectToBack(int page, int index);
    virtual void MoveObjectBackward(int page, int index);
    virtual void MoveObjectForward(int page, int index);
    // Writes at most capacity indices when a list is given; locked objects
    // are skipped only when skipLocked is exactly 1. Answers the count.
    virtual int GetSelectedIndices(int page, int capacity, int* indices, BYTE skipLocked);
    // The layout's and every page's offset; answers the page count.
    virtual int SetScrollOffset(int x, int y);
    // Page coordinates, with a margin for the trackers.
    virtual void InvalidateObjectRect(const RECT& rect);
    // A copy of the page, or of the current page for null; at most 31 kept.
    virtual void PushUndo(const CDisplayObjectPageInfo* page);
    // The newest snapshot becomes the current page; 0 when there is none.
    virtual int Undo();
    // Mode 0 keeps a snapshot when the settings changed.
    virtual BOOL EditObject(int page, int mode);
    virtual void Group(int page);
    virtual void Ungroup(int page, int index);
    // A grouped object locks or unlocks its whole group.
    virtual void LockObject(int page, int index);
    virtual void UnlockObject(int page, int index);
    // -1 stands for the page's current object.
    virtual BOOL IsObjectLocked(int page, int index);

    // Alignment, size and distribution of the selection
    // (CGraphLayoutAlignment.cpp): the page's current object is the
    // reference; one snapshot is taken whenever a view is set.
    virtual void AlignLeft(int page);
    virtual void AlignRight(int page);
    virtual void AlignTop(int page);
    virtual void AlignBottom(int page);
    virtual void MatchWidth(int page);
    virtual void MatchHeight(int page);
    virtual void MatchSize(int page);
    virtual void DistributeHorizontally(int page);
    virtual void DistributeVertically(int page);

    // The selected objects of the current page as settings-store text under
    // the clipboard format "CF_ZMODP" (CGraphLayoutClipboard.cpp); nothing
    // without a current object.
    virtual void CopyObjectsToClipboard();
    // The registered clipboard format of that text.
    static UINT ObjectsClipboardFormat();
    // The objects of a parsed clipboard text, their groups renumbered above
    // the page's, moved by the offset when one is given; the last one becomes
    // current. Answers the number of objects the text names.
    virtual int PasteObjects(int page, IniFile& store, const SIZE* offset);

    // Offers the message to the objects of the page in drawing order; with
    // stopAtFirst the first that answers 1 ends it and its index goes into
    // lParam. FALSE at once while objects are being deleted or loaded.
    virtual BOOL DispatchMessage(int page, win::MSG* msg, BYTE stopAtFirst);
    // The index at which a stop-at-first dispatch stopped, else the object count.
    virtual int DispatchMouse(int page, int a, int b, int c, BYTE stopAtFirst);

    // The page queries answer null, empty, 0 or 1024 x 768 outside the lists;
    // the setters change nothing there.
    virtual CDisplayObjectInfo* GetObject(int page, int index) const;
    virtual int GetPageCount() const;
    virtual std::string GetPageTitle(int page) const;
    virtual void SetPageTitle(int page, const std::string& title);
    virtual SIZE GetPageSize(int page) const;
    virtual void SetPageSize(int page, SIZE size);
    virtual int GetPaperType(int page) const;
    virtual void SetPaperType(int page, int type);
    virtual int GetPrintSizeFix(int page) const;
    virtual void SetPrintSizeFix(int page, int mode);
    virtual int GetObjectCount(int page) const;
    virtual CDisplayObjectPageInfo* GetPage(int page);
    virtual std::string GetObjectTypeName(int page, int index) const;
    // Every object of every page.
    virtual void NotifyAllObjects(int value);
    // The selection operations of a page: -1 or FALSE for a page outside the list.
    virtual int SetCurrentObject(int page, int index);
    virtual int ClickSelect(int page, POINT point, int mode);
    // -1 outside the list.
    virtual int GetCurrentObject(int page) const;
    // A layout without pages first gets page 0, owned by the view.
    virtual BOOL TrackSelection(int page, win::CWnd* window, POINT point, RECT* outRect, SIZE* outOffset, int mode);
    virtual BOOL SetCursorForSelection(int page, win::CWnd* window, UINT hitTest);
    // The page becomes current; its objects draw, those of other pages update in the background.
    virtual void DrawPageObjects(int page, win::CDC* dc, const DisplayDrawContext* context, BYTE flag);
    virtual void DrawTrackers(int page, win::CDC* dc);
    virtual void AttachObject(int page, int index, win::CView* view, int value);
    virtual void InvalidateSelection(int page, win::CWnd* window, int unused);
    virtual void SetObjectRect(int page, int index, const RECT& rect);
    virtual RECT GetObjectRect(RECT* out, int page, int index, RECT* second = nullptr);
    virtual RECT GetObjectHitRect(RECT* out, int page, int index, RECT* second = nullptr);
    virtual void SetPageView(int page, win::CView* view);

    // -1 for a page outside the list; one past the end appends a page.
    // Another page than the current one starts with its first object current
    // and nothing selected, and the undo list is emptied.
    virtual int SetCurrentPage(int page);
    virtual int GetCurrentPage() const;
    virtual std::string GetLayoutName() const;
    // The layout whose file is being read or written, else null: the files an object keeps beside its layout
    // go by that layout's name, which need not be the one shown (the start-up layout loads beside it).
    static const CGraphLayout* LayoutOnFile();
    void SetLayoutName(const std::string& name) { m_layoutName = name; }
    virtual BOOL IsObjectSelected(int page, int index);
    virtual BOOL IsPointOnSelection(int page, POINT point);
    // The first object of that type, in drawing order and page order.
    virtual CDisplayObjectInfo* FindObjectOfTypeOnPage(int page, const std::string& typeName) const;
    virtual CDisplayObjectInfo* FindObjectOfType(const std::string& typeName) const;
    // Null gives an empty name.
    virtual void SetGroupName(int page, const char* name);
    virtual std::string GetCurrentGroupName() const;
    virtual int SelectInRect(int page, const RECT& rect);
    virtual void SelectObjects(int page, int count, const int* indices, BOOL keepOthers);
    // The owner view's scroll position; (0, 0) without a view.
    virtual POINT GetScrollPosition() const;
    virtual void MoveObject(int page, int index, SIZE offset);
    virtual void SetView(win::CView* view);
    virtual win::CView* GetView() const;
    // Every object of the page for an index outside its list.
    virtual void PrepareObjects(int page, int index);
    // Answers the page count.
    virtual int PrepareObjectsOfType(const std::string& typeName);
    // Attaches every object to the view, numbers it by its page and prepares it; answers the page count.
    virtual int AttachObjects();
    // A page with the settings of the one at the index, inserted before it;
    // answers the page count.
    virtual int InsertPage(int page);
    virtual int GetObjectChannels(int page, int index, std::vector<int>& channels);
    // 0 or 1; any other value changes nothing.
    virtual void SetFileType(int fileType);
    virtual void SetFolder(const std::string& folder);
    // Every object of every page; answers the page count.
    virtual int SetEditLock(BYTE lock);

    int GetFileType() const { return m_fileType; }
    const std::string& GetFolder() const { return m_folder; }
    const std::string& GetLayoutPath() const { return m_layoutPath; }

    std::vector<CDisplayObjectPageInfo> Pages;
    // Page snapshots for undo, oldest first.
    std::vector<CDisplayObjectPageInfo> UndoList;
    POINT ViewOffset {};

private:
    std::string MakeLayoutPath() const;
    template <class Action> void ForEachObject(Action action) const;
    const CDisplayObjectPageInfo* PageAt(int page) const;
    void ReadPages();
    void ReadPage(int page, int objectCount);
    static void DrawWithinMemory(
        CDisplayObjectInfo& object, bool shown, win::CDC* dc, const DisplayDrawContext* context, BYTE flag);
    void WritePages();
    void RenumberObjects(int page);
    void ChangeCurrentPage(int page);
    int AppendPage();
    // A new page of the view with the settings of the given one.
    CDisplayObjectPageInfo MakePageLike(const CDisplayObjectPageInfo* model) const;
    void SetGroupLock(int page, int index, BYTE lock);
    void MoveInList(int page, int from, int to);
    // The selected objects when there are at least minimum of them, else none.
    std::vector<int> SelectionToArrange(int page, int minimum);
    template <class Change> void AlignSelection(int page, Change change);
    void PasteSection(
        int page, IniFile& store, const std::string& section, int groupBase, const SIZE* offset, int& last);

    win::CView* m_ownerView = nullptr;
    int m_currentPage = 0;
    std::string m_layoutPath;
    std::unique_ptr<IniFile> m_store;
    std::string m_layoutName;
    std::string m_folder;
    int m_fileType = kFileTypeMeasure;
};
