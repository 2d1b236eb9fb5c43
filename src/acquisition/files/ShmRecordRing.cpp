#include "acquisition/files/ShmRecordRing.h"

#include "acquisition/record/CGetBuffer.h"
#include "app/CSharedMemoryBlock.h"
#include "core/OperationLog.h"

BOOL ShmAppendRecord(CSharedMemoryBlock* block, const CGetBuffer& scan)
{
    if (!block || !block->IsMapped())
        return FALSE;
    BYTE record[CGetBuffer::kMaxValueBytes + CGetBuffer::kRecordHeadSize];
    const int size = scan.GetScanRecordSize();
    if (size <= 0)
        return FALSE;
    scan.WriteRecord(record);
    if (block->ShmAppendRecord(record, size))
        return TRUE;
    WriteLog(
        "共有メモリのリングがレコードを受け付けません: %d バイト (スロット %d バイト)\n", size, block->GetRecordSize());
    return FALSE;
}
