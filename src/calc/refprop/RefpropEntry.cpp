/*
 * Turns an entry into its export name by position: the enumerator's value is the index into the
 * name array. Adding an entry therefore means changing the enumeration, the count and the array
 * together, at the same place in the order.
 */
#include "calc/refprop/RefpropEntry.h"

#include <array>

namespace {

constexpr std::array<const char*, kRefpropEntryCount> kNames = { "ABFL1dll", "ABFL2dll", "ACTVYdll", "AGdll",
    "CCRITdll", "CP0dll", "CRITPdll", "CSATKdll", "CV2PKdll", "CVCPKdll", "CVCPdll", "DBDTdll", "DBFL1dll",
    "DBFL2dll", "DDDPdll", "DDDTdll", "DEFLSHdll", "DHD1dll", "DHFLSHdll", "DIELECdll", "DOTFILLdll", "DPDD2dll",
    "DPDDKdll", "DPDDdll", "DPDTKdll", "DPDTdll", "DPTSATKdll", "DSFLSHdll", "ENTHALdll", "ENTROdll", "ESFLSHdll",
    "FGCTYdll", "FPVdll", "GERG04dll", "GETFIJdll", "GETKTVdll", "GIBBSdll", "HSFLSHdll", "INFOdll", "LIMITKdll",
    "LIMITSdll", "LIMITXdll", "MELTPdll", "MELTTdll", "MLTH2Odll", "NAMEdll", "PDFL1dll", "PDFLSHdll", "PEFLSHdll",
    "PHFL1dll", "PHFLSHdll", "PQFLSHdll", "PREOSdll", "PRESSdll", "PSFL1dll", "PSFLSHdll", "PUREFLDdll", "QMASSdll",
    "QMOLEdll", "SATDdll", "SATEdll", "SATHdll", "SATPdll", "SATSdll", "SATTdll", "SETAGAdll", "SETKTVdll",
    "SETMIXdll", "SETMODdll", "SETREFdll", "SETUPdll", "SPECGRdll", "SUBLPdll", "SUBLTdll", "SURFTdll", "SURTENdll",
    "TDFLSHdll", "TEFLSHdll", "THERM0dll", "THERM2dll", "THERM3dll", "THERMdll", "THFLSHdll", "TPFLSHdll",
    "TPRHOdll", "TQFLSHdll", "TRNPRPdll", "TSFLSHdll", "VIRBdll", "VIRCdll", "WMOLdll", "XMASSdll", "XMOLEdll" };

// Ties the count to the last enumerator, 92 + 1 = 93. It does not compare the order of the names
// with the enumerators, so that stays a manual rule.
static_assert(static_cast<std::size_t>(RefpropEntry::XMOLEdll) + 1 == kRefpropEntryCount);

} // namespace

// The index is not checked, so entry must be one of the enumerators.
const char* RefpropEntryName(RefpropEntry entry)
{
    return kNames[static_cast<std::size_t>(entry)];
}
