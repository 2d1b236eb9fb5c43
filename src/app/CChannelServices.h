#pragma once
// The channel services of the application: lookup of a channel by a typed
// name, the one-line labels and item lists of the channel choosers, tag names
// in expressions turned into channel references, and pasted range texts put
// into column form. Every operation takes a condition set or, given none, the
// current one that the application sets.

#include "win/WinTypes.h"

#include <string>
#include <vector>

class CAllLogger;
class CConditionInfoAll;
class CDispChannelInfo;

// One item of a channel chooser: its text and its item data (the channel index).
struct ChannelChoice {
    std::string Text;
    int Data = 0;
    bool operator==(const ChannelChoice&) const = default;
};

struct ChannelColumnWidths {
    int Label = 0;
    int Title = 0;
    int Tag = 0;
};

class CChannelServices {
public:
    void SetCurrentCondition(const CConditionInfoAll* condition) { m_current = condition; }
    const CConditionInfoAll* GetCurrentCondition() const { return m_current; }

    // Tag before title, exact before prefix, case-insensitive by the cp932
    // rules. A negative start searches backwards from its absolute value.
    int FindChannelByName(const std::string& name, int start, const CConditionInfoAll* condition = nullptr) const;
    // The position within the list of the first matching channel, or -1.
    int FindChannelInList(
        const std::string& name, const std::vector<int>& channels, const CConditionInfoAll* condition = nullptr) const;
    // The position of a column id in the channel-list column table, or -1.
    static int FindChannelListColumn(const std::vector<int>& columnIds, int columnId);

    static std::string FormatColumns(
        const CDispChannelInfo& channel, int labelWidth, int titleWidth, int tagWidth, bool alwaysTag);
    // FALSE for no set; the widths are zeroed first.
    BOOL GetConditionChannelWidths(const CConditionInfoAll* condition, ChannelColumnWidths& widths) const;
    // The items a channel combo or list box is filled with: measured channels
    // first, then the calculation channels unless they are left out.
    std::vector<ChannelChoice> MakeChannelChoices(const CConditionInfoAll* condition, bool calculationOff) const;

    void ReplaceTagsInExpressions(const CConditionInfoAll* condition, std::vector<std::string>& lines) const;
    // The kind of the driver that owns the channel decides the replacements
    // (0 when no driver does).
    static void NormalizeRangeText(const CAllLogger* loggers, int channel, int pasteColumn, std::string& text);
    static void NormalizeRangeTextOfKind(int kind, int pasteColumn, std::string& text);

private:
    const CConditionInfoAll* Resolve(const CConditionInfoAll* condition) const
    {
        return condition ? condition : m_current;
    }

    const CConditionInfoAll* m_current = nullptr;
};
