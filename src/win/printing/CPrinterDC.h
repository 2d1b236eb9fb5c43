#pragma once
// The printer's device context: a PDF document laid out by the printer's
// device settings, started as a print job (job name, output file) and ended
// or aborted; an aborted job leaves no file. The abort procedure runs after
// every page, as the spooler runs it between pages.

#include "win/painting/CPdfDocument.h"
#include "win/printing/PrinterDefaults.h"

#include <string>

constexpr int SP_APPABORT = -2;

namespace win {

// An empty output prints to the printer's port (its file).
struct DOCINFO {
    std::string lpszDocName;
    std::string lpszOutput;
};

// FALSE stops the job.
using ABORTPROC = BOOL (*)(CDC* dc, int code);

class CPrinterDC : public CPdfDocument {
public:
    CPrinterDC(const DEVMODE& mode, const std::string& deviceName, const std::string& portName);

    int SetAbortProc(ABORTPROC proc);
    // Greater than zero on success, SP_ERROR when the output cannot be written.
    int StartDoc(const DOCINFO* info);
    // SP_APPABORT when the abort procedure stops the job.
    int EndPage();

    const DEVMODE& GetDevMode() const { return m_mode; }
    const std::string& GetDeviceName() const { return m_deviceName; }
    const std::string& GetPortName() const { return m_portName; }
    // The running or last job's name and the file it writes.
    const std::string& GetDocName() const { return m_docName; }
    const std::string& GetOutputPath() const { return m_outputPath; }

    // The page's resolution and size are known before the job starts.
    int GetDeviceCaps(int index) const override;

private:
    DEVMODE m_mode;
    std::string m_deviceName;
    std::string m_portName;
    std::string m_docName;
    std::string m_outputPath;
    ABORTPROC m_abortProc = nullptr;
    double m_widthMillimetres = 0;
    double m_heightMillimetres = 0;
};

} // namespace win
