#pragma once
// The two lists of assignable commands: list A for measurement pages and the
// function keys, list B for the start-up page.

#include "app/EventCommandInfo.h"

#include <functional>
#include <string>
#include <vector>

using DeviceTypeQuery = std::function<bool(int kind)>;

// Appends the rows of both lists (it never clears them). The digital- and
// analogue-output rows join list A only when one of the device kinds that
// have outputs is registered.
void BuildEventCommandTable(std::vector<EventCommandInfo>& listA, std::vector<EventCommandInfo>& listB,
    const DeviceTypeQuery& isDeviceTypeRegistered);

// The first row of the list with exactly this name; null when none has it.
const EventCommandInfo* FindEventCommand(const std::vector<EventCommandInfo>& list, const std::string& name);

// The names a function key can be set to: "なし", "計測開始", then every list A
// row that takes no number, page, folder or file.
std::vector<std::string> FunctionKeyCommandNames(const std::vector<EventCommandInfo>& listA);
