/*
 * Declares the AO form of the shared detail dialog, whose overrides supply limits, SKIP defaults
 * and reference text and carry the edits back to the record.
 */
#pragma once
// The settings of one MW100 AO output.

#include "drivers/common/CAoPwmDetailDlg.h"
#include "drivers/mw100/CMw100AoPwmInfo.h"

constexpr UINT IDD_MW100_AO_SET = 676;

class CMw100AoSetDlg : public CAoPwmDetailDlg {
public:
    CMw100AoSetDlg(CMw100AoPwmInfo& record, win::CWnd* parent = nullptr);

protected:
    CMw100AoSetDlg(const Form& form, CMw100AoPwmInfo& record, win::CWnd* parent);

    static Fields FieldsOf(const CMw100AoPwmInfo& record);

    void GetSpanLimits(int type, int range, int& low, int& high) const override;
    void GetPresetLimits(int type, int range, int& low, int& high) const override;
    Fields SkipFields() const override;
    std::string ReferenceText() const override;
    void StoreIntoTarget() override;

    // Not owned; the record given to the constructor must outlive the dialog.
    CMw100AoPwmInfo* m_target;
};
