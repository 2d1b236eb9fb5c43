/*
 * Finds out which picture files a layout file on disk refers to. The path is split into folder,
 * name and file type, the layout is loaded into a temporary object, and the objects on its pages
 * are asked for their picture names. Nothing is added to the caller's list unless the load
 * succeeded.
 */
#include "app/shared/CLayoutPictureServices.h"

#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CPictureFileUser.h"
#include "ui/frame/LayoutHook.h"

#include <algorithm>
#include <memory>

namespace {

// The parts CGraphLayout wants separately. A file type of -1 means the path has no known layout
// extension.
struct LayoutFile {
    std::string folder;
    std::string name;
    int fileType = -1;
};

// A bare file name lies in the current folder.
LayoutFile SplitLayoutPath(const std::string& path)
{
    LayoutFile file;
    const std::size_t slash = path.rfind('/');
    file.folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = fileName.rfind('.');
    // With no dot the name stays empty and the type -1, which the caller refuses.
    if (dot == std::string::npos)
        return file;
    // The extension is cut at the last dot and compared with case: "a.b.dpg" gives the name "a.b",
    // while ".DPG" is not recognised.
    const std::string extension = fileName.substr(dot);
    if (extension == ".dpg")
        file.fileType = CGraphLayout::kFileTypeMeasure;
    else if (extension == ".dpe")
        file.fileType = CGraphLayout::kFileTypeViewer;
    file.name = fileName.substr(0, dot);
    return file;
}

// Searches the growing list, so repeats within one object are dropped as well and the order of
// first appearance is kept.
void AppendNew(const std::vector<std::string>& found, std::vector<std::string>& names)
{
    for (const std::string& name : found) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
}

} // namespace

BOOL CLayoutPictureServices::ListLayoutPictures(const std::string& path, std::vector<std::string>& names) const
{
    const LayoutFile file = SplitLayoutPath(path);
    // A layout of no name would be read from "noname" instead of this file.
    if (file.fileType < 0 || file.name.empty())
        return FALSE;
    const std::unique_ptr<CGraphLayout> layout(CreateLayout());
    if (!layout)
        return FALSE;
    layout->SetFolder(file.folder);
    if (!layout->LoadLayout(file.name.c_str(), file.fileType))
        return FALSE;
    for (CDisplayObjectPageInfo& page : layout->Pages) {
        for (int i = 0; i < page.GetObjectCount(); ++i) {
            // Objects that do not implement CPictureFileUser give a null pointer here and are
            // skipped.
            if (const auto* user = dynamic_cast<const CPictureFileUser*>(page.GetObject(i)))
                AppendNew(user->GetPictureNames(), names);
        }
    }
    return TRUE;
}
