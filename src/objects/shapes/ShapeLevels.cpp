#include "objects/shapes/ShapeLevels.h"

#include "core/OperationLog.h"
#include "model/CConditionInfoAll.h"
#include "objects/shapes/CLevelInfo.h"
#include "objects/shapes/CLevelListDlg.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "objects/shapes/ShapeAccess.h"
#include "ui/frame/CDisplayObjectHost.h"

#include <memory>

namespace shape_levels {

namespace {

const CConditionInfoAll* CurrentCondition()
{
    CDisplayObjectHost* host = shape_access::Host();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

void Rebind(CLevelInfo& levels)
{
    if (const CConditionInfoAll* condition = CurrentCondition())
        levels.RebindChannels(*condition);
}

} // namespace

void Load(CLevelInfo& levels, IniFile& store, const std::string& section)
{
    levels.Load(store, section);
    Rebind(levels);
}

void Save(CLevelInfo& levels, IniFile& store, const std::string& section)
{
    if (const CConditionInfoAll* condition = CurrentCondition())
        levels.RefreshTagStrs(*condition);
    levels.Save(store, section);
}

void Prepare(CLevelInfo& levels)
{
    if (shape_access::IsMakingStartupPage())
        levels.Clear();
    Rebind(levels);
}

std::unique_ptr<LEVEL_INFO> Match(const CLevelInfo& levels)
{
    const CDisplayObjectHost* host = shape_access::Host();
    if (host == nullptr || shape_access::IsLayoutChangeMode())
        return nullptr;
    std::unique_ptr<LEVEL_INFO> result = MakeLevelEntry();
    if (!result) {
        WriteLog("表示条件の判定に使うメモリがありません\n");
        return nullptr;
    }
    return host->GetLevelColor(levels, *result) ? std::move(result) : nullptr;
}

void EditList(CLevelInfo& levels, UINT flags, win::CWnd* parent)
{
    CDisplayObjectHost* host = shape_access::Host();
    std::unique_ptr<CLevelListDlg> dialog(host != nullptr ? host->CreateLevelListDialog(levels, flags, parent) : nullptr);
    if (!dialog) {
        WriteLog("表示条件設定の画面を作成できません\n");
        return;
    }
    dialog->DoModal();
}

} // namespace shape_levels
