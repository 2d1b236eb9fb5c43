/*
 * Keeps a table of device kinds, each row holding a name and a driver factory, and creates drivers
 * from it. Lookups by kind share one linear search that returns the first match, so a repeated
 * registration adds a row they never reach. A created driver goes straight to the caller; the
 * table keeps no pointer to it.
 */
#include "app/CDeviceTypeTable.h"

#include "app/OperationLog.h"
#include "win/Cp932.h"

#include <cstring>

void CDeviceTypeTable::Register(int kind, const std::string& name, DeviceDriverFactory factory)
{
    // The zeroed row and the byte held back keep Name zero-terminated however long the name is.
    DEVICE_TYPE_INFO row {};
    row.Kind = kind;
    const std::string fitted = win::TruncateBytes(name, sizeof row.Name - 1);
    std::memcpy(row.Name, fitted.data(), fitted.size());
    row.Factory = factory;
    m_rows.push_back(row);
}

bool CDeviceTypeTable::IsDeviceTypeRegistered(int kind) const
{
    return Find(kind) != nullptr;
}

int CDeviceTypeTable::IndexOf(int kind) const
{
    const DEVICE_TYPE_INFO* row = Find(kind);
    // Find points into the contiguous rows, so the subtraction gives the index: the third row
    // gives 2.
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
        WriteLog("登録されていない機器種別です [%d]", kind);
        return nullptr;
    }
    if (row->Factory == nullptr) {
        WriteLog("機器種別のドライバがありません [%d] %s", kind, row->Name);
        return nullptr;
    }
    CV4Logger* driver = row->Factory();
    if (driver == nullptr)
        WriteLog("ドライバを作成できません [%d] %s", kind, row->Name);
    return driver;
}
