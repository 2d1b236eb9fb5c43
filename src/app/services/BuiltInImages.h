#pragma once
// The program's own images, compiled in: the splash picture (bitmap 551), the
// About box's picture (bitmap 569) and the program icon (501), each a packed
// DIB. Start-up registers them with the layer's resources once.

constexpr unsigned kSplashBitmap = 551;
constexpr unsigned kAboutBitmap = 569;
constexpr unsigned kProgramIcon = 501;

void RegisterBuiltInImages();
