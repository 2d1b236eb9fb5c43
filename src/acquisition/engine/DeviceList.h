#pragma once
// The device list of the running program, reached by every part that needs
// the drivers of the current condition. The application object owns it.

class CAllLogger;

CAllLogger* GetDeviceList();
void SetDeviceList(CAllLogger* list);
