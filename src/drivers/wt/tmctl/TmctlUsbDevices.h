#pragma once
// The kernel's USB test-and-measurement device nodes, found by the serial of
// the meter: each "usbtmc*" entry of the class folder (ZMO_TMCTL_SYSFS, else
// /sys/class/usbmisc) names the node of the same name in the device folder
// (ZMO_TMCTL_DEVICES, else /dev); its meter's serial is the file
// device/../serial. The serial is only compared, never made into a path.

#include <string>

namespace tmctl {

// The node's path, or empty when no meter has that serial.
std::string FindUsbDeviceNode(const std::string& serial);

} // namespace tmctl
