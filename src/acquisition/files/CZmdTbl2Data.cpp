/*
 * Packs, unpacks and searches one catalogue entry on top of the file fields kept by its base
 * class. GetPackedSize, AppendTo and ReadFrom each handle the base part first and then the same
 * fields in one fixed order, so a field added to one of them must be added to the other two at the
 * same place.
 */
#include "acquisition/files/CZmdTbl2Data.h"

#include "acquisition/record/PackedReader.h"
#include "acquisition/record/PackedWriter.h"
#include "win/text/Cp932.h"

void CZmdTbl2Data::Clear()
{
    CZmdTbl2FileStatus::Clear();
    Condition.clear();
    StartTime = 0;
    FirstTime = 0;
    LastTime = 0;
    Comment.clear();
    Version = 0;
    ChNum = 0;
    RecSize = 0;
    RecNum = 0;
    RelationFiles.clear();
    ExtParams.clear();
}

int CZmdTbl2Data::GetPackedSize() const
{
    const long long relations = PackedWriter::ListSize(RelationFiles);
    const long long extras = PackedWriter::ListSize(ExtParams);
    // A negative list size is passed on as -1 before it can be summed into a plausible total.
    if (relations < 0 || extras < 0)
        return -1;
    // Apart from the base part, texts and lists, this is 24 + 2 + 12 = 38 bytes: three times, the
    // version and three counts.
    return PackedWriter::ToPackedSize(CZmdTbl2FileStatus::GetPackedSize() + PackedWriter::TextSize(Condition) + 3 * 8
        + PackedWriter::TextSize(Comment) + 2 + 3 * 4 + relations + extras);
}

BOOL CZmdTbl2Data::AppendTo(PackedWriter& writer) const
{
    return CZmdTbl2FileStatus::AppendTo(writer) && writer.WriteText(Condition) && writer.Write(StartTime)
        && writer.Write(FirstTime) && writer.Write(LastTime) && writer.WriteText(Comment) && writer.Write(Version)
        && writer.Write(ChNum) && writer.Write(RecSize) && writer.Write(RecNum) && writer.WriteList(RelationFiles)
        && writer.WriteList(ExtParams);
}

BOOL CZmdTbl2Data::ReadFrom(PackedReader& reader)
{
    return CZmdTbl2FileStatus::ReadFrom(reader) && reader.ReadText(Condition) && reader.Read(StartTime)
        && reader.Read(FirstTime) && reader.Read(LastTime) && reader.ReadText(Comment) && reader.Read(Version)
        && reader.Read(ChNum) && reader.Read(RecSize) && reader.Read(RecNum)
        && reader.ReadList(RelationFiles, CZmdTbl2FileStatus::kMinimumPackedSize)
        && reader.ReadList(ExtParams, CZmdTbl2ExtParam::kMinimumPackedSize);
}

std::string CZmdTbl2Data::GetExtValue(const std::string& name) const
{
    for (const CZmdTbl2ExtParam& param : ExtParams) {
        if (win::CompareMultibyteNoCase(param.Name, name) == 0)
            return param.Value;
    }
    return std::string();
}
