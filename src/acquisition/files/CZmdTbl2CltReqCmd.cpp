#include "acquisition/files/CZmdTbl2CltReqCmd.h"

#include "acquisition/record/PackedReader.h"
#include "acquisition/record/PackedWriter.h"

void CZmdTbl2CltReqCmd::Clear()
{
    RequestId = GUID_NULL;
    RequestTime = 0;
    RequestState = kCleared;
    RequestFolder.clear();
    FirstIndex = 0;
    EntryCount = 0;
    RemoveAfterFetch = 0;
}

int CZmdTbl2CltReqCmd::GetPackedSize() const
{
    return PackedWriter::ToPackedSize(
        static_cast<long long>(sizeof(GUID)) + 8 + 4 + PackedWriter::TextSize(RequestFolder) + 4 + 4 + 2);
}

BYTE* CZmdTbl2CltReqCmd::Pack(int& length) const
{
    return PackToNewBlock(*this, length);
}

BOOL CZmdTbl2CltReqCmd::Unpack(const BYTE* block, int length)
{
    PackedReader reader(block, length < 0 ? 0 : static_cast<std::size_t>(length));
    return ReadFrom(reader);
}

BOOL CZmdTbl2CltReqCmd::AppendTo(PackedWriter& writer) const
{
    return writer.Write(RequestId) && writer.Write(RequestTime) && writer.Write(RequestState)
        && writer.WriteText(RequestFolder) && writer.Write(FirstIndex) && writer.Write(EntryCount)
        && writer.Write(RemoveAfterFetch);
}

BOOL CZmdTbl2CltReqCmd::ReadFrom(PackedReader& reader)
{
    return reader.Read(RequestId) && reader.Read(RequestTime) && reader.Read(RequestState)
        && reader.ReadText(RequestFolder) && reader.Read(FirstIndex) && reader.Read(EntryCount)
        && reader.Read(RemoveAfterFetch);
}
