#pragma once
// The image formats the program can save pictures in, by MIME type.

#include <string>
#include <vector>

namespace win {

// MIME types such as "image/png" and "image/jpeg", in the desktop's order.
std::vector<std::string> ListImageEncoderMimeTypes();

} // namespace win
