// The connection to the meter: opening by interface and model, closing, and
// the half-open state a failed remote switch leaves.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/wt/DeviceLockGuard.h"
#include "drivers/wt/TmctlErrorText.h"
#include "drivers/wt/TmctlLibrary.h"

namespace {

// The wire numbers are the first argument of TmcInitialize and decide how it reads the address
// text.
constexpr int kWireGpib = 1;
constexpr int kWireSerial = 2;
constexpr int kWireUsbRaw = 3;
constexpr int kWireEthernetAccount = 4;
constexpr int kWireUsbEncoded = 7;
constexpr int kWireEthernet = 8;
// One byte more than the size offered to the encoder; as the buffer starts zeroed, the text stays
// terminated even if all 256 bytes are filled.
constexpr int kSerialBuffer = 257;
constexpr int kSerialOffered = 256;
constexpr char kHiddenPassword[] = "********";

} // namespace

// Also finishes a device that Open left behind with Connected still 0, which Close would pass
// over. The entry point is tested because it may be absent.
CWtSeries::~CWtSeries()
{
    if (m_context->TmctlDeviceId == 0 || !TmctlFunctions().TmcFinish)
        return;
    DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
    FinishDevice();
}

// Call it with the device lock held. Clearing the id marks that nothing is left to finish; Open
// and the destructor test it.
void CWtSeries::FinishDevice()
{
    TmctlFunctions().TmcFinish(m_context->TmctlDeviceId);
    m_context->TmctlDeviceId = 0;
}

std::string CWtSeries::EncodeUsbSerial(const std::string& serial)
{
    char encoded[kSerialBuffer] = {};
    if (TmctlFunctions().TmcEncodeSerialNumber(encoded, kSerialOffered, serial.c_str()) != 0)
        return std::string();
    return encoded;
}

// Fills the wire, the address text for the library and the text for the trace; an unknown CommType
// returns false. On a serial line, port 1 with codes 3, 0 and 0 gives "1,3,0,0".
bool CWtSeries::ChooseAddress(Address& address)
{
    const WtSeriesContext& c = *m_context;
    switch (c.CommType) {
    case WtSeriesContext::kUsb:
        address.wire = c.Equipment == "WT3000" ? kWireUsbRaw : kWireUsbEncoded;
        address.text = address.wire == kWireUsbRaw ? c.UsbSerial : EncodeUsbSerial(c.UsbSerial);
        break;
    case WtSeriesContext::kEthernet:
        if (c.Equipment == "WT1600" || c.Equipment == "WT3000") {
            address.wire = kWireEthernetAccount;
            address.text = IPAddress + "," + c.EtherUserName + "," + c.EtherPassword;
            address.traced = IPAddress + "," + c.EtherUserName + "," + kHiddenPassword;
            // Leaves early because the common ending copies text to traced, which would put the
            // password into the trace.
            return true;
        }
        address.wire = kWireEthernet;
        address.text = IPAddress;
        break;
    case WtSeriesContext::kGpib:
        address.wire = kWireGpib;
        address.text = std::to_string(c.GpibAddress);
        break;
    case WtSeriesContext::kSerial:
        address.wire = kWireSerial;
        address.text = FormatText("%d,%d,%d,%d", c.ComPort, c.ComBaudRate, c.ComFormat, c.ComHandshake);
        break;
    default:
        return false;
    }
    address.traced = address.text;
    return true;
}

// A disabled unit counts as opened without being touched, and a connected one is refused with -3.
// After the library calls come remote switching, the status clear and a test query.
bool CWtSeries::Open()
{
    DriverTrace("Dev[%02d]:WT Open.\n", EntryNo);
    if (Enable == 0)
        return true;
    if (Connected != 0) {
        ErrorCode = -3;
        return false;
    }
    const TmctlEntryPoints& tmc = TmctlFunctions();
    // An id can remain while Connected is 0, when an earlier Open failed at SetRemote. It is
    // finished here so that TmcInitialize does not overwrite it.
    if (m_context->TmctlDeviceId != 0) {
        DriverTrace("Dev[%02d]:-- Close(before open).\n", EntryNo);
        DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
        FinishDevice();
    }
    Address address;
    if (!ChooseAddress(address)) {
        ErrorCode = -1;
        ErrorMessage = "I/F is unknown.";
        DriverTrace("Dev[%02d]:-- %s\n", EntryNo, ErrorMessage.c_str());
        return false;
    }
    DriverTrace("Dev[%02d]:-- TmcInitialize. CommType=%d, Wire=%d, strAddr=%s\n", EntryNo, m_context->CommType,
        address.wire, address.traced.c_str());
    // Held to the end of the function. Close takes the same locks again when the identity query
    // fails, so they must allow re-entry by one thread.
    DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
    const int result = tmc.TmcInitialize(address.wire, address.text.c_str(), &m_context->TmctlDeviceId);
    if (result != 0) {
        ErrorCode = -1;
        ErrorMessage = FormatText("TmcInitialize に失敗しました。(%d)", result);
        return FailOpen();
    }
    if (tmc.TmcSetTerm(m_context->TmctlDeviceId, 2, 1) != 0) {
        FailCall("TmcSetTerm ");
        // FailCall sets -8, so the code for a failed opening has to be set after it. FailCall also
        // needs the device id, which FailOpen then clears.
        ErrorCode = -1;
        return FailOpen();
    }
    if (tmc.TmcSetTimeout(m_context->TmctlDeviceId, m_context->TmctlTimeout) != 0) {
        FailCall("TmcSetTimeout ");
        ErrorCode = -1;
        return FailOpen();
    }
    // Returns without FailOpen, so the device id stays set for the next Open or the destructor to
    // finish.
    if (!SetRemote(false)) {
        DriverTrace("Dev[%02d]:-- Err. %s\n", EntryNo, ErrorMessage.c_str());
        return false;
    }
    ClearStatus();
    // Set before the query because Close does nothing while Connected is 0, and the device would
    // then stay open.
    Connected = 1;
    char identity[kIdentityBuffer] = {};
    // The reply is not used; the query only shows that the meter answers.
    if (Query("*IDN?", identity, sizeof identity) != 0) {
        Close();
        return false;
    }
    return true;
}

bool CWtSeries::FailOpen()
{
    DriverTrace("Dev[%02d]:-- Err. %s\n", EntryNo, ErrorMessage.c_str());
    FinishDevice();
    return false;
}

void CWtSeries::Close()
{
    DriverTrace("Dev[%02d]:WT Close.\n", EntryNo);
    if (Enable == 0 || Connected == 0)
        return;
    DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
    // Needs the device id, so it comes before FinishDevice. Its result is ignored and the device
    // is closed regardless.
    SetRemote(false);
    FinishDevice();
    Connected = 0;
}

void CWtSeries::ClearStatus()
{
    TmctlFunctions().TmcSend(m_context->TmctlDeviceId, "*CLS");
}

// The call name is joined directly to the error text, which is why callers pass it with a trailing
// blank.
void CWtSeries::FailCall(const char* call)
{
    m_context->LastTmctlError = TmctlFunctions().TmcGetLastError(m_context->TmctlDeviceId);
    ErrorCode = -8;
    ErrorMessage = call + GetTmctlErrorText(m_context->LastTmctlError);
}
