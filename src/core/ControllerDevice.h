#pragma once
// The head device of a controller write command: a letter and its number,
// which is hexadecimal for the B, W, X and Y devices as the controller
// numbers them, decimal for every other letter.

#include <string>

// "%c%05X" of the letter and the number after it read in hexadecimal for B,
// W, X and Y, else "%c%05d" of it read in decimal; an empty text is " 00000".
std::string ControllerDeviceText(const std::string& device);
