#include "acquisition/files/CZmdTbl2CltReqData.h"

void CZmdTbl2CltReqData::Clear()
{
    RequestId = GUID_NULL;
    RequestTime = 0;
    RequestState = CZmdTbl2CltReqCmd::kCleared;
    RequestFolder.clear();
    Results.clear();
}
