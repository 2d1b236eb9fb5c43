#pragma once
// Decoding and encoding of one channel's value straight in the packed value
// bytes of a data-file record, for readers that keep records as bytes (the
// data store, the data file) and for the display scan itself.

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ValueRunSummary.h"
#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <span>

// The value as the data-file layout gives it: integers scaled, floating types
// as stored, bit channels 1.0 or 0.0.
double DecodeRecordValue(const CHANNEL_DESCRIPTOR& descriptor, const BYTE* values);
// DecodeRecordValue and GetRecordValueStatus of count records whose value bytes lie stride bytes apart; a
// value of a special class reads as ValueForStatus gives it.
void DecodeRecordValues(const CHANNEL_DESCRIPTOR& descriptor, const BYTE* values, std::ptrdiff_t stride, int count,
    double* decoded, int* statuses);
// The readings of runs of records that lie one after another, stride bytes apart from values on: run r holds
// the records starts[r] … starts[r + 1] - 1, counted from starts[0] at values, and is summed up in
// summaries[r], each reading taken as DecodeRecordValues gives it.
void SummarizeRecordValues(const CHANNEL_DESCRIPTOR& descriptor, const BYTE* values, std::ptrdiff_t stride,
    const int* starts, int runs, ValueRunSummary* summaries);
// SummarizeRecordValues of several channels in one pass over each record, so that a record is read once for all
// of them: channel k's runs are summed up in summaries[k][0] … summaries[k][runs - 1].
void SummarizeRecordValuesOfChannels(std::span<const CHANNEL_DESCRIPTOR* const> descriptors, const BYTE* values,
    std::ptrdiff_t stride, const int* starts, int runs, ValueRunSummary* const* summaries);

// Signed types round half away from zero, unsigned types add one half and
// cut, and out-of-range values saturate; a bit channel's bit is set when the value rounds to 1 or more and the
// other bits of its word stay.
void EncodeRecordValue(const CHANNEL_DESCRIPTOR& descriptor, BYTE* values, double value);

// The value class of the raw value (0 ordinary, 1 to 5 special codes).
int GetRecordValueStatus(const CHANNEL_DESCRIPTOR& descriptor, const BYTE* values);

// What a reader shows for a value of a special class: -99999 under range,
// 1e30 no data, 99999 for the others.
double ValueForStatus(int status, double value);
