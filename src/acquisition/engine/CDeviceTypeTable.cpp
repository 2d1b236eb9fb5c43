#include "acquisition/engine/CDeviceTypeTable.h"

#include "core/OperationLog.h"
#include "win/text/Cp932.h"

#include <cstring>
#include <utility>

namespace {

CDeviceTypeTable* g_installed = nullptr;

} // namespace

CDeviceTypeTable& DeviceTypeTable()
{
    static CDeviceTypeTable own;
    return g_installed != nullptr ? *g_installed : own;
}

CDeviceTypeTable* SetDeviceTypeTable(CDeviceTypeTable* table)
{
    return std::exchange(g_installed, table);
}

void CDeviceTypeTable::Register(int kind, const std::string& name, DeviceDriverFactory factory)
{
    DEVICE_TYPE_INFO row {};
    row.Kind = kind;
    const std::string fitted = win::TruncateBytes(name, sizeof row.Name - 1);
    std::memcpy(row.Name, fitted.data(), fitted.size());
    row.Factory = factory;
    m_rows.push_back(row);
}

void CDeviceTypeTable::SetFactory(int kind, DeviceDriverFactory factory)
{
    DEVICE_TYPE_INFO* row = FindRow(kind);
    if (row == nullptr) {
        row = &m_rows.emplace_back();
        row->Kind = kind;
    }
    row->Factory = factory;
}

void CDeviceTypeTable::Remove(int kind)
{
    std::erase_if(m_rows, [kind](const DEVICE_TYPE_INFO& row) { return row.Kind == kind; });
}

DEVICE_TYPE_INFO* CDeviceTypeTable::FindRow(int kind)
{
    return const_cast<DEVICE_TYPE_INFO*>(Find(kind));
}

bool CDeviceTypeTable::IsDeviceTypeRegistered(int kind) const
{
    return Find(kind) != nullptr;
}

int CDeviceTypeTable::IndexOf(int kind) const
{
    const DEVICE_TYPE_INFO* row = Find(kind);
    return row == nullptr ? -1 : static_cast<int>(row - m_rows.data());
}

int CDeviceTypeTable::KindAt(int index) const
{
    return index >= 0 && index < static_cast<int>(m_rows.size()) ? m_rows[index].Kind : 0;
}

const DEVICE_TYPE_INFO* CDeviceTypeTable::Find(int kind) const
{
    for (const DEVICE_TYPE_INFO& row : m_rows) {
        if (row.Kind == kind)
            return &row;
    }
    return nullptr;
}

CV4Logger* CDeviceTypeTable::CreateDriver(int kind) const
{
    const DEVICE_TYPE_INFO* row = Find(kind);
    if (row == nullptr) {
        WriteLog("登録されていない機器種別です [%d]\n", kind);
        return nullptr;
    }
    if (row->Factory == nullptr) {
        WriteLog("機器種別のドライバがありません [%d] %s\n", kind, row->Name);
        return nullptr;
    }
    CV4Logger* driver = row->Factory();
    if (driver == nullptr)
        WriteLog("ドライバを作成できません [%d] %s\n", kind, row->Name);
    return driver;
}
