// The unit library's C entry points; nothing else leaves libDAQMX.so. The
// calls no operation of the program makes answer that they are not provided.

// First, so that the prototypes are exported wherever else they are included.
#pragma GCC visibility push(default)
#include "drivers/mx100/DaqmxApi.h"
extern "C" {
// Each entry of the list becomes a prototype inside the visibility push, and the definitions
// further down take their visibility from this first declaration. Since the names have C linkage,
// a definition whose parameters or return type differ from its entry fails to compile instead of
// becoming an overload.
#define ZMO_DAQMX_EXPORT(result, name, parameters) result name parameters;
ZMO_DAQMX_ENTRY_POINTS(ZMO_DAQMX_EXPORT)
#undef ZMO_DAQMX_EXPORT
}
#pragma GCC visibility pop

#include "drivers/mx100/DaqmxRecords.h"
#include "drivers/mx100/standin/MxUnitCalls.h"
#include "drivers/mx100/standin/MxWire.h"

using namespace mxstandin;

// The entry points that are not provided name their parameters all the same.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace {

// Serves the calls that hand a remembered number back through a pointer: the return value says
// only whether the number was stored, never what it was.
int StoreResult(int* out, int value)
{
    // A null pointer is answered with a code because the callers are C code that no exception may
    // reach.
    if (out == nullptr)
        return daqmx::kBadArgument;
    *out = value;
    return daqmx::kOk;
}

// Sends one caller's buffer as the single token of a request. No length crosses the C interface,
// so the buffer must hold at least size bytes, the constant each entry point names.
int SendRecord(int handle, const char* name, const void* record, std::size_t size)
{
    // The null test comes before RecordToken reads the bytes. It also comes before the handle is
    // used, so a null record answers kBadArgument whatever the handle is.
    return record == nullptr ? daqmx::kBadArgument : CallUnit(handle, name, { RecordToken(record, size) });
}

// The requests out and the unit's results back, in one exchange.
int Balance(int handle, const char* name, const void* requests, void* results)
{
    // Only requests is tested here, because it is read at once to build the token; results is
    // passed on to FetchRecord as it came.
    if (requests == nullptr)
        return daqmx::kBadArgument;
    // The two buffers differ in layout and size: kBalanceRequestsSize bytes are read from
    // requests, kBalanceResultSize is the size given for results.
    return FetchRecord(handle, name, { RecordToken(requests, daqmx::kBalanceRequestsSize) }, results,
        daqmx::kBalanceResultSize);
}

} // namespace

extern "C" {

int openMX(const char* address, int* result)
{
    return OpenUnit(address, result);
}

int closeMX(int handle)
{
    return CloseUnit(handle);
}

int startFIFOMX(int handle)
{
    return CallUnit(handle, "startFIFOMX", {});
}

int stopFIFOMX(int handle)
{
    return CallUnit(handle, "stopFIFOMX", {});
}

int autoFIFOMX(int handle, int on)
{
    return daqmx::kNotProvided;
}

int setDateTimeMX(int handle, const int* dateTime)
{
    // A null dateTime is a valid call: the request then goes out with no tokens, and the unit's
    // side tells the two forms apart by their number.
    if (dateTime == nullptr)
        return CallUnit(handle, "setDateTimeMX", {});
    // The array must hold two integers, sent in the order they are stored.
    return CallUnit(handle, "setDateTimeMX", { IntToken(dateTime[0]), IntToken(dateTime[1]) });
}

int setDateTimeNowMX(int handle)
{
    return daqmx::kNotProvided;
}

int setBackupMX(int handle, int on, int writeMode)
{
    return CallUnit(handle, "setBackupMX", { IntToken(on), IntToken(writeMode) });
}

int formatCFMX(int handle)
{
    return CallUnit(handle, "formatCFMX", {});
}

int initSystemMX(int handle, int kind)
{
    return CallUnit(handle, "initSystemMX", { IntToken(kind) });
}

// Exactly two entries of digits are read, so the caller's array must have both.
int setSegmentMX(int handle, int mode, int milliseconds, const int* digits, int* result)
{
    if (digits == nullptr)
        return daqmx::kBadArgument;
    // The optional result is cleared before the exchange and not written afterwards, so it reads 0
    // even when the call fails. With null digits the function has already returned and result
    // keeps its old value.
    if (result != nullptr)
        *result = 0;
    return CallUnit(handle, "setSegmentMX",
        { IntToken(mode), IntToken(milliseconds), IntToken(digits[0]), IntToken(digits[1]) });
}

// Stands for all the calls that fetch one record: the caller's buffer has to be as large as the
// constant named here, since the interface has no parameter for its size.
int getStatusDataMX(int handle, void* status)
{
    return FetchRecord(handle, "getStatusDataMX", {}, status, daqmx::kStatusSize);
}

int getSystemConfigMX(int handle, void* system)
{
    return FetchRecord(handle, "getSystemConfigMX", {}, system, daqmx::kSystemConfigSize);
}

int getConfigDataMX(int handle, void* config)
{
    return FetchRecord(handle, "getConfigDataMX", {}, config, daqmx::config::kSize);
}

int setConfigDataMX(int handle, const void* config)
{
    return SendRecord(handle, "setConfigDataMX", config, daqmx::config::kSize);
}

int getDODataMX(int handle, void* doData)
{
    return FetchRecord(handle, "getDODataMX", {}, doData, daqmx::kDoDataSize);
}

int setDODataMX(int handle, const void* doData)
{
    return SendRecord(handle, "setDODataMX", doData, daqmx::kDoDataSize);
}

// Answers without touching doData, so the caller's record stays as it was.
int changeDODataMX(void* doData, int channel, int state)
{
    return daqmx::kNotProvided;
}

int setDOTypeMX(void* config, int channel, int type)
{
    return daqmx::kNotProvided;
}

// Makes the exchange for the channels first to last. getChInfoMX takes no channel range of its
// own, so it has to follow this call on the same handle.
int talkChInfoMX(int handle, int first, int last)
{
    return FetchChannelInfo(handle, "talkChInfoMX", { IntToken(first), IntToken(last) });
}

int getChInfoMX(int handle, void* info, int* end)
{
    return NextInfo(handle, info, end);
}

// Neither number is written, so a caller has to look at the result before it reads oldest or
// newest.
int getChDataNoMX(int handle, long long* oldest, long long* newest)
{
    return daqmx::kNotProvided;
}

int talkChDataMX(int handle, int first, int last)
{
    return daqmx::kNotProvided;
}

int talkChDataInstMX(int handle, int channel)
{
    return FetchData(handle, "talkChDataInstMX", { IntToken(channel) });
}

int getFIFODataNoMX(int handle, int fifo, long long* oldest, long long* newest)
{
    // Both pointers are tested before anything is sent, so a bad call costs no exchange and never
    // fills just one of the two numbers.
    if (oldest == nullptr || newest == nullptr)
        return daqmx::kBadArgument;
    // The order of the pointers is the order of the numbers in the answer; swapping them would
    // exchange oldest and newest.
    return FetchNumbers(handle, "getFIFODataNoMX", { IntToken(fifo) }, { oldest, newest });
}

int talkFIFODataMX(int handle, int fifo, long long first, long long last)
{
    // first and last are 64-bit data numbers and IntToken takes a long long, so a number such as
    // 3000000000, too large for an int, goes out whole.
    return FetchData(handle, "talkFIFODataMX", { IntToken(fifo), IntToken(first), IntToken(last) });
}

int talkFIFODataInstMX(int handle, int fifo)
{
    return daqmx::kNotProvided;
}

int getTimeDataMX(int handle, void* cursor, void* time, int* reserved, int* end)
{
    // NextTime is not given reserved, so it is settled here, before the step that may fail, and
    // reads 0 whatever the outcome.
    if (reserved != nullptr)
        *reserved = 0;
    return NextTime(handle, cursor, time, end);
}

int getChDataMX(int handle, void* cursor, void* channel, void* data, int* end)
{
    return NextChannel(handle, cursor, channel, data, end);
}

int setUserTimeMX(int handle, int seconds)
{
    return daqmx::kNotProvided;
}

// The unit's own detail number goes to detail, while the return value is kOk even when that number
// reports an error.
int getLastErrorMX(int handle, int* detail)
{
    return StoreResult(detail, LastDetail(handle));
}

#ifndef ZMO_DAQMX_WITHOUT_SETSKIPMX
// Compiled only while ZMO_DAQMX_WITHOUT_SETSKIPMX is undefined; with it defined the library has no
// such symbol, and a program that looks the name up does not find it.
int setSKIPMX(void* config, int channel)
{
    return daqmx::kNotProvided;
}

#endif

int setVOLTMX(void* config, int channel, int range, int lower, int upper)
{
    return daqmx::kNotProvided;
}

int setTCMX(void* config, int channel, int range, int lower, int upper)
{
    return daqmx::kNotProvided;
}

int setRTDMX(void* config, int channel, int range, int lower, int upper)
{
    return daqmx::kNotProvided;
}

int setDIMX(void* config, int channel, int range, int lower, int upper)
{
    return daqmx::kNotProvided;
}

int setDELTAMX(void* config, int channel, int kind, int range, int lower, int upper, int reference)
{
    return daqmx::kNotProvided;
}

int setRRJCMX(void* config, int channel, int range, int lower, int upper, int reference)
{
    return daqmx::kNotProvided;
}

int setScallingUnitMX(void* config, int channel, int lower, int upper, int decimals, const char* unit)
{
    return daqmx::kNotProvided;
}

// Unlike the neighbouring calls, which take a configuration record, this one takes a handle and
// goes to the unit directly.
int setAlarmMX(int handle, int level, int first, int last, int type, int value, int hysteresis)
{
    // The tokens carry no names, so their order is their meaning: level, first and last channel,
    // type, value, hysteresis. The far side must change together with any change here.
    return CallUnit(handle, "setAlarmMX",
        { IntToken(level), IntToken(first), IntToken(last), IntToken(type), IntToken(value), IntToken(hysteresis) });
}

int setTagMX(void* config, int channel, const char* tag)
{
    return daqmx::kNotProvided;
}

int setCommentMX(void* config, int channel, const char* comment)
{
    return daqmx::kNotProvided;
}

int setRJCTypeMX(void* config, int channel, int type, int value)
{
    return daqmx::kNotProvided;
}

int setFilterMX(void* config, int channel, int filter)
{
    return daqmx::kNotProvided;
}

int setBurnoutMX(void* config, int channel, int burnout)
{
    return daqmx::kNotProvided;
}

int setRefAlarmMX(void* config, int channel, int level, int relay)
{
    return daqmx::kNotProvided;
}

int setIntervalMX(int handle, int slot, int milliseconds, int reserved)
{
    // The reserved value is sent as well, which keeps the request at three tokens.
    return CallUnit(handle, "setIntervalMX", { IntToken(slot), IntToken(milliseconds), IntToken(reserved) });
}

int setTempUnitMX(void* config, int unit)
{
    return daqmx::kNotProvided;
}

int setUnitNoMX(void* config, int number)
{
    return daqmx::kNotProvided;
}

int setSystemTimeoutMX(void* config, int seconds)
{
    return daqmx::kNotProvided;
}

int toDoubleValueMX(int value, int decimals, double* real)
{
    return daqmx::kNotProvided;
}

// Nothing is written to text, not even a terminator, so the buffer must not be read as a string
// after this answer.
int toStringValueMX(int value, int decimals, char* text, int size)
{
    return daqmx::kNotProvided;
}

int toAlarmNameMX(int type, char* text, int size)
{
    return daqmx::kNotProvided;
}

// The code for a call not provided comes back in the place of a version number, so it must not be
// compared as one.
int getVersionAPIMX()
{
    return daqmx::kNotProvided;
}

int getRevisionAPIMX()
{
    return daqmx::kNotProvided;
}

int toErrorMessageMX(int code, char* text, int size)
{
    return daqmx::kNotProvided;
}

int getMaxLenErrorMessageMX()
{
    return daqmx::kNotProvided;
}

const char* getErrorMessageMX(int code)
{
    return ResultText(code);
}

int setTimeOutMX(int handle, int seconds)
{
    return SetUnitTimeout(handle, seconds);
}

int talkConfigMX(int handle)
{
    return daqmx::kNotProvided;
}

int getChConfigMX(const void* config, int channel, void* entry)
{
    return daqmx::kNotProvided;
}

int setSystemConfigMX(int handle, const void* system)
{
    return daqmx::kNotProvided;
}

int setChConfigMX(void* config, int channel, const void* entry)
{
    return daqmx::kNotProvided;
}

int talkChDataVBMX(int handle, int first, int last)
{
    return daqmx::kNotProvided;
}

int talkFIFODataVBMX(int handle, int fifo, int first, int last)
{
    return daqmx::kNotProvided;
}

int setUserTimeVBMX(int handle, int seconds)
{
    return daqmx::kNotProvided;
}

int incrementDataNoMX(long long* number)
{
    return daqmx::kNotProvided;
}

int decrementDataNoMX(long long* number)
{
    return daqmx::kNotProvided;
}

int compareDataNoMX(const long long* first, const long long* second)
{
    return daqmx::kNotProvided;
}

int toDateTimeMX(int seconds, int* dateTime)
{
    return daqmx::kNotProvided;
}

int setAOPWMDataMX(int handle, const void* aoPwmData)
{
    return SendRecord(handle, "setAOPWMDataMX", aoPwmData, daqmx::kAoPwmDataSize);
}

int setTransmitMX(int handle, const void* transmit)
{
    return SendRecord(handle, "setTransmitMX", transmit, daqmx::kTransmitDataSize);
}

// Differs from resetBalanceMX in the request name alone; both share the checks and the record
// sizes in Balance.
int runBalanceMX(int handle, const void* requests, void* results)
{
    return Balance(handle, "runBalanceMX", requests, results);
}

int resetBalanceMX(int handle, const void* requests, void* results)
{
    return Balance(handle, "resetBalanceMX", requests, results);
}

int setBalanceMX(int handle, const void* values)
{
    return daqmx::kNotProvided;
}

int getBalanceMX(int handle, void* values)
{
    return daqmx::kNotProvided;
}

int getAOPWMDataMX(int handle, void* aoPwmData, void* transmit)
{
    // One request asks for both records, listed in the order of the parameters, each with its own
    // size.
    return FetchRecords(handle, "getAOPWMDataMX", {},
        { RecordOut { aoPwmData, daqmx::kAoPwmDataSize }, RecordOut { transmit, daqmx::kTransmitDataSize } });
}

int setRESMX(void* config, int channel, int on)
{
    return daqmx::kNotProvided;
}

int setSTRAINMX(void* config, int channel, int range, int lower, int upper)
{
    return daqmx::kNotProvided;
}

int setAOMX(void* config, int channel, int type, int range, int lower, int upper, int reference)
{
    return daqmx::kNotProvided;
}

int setPWMMX(void* config, int channel, int type, int range, int lower, int upper, int reference)
{
    return daqmx::kNotProvided;
}

int setOutputTypeMX(void* outputs, int channel, int type)
{
    return daqmx::kNotProvided;
}

int setChoiceMX(void* outputs, int channel, int powerOn, int onError)
{
    return daqmx::kNotProvided;
}

int setPulseTimeMX(void* outputs, int channel, int cycle)
{
    return daqmx::kNotProvided;
}

int setAOTypeMX(void* config, int channel, int type)
{
    return daqmx::kNotProvided;
}

int setPWMTypeMX(void* config, int channel, int type)
{
    return daqmx::kNotProvided;
}

int getOutputMX(int handle, void* outputs)
{
    return daqmx::kNotProvided;
}

int setOutputMX(int handle, const void* outputs)
{
    return SendRecord(handle, "setOutputMX", outputs, daqmx::kOutputSettingsSize);
}

int changeAOPWMDataMX(void* aoPwmData, int channel, int raw)
{
    return daqmx::kNotProvided;
}

int changeBalanceMX(void* requests, int channel, int request)
{
    return daqmx::kNotProvided;
}

int changeTransmitMX(void* transmit, int channel, int on)
{
    return daqmx::kNotProvided;
}

int getAlarmNameMX(int type, char* text, int size)
{
    return daqmx::kNotProvided;
}

int getMaxLenAlarmNameMX()
{
    return daqmx::kNotProvided;
}

// Needs no handle, as the conversion depends only on the value and the output type.
int toAOPWMValueMX(double value, int outputType)
{
    return RawOutputValue(value, outputType);
}

// The way back from a raw value. The return value is the real value itself, which leaves no room
// for a result code.
double toRealValueMX(int raw, int outputType)
{
    return RealOutputValue(raw, outputType);
}

int getItemErrorMX(int handle, int* item)
{
    return StoreResult(item, LastItem(handle));
}

int isDataNoMX(const long long* number)
{
    return daqmx::kNotProvided;
}

int isDataNoVBMX(int number)
{
    return daqmx::kNotProvided;
}

// Yields a result code and no version: style 0 or 3 gives kOk, -1 gives kBadArgument.
int toStyleVersionMX(int style)
{
    return style >= 0 ? daqmx::kOk : daqmx::kBadArgument;
}

} // extern "C"
