#pragma once
// The entry points of the refrigerant-property library, in the order of the
// binding's table; the table holds one address per name, null when the
// library does not export it.

#include <cstddef>

enum class RefpropEntry : std::size_t {
    ABFL1dll, ABFL2dll, ACTVYdll, AGdll, CCRITdll, CP0dll, CRITPdll, CSATKdll, CV2PKdll, CVCPKdll, CVCPdll, DBDTdll,
    DBFL1dll, DBFL2dll, DDDPdll, DDDTdll, DEFLSHdll, DHD1dll, DHFLSHdll, DIELECdll, DOTFILLdll, DPDD2dll, DPDDKdll,
    DPDDdll, DPDTKdll, DPDTdll, DPTSATKdll, DSFLSHdll, ENTHALdll, ENTROdll, ESFLSHdll, FGCTYdll, FPVdll, GERG04dll,
    GETFIJdll, GETKTVdll, GIBBSdll, HSFLSHdll, INFOdll, LIMITKdll, LIMITSdll, LIMITXdll, MELTPdll, MELTTdll,
    MLTH2Odll, NAMEdll, PDFL1dll, PDFLSHdll, PEFLSHdll, PHFL1dll, PHFLSHdll, PQFLSHdll, PREOSdll, PRESSdll, PSFL1dll,
    PSFLSHdll, PUREFLDdll, QMASSdll, QMOLEdll, SATDdll, SATEdll, SATHdll, SATPdll, SATSdll, SATTdll, SETAGAdll,
    SETKTVdll, SETMIXdll, SETMODdll, SETREFdll, SETUPdll, SPECGRdll, SUBLPdll, SUBLTdll, SURFTdll, SURTENdll,
    TDFLSHdll, TEFLSHdll, THERM0dll, THERM2dll, THERM3dll, THERMdll, THFLSHdll, TPFLSHdll, TPRHOdll, TQFLSHdll,
    TRNPRPdll, TSFLSHdll, VIRBdll, VIRCdll, WMOLdll, XMASSdll, XMOLEdll
};

constexpr std::size_t kRefpropEntryCount = 93;

// The exported name of an entry.
const char* RefpropEntryName(RefpropEntry entry);
