#include "drivers/mx100/standin/MxUnitCalls.h"

#include "drivers/mx100/DaqmxApi.h"
#include "drivers/mx100/DaqmxRecords.h"
#include "drivers/mx100/standin/MxHandles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mxstandin {

namespace {

constexpr int kUnitCallsHighestPort = 65535;
constexpr double kThousandths = 1000.0;

struct ResultEntry {
    int Code;
    const char* Text;
};

const ResultEntry kResultTexts[] = {
    { daqmx::kOk, "正常終了しました。" },
    { daqmx::kNotProvided, "この機能はありません。" },
    { daqmx::kBadArgument, "引数が正しくありません。" },
    { daqmx::kNotConnected, "接続されていません。" },
    { daqmx::kConnectFailed, "接続できません。" },
    { daqmx::kSendFailed, "送信できません。" },
    { daqmx::kReplyTimedOut, "応答がありません。" },
    { daqmx::kBadReply, "応答が正しくありません。" },
    { daqmx::kNoInstantData, "データがありません。" },
};

// A failed walk still ends the caller's loop.
int EndAtOnce(int* end, int result)
{
    if (end != nullptr)
        *end = daqmx::data::kLastChannel;
    return result;
}

} // namespace

int UnitPort()
{
    const char* named = std::getenv("ZMO_MX100_PORT");
    if (named == nullptr)
        return daqmx::netinfo::kUnitPort;
    const long port = std::strtol(named, nullptr, 10);
    return port > 0 && port <= kUnitCallsHighestPort ? static_cast<int>(port) : daqmx::netinfo::kUnitPort;
}

int OpenUnit(const char* address, int* result)
{
    int code = daqmx::kConnectFailed;
    int number = 0;
    if (address != nullptr && MxLink::IsLoopbackAddress(address)) {
        auto handle = std::make_shared<MxHandle>();
        code = handle->Open(address, UnitPort());
        if (code == daqmx::kOk)
            number = MxHandles::Instance().Add(std::move(handle));
        else
            handle->Close();
    }
    if (result != nullptr)
        *result = code;
    return number;
}

int CloseUnit(int handle)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Remove(handle);
    if (!found)
        return daqmx::kNotConnected;
    found->Close();
    return daqmx::kOk;
}

int CallUnit(int handle, const char* name, const std::vector<std::string>& tokens)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Find(handle);
    MxReply reply;
    return found ? found->Call(name, tokens, reply) : daqmx::kNotConnected;
}

int FetchRecords(
    int handle, const char* name, const std::vector<std::string>& tokens, std::initializer_list<RecordOut> records)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Find(handle);
    if (!found)
        return daqmx::kNotConnected;
    for (const RecordOut& record : records)
        if (record.Data == nullptr)
            return daqmx::kBadArgument;
    MxReply reply;
    const int result = found->Call(name, tokens, reply);
    if (result != daqmx::kOk)
        return result;
    if (reply.Tokens.size() != records.size())
        return daqmx::kBadReply;
    std::vector<std::vector<unsigned char>> received;
    for (const RecordOut& record : records) {
        received.emplace_back(record.Size);
        if (!ReadRecordToken(reply.Tokens[received.size() - 1], received.back().data(), record.Size))
            return daqmx::kBadReply;
    }
    auto bytes = received.begin();
    for (const RecordOut& record : records) {
        std::copy(bytes->begin(), bytes->end(), static_cast<unsigned char*>(record.Data));
        ++bytes;
    }
    return daqmx::kOk;
}

int FetchRecord(int handle, const char* name, const std::vector<std::string>& tokens, void* record,
    std::size_t size)
{
    return FetchRecords(handle, name, tokens, { RecordOut { record, size } });
}

int FetchNumbers(
    int handle, const char* name, const std::vector<std::string>& tokens, std::initializer_list<long long*> numbers)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Find(handle);
    if (!found)
        return daqmx::kNotConnected;
    MxReply reply;
    const int result = found->Call(name, tokens, reply);
    if (result != daqmx::kOk)
        return result;
    if (reply.Tokens.size() != numbers.size())
        return daqmx::kBadReply;
    std::vector<long long> values(numbers.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!ReadIntToken(reply.Tokens[i], values[i]))
            return daqmx::kBadReply;
    auto value = values.begin();
    for (long long* number : numbers)
        *number = *value++;
    return daqmx::kOk;
}

int FetchData(int handle, const char* name, const std::vector<std::string>& tokens)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Find(handle);
    return found ? found->FetchRecords(name, tokens) : daqmx::kNotConnected;
}

int FetchChannelInfo(int handle, const char* name, const std::vector<std::string>& tokens)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Find(handle);
    return found ? found->FetchInfo(name, tokens) : daqmx::kNotConnected;
}

int NextTime(int handle, void* cursor, void* time, int* end)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Find(handle);
    return found ? found->NextTime(cursor, time, end) : EndAtOnce(end, daqmx::kNotConnected);
}

int NextChannel(int handle, void* cursor, void* channel, void* data, int* end)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Find(handle);
    return found ? found->NextChannel(cursor, channel, data, end) : EndAtOnce(end, daqmx::kNotConnected);
}

int NextInfo(int handle, void* info, int* end)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Find(handle);
    return found ? found->NextInfo(info, end) : EndAtOnce(end, daqmx::kNotConnected);
}

int SetUnitTimeout(int handle, int seconds)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Find(handle);
    if (!found)
        return daqmx::kNotConnected;
    found->SetTimeout(seconds);
    return daqmx::kOk;
}

int LastDetail(int handle)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Find(handle);
    return found ? found->LastDetail() : 0;
}

int LastItem(int handle)
{
    const std::shared_ptr<MxHandle> found = MxHandles::Instance().Find(handle);
    return found ? found->LastItem() : -1;
}

double RealOutputValue(int raw, int)
{
    return raw / kThousandths;
}

int RawOutputValue(double value, int)
{
    return static_cast<int>(std::lround(value * kThousandths));
}

const char* ResultText(int code)
{
    for (const ResultEntry& entry : kResultTexts)
        if (entry.Code == code)
            return entry.Text;
    return "ユニットが要求を受け付けませんでした。";
}

} // namespace mxstandin
