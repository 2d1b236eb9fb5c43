#pragma once
// A file dialog whose file list opens in its detail view.

#include "win/dialogs/CFileDialog.h"

class CFileDialogViewSet : public win::CFileDialog {
public:
    using win::CFileDialog::CFileDialog;

protected:
    void OnInitDone() override;
};
