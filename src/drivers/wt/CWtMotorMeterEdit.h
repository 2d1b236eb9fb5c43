#pragma once
// A dialog that changes the WT1800's motor evaluation directly: it works on a
// working copy, backs the meter's values up before its first change, clears a
// running integration only when the user agrees, and offers on Cancel to put
// the backup back.

#include "win/dialogs/CDialog.h"

#include <functional>
#include <memory>
#include <string>

class CWtSeries;

class CWtMotorMeterEdit : public win::CDialog {
public:
    CWtMotorMeterEdit(const win::DialogTemplate& dialogTemplate, CWtSeries& target, win::CWnd* parent);
    ~CWtMotorMeterEdit() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    // One open-operate-close exchange; the operation gives its error text,
    // empty for success. False after the error box.
    bool RunMeterStep(const std::function<std::string()>& operation);
    // The working copy's error text after a failure, else nothing.
    std::string ErrorUnless(bool succeeded);
    // False when the user keeps the integration running or a step failed.
    bool PassIntegrationGuard();
    // The backup (once per dialog), then the change.
    bool RunChange(const std::function<BOOL()>& change);
    bool QueryIntegration(bool& busy);
    bool ResetIntegration();

    virtual BOOL ReadBackup() = 0;
    // The working copy's record takes the backup values.
    virtual void RestoreRecord() = 0;
    virtual bool RestoreMeter() = 0;

    CWtSeries& Target() { return m_target; }
    CWtSeries& Copy() { return *m_copy; }

private:
    CWtSeries& m_target;
    std::unique_ptr<CWtSeries> m_copy;
    bool m_backedUp = false;
    bool m_changed = false;
};
