#pragma once
// The device types this build can create drivers for, in registration order:
// the application names them, and each driver family that is part of the
// program installs its factory. The program has one table (DeviceTypeTable()).

#include "acquisition/engine/DEVICE_TYPE_INFO.h"

#include <string>
#include <vector>

class CDeviceTypeTable {
public:
    // A name longer than its field is cut at a character boundary.
    void Register(int kind, const std::string& name, DeviceDriverFactory factory);
    // The factory of the kind's first row; a kind not registered yet gets a
    // row without a name. Null removes the factory.
    void SetFactory(int kind, DeviceDriverFactory factory);
    // Every row of the kind leaves the table.
    void Remove(int kind);
    bool IsDeviceTypeRegistered(int kind) const;
    // The first row of the kind; null when none.
    const DEVICE_TYPE_INFO* Find(int kind) const;
    // The position of the first row of the kind; -1 when none.
    int IndexOf(int kind) const;
    // The kind of the row at a position; 0 when there is no such row.
    int KindAt(int index) const;
    // A new driver owned by the caller; null when the kind is not registered,
    // has no factory yet, or the driver cannot be made (logged).
    CV4Logger* CreateDriver(int kind) const;

    const std::vector<DEVICE_TYPE_INFO>& Rows() const { return m_rows; }

private:
    DEVICE_TYPE_INFO* FindRow(int kind);

    std::vector<DEVICE_TYPE_INFO> m_rows;
};

// The program's table: the one the application object installed, else the
// process's own.
CDeviceTypeTable& DeviceTypeTable();
// The application's table serves while it lives; null gives the process's own
// back. Answers the table installed before.
CDeviceTypeTable* SetDeviceTypeTable(CDeviceTypeTable* table);
