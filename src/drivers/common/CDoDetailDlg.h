#pragma once
// The DO detail dialog of the driver families: one drop-down list per field
// of a working copy of the record, by item data; a type change puts in the
// type's defaults, and OK reads every list in order (disabled ones too) and
// hands the copy over only when each has a selection.

#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

class CDoDetailDlg : public win::CDialog {
public:
    static constexpr int kTypeCombo = 3072;

    struct Fields {
        int Type = 0;
        int Deenergize = 0;
        int Hold = 0;
        int Mode = 0;
        int ReAlm = 0;
    };
    struct Choice {
        const char* text;
        int value;
    };
    struct ComboField {
        int id;
        const char* label;
        int Fields::*field;
        std::vector<Choice> choices;
        int fallback;
        const char* failure;
    };

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    // The first combo is the type's.
    CDoDetailDlg(UINT id, int width, int height, const Fields& record, std::vector<ComboField> combos,
        win::CWnd* parent);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    virtual bool IsKnownType(int type) const = 0;
    virtual Fields DefaultsOf(int type) const = 0;
    virtual void UpdateControlStates() = 0;
    // After the user chose another value of a field other than the type.
    virtual void OnFieldChanged(int /*id*/) { }
    virtual void StoreIntoTarget() = 0;

    void ShowRecord();
    void Enable(int id, bool enable);

    Fields m_record;

private:
    void OnTypeChanged();
    const ComboField* FieldOf(int id) const;

    std::vector<ComboField> m_combos;
};
