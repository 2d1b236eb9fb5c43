// Writes the seeds of every fuzz target under the folder given (tests/fuzz for
// the committed ones), each made by the project's own writers.

#include "support/FuzzEnvironment.h"
#include "support/SeedWriters.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_writer <folder>\n");
        return 2;
    }
    const std::string root = std::filesystem::absolute(argv[1]).string();
    zmofuzz::WorkFolder();
    try {
        using namespace zmofuzz;
        WriteIniFileSeeds(SeedFolder(root, "ini_file"));
        WriteConditionFileSeeds(SeedFolder(root, "condition_file"));
        WriteHistoryRecordsSeeds(SeedFolder(root, "history_records"));
        WriteDataFileSeeds(SeedFolder(root, "data_file"));
        WriteCatalogueFileSeeds(SeedFolder(root, "catalogue_file"));
        WriteCatalogueRequestSeeds(SeedFolder(root, "catalogue_request"));
        WriteMessageFrameSeeds(SeedFolder(root, "message_frame"));
        WriteSmartDacRepliesSeeds(SeedFolder(root, "smartdac_replies"));
        WriteMw100RepliesSeeds(SeedFolder(root, "mw100_replies"));
        WriteMw100StatusSeeds(SeedFolder(root, "mw100_status"));
        WriteMw100OutputReadbackSeeds(SeedFolder(root, "mw100_output_readback"));
        WriteMw100MathReadbackSeeds(SeedFolder(root, "mw100_math_readback"));
        WriteMw100FifoBlockSeeds(SeedFolder(root, "mw100_fifo_block"));
        WriteMw100InstantDataSeeds(SeedFolder(root, "mw100_instant_data"));
        WriteMw100RangeReadbackSeeds(SeedFolder(root, "mw100_range_readback"));
        WriteSmartDacSysConfSeeds(SeedFolder(root, "smartdac_sysconf"));
        WriteSmartDacChInfoSeeds(SeedFolder(root, "smartdac_chinfo"));
        WriteSmartDacFifoPositionsSeeds(SeedFolder(root, "smartdac_fifo_positions"));
        WriteSmartDacFifoBlockSeeds(SeedFolder(root, "smartdac_fifo_block"));
        WriteChannelListTextSeeds(SeedFolder(root, "channel_list_text"));
        WriteSmartDacReadBackSeeds(SeedFolder(root, "smartdac_readback"));
        WriteMetafilesSeeds(SeedFolder(root, "metafiles"));
        WritePictureFilesSeeds(SeedFolder(root, "picture_files"));
        WriteLayoutFilesSeeds(SeedFolder(root, "layout_files"));
        WriteSmartDacLineLoopsSeeds(SeedFolder(root, "smartdac_line_loops"));
        WriteInstrumentFileSeeds(SeedFolder(root, "instrument_file"));
        WriteInstrumentFilesSeeds(SeedFolder(root, "instrument_files"));
        WriteEnvironmentFileSeeds(SeedFolder(root, "environment_file"));
        WriteTextConversionSeeds(SeedFolder(root, "text_conversion"));
        WriteFldReaderSeeds(SeedFolder(root, "fld_reader"));
        WriteBncReaderSeeds(SeedFolder(root, "bnc_reader"));
        WriteRefpropDefaultsSeeds(SeedFolder(root, "refprop_defaults"));
        WriteMixtureFileSeeds(SeedFolder(root, "mixture_file"));
        WriteMolCo2TablesSeeds(SeedFolder(root, "mollier_co2_tables"));
        WriteMolCacheFileSeeds(SeedFolder(root, "mollier_cache_file"));
        WriteMxdFileSeeds(SeedFolder(root, "mxd_file"));
        WriteTmctlFramingSeeds(SeedFolder(root, "tmctl_framing"));
        WriteWtErrorQueueSeeds(SeedFolder(root, "wt_error_queue"));
        WriteWtMotorRepliesSeeds(SeedFolder(root, "wt_motor_replies"));
        WriteWtScanBlockSeeds(SeedFolder(root, "wt_scan_block"));
        WriteWtItemReplySeeds(SeedFolder(root, "wt_item_reply"));
        WriteWtIdentitySeeds(SeedFolder(root, "wt_identity"));
        WriteDarwinQueriesSeeds(SeedFolder(root, "darwin_queries"));
        WriteDarwinReadbackSeeds(SeedFolder(root, "darwin_readback"));
        WriteDarwinVf0Seeds(SeedFolder(root, "darwin_vf0"));
        WriteDarwinFifoBlockSeeds(SeedFolder(root, "darwin_fifo_block"));
        WriteDarwinPolledBlockSeeds(SeedFolder(root, "darwin_polled_block"));
        WriteDxSeriesRepliesSeeds(SeedFolder(root, "dxseries_replies"));
        WriteDxSeriesDataBlockSeeds(SeedFolder(root, "dxseries_data_block"));
        WriteDxSeriesSearchReplySeeds(SeedFolder(root, "dxseries_search_reply"));
        WriteMx100ConfigSeeds(SeedFolder(root, "mx100_config"));
        WriteMx100FoundUnitsSeeds(SeedFolder(root, "mx100_found_units"));
        WriteMelsecReplySeeds(SeedFolder(root, "melsec_reply"));
        WriteCpmpplcReplySeeds(SeedFolder(root, "cpmpplc_reply"));
        WriteMx100FifoSeeds(SeedFolder(root, "mx100_fifo"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fuzz_seed_writer: %s\n", error.what());
        return 1;
    }
    return 0;
}
