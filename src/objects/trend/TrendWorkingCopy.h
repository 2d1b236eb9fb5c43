#pragma once
// The working copy a setting dialog edits: a new object of the trend's type
// name from the display-object factory, made a full copy with Assign.

#include <memory>

class CTrendV4Object;

// Throws std::bad_alloc when the factory makes no trend for the type name.
std::unique_ptr<CTrendV4Object> MakeTrendWorkingCopy(const CTrendV4Object& trend);
