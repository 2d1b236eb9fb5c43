#pragma once
// The entry points of the unit library "DAQMX" and of its network set-up
// library "DAQMXInitComm", in binding order: X(result, name, parameters).
// Every call gives 0 on success or a result code; a handle is an int.
// The driver calls them through the pointers of namespace daqmx, bound by
// name at start-up; a pointer outside a namespace would be a global symbol
// of the entry point's own name, which could bind in the function's place.

#define ZMO_DAQMX_ENTRY_POINTS(X)                                                                                \
    X(int, openMX, (const char* address, int* result))                                                           \
    X(int, closeMX, (int handle))                                                                                \
    X(int, startFIFOMX, (int handle))                                                                            \
    X(int, stopFIFOMX, (int handle))                                                                             \
    X(int, autoFIFOMX, (int handle, int on))                                                                     \
    X(int, setDateTimeMX, (int handle, const int* dateTime))                                                     \
    X(int, setDateTimeNowMX, (int handle))                                                                       \
    X(int, setBackupMX, (int handle, int on, int writeMode))                                                     \
    X(int, formatCFMX, (int handle))                                                                             \
    X(int, initSystemMX, (int handle, int kind))                                                                 \
    X(int, setSegmentMX, (int handle, int mode, int milliseconds, const int* digits, int* result))               \
    X(int, getStatusDataMX, (int handle, void* status))                                                          \
    X(int, getSystemConfigMX, (int handle, void* system))                                                        \
    X(int, getConfigDataMX, (int handle, void* config))                                                          \
    X(int, setConfigDataMX, (int handle, const void* config))                                                    \
    X(int, getDODataMX, (int handle, void* doData))                                                              \
    X(int, setDODataMX, (int handle, const void* doData))                                                        \
    X(int, changeDODataMX, (void* doData, int channel, int state))                                               \
    X(int, setDOTypeMX, (void* config, int channel, int type))                                                   \
    X(int, talkChInfoMX, (int handle, int first, int last))                                                      \
    X(int, getChInfoMX, (int handle, void* info, int* end))                                                      \
    X(int, getChDataNoMX, (int handle, long long* oldest, long long* newest))                                    \
    X(int, talkChDataMX, (int handle, int first, int last))                                                      \
    X(int, talkChDataInstMX, (int handle, int channel))                                                          \
    X(int, getFIFODataNoMX, (int handle, int fifo, long long* oldest, long long* newest))                        \
    X(int, talkFIFODataMX, (int handle, int fifo, long long first, long long last))                              \
    X(int, talkFIFODataInstMX, (int handle, int fifo))                                                           \
    X(int, getTimeDataMX, (int handle, void* cursor, void* time, int* reserved, int* end))                       \
    X(int, getChDataMX, (int handle, void* cursor, void* channel, void* data, int* end))                         \
    X(int, setUserTimeMX, (int handle, int seconds))                                                             \
    X(int, getLastErrorMX, (int handle, int* detail))                                                            \
    X(int, setSKIPMX, (void* config, int channel))                                                               \
    X(int, setVOLTMX, (void* config, int channel, int range, int lower, int upper))                              \
    X(int, setTCMX, (void* config, int channel, int range, int lower, int upper))                                \
    X(int, setRTDMX, (void* config, int channel, int range, int lower, int upper))                               \
    X(int, setDIMX, (void* config, int channel, int range, int lower, int upper))                                \
    X(int, setDELTAMX, (void* config, int channel, int kind, int range, int lower, int upper, int reference))    \
    X(int, setRRJCMX, (void* config, int channel, int range, int lower, int upper, int reference))               \
    X(int, setScallingUnitMX, (void* config, int channel, int lower, int upper, int decimals, const char* unit)) \
    X(int, setAlarmMX, (int handle, int level, int first, int last, int type, int value, int hysteresis))        \
    X(int, setTagMX, (void* config, int channel, const char* tag))                                               \
    X(int, setCommentMX, (void* config, int channel, const char* comment))                                       \
    X(int, setRJCTypeMX, (void* config, int channel, int type, int value))                                       \
    X(int, setFilterMX, (void* config, int channel, int filter))                                                 \
    X(int, setBurnoutMX, (void* config, int channel, int burnout))                                               \
    X(int, setRefAlarmMX, (void* config, int channel, int level, int relay))                                     \
    X(int, setIntervalMX, (int handle, int slot, int milliseconds, int reserved))                                \
    X(int, setTempUnitMX, (void* config, int unit))                                                              \
    X(int, setUnitNoMX, (void* config, int number))                                                              \
    X(int, setSystemTimeoutMX, (void* config, int seconds))                                                      \
    X(int, toDoubleValueMX, (int value, int decimals, double* real))                                             \
    X(int, toStringValueMX, (int value, int decimals, char* text, int size))                                     \
    X(int, toAlarmNameMX, (int type, char* text, int size))                                                      \
    X(int, getVersionAPIMX, ())                                                                                  \
    X(int, getRevisionAPIMX, ())                                                                                 \
    X(int, toErrorMessageMX, (int code, char* text, int size))                                                   \
    X(int, getMaxLenErrorMessageMX, ())                                                                          \
    X(const char*, getErrorMessageMX, (int code))                                                                \
    X(int, setTimeOutMX, (int handle, int seconds))                                                              \
    X(int, talkConfigMX, (int handle))                                                                           \
    X(int, getChConfigMX, (const void* config, int channel, void* entry))                                        \
    X(int, setSystemConfigMX, (int handle, const void* system))                                                  \
    X(int, setChConfigMX, (void* config, int channel, const void* entry))                                        \
    X(int, talkChDataVBMX, (int handle, int first, int last))                                                    \
    X(int, talkFIFODataVBMX, (int handle, int fifo, int first, int last))                                        \
    X(int, setUserTimeVBMX, (int handle, int seconds))                                                           \
    X(int, incrementDataNoMX, (long long* number))                                                               \
    X(int, decrementDataNoMX, (long long* number))                                                               \
    X(int, compareDataNoMX, (const long long* first, const long long* second))                                   \
    X(int, toDateTimeMX, (int seconds, int* dateTime))                                                           \
    X(int, setAOPWMDataMX, (int handle, const void* aoPwmData))                                                  \
    X(int, setTransmitMX, (int handle, const void* transmit))                                                    \
    X(int, runBalanceMX, (int handle, const void* requests, void* results))                                      \
    X(int, resetBalanceMX, (int handle, const void* requests, void* results))                                    \
    X(int, setBalanceMX, (int handle, const void* values))                                                       \
    X(int, getBalanceMX, (int handle, void* values))                                                             \
    X(int, getAOPWMDataMX, (int handle, void* aoPwmData, void* transmit))                                        \
    X(int, setRESMX, (void* config, int channel, int on))                                                        \
    X(int, setSTRAINMX, (void* config, int channel, int range, int lower, int upper))                            \
    X(int, setAOMX, (void* config, int channel, int type, int range, int lower, int upper, int reference))       \
    X(int, setPWMMX, (void* config, int channel, int type, int range, int lower, int upper, int reference))      \
    X(int, setOutputTypeMX, (void* outputs, int channel, int type))                                              \
    X(int, setChoiceMX, (void* outputs, int channel, int powerOn, int onError))                                  \
    X(int, setPulseTimeMX, (void* outputs, int channel, int cycle))                                              \
    X(int, setAOTypeMX, (void* config, int channel, int type))                                                   \
    X(int, setPWMTypeMX, (void* config, int channel, int type))                                                  \
    X(int, getOutputMX, (int handle, void* outputs))                                                             \
    X(int, setOutputMX, (int handle, const void* outputs))                                                       \
    X(int, changeAOPWMDataMX, (void* aoPwmData, int channel, int raw))                                           \
    X(int, changeBalanceMX, (void* requests, int channel, int request))                                          \
    X(int, changeTransmitMX, (void* transmit, int channel, int on))                                              \
    X(int, getAlarmNameMX, (int type, char* text, int size))                                                     \
    X(int, getMaxLenAlarmNameMX, ())                                                                             \
    X(int, toAOPWMValueMX, (double value, int outputType))                                                       \
    X(double, toRealValueMX, (int raw, int outputType))                                                          \
    X(int, getItemErrorMX, (int handle, int* item))                                                              \
    X(int, isDataNoMX, (const long long* number))                                                                \
    X(int, isDataNoVBMX, (int number))                                                                           \
    X(int, toStyleVersionMX, (int style))

#define ZMO_DAQMX_INIT_COMM_ENTRY_POINTS(X)                                                                      \
    X(int, openMXInitComm, (int reserved, int* result))                                                          \
    X(int, closeMXInitComm, (int handle))                                                                        \
    X(int, setNetInfoMXInitComm, (int handle, const void* unit, const void* netInfo))                            \
    X(int, setSegmentMXInitComm, (int handle, const void* unit, int mode, int milliseconds, const int* digits,  \
                                     int* result))                                                               \
    X(int, talkQueryMXInitComm, (int handle))                                                                    \
    X(int, getQueryDataMXInitComm, (int handle, void* unit))                                                     \
    X(int, getVersionAPIMXInitComm, ())                                                                          \
    X(int, getRevisionAPIMXInitComm, ())                                                                         \
    X(int, setTimeOutMXInitComm, (int handle, int seconds))                                                      \
    X(int, openBroadcastMXInitComm, (int reserved, int* result))

namespace daqmx {

// Result codes of the calls.
constexpr int kOk = 0;
constexpr int kNotProvided = 1;
constexpr int kBadArgument = 2;
constexpr int kNotConnected = 3;
constexpr int kConnectFailed = 4;
constexpr int kSendFailed = 5;
constexpr int kReplyTimedOut = 6;
constexpr int kBadReply = 7;
constexpr int kNoInstantData = 9;
// The results that mean the line to the unit failed; any other non-zero
// result is the unit's or the library's answer about one call.
inline bool IsCommunicationError(int result)
{
    return result >= kNotConnected && result <= kBadReply;
}
// The reply time-out of a new handle, in seconds.
constexpr int kDefaultTimeout = 10;

#define ZMO_DAQMX_COUNT(result, name, parameters) +1
constexpr int kDaqmxEntryPoints = 0 ZMO_DAQMX_ENTRY_POINTS(ZMO_DAQMX_COUNT);
constexpr int kInitCommEntryPoints = 0 ZMO_DAQMX_INIT_COMM_ENTRY_POINTS(ZMO_DAQMX_COUNT);
#undef ZMO_DAQMX_COUNT
static_assert(kDaqmxEntryPoints == 99, "DAQMX has 99 entry points");
static_assert(kInitCommEntryPoints == 10, "DAQMXInitComm has 10 entry points");

#define ZMO_DAQMX_POINTER(result, name, parameters) extern result(*name) parameters;
ZMO_DAQMX_ENTRY_POINTS(ZMO_DAQMX_POINTER)
ZMO_DAQMX_INIT_COMM_ENTRY_POINTS(ZMO_DAQMX_POINTER)
#undef ZMO_DAQMX_POINTER

} // namespace daqmx
