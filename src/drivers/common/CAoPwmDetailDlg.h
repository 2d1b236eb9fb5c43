#pragma once
// The AO and PWM detail dialogs of the driver families: type, reference
// channel, range, span, pulse value (PWM only), preset and the behaviour at
// power-on and on error of a working copy, checked field by field on OK; a
// failed check warns with the focus on its control and keeps the dialog open.

#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

class CAoPwmDetailDlg : public win::CDialog {
public:
    static constexpr int kType = 3072;
    static constexpr int kReference = 2010;
    static constexpr int kRange = 2842;
    static constexpr int kSpanMax = 2215;
    static constexpr int kSpanMin = 2216;
    static constexpr int kPreset = 2917;
    static constexpr int kPowerMode = 2916;
    static constexpr int kErrorMode = 2915;
    static constexpr int kPulse = 2918;

    struct Fields {
        int Type = 0;
        int RefKind = 0;
        int RefNo = 1;
        int Range = 0;
        int SpanMin = 0;
        int SpanMax = 0;
        int Pulse = 1;
        int Preset = 0;
        int PowerMode = 0;
        int ErrorMode = 0;
    };
    struct Choice {
        const char* text;
        int value;
    };
    struct Form {
        UINT id;
        const char* caption;
        int width;
        int height;
        const char* fontName;
        // The controls from the top.
        std::vector<int> rows;
        // The transmission output first, the arbitrary output second, then SKIP (0) where offered.
        std::vector<Choice> types;
        std::vector<Choice> ranges;
        // References may name computation channels ("A" and a number) and a
        // transmission output must be given one.
        bool computationReferences;
    };

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    CAoPwmDetailDlg(const Form& form, const Fields& record, win::CWnd* parent);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    virtual void InitCombos();
    virtual void ShowRecord();
    virtual bool ValidateAndStore();

    // Limits in thousandths (pulse: a plain count) of a type and range.
    virtual void GetSpanLimits(int type, int range, int& low, int& high) const = 0;
    virtual void GetPresetLimits(int type, int range, int& low, int& high) const = 0;
    virtual void GetPulseLimits(int type, int range, int& low, int& high) const;
    // The record a SKIP output becomes.
    virtual Fields SkipFields() const;
    virtual std::string ReferenceText() const = 0;
    virtual void StoreIntoTarget() = 0;

    Fields m_record;

private:
    void OnTypeChanged();
    void OnRangeChanged();
    int SelectedData(int id) const;
    bool HasPulse() const;
    bool Refuse(int id, const std::string& text);
    bool ReadSpan(int id, const char* name, int low, int high, int& value);
    bool ReadReference(bool transmission);

    Form m_form;
};
