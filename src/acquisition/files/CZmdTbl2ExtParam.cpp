/*
 * Clears, sizes, packs and unpacks a name and its value. AppendTo and ReadFrom define the byte
 * order, name before value, and Unpack goes through ReadFrom.
 */
#include "acquisition/files/CZmdTbl2ExtParam.h"

#include "acquisition/record/PackedReader.h"
#include "acquisition/record/PackedWriter.h"

void CZmdTbl2ExtParam::Clear()
{
    Name.clear();
    Value.clear();
}

int CZmdTbl2ExtParam::GetPackedSize() const
{
    return PackedWriter::ToPackedSize(PackedWriter::TextSize(Name) + PackedWriter::TextSize(Value));
}

BYTE* CZmdTbl2ExtParam::Pack(int& length) const
{
    return PackToNewBlock(*this, length);
}

BOOL CZmdTbl2ExtParam::Unpack(const BYTE* block, int length)
{
    // A negative length counts as zero; cast directly, it would become a huge unsigned size.
    PackedReader reader(block, length < 0 ? 0 : static_cast<std::size_t>(length));
    return ReadFrom(reader);
}

BOOL CZmdTbl2ExtParam::AppendTo(PackedWriter& writer) const
{
    return writer.WriteText(Name) && writer.WriteText(Value);
}

BOOL CZmdTbl2ExtParam::ReadFrom(PackedReader& reader)
{
    return reader.ReadText(Name) && reader.ReadText(Value);
}
