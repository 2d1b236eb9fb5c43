// The measurement's tools: the viewer on the recorded file, the change of
// the expressions of the running condition, and the values of an earlier
// data file.

#include "ui/frame/measure/CMainFrameExt.h"

#include "app/CEnvironmentSettings.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/ProgramLauncher.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/FormulaText.h"
#include "model/ModelFactories.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "win/kernel/DialogResults.h"

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

void CMainFrameExt::StartViewer()
{
    CMeasurementHost& host = *Host();
    const std::string program = host.GetProgramFolder() + "/" + host.GetViewerProgramName();
    const std::string dataFile = host.GetDataFilePath();
    std::string arguments;
    if (IsMeasuring() && IsRecording() && !dataFile.empty())
        arguments = FormatText("\"%s\"", dataFile.c_str());
    if (host.Settings().AfterPageDouki != 0) {
        const CVexa95View* view = GetPageView();
        arguments = FormatText("-P%d ", view != nullptr ? view->GetShownPage() : 0) + arguments;
    }
    errno = 0;
    if (LaunchProgram(program, arguments))
        return;
    const int error = errno;
    std::string text = FormatText("起動に失敗しました。\n\n%s", program.c_str());
    if (!arguments.empty())
        text += " " + arguments;
    const std::string reason = error != 0 ? GetSystemErrorText(static_cast<DWORD>(error)) : std::string();
    if (!reason.empty())
        text += "\n\n" + reason;
    ShowMessageBox(this, text, "エラー", MB_OK | MB_ICONERROR);
}

// A condition that does not load is not saved, which would leave an empty
// condition file behind.
void CMainFrameExt::EditExpressions()
{
    CMeasurementHost& host = *Host();
    if (!host.CheckAdminMode(FALSE))
        return;
    const std::string& name = host.Settings().ActiveTitle;
    std::unique_ptr<CConditionInfoAll> stored(CreateConditionSet());
    if (!stored || !stored->Load(name, false, nullptr)) {
        WriteLog("演算式を変更できません。計測条件の読み込みに失敗しました。(%s)\n", name.c_str());
        return;
    }
    std::string text = GetFormulaText(*stored);
    if (!host.EditConstants(stored.get(), &text))
        return;
    SetFormulaText(*stored, text);
    SetFormulaText(*host.GetCurrentCondition(), text);
    if (!stored->Save(name, nullptr))
        WriteLog("演算式を保存できません。計測条件の保存に失敗しました。(%s)\n", name.c_str());
    m_recompileExpressions = 1;
}

void CMainFrameExt::LoadLastValues()
{
    CMeasurementHost& host = *Host();
    std::string path;
    if (!host.RunFileSelection(path))
        return;
    host.SetLastValueFileName(path);
    host.LoadLastValueFile();
    SendToView(kLastValuesLoadedMessage);
    if (win::CWnd* view = GetActiveView())
        view->Invalidate();
}
