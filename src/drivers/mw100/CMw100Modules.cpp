// The modules the unit reports, its re-initialisation, what each module
// offers, and the index of the computation channels.

#include "drivers/mw100/CMw100.h"

#include "drivers/mw100/Mw100LineTimeout.h"
#include "drivers/mw100/Mw100Protocol.h"

#include <algorithm>

namespace {

constexpr int kReconfigureTimeout = 60;
constexpr int kMaxPlainCalcChannels = 60;

} // namespace

bool CMw100::ReadUnitConfiguration()
{
    if (!Enable)
        return true;
    if (!Connected || SendCommand(Mw100Protocol::CommandLine("CF 0")) < 0)
        return false;
    Mw100Context& c = *m_context;
    c.ModuleType.fill(0);
    std::string line;
    if (ReadLine(line, Mw100Protocol::kListLineMax - 1) < 0)
        return false;
    if (!Mw100Protocol::IsListStart(line)) {
        ErrorCode = -8;
        ErrorMessage = Mw100Protocol::TrimRight(line);
        return false;
    }
    for (;;) {
        if (ReadLine(line, Mw100Protocol::kListLineMax - 1) < 0)
            return false;
        if (Mw100Protocol::BeginsWith(line, "E"))
            return true;
        int slot = 0;
        int code = 0;
        if (Mw100Protocol::ParseModuleLine(line, slot, code))
            c.ModuleType[static_cast<std::size_t>(slot)] = code;
    }
}

bool CMw100::ReconfigureUnit(int mode)
{
    if (!Open())
        return false;
    bool result = true;
    if (mode == kIdentifyModules)
        result = ReadUnitConfiguration();
    else if (mode == kRebuildModules)
        result = RunReconfiguration("RS 0", "RS") && ReadUnitConfiguration();
    else if (mode == kInitializeUnit)
        result = RunReconfiguration("RC 1", "RC");
    Close();
    return result;
}

bool CMw100::RunReconfiguration(const std::string& command, const std::string& prefix)
{
    Mw100LineTimeout timeout(m_context->Socket, kReconfigureTimeout);
    if (SendCommand(Mw100Protocol::CommandLine(command)) < 0) {
        ErrorCode = -1;
        return false;
    }
    return CheckReply() || Refuse(prefix);
}

void CMw100::GetInputKinds(int moduleType, std::vector<std::string>& kinds)
{
    if (const Mw100Models::ModuleModel* model = Mw100Models::FindModule(moduleType))
        kinds.insert(kinds.end(), model->Kinds.begin(), model->Kinds.end());
    kinds.push_back("SKIP");
}

bool CMw100::HasInputChannels(int moduleType) const
{
    return Mw100Models::HasInputChannels(moduleType);
}

bool CMw100::IsDigitalInputModule(int moduleType) const
{
    return moduleType == Mw100Models::kDigital || moduleType == Mw100Models::kDigitalLevel;
}

int CMw100::GetModuleChannelCount(int moduleType) const
{
    const Mw100Models::ModuleModel* model = Mw100Models::FindModule(moduleType);
    return model == nullptr ? 0 : model->Channels;
}

bool CMw100::IsModuleSlotStart(int slot) const
{
    for (int start = std::max(0, slot - 2); start < slot; ++start)
        if (IsModuleSlotStart(start)
            && start + Mw100Models::CoveredSlots(m_context->ModuleType[static_cast<std::size_t>(start)]) >= slot)
            return false;
    return true;
}

void CMw100::SetCalcEnable(int enable)
{
    CalcEnable = enable;
    if (enable != 0)
        RebuildCalcChannelNo();
    else
        CalcChannelMax = 0;
}

void CMw100::SetMathSettings(const CMw100MathSettings& settings)
{
    m_context->MathSettings = settings;
    RebuildCalcChannelNo();
}

void CMw100::RebuildCalcChannelNo()
{
    Mw100Context& c = *m_context;
    CalcChannelMax = 0;
    ExtraChannelMax = 0;
    c.CalcChannelNo.fill(-1);
    if (CalcEnable == 0)
        return;
    const bool client = c.ModbusSettings.ModbusClientMode != 0;
    std::size_t j = 0;
    for (int i = 0; i < Mw100Context::kCalcChannels; ++i) {
        if (c.MathSettings.Channels[static_cast<std::size_t>(i)].Mode == 0)
            continue;
        if (i < c.ModbusSettings.TopCalcChannel || !client) {
            if (CalcChannelMax < kMaxPlainCalcChannels) {
                ++CalcChannelMax;
                c.LastCalcChannel = i + 1;
            }
        } else {
            if (ExtraChannelMax == 0)
                c.FirstModbusCalcIndex = static_cast<int>(j);
            ++ExtraChannelMax;
            c.LastModbusCalcChannel = i + 1;
        }
        c.CalcChannelNo[j++] = i;
    }
}
