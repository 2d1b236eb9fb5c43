#include "viewer/CViewerChannelList.h"

#include "app/CRegistryProfile.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "ui/controls/CListCtrlEx.h"

#include <algorithm>
#include <iterator>

namespace {

struct ColumnSpec {
    const char* title;
    int id;
};

const ColumnSpec kColumns[] = {
    { "CHNo", 0 },
    { "チャネル名称", 1 },
    { "ﾀｸﾞNo", 2 },
    { "表示最小", 9 },
    { "表示最大", 10 },
    { "単位", 11 },
};

constexpr char kTitleColumn[] = "チャネル名称";
constexpr int kTitleDefaultWidth = 240;
constexpr int kFillerWidth = 500;

enum Cell { kNumber, kTitle, kTag, kMinimum, kMaximum, kUnit, kFiller };

} // namespace

void CViewerChannelList::GetChannelListHeader(std::vector<Column>& columns)
{
    m_columns.clear();
    for (const ColumnSpec& spec : kColumns)
        m_columns.push_back(Column { spec.title, spec.id });
    columns = m_columns;
}

void CViewerChannelList::LoadChannelListWidths(CListCtrlEx& list, CRegistryProfile& profile)
{
    std::vector<Column> columns;
    GetChannelListHeader(columns);
    int position = 0;
    for (const Column& column : columns) {
        const bool title = column.Title == kTitleColumn;
        list.AddColumn(column.Title, profile.GetProfileInt(kWidthSection, column.Title, title ? kTitleDefaultWidth : 0),
            position++, title ? LVCFMT_LEFT : LVCFMT_CENTER);
    }
    list.AddColumn(" ", kFillerWidth, position, LVCFMT_LEFT);
}

void CViewerChannelList::GetChannelListRow(const CConditionInfoAll& set, CListCtrlEx& list, int row) const
{
    const CDispChannelInfo* channel = set.GetChannel(row);
    if (channel == nullptr)
        return;
    const int decimals = std::min(channel->GetDecimals(), CDispChannelInfo::kMaxDecimals);
    list.SetCellText(row, kNumber, FormatText("%3d", channel->SequenceChannelNo + 1));
    list.SetCellText(row, kTitle, channel->Title);
    list.SetCellText(row, kTag, channel->TagNo);
    list.SetCellText(row, kMinimum, FormatText("%.*f", decimals, channel->Min));
    list.SetCellText(row, kMaximum, FormatText("%.*f", decimals, channel->Max));
    list.SetCellText(row, kUnit, channel->DispUnit);
    list.SetCellText(row, kFiller, std::string());
}
