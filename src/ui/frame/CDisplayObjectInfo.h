#pragma once
// The base of every object a user places on a page. It holds what all
// objects share (type name, place, rectangles, lock and group state, hit
// region, owner view) and the operations through which pages, layouts and
// the page view drive objects; object classes override what they need.

#include "win/kernel/WinHandles.h"
#include "win/painting/CRgn.h"

#include <string>
#include <vector>

class IniFile;
struct DisplayDrawContext;

namespace win {
class CDC;
class CView;
} // namespace win

class CDisplayObjectInfo {
public:
    // itemState bits.
    static constexpr DWORD kSelected = 0x01;
    static constexpr DWORD kGroupSelected = 0x02;
    static constexpr DWORD kLineShape = 0x04;
    // Moved or resized alone: the drag feedback is an ellipse (circles).
    static constexpr DWORD kEllipseTracking = 0x08;
    // A graph over a time scale: display-point notices come to it as 0x83EB.
    static constexpr DWORD kScaledGraph = 0x10;
    // Moved or resized alone: the rectangle stays square (older meters).
    static constexpr DWORD kSquareTracking = 0x20;
    // Moved or resized alone: the aspect ratio is kept (pictures, animations).
    static constexpr DWORD kAspectTracking = 0x40;

    // DcKind values.
    static constexpr int kScreen = 0;
    static constexpr int kPrinter = 1;
    static constexpr int kPreview = 2;

    CDisplayObjectInfo();
    // Objects are copied only through CopyFrom, which knows the real class.
    CDisplayObjectInfo(const CDisplayObjectInfo&) = delete;
    CDisplayObjectInfo& operator=(const CDisplayObjectInfo&) = delete;
    virtual ~CDisplayObjectInfo();

    // A non-null view becomes the owner; a rectangle is taken as it is.
    virtual void Attach(win::CView* view, const RECT* rect, int unused);
    virtual void DestroyChildWindows();
    // Each coordinate times the factor, the fraction cut off.
    virtual void Zoom(double factor);
    // An object that answers FALSE after loading is deleted instead of placed.
    virtual BOOL IsValid();
    // Readies the object for drawing: takes the rectangle, rebuilds the hit
    // region and notes the kind of device. Without a context the object must
    // be attached: it takes one of its view.
    virtual void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr);
    // 0: not used; 1: used, a stop-at-first dispatch stops; other: used.
    virtual int OnMessage(win::MSG* msg);
    // Non-zero stops a stop-at-first mouse dispatch.
    virtual int OnMouse(int a, int b, int c);
    // flag 0 when the view repaints its window, 1 when it redraws at once.
    virtual void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag);
    // Normalised unless the object is line-shaped; null changes nothing.
    virtual void SetRect(const RECT* rect);
    virtual RECT GetRect(RECT* out, RECT* second = nullptr) const;
    // The rectangle a click must hit: wider for a thin line.
    virtual RECT GetHitRect(RECT* out, RECT* second = nullptr) const;
    // Objects of pages that are not shown, while a page is drawn.
    virtual void UpdateInBackground(const DisplayDrawContext* context);
    virtual void ShowChildWindows(int show);
    // Left and top edges inside, right and bottom outside.
    virtual BOOL HitTest(POINT point) const;
    // TRUE when the user changed the settings.
    virtual BOOL EditSettings(int mode);
    virtual void OnLayoutNotify(int value);
    // Every object of every page, when the layout switches to another page.
    virtual void OnCurrentPageChanged(int page);
    virtual void Load(IniFile& store, const std::string& section);
    // Deletes the section first; object classes write their keys after these.
    virtual void Save(IniFile& store, const std::string& section);
    // Display attributes only, never the place.
    virtual void CopySettings(const CDisplayObjectInfo& other);
    // Fills the list with the channels the object shows and answers their count.
    virtual int GetChannels(std::vector<int>& channels);
    virtual void OnRemove();
    virtual void OnPageInserted(int page);
    virtual void OnPageDeleted(int page);
    virtual BOOL IsTransparent() const;
    // The label of the object in object lists: its number counted from 1.
    virtual void GetListLabel(std::string& label) const;
    // Copies the type name, the owner, the rectangles, the flags and the place.
    virtual void CopyFrom(const CDisplayObjectInfo& other);

    void SetTypeName(const std::string& typeName) { ObjectName = typeName; }
    const std::string& GetTypeName() const { return ObjectName; }
    void SetEditLockFlag(BOOL lock) { EditLock = lock ? 1 : 0; }
    BOOL GetEditLockFlag() const { return EditLock ? TRUE : FALSE; }
    // The view the object is attached to, null before.
    win::CView* GetOwnerView() const { return OwnerView; }
    // A pen width or font height for the device of the last Prepare.
    int ScaleLengthForPrint(int length, int unused) const;
    // The page coordinates the view can ever show: from the page's origin to its size, or to the window's size
    // where that is larger. What lies outside is never seen, so no drawing surface needs to hold it; unlimited
    // before the object is attached to a view.
    RECT ShownPageExtent() const;

    int PageIndex = 0;
    int ObjectIndex = 0;
    std::string ObjectName;
    RECT DrawRect {};
    BYTE LockFlag = 0;
    int GroupID = 0;
    win::CView* OwnerView = nullptr;
    RECT MinSize { 0, 0, 2, 2 };
    DWORD itemState = 0;
    RECT GroupRect {};
    win::CRgn HitRegion;
    std::vector<int> OverlapList;
    int DcKind = kScreen;
    BYTE EditLock = 0;

private:
    void RebuildHitRegion();
};
