#pragma once
// The channel services of the application: lookup of a channel by a typed
// name, the one-line labels and item lists of the channel choosers, tag names
// in expressions turned into channel references, and pasted range texts put
// into column form. Every operation takes a condition set or, given none, the
// current one that the application sets.

#include "win/kernel/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class CZmDataFile;
namespace win {
class CComboBox;
class CListBox;
} // namespace win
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
    // The backward search with its direction apart from its start: from
    // channel last (inclusive) down; a negative last finds nothing.
    int FindChannelBackward(const std::string& name, int last, const CConditionInfoAll* condition = nullptr) const;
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

    // The same over the measured and calculation channels recorded in an
    // open data file; FALSE or nothing for no file or a file that is not open.
    BOOL GetRecordedChannelWidths(CZmDataFile* file, ChannelColumnWidths& widths) const;
    std::vector<ChannelChoice> MakeRecordedChannelChoices(CZmDataFile* file, bool calculationOff) const;

    // Appends the choices to the box, each with its channel index as item data.
    void FillChannelCombo(const CConditionInfoAll* condition, win::CComboBox* combo, bool calculationOff) const;
    // The same; the box then scrolls as far as its widest item.
    void FillChannelListBox(const CConditionInfoAll* condition, win::CListBox* list, bool calculationOff) const;

    void FillRecordedChannelCombo(CZmDataFile* file, win::CComboBox* combo, bool calculationOff) const;
    void FillRecordedChannelListBox(CZmDataFile* file, win::CListBox* list, bool calculationOff) const;

    void ReplaceTagsInExpressions(const CConditionInfoAll* condition, std::vector<std::string>& lines) const;
    // The kind of the driver that owns the channel decides the replacements
    // (0 when no driver does).
    static void NormalizeRangeTextOfKind(int kind, int pasteColumn, std::string& text);

private:
    // The channels of a condition set or of a data file, measured ones first.
    struct ChannelSource {
        int Measured = 0;
        int Calculation = 0;
        std::function<const CDispChannelInfo*(int)> ChannelAt;
    };

    static ChannelSource ConditionChannels(const CConditionInfoAll& condition);
    static ChannelSource RecordedChannels(CZmDataFile& file);
    static ChannelColumnWidths WidthsOf(const ChannelSource& source);
    static std::vector<ChannelChoice> ChoicesOf(const ChannelSource& source, bool calculationOff);
    static void FillCombo(win::CComboBox* combo, const std::vector<ChannelChoice>& choices);
    static void FillList(win::CListBox* list, const std::vector<ChannelChoice>& choices);

    const CConditionInfoAll* Resolve(const CConditionInfoAll* condition) const
    {
        return condition ? condition : m_current;
    }

    const CConditionInfoAll* m_current = nullptr;
};
