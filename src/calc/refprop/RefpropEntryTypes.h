/*
 * Maps an entry's enumerator to a C function type at compile time, so that code holding only an
 * untyped address can call it with checked arguments. RefpropEntryType carries one specialisation
 * per callable entry, and RefpropEntryFunction is the short way to read it. The types come either
 * from decltype on a declared function or from the aliases written out here. Nothing here exists
 * at run time.
 */
#pragma once
// The C type of each entry point the binding calls: those of the project's
// library from its header (only its declarations are used: the binding
// reaches the functions through the table, never by linking), the others in
// the library's published forms.

#include "calc/refprop/RefpropEntry.h"
#include "propengine/RefpropAbi.h"

using MELTTdllFunction = void(double* t, double* x, double* p, int* ierr, char* herr, int lerr);
using MELTPdllFunction = void(double* p, double* x, double* t, int* ierr, char* herr, int lerr);
using SUBLTdllFunction = void(double* t, double* x, double* p, int* ierr, char* herr, int lerr);
using SUBLPdllFunction = void(double* p, double* x, double* t, int* ierr, char* herr, int lerr);
using TRNPRPdllFunction = void(
    double* t, double* D, double* x, double* eta, double* tcx, int* ierr, char* herr, int lerr);
using SURFTdllFunction = void(double* t, double* Dl, double* x, double* sigma, int* ierr, char* herr, int lerr);
using DIELECdllFunction = void(double* t, double* D, double* x, double* de);

// Declared but not defined: using an entry that has no specialisation below stops the compilation
// instead of calling through a guessed signature. Only 36 of the 93 entries have one, so calling
// another entry starts with adding its line here.
template <RefpropEntry E>
struct RefpropEntryType;

// This is a function type, not a pointer type; an address from the table has to be converted to
// RefpropEntryFunction<E>* before the call.
template <RefpropEntry E>
using RefpropEntryFunction = typename RefpropEntryType<E>::Type;

// decltype does not evaluate its operand, so naming the function creates no link reference to it.
// The leading :: picks the global function, which shares its name with the scoped enumerator. A
// changed declaration in the header changes the type here and at the callers with it.
template <> struct RefpropEntryType<RefpropEntry::SETUPdll> { using Type = decltype(::SETUPdll); };
template <> struct RefpropEntryType<RefpropEntry::SETREFdll> { using Type = decltype(::SETREFdll); };
template <> struct RefpropEntryType<RefpropEntry::WMOLdll> { using Type = decltype(::WMOLdll); };
template <> struct RefpropEntryType<RefpropEntry::INFOdll> { using Type = decltype(::INFOdll); };
template <> struct RefpropEntryType<RefpropEntry::CRITPdll> { using Type = decltype(::CRITPdll); };
template <> struct RefpropEntryType<RefpropEntry::LIMITKdll> { using Type = decltype(::LIMITKdll); };
template <> struct RefpropEntryType<RefpropEntry::LIMITXdll> { using Type = decltype(::LIMITXdll); };
template <> struct RefpropEntryType<RefpropEntry::SATTdll> { using Type = decltype(::SATTdll); };
template <> struct RefpropEntryType<RefpropEntry::SATPdll> { using Type = decltype(::SATPdll); };
template <> struct RefpropEntryType<RefpropEntry::SATDdll> { using Type = decltype(::SATDdll); };
template <> struct RefpropEntryType<RefpropEntry::SATHdll> { using Type = decltype(::SATHdll); };
template <> struct RefpropEntryType<RefpropEntry::SATSdll> { using Type = decltype(::SATSdll); };
template <> struct RefpropEntryType<RefpropEntry::THERMdll> { using Type = decltype(::THERMdll); };
template <> struct RefpropEntryType<RefpropEntry::TPRHOdll> { using Type = decltype(::TPRHOdll); };
template <> struct RefpropEntryType<RefpropEntry::TPFLSHdll> { using Type = decltype(::TPFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::TDFLSHdll> { using Type = decltype(::TDFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::THFLSHdll> { using Type = decltype(::THFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::TSFLSHdll> { using Type = decltype(::TSFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::TEFLSHdll> { using Type = decltype(::TEFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::TQFLSHdll> { using Type = decltype(::TQFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::PDFLSHdll> { using Type = decltype(::PDFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::PHFLSHdll> { using Type = decltype(::PHFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::PSFLSHdll> { using Type = decltype(::PSFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::PEFLSHdll> { using Type = decltype(::PEFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::PQFLSHdll> { using Type = decltype(::PQFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::DHFLSHdll> { using Type = decltype(::DHFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::DSFLSHdll> { using Type = decltype(::DSFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::DEFLSHdll> { using Type = decltype(::DEFLSHdll); };
template <> struct RefpropEntryType<RefpropEntry::HSFLSHdll> { using Type = decltype(::HSFLSHdll); };
// In the melting and sublimation pairs the first and third parameters trade places: the T forms
// take t, x, p and the P forms take p, x, t. Both are double*, so the compiler cannot notice a
// swapped pair.
template <> struct RefpropEntryType<RefpropEntry::MELTTdll> { using Type = MELTTdllFunction; };
template <> struct RefpropEntryType<RefpropEntry::MELTPdll> { using Type = MELTPdllFunction; };
template <> struct RefpropEntryType<RefpropEntry::SUBLTdll> { using Type = SUBLTdllFunction; };
template <> struct RefpropEntryType<RefpropEntry::SUBLPdll> { using Type = SUBLPdllFunction; };
// Delivers two results, eta and tcx, in one call, so both pointers need a variable behind them.
template <> struct RefpropEntryType<RefpropEntry::TRNPRPdll> { using Type = TRNPRPdllFunction; };
template <> struct RefpropEntryType<RefpropEntry::SURFTdll> { using Type = SURFTdllFunction; };
// Unlike the other six aliases written out here, this one has no ierr and herr, so a caller has no
// error code to test after the call.
template <> struct RefpropEntryType<RefpropEntry::DIELECdll> { using Type = DIELECdllFunction; };
