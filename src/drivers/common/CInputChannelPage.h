#pragma once
// What the input-channel pages of the module families share: mode and range,
// limits, scaling, differential input, the remote reference junction,
// filter, burnout, reference junction, four alarm levels with hysteresis and
// the strain balance of strain modules. The family's page gives its lists of
// modes and ranges, its module kinds and its own record fields.

#include "drivers/common/CDriverChannelPage.h"
#include "drivers/common/ChannelPageLayout.h"

#include <string>
#include <vector>

// How a family's input page differs from the others'.
struct InputPageForm {
    // The mode of a channel referenced to another channel's junction.
    const char* RemoteRjcMode = "RRJC";
    // The unit text is cleaned when it loses the focus and when it is stored.
    bool CleansUnit = false;
    // The chattering filter is enabled for pulse inputs (else left as it is).
    bool ChatFilter = false;
};

class CInputChannelPage : public CDriverChannelPage {
public:
    CInputChannelPage(const win::DialogTemplate& pageTemplate, const ChannelPageForm& form, const InputPageForm& input);

    // Moves the controls into the record and hands it to the driver; false
    // when the controls' values cannot be taken.
    bool StoreRecord();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    struct Limits {
        double Min = 0;
        double Max = 0;
        int Decimals = 0;
    };

    virtual std::vector<std::string> InputModes() const = 0;
    virtual std::vector<std::string> RangeNames(const std::string& mode) const = 0;
    virtual bool IsStrainModule() const = 0;
    virtual bool IsDigitalModule() const = 0;
    virtual bool IsDigitalMode(const std::string& mode) const = 0;
    // The mode list's entry for the record's mode, and the unit's mode for the selected entry.
    virtual std::string ShownMode() const;
    virtual std::string SelectedMode() const { return SelectedText(IDC_INPUT_MODE); }
    // The family's own fields: remote junction, filter, burnout, junction and the like.
    virtual void ShowOwnFields() = 0;
    virtual void StoreOwnFields() = 0;
    // Holds the level's alarm value to what the selected range or scale shows.
    virtual void CheckAlarmValue(int level);

    void FillLists() override;
    void ShowPage() override { ShowRecord(); }
    bool StorePage() override { return StoreRecord(); }

    Limits SelectedRangeLimits() const;
    Limits SelectedValueLimits();
    // The channel number of a channel list's entry, and selecting it ("\x01" for none).
    int SelectedChannel(int id) const;
    void SelectChannel(int id, bool on, int channel);
    bool IsChecked(int id) const;
    void SetChecked(int id, bool on);

private:
    bool OnSelection(int id);
    bool OnClick(int id);
    bool OnFocusLoss(int id);
    void ShowRecord();
    void ShowLimits();
    void ShowDelta();
    void ShowAlarms();
    void FillRangeList(const std::string& mode);
    void RefillAlarmKinds();
    void UpdateEnabling();
    void EnableOnly(bool on, std::initializer_list<int> ids);
    void EnableAlarms(bool on);
    void ApplyRjcTypeRule();
    void ResetRangeLimits();
    int CheckDecimals();
    void CheckRangeLimit(int id);
    void CheckScaleLimit(int id);
    void CheckRjcValue();
    void CheckHysteresis(int level);
    void RunStrain(bool reset);
    void SelectByPrefix(int id, const std::string& prefix);
    std::string RelayPrefix(const std::string& relay) const;

    InputPageForm m_input;
    int m_relayWidth = 4;
};
