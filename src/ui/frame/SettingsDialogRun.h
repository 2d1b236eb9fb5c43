#pragma once
// How a display object's setting dialog is run from the object: modally, and
// after OK the object lays itself out again.

#include "core/OperationLog.h"
#include "win/kernel/DialogResults.h"

#include <memory>
#include <new>

// TRUE after OK, once the object is prepared again without a context. A dialog that cannot be made is logged
// with the text (a line of its own) and changes nothing.
template <typename Dialog, typename Object>
BOOL RunSettingsDialog(Object& object, const char* failureText)
{
    std::unique_ptr<Dialog> dialog;
    try {
        dialog = std::make_unique<Dialog>(object);
    } catch (const std::bad_alloc&) {
        WriteLog("%s", failureText);
        return FALSE;
    }
    if (dialog->DoModal() != IDOK)
        return FALSE;
    object.Prepare(nullptr, nullptr);
    return TRUE;
}
