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

// "なし", then every row of the list that takes no number, page, folder or
// file: what a function key of a build without measurements can be set to.
std::vector<std::string> FunctionKeyRowNames(const std::vector<EventCommandInfo>& list);
// The names a function key of the measurement can be set to: those of
// FunctionKeyRowNames with "計測開始" after "なし".
std::vector<std::string> FunctionKeyCommandNames(const std::vector<EventCommandInfo>& listA);
