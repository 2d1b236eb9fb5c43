#pragma once
// Running a meter's settings dialog in a test: modally on the object, with
// the script acting as the user once the dialog is shown.

#include "win/dialogs/CDialog.h"
#include "win/testing.h"
#include "win/testing/Activation.h"

#include <gtest/gtest.h>

#include <functional>

namespace metertest {

template <typename Dialog, typename Object>
INT_PTR RunSettingsScript(Object& object, const std::function<void(Dialog&)>& script)
{
    Dialog dialog(object);
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        ASSERT_TRUE(win::testing::ActivateWindow(shown));
        script(static_cast<Dialog&>(shown));
    });
    return dialog.DoModal();
}

} // namespace metertest
