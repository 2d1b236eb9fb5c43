#pragma once
// The seed writers of the fuzz targets, one per target folder.

#include "support/SeedFolder.h"

namespace zmofuzz {

void WriteIniFileSeeds(const SeedFolder& seeds);
void WriteConditionFileSeeds(const SeedFolder& seeds);
void WriteHistoryRecordsSeeds(const SeedFolder& seeds);
void WriteDataFileSeeds(const SeedFolder& seeds);
void WriteCatalogueFileSeeds(const SeedFolder& seeds);
void WriteCatalogueRequestSeeds(const SeedFolder& seeds);
void WriteMessageFrameSeeds(const SeedFolder& seeds);
void WriteSmartDacRepliesSeeds(const SeedFolder& seeds);
void WriteMw100RepliesSeeds(const SeedFolder& seeds);
void WriteMw100StatusSeeds(const SeedFolder& seeds);
void WriteMw100OutputReadbackSeeds(const SeedFolder& seeds);
void WriteMw100MathReadbackSeeds(const SeedFolder& seeds);
void WriteMw100FifoBlockSeeds(const SeedFolder& seeds);
void WriteMw100InstantDataSeeds(const SeedFolder& seeds);
void WriteMw100RangeReadbackSeeds(const SeedFolder& seeds);
void WriteSmartDacSysConfSeeds(const SeedFolder& seeds);
void WriteSmartDacChInfoSeeds(const SeedFolder& seeds);
void WriteSmartDacFifoPositionsSeeds(const SeedFolder& seeds);
void WriteSmartDacFifoBlockSeeds(const SeedFolder& seeds);
void WriteChannelListTextSeeds(const SeedFolder& seeds);
void WriteSmartDacReadBackSeeds(const SeedFolder& seeds);
void WriteMetafilesSeeds(const SeedFolder& seeds);
void WritePictureFilesSeeds(const SeedFolder& seeds);
void WriteLayoutFilesSeeds(const SeedFolder& seeds);
void WriteSmartDacLineLoopsSeeds(const SeedFolder& seeds);
void WriteInstrumentFileSeeds(const SeedFolder& seeds);
void WriteInstrumentFilesSeeds(const SeedFolder& seeds);
void WriteEnvironmentFileSeeds(const SeedFolder& seeds);
void WriteTextConversionSeeds(const SeedFolder& seeds);
void WriteFldReaderSeeds(const SeedFolder& seeds);
void WriteBncReaderSeeds(const SeedFolder& seeds);
void WriteRefpropDefaultsSeeds(const SeedFolder& seeds);
void WriteMixtureFileSeeds(const SeedFolder& seeds);
void WriteMolCo2TablesSeeds(const SeedFolder& seeds);
void WriteMolCacheFileSeeds(const SeedFolder& seeds);
void WriteMxdFileSeeds(const SeedFolder& seeds);
void WriteTmctlFramingSeeds(const SeedFolder& seeds);
void WriteWtErrorQueueSeeds(const SeedFolder& seeds);
void WriteWtMotorRepliesSeeds(const SeedFolder& seeds);
void WriteWtScanBlockSeeds(const SeedFolder& seeds);
void WriteWtItemReplySeeds(const SeedFolder& seeds);
void WriteWtIdentitySeeds(const SeedFolder& seeds);
void WriteDarwinQueriesSeeds(const SeedFolder& seeds);
void WriteDarwinReadbackSeeds(const SeedFolder& seeds);
void WriteDarwinVf0Seeds(const SeedFolder& seeds);
void WriteDarwinFifoBlockSeeds(const SeedFolder& seeds);
void WriteDarwinPolledBlockSeeds(const SeedFolder& seeds);
void WriteDxSeriesRepliesSeeds(const SeedFolder& seeds);
void WriteDxSeriesDataBlockSeeds(const SeedFolder& seeds);
void WriteDxSeriesSearchReplySeeds(const SeedFolder& seeds);
void WriteMx100ConfigSeeds(const SeedFolder& seeds);
void WriteMx100FoundUnitsSeeds(const SeedFolder& seeds);
void WriteMelsecReplySeeds(const SeedFolder& seeds);
void WriteCpmpplcReplySeeds(const SeedFolder& seeds);
void WriteMx100FifoSeeds(const SeedFolder& seeds);

} // namespace zmofuzz
