/*
 * Ties each type name to the creator of its class; the creator also stores that name in the new
 * object.
 */
#include "objects/shapes/OutputObjectTypes.h"

#include "app/DisplayObjectFactory.h"
#include "objects/shapes/CUTSPSetObject.h"
#include "objects/shapes/CWordWriteObject.h"
#include "objects/shapes/ObjectCreator.h"

void RegisterOutputObjectTypes()
{
    RegisterDisplayObjectType("FAM3一括ワード書き込み", CreateObject<CWordWriteObject>);
    RegisterDisplayObjectType("UTSP値書き込み", CreateObject<CUTSPSetObject>);
}
