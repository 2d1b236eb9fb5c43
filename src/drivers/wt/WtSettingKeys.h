#pragma once
// The WT keys of the instrument file that map one to one onto a field of a
// record, as tables: the motor and harmonics records and the element arrays.
// Saving, loading with the field's value as default, and copying go over them.

#include "core/IniFile.h"
#include "drivers/wt/WtSeriesContext.h"

#include <type_traits>
#include <variant>
#include <vector>

namespace WtSettingKeys {

template <class Record>
using FieldOf = std::variant<BYTE Record::*, bool Record::*, int Record::*, double Record::*, std::string Record::*>;

template <class Record> struct RecordKey {
    const char* key;
    FieldOf<Record> field;
};

struct ElementKey {
    const char* key;
    WtSeriesContext::ElementTexts WtSeriesContext::*texts;
};

constexpr char kMotorSection[] = "WT1800_MOTOR";
constexpr char kHarmonicsSection[] = "WT1800_HARMONICS";

const std::vector<RecordKey<CWt1800MotorInfo>>& MotorKeys();
const std::vector<RecordKey<CWt1800HarmInfo>>& HarmonicsKeys();
const std::vector<ElementKey>& ElementKeys();

inline const std::vector<RecordKey<CWt1800MotorInfo>>& Keys(const CWt1800MotorInfo&)
{
    return MotorKeys();
}

inline const std::vector<RecordKey<CWt1800HarmInfo>>& Keys(const CWt1800HarmInfo&)
{
    return HarmonicsKeys();
}

template <class Record> void Save(IniFile& ini, const char* section, const Record& record)
{
    for (const RecordKey<Record>& k : Keys(record)) {
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(record.*member)>;
                const Value& value = record.*member;
                if constexpr (std::is_same_v<Value, std::string>)
                    ini.SetString(section, k.key, value);
                else if constexpr (std::is_same_v<Value, double>)
                    ini.SetDouble(section, k.key, value);
                else if constexpr (std::is_same_v<Value, int>)
                    ini.SetInt(section, k.key, value);
                else
                    ini.SetBool(section, k.key, value ? TRUE : FALSE);
            },
            k.field);
    }
}

// A missing key keeps its field.
template <class Record> void Load(IniFile& ini, const char* section, Record& record)
{
    for (const RecordKey<Record>& k : Keys(record)) {
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(record.*member)>;
                Value& value = record.*member;
                if constexpr (std::is_same_v<Value, std::string>)
                    value = ini.GetStringDef(section, k.key, value);
                else if constexpr (std::is_same_v<Value, double>)
                    value = ini.GetDouble(section, k.key, value);
                else if constexpr (std::is_same_v<Value, int>)
                    value = ini.GetInt(section, k.key, value);
                else
                    value = ini.GetBool(section, k.key, value ? TRUE : FALSE) != FALSE;
            },
            k.field);
    }
}

} // namespace WtSettingKeys
