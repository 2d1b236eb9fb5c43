#include "ui/frame/CGraphLayout.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/LayoutLimits.h"
#include "win/system/Clipboard.h"

#include <string>
#include <vector>

namespace {

constexpr char kFormatName[] = "CF_ZMODP";
constexpr char kCountSection[] = "CLIPCOPY";
constexpr char kCountKey[] = "Max";
constexpr char kItemStateKey[] = "itemState";
constexpr char kClipboardObjectNameKey[] = "ObjectName";
constexpr char kDrawRectKey[] = "DrawRect";

std::string CopySection(int n)
{
    return FormatText("COPY%02d", n);
}

// A section whose rectangle is not four numbers places nothing.
bool ReadRect(IniFile& store, const std::string& section, RECT& rect)
{
    std::vector<std::string> fields;
    if (IniFile::SplitValue(store.GetString(section, kDrawRectKey), ",", fields) != 4)
        return false;
    store.GetRect(section, kDrawRectKey, rect);
    return true;
}

RECT GraphLayoutClipboardOffset(const RECT& r, const SIZE& offset)
{
    return RECT { r.left + offset.cx, r.top + offset.cy, r.right + offset.cx, r.bottom + offset.cy };
}

} // namespace

void CGraphLayout::CopyObjectsToClipboard()
{
    const CDisplayObjectPageInfo* current = PageAt(m_currentPage);
    if (current == nullptr || current->GetObject(current->GetCurrentObject()) == nullptr)
        return;
    IniFile store;
    int n = 0;
    for (int index = 0; index < current->GetObjectCount(); ++index) {
        CDisplayObjectInfo* object = current->GetObject(index);
        if ((object->itemState & (CDisplayObjectInfo::kSelected | CDisplayObjectInfo::kGroupSelected)) == 0)
            continue;
        const std::string section = CopySection(n);
        object->Save(store, section);
        store.SetInt(section, kItemStateKey, static_cast<int>(object->itemState));
        ++n;
    }
    store.SetInt(kCountSection, kCountKey, n);
    if (!win::OpenClipboard()) {
        WriteLog("クリップボードを開けないため、表示オブジェクトをコピーできません\n");
        return;
    }
    std::string block = store.GetText();
    block.push_back('\0');
    win::EmptyClipboard();
    win::SetClipboardData(ObjectsClipboardFormat(), block);
    win::CloseClipboard();
}

int CGraphLayout::PasteObjects(int page, IniFile& store, const SIZE* offset)
{
    const int n = store.GetInt(kCountSection, kCountKey, 0);
    if (n <= 0)
        return 0;
    if (n > kMaxPageObjects) {
        WriteLog("貼り付けるオブジェクトの数が多すぎます [%d]\n", n);
        return 0;
    }
    // Pasting onto a page that is not there would make a page per object.
    if (PageAt(page) == nullptr) {
        WriteLog("貼り付け先のページがありません [%d]\n", page);
        return 0;
    }
    PushUndo(nullptr);
    const int groupBase = Pages[static_cast<std::size_t>(page)].NextGroupId();
    int last = -1;
    for (int i = 0; i < n; ++i)
        PasteSection(page, store, CopySection(i), groupBase, offset, last);
    SetCurrentObject(page, last);
    return n;
}

void CGraphLayout::PasteSection(
    int page, IniFile& store, const std::string& section, int groupBase, const SIZE* offset, int& last)
{
    RECT rect {};
    if (!ReadRect(store, section, rect)) {
        last = -1;
        return;
    }
    last = InsertObject(page, store.GetString(section, kClipboardObjectNameKey), rect, m_ownerView, 0);
    CDisplayObjectInfo* object = GetObject(page, last);
    if (object == nullptr)
        return;
    object->Load(store, section);
    if (object->GroupID > 0)
        object->GroupID += groupBase;
    object->Attach(m_ownerView, &rect, 0);
    object->itemState = static_cast<DWORD>(store.GetInt(section, kItemStateKey, 0));
    if (offset != nullptr) {
        const RECT moved = GraphLayoutClipboardOffset(object->GetRect(nullptr), *offset);
        object->SetRect(&moved);
        if (object->GroupID > 0)
            object->GroupRect = GraphLayoutClipboardOffset(object->GroupRect, *offset);
    }
    object->Prepare();
}

UINT CGraphLayout::ObjectsClipboardFormat()
{
    return win::RegisterClipboardFormat(kFormatName);
}
