#pragma once
// One typed row of the channel list checked against what a channel allows,
// for the families whose rows switch scaling on and off and know the high
// and low alarms. The row is applied to the record given, a copy that the
// caller takes back only when the whole row passed.

#include <string>
#include <vector>

class CRangeInfo;
class CV4Logger;

class ChannelRowCheck {
public:
    ChannelRowCheck(CV4Logger& driver, CRangeInfo& row, const std::vector<std::string>& relays);
    virtual ~ChannelRowCheck() = default;

    // Text i belongs to the column whose id is ids[firstColumn + i].
    bool Run(int firstColumn, const std::vector<std::string>& texts, const std::vector<int>& ids);
    const std::string& Message() const { return m_message; }

protected:
    static constexpr int kLevels = 4;
    enum Step { Next, Done, Failed };

    // The kinds the channel's module offers and the ranges of the row's kind.
    virtual void ListKinds(std::vector<std::string>& kinds) = 0;
    virtual void ListRanges(std::vector<std::string>& names) = 0;
    // Keywords, kinds, ranges and relays match without regard to case
    // unless the family names them in one case only.
    virtual bool IgnoresCase() const { return true; }
    // The kinds of channels that compute their values, offered by every module.
    virtual std::vector<std::string> OwnKinds() const { return { "MATH" }; }
    virtual const char* SkipKind() const { return "SKIP"; }
    // A row left skipped by an empty kind cell is done.
    virtual bool EndsAtKeptSkip() const { return true; }
    virtual Step Range(const std::string& text);
    // A computation channel's span is its own unless the family's table has it.
    virtual bool ChecksRangeLimits() const;
    virtual bool IsWithinLimits(double value, double lower, double upper) const;
    // "ON" and "OFF".
    virtual Step Scaling(const std::string& text);
    // An unscaled row shows the unit of its range.
    virtual bool UsesRangeUnit() const;
    virtual bool IsSafeUnit(const std::string& text) const;
    // "HIGH", "LOW" and "OFF".
    virtual Step AlarmKind(int level, const std::string& text);
    // The hysteresis columns count only where the family sends hysteresis.
    virtual bool TakesHysteresis() const { return false; }
    // An empty cell clears the relay; "OFF" is kept as typed.
    virtual Step Relay(int level, const std::string& text);
    // A scaled row stores the scale texts; unless the row gives the decimals,
    // they follow the texts.
    virtual bool TakesScaleLimits() const;
    virtual bool InfersScaleDecimals() const { return !m_decimalsGiven; }
    virtual int ScaleDecimalsOf(const std::string& low, const std::string& high) const;
    // Scale limits and alarm values must show in the row's decimals.
    virtual bool ChecksDecimals() const { return true; }
    virtual const char* AlarmValueMessage() const;
    // How a refused alarm value the row did not type is named.
    virtual std::string KeptValueText(double value) const;

    bool SameName(const std::string& a, const std::string& b) const;
    bool IsOfferedRelay(const std::string& text) const;
    // Compared as the record stores them, so a limit typed exactly always passes.
    bool IsWithinStoredLimits(double value, double lower, double upper) const;
    bool DecimalsGiven() const { return m_decimalsGiven; }
    // A scale text typed other than the record's own.
    bool ScaleTextsChanged() const { return m_scaleTextsChanged; }
    Step Refuse(const char* format, const std::string& text);

    CRangeInfo& m_row;

private:
    Step Column(int id, const std::string& text);
    Step AlarmColumn(int level, int part, const std::string& text);
    Step Kind(const std::string& text);
    Step RangeLimit(bool upper, const std::string& text);
    void ScaleText(std::string& held, const std::string& text);
    Step Unit(const std::string& text);
    bool Finish();
    bool StoreScaleLimits();
    bool StoreAlarms();
    std::string Named(const std::string& typed, double value) const;
    bool Fail(const char* format, const std::string& text);

    CV4Logger& m_driver;
    const std::vector<std::string>& m_relays;
    std::string m_scaleMin;
    std::string m_scaleMax;
    double m_alarms[kLevels] = {};
    double m_hysteresis[kLevels] = {};
    std::string m_alarmTexts[kLevels];
    std::string m_hysteresisTexts[kLevels];
    bool m_decimalsGiven = false;
    bool m_scaleTextsChanged = false;
    std::string m_message;
};
