#include "objects/shapes/ShapeObjectTypes.h"

#include "app/DisplayObjectFactory.h"
#include "core/OperationLog.h"
#include "objects/shapes/CAnimationObject.h"
#include "objects/shapes/CBitMapObject.h"
#include "objects/shapes/CButtonObject.h"
#include "objects/shapes/CCircleObject.h"
#include "objects/shapes/CInsideDisp.h"
#include "objects/shapes/CLevelListDlg.h"
#include "objects/shapes/CLevelSetDlg.h"
#include "objects/shapes/CLineDisp.h"
#include "objects/shapes/CRectObject.h"
#include "objects/shapes/CTextDisp.h"
#include "objects/shapes/ObjectCreator.h"
#include "ui/frame/LevelDialogCreators.h"

#include <new>

namespace {

CLevelSetDlg* CreateLevelSetDialog(const LEVEL_INFO& entry, UINT flags, win::CWnd* parent)
{
    try {
        return new CLevelSetDlg(entry, flags, parent);
    } catch (const std::bad_alloc&) {
        WriteLog("表示条件の画面を作成できません\n");
        return nullptr;
    }
}

CLevelListDlg* CreateLevelListDialog(CLevelInfo& levels, UINT flags, win::CWnd* parent)
{
    return new (std::nothrow) CLevelListDlg(levels, flags, parent);
}

} // namespace

void RegisterShapeObjectTypes()
{
    SetLevelDialogCreators(CreateLevelSetDialog, CreateLevelListDialog);
    RegisterDisplayObjectType("ビットマップ", CreateObject<CBitMapObject>);
    RegisterDisplayObjectType("アニメーション表示", CreateObject<CAnimationObject>);
    RegisterDisplayObjectType("テキスト", CreateObject<CTextDisp>);
    RegisterDisplayObjectType("内部情報", CreateObject<CInsideDisp>);
    RegisterDisplayObjectType("ボタン", CreateObject<CButtonObject>);
    RegisterDisplayObjectType("直線", CreateObject<CLineDisp>);
    RegisterDisplayObjectType("丸", CreateObject<CCircleObject>);
    RegisterDisplayObjectType("四角", CreateObject<CRectObject>);
}
