#pragma once

namespace win {

// Creates the process's single Qt application object when there is none yet.
// Every part of the layer that needs Qt calls this first. The toolkit's own
// words are Japanese from then on.
void EnsureQtApplication();

} // namespace win
