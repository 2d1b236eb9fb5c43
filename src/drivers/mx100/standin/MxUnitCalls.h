#pragma once
// What the stand-in library's entry points do: open and close handles, and
// pass a call to the handle's unit, its record coming back in the reply.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace mxstandin {

// The unit's port: the environment's ZMO_MX100_PORT, else the unit's own.
int UnitPort();
// The new handle, 0 with the code in result when the unit cannot be reached.
int OpenUnit(const char* address, int* result);
int CloseUnit(int handle);
int CallUnit(int handle, const char* name, const std::vector<std::string>& tokens);
struct RecordOut {
    void* Data;
    std::size_t Size;
};
// A call answered by records of those sizes, in order, copied out only when all came.
int FetchRecords(
    int handle, const char* name, const std::vector<std::string>& tokens, std::initializer_list<RecordOut> records);
int FetchRecord(int handle, const char* name, const std::vector<std::string>& tokens, void* record,
    std::size_t size);
// A call answered by as many integers, copied out only when all came.
int FetchNumbers(
    int handle, const char* name, const std::vector<std::string>& tokens, std::initializer_list<long long*> numbers);
// A data request answered into the handle's buffer, then served from it.
int FetchData(int handle, const char* name, const std::vector<std::string>& tokens);
int FetchChannelInfo(int handle, const char* name, const std::vector<std::string>& tokens);
int NextTime(int handle, void* cursor, void* time, int* end);
int NextChannel(int handle, void* cursor, void* channel, void* data, int* end);
int NextInfo(int handle, void* info, int* end);
int SetUnitTimeout(int handle, int seconds);
int LastDetail(int handle);
int LastItem(int handle);
// Output values of every output type travel in thousandths of the output's unit.
double RealOutputValue(int raw, int outputType);
int RawOutputValue(double value, int outputType);
// The text of a result code; never null.
const char* ResultText(int code);

} // namespace mxstandin
