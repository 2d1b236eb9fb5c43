#pragma once
// Device kind codes: one per driver family, used by the device-type table,
// the instrument files and the driver factories.

namespace DeviceKind {

constexpr int Darwin = 6;
constexpr int M3 = 8;
constexpr int Mx100 = 9;
constexpr int Mw100 = 10;
constexpr int Melsec = 11;
constexpr int Wt = 12;
constexpr int Dx = 13;
constexpr int Wt2000 = 14;
constexpr int Ut = 15;
constexpr int MpPlc = 16;
constexpr int SmartDaqOld = 17;
constexpr int SmartDaq = 18;

} // namespace DeviceKind
