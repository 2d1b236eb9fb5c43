#pragma once
// The number of drawing objects and memory contexts alive, as the platform
// counts a process's graphics objects; tests read it to find leaks.

namespace win {

void CountDrawingObject(int delta);
int LiveDrawingObjectCount();

} // namespace win
