#include "acquisition/files/CCatalogueRequestHandler.h"
#include "acquisition/files/CZmdTbl2CltReqCmd.h"
#include "acquisition/files/CZmdTbl2Data.h"
#include "acquisition/record/PackedWriter.h"
#include "support/SeedWriters.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zmofuzz {
namespace {

std::string Block(std::int32_t commandWord, const CZmdTbl2CltReqCmd& command)
{
    int length = 0;
    BYTE* packed = command.Pack(length);
    std::string block(CCatalogueRequestHandler::kHeadSize, '\0');
    std::memcpy(block.data(), &commandWord, sizeof commandWord);
    std::memcpy(block.data() + 4, &length, sizeof length);
    block.append(reinterpret_cast<const char*>(packed), static_cast<std::size_t>(length));
    delete[] packed;
    return block;
}

// The answer of a fetch: the entries' list after the head.
std::string FetchAnswer(const std::vector<CZmdTbl2Data>& entries)
{
    std::vector<BYTE> data(4096);
    PackedWriter writer(data.data(), data.size());
    writer.WriteList(entries);
    const std::int32_t commandWord = CCatalogueRequestHandler::kFetchCommand;
    const std::int32_t length = static_cast<std::int32_t>(writer.Written());
    std::string block(CCatalogueRequestHandler::kHeadSize, '\0');
    std::memcpy(block.data(), &commandWord, sizeof commandWord);
    std::memcpy(block.data() + 4, &length, sizeof length);
    block.append(reinterpret_cast<const char*>(data.data()), writer.Written());
    return block;
}

} // namespace

void WriteCatalogueRequestSeeds(const SeedFolder& seeds)
{
    CZmdTbl2CltReqCmd command;
    command.RequestFolder = "/data/データ";
    command.FirstIndex = 0;
    command.EntryCount = 10;
    command.RemoveAfterFetch = 1;
    seeds.Write("queue.bin", Block(CCatalogueRequestHandler::kQueueCommand, command));
    command.RequestState = CZmdTbl2CltReqCmd::kQueued;
    command.RequestTime = 1714532400;
    seeds.Write("state.bin", Block(CCatalogueRequestHandler::kStateCommand, command));
    seeds.Write("fetch.bin", Block(CCatalogueRequestHandler::kFetchCommand, command));

    std::vector<CZmdTbl2Data> entries(1);
    entries[0].FilePath = "/data/炉.SBD";
    entries[0].FileSize = 4096;
    entries[0].Condition = "炉内温度";
    entries[0].RecNum = 3;
    entries[0].RelationFiles.resize(1);
    entries[0].RelationFiles[0].FilePath = "/data/炉.ALM";
    entries[0].ExtParams.emplace_back("Operator", "山田");
    seeds.Write("fetch-answer.bin", FetchAnswer(entries));
}

} // namespace zmofuzz
