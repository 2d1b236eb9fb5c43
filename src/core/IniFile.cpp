#include "core/IniFile.h"

#include "core/Base64.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

const char* const IniFile::kHeaderLine
    = "#このファイルは、通常は編集しないで下さい。編集すると設定データが破壊されることがあります。";

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr char kListSeparator[] = ",";

std::string_view TrimLeadingWhiteSpace(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimTrailingLineEnds(std::string_view text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Files are written in order, so most names go to the end of their map: a
// hint there makes the insertion constant time. The first occurrence wins.
template <typename Map, typename Value>
typename Map::iterator InsertIfAbsent(Map& map, std::string_view name, Value&& value, bool& inserted)
{
    if (map.empty() || map.key_comp()(std::prev(map.end())->first, name)) {
        inserted = true;
        return map.emplace_hint(map.end(), std::string(name), std::forward<Value>(value));
    }
    auto [it, added] = map.try_emplace(std::string(name), std::forward<Value>(value));
    inserted = added;
    return it;
}

template <typename T, typename Format> std::string JoinFormatted(const T* values, int count, Format format)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += kListSeparator;
        text += format(values[i]);
    }
    return text;
}

std::string JoinTexts(const std::vector<std::string>& values, char separator)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += separator;
        text += values[i];
    }
    return text;
}

std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    IniFile::SplitValue(text, std::string(1, separator), fields);
    return fields;
}

std::string FormatInt(int value)
{
    return FormatText("%d", value);
}

std::string FormatLong(long value)
{
    return FormatText("%ld", value);
}

} // namespace

// No field sets every entry to 0; otherwise the fields fill the first entries
// and the rest keep their values. Gives the number of fields.
namespace {

// Each field of a list value in turn, as SplitValue cuts them, without a copy of the fields that are not
// wanted: a line of millions of fields costs no more than the line. Gives the number of fields.
template <typename Visit> int ForEachListField(const std::string& text, Visit visit)
{
    if (text.empty())
        return 0;
    const std::string_view whole(text);
    int index = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = whole.find(kListSeparator[0], start);
        visit(index++, whole.substr(start, found == std::string_view::npos ? std::string_view::npos : found - start));
        if (found == std::string_view::npos)
            return index;
        start = found + 1;
    }
}

} // namespace

template <typename T, typename Convert>
int IniFile::FillArray(const std::string& section, const std::string& key, T* values, int count, Convert convert)
{
    const int found = ForEachListField(GetString(section, key), [&](int index, std::string_view field) {
        if (index < count)
            values[index] = convert(std::string(field));
    });
    if (found == 0)
        std::fill(values, values + std::max(count, 0), T());
    return found;
}

template <typename T, typename Convert>
int IniFile::FillList(const std::string& section, const std::string& key, std::vector<T>& values, Convert convert)
{
    const std::string text = GetString(section, key);
    values.clear();
    if (!text.empty())
        values.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), kListSeparator[0])) + 1);
    ForEachListField(text, [&](int, std::string_view field) { values.push_back(convert(std::string(field))); });
    return static_cast<int>(values.size());
}

IniFile::IniFile() = default;

IniFile::IniFile(const std::string& path)
{
    if (!path.empty())
        Load(path);
}

IniFile::IniFile(const IniFile& other)
    : m_sections(other.m_sections)
    , m_path(other.m_path)
    , m_numberFormat(other.m_numberFormat)
{
}

IniFile& IniFile::operator=(const IniFile& other)
{
    if (this != &other) {
        m_sections = other.m_sections;
        m_path = other.m_path;
        m_numberFormat = other.m_numberFormat;
        m_cachedSection = nullptr;
        m_cachedName.clear();
    }
    return *this;
}

IniFile::~IniFile() = default;

BOOL IniFile::Load(const std::string& path)
{
    Clear();
    m_path = path;
    win::File file;
    if (!file.OpenWithRetries(path, win::FileAccess::Read, win::FileShare::DenyWrite, win::FileCreation::OpenExisting))
        return FALSE;
    std::string text;
    if (!file.ReadToEnd(text) || text.empty())
        return FALSE;
    file.Close();
    Parse(text.data());
    return TRUE;
}

BOOL IniFile::LoadFromHandle(int fd, std::size_t byteCount)
{
    Clear();
    m_path.clear();
    std::string text(byteCount, '\0');
    const std::size_t read = win::ReadDescriptor(fd, text.data(), byteCount);
    if (read < 100)
        return FALSE;
    text.resize(read);
    Parse(text.data());
    return TRUE;
}

void IniFile::Clear()
{
    m_sections.clear();
    m_cachedSection = nullptr;
    m_cachedName.clear();
}

BOOL IniFile::Save(const std::string& path, BOOL header)
{
    if (!path.empty())
        m_path = path;
    if (m_path.empty())
        return FALSE;
    const std::string text = TextForFile(header);
    if (text.empty())
        return TRUE;
    // Waits as long as another process holds the file denying writers.
    int error = 0;
    const win::SaveResult result = win::SaveWholeFile(m_path, text, win::FileShare::DenyWrite, 0, &error);
    if (result == win::SaveResult::WriteFailed)
        LogWriteError(error);
    return result == win::SaveResult::Saved;
}

BOOL IniFile::SaveAndClear(const std::string& path, BOOL header)
{
    if (!path.empty())
        m_path = path;
    if (m_path.empty())
        return FALSE;
    const std::string text = TextForFile(header);
    if (text.empty())
        return TRUE;
    int error = 0;
    const win::SaveResult result
        = win::SaveWholeFile(m_path, text, win::FileShare::DenyReadWrite, win::kSharingRetryAttempts, &error);
    if (result == win::SaveResult::OpenFailed) {
        WriteLog("ファイルオープンエラー [%s] [%u] %s\n", m_path.c_str(), static_cast<unsigned>(error),
            GetErrnoText(error).c_str());
        return FALSE;
    }
    if (result == win::SaveResult::WriteFailed) {
        LogWriteError(error);
        return FALSE;
    }
    m_path.clear();
    Clear();
    return TRUE;
}

void IniFile::LogWriteError(int error) const
{
    WriteLog("ファイル書き込みエラー [%s] [%u] %s\n", m_path.c_str(), static_cast<unsigned>(error),
        GetErrnoText(error).c_str());
}

std::string IniFile::TextForFile(BOOL header) const
{
    std::string text = GetText();
    if (!text.empty() && header)
        text.insert(0, std::string(kHeaderLine) + "\r\n");
    return text;
}

int IniFile::GetLines(std::vector<std::string>& lines) const
{
    lines.clear();
    for (const auto& [name, keys] : m_sections) {
        lines.push_back("[" + name + "]");
        for (const auto& [key, value] : keys) {
            std::string line;
            line.reserve(key.size() + 1 + value.size());
            line.append(key).append(1, '=').append(value);
            lines.push_back(std::move(line));
        }
    }
    return static_cast<int>(lines.size());
}

void IniFile::Parse(char* text)
{
    std::string_view rest(text);
    Keys* current = nullptr;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        line = TrimLeadingWhiteSpace(TrimTrailingLineEnds(line));
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            current = BeginParsedSection(line);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (current == nullptr || equals == 0 || equals == std::string_view::npos)
            continue;
        bool inserted = false;
        InsertIfAbsent(*current, line.substr(0, equals), std::string(line.substr(equals + 1)), inserted);
    }
    m_cachedSection = nullptr;
    m_cachedName.clear();
}

// The name drops the first and the last character, whatever the last one is.
// An empty name, or a name already stored, takes no keys.
IniFile::Keys* IniFile::BeginParsedSection(std::string_view line)
{
    const std::string_view name
        = line.size() < 2 ? std::string_view() : TrimLeadingWhiteSpace(line.substr(1, line.size() - 2));
    if (name.empty())
        return nullptr;
    bool inserted = false;
    auto it = InsertIfAbsent(m_sections, name, Keys(), inserted);
    return inserted ? &it->second : nullptr;
}

void IniFile::GetText(char* buffer, std::size_t limit) const
{
    std::vector<std::string> lines;
    GetLines(lines);
    std::size_t total = 0;
    char* out = buffer;
    for (const std::string& line : lines) {
        const std::size_t length = line.size() + 2;
        if (limit != 0 && total + length > limit)
            break;
        std::memcpy(out, line.data(), line.size());
        out += line.size();
        *out++ = '\r';
        *out++ = '\n';
        total += length;
    }
    *out = '\0';
}

std::string IniFile::GetText() const
{
    std::vector<std::string> lines;
    GetLines(lines);
    std::string text;
    std::size_t length = 0;
    for (const std::string& line : lines)
        length += line.size() + 2;
    text.reserve(length);
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return text;
}

std::size_t IniFile::GetTextLength() const
{
    std::vector<std::string> lines;
    GetLines(lines);
    std::size_t length = 0;
    for (const std::string& line : lines)
        length += line.size() + 2;
    return length;
}

void IniFile::DeleteSection(const std::string& section)
{
    m_sections.erase(section);
    m_cachedSection = nullptr;
    m_cachedName.clear();
}

// A rename to the same name keeps the section.
void IniFile::RenameSection(const std::string& oldName, const std::string& newName)
{
    m_cachedSection = nullptr;
    m_cachedName.clear();
    const auto old = m_sections.find(oldName);
    if (old == m_sections.end() || oldName == newName)
        return;
    Keys keys = old->second;
    m_sections.erase(old);
    m_sections[newName] = std::move(keys);
}

void IniFile::GetSectionNames(std::vector<std::string>& names, BOOL clear) const
{
    if (clear)
        names.clear();
    for (const auto& section : m_sections)
        names.push_back(section.first);
}

void IniFile::SetString(const std::string& section, const std::string& key, const std::string& value)
{
    m_sections[section][key] = value;
}

void IniFile::SetStringN(
    const std::string& section, const std::string& key, const std::string& value, std::size_t maxLength)
{
    SetString(section, key, win::TruncateBytes(value, maxLength));
}

IniFile::Keys* IniFile::LookupSection(const std::string& name)
{
    if (m_cachedSection != nullptr && m_cachedName == name)
        return m_cachedSection;
    const auto it = m_sections.find(name);
    m_cachedSection = it == m_sections.end() ? nullptr : &it->second;
    m_cachedName = name;
    return m_cachedSection;
}

// A read never adds a key: counts taken from a damaged file would otherwise
// grow the store by one key per missing entry.
const std::string* IniFile::LookupValue(const std::string& section, const std::string& key)
{
    if (m_sections.empty())
        return nullptr;
    const Keys* keys = LookupSection(section);
    if (keys == nullptr)
        return nullptr;
    const auto found = keys->find(key);
    return found == keys->end() || found->second.empty() ? nullptr : &found->second;
}

std::string IniFile::GetString(const std::string& section, const std::string& key, const char* def)
{
    const std::string* value = LookupValue(section, key);
    return value != nullptr ? *value : std::string(def != nullptr ? def : "");
}

std::string IniFile::GetStringDef(const std::string& section, const std::string& key, const std::string& def)
{
    const std::string* value = LookupValue(section, key);
    return value != nullptr ? *value : def;
}

std::size_t IniFile::GetStringN(const std::string& section, const std::string& key, char* buffer, std::size_t size)
{
    if (m_sections.empty())
        return 0;
    const std::string* value = LookupValue(section, key);
    const std::size_t length = value != nullptr ? value->size() : 0;
    if (size > 0) {
        const std::size_t copied = length < size - 1 ? length : size - 1;
        if (copied > 0)
            std::memcpy(buffer, value->data(), copied);
        buffer[copied] = '\0';
    }
    return length;
}

void IniFile::SetInt(const std::string& section, const std::string& key, int value)
{
    SetString(section, key, FormatInt(value));
}

int IniFile::GetInt(const std::string& section, const std::string& key, int def)
{
    const std::string* value = LookupValue(section, key);
    return value != nullptr ? std::atoi(value->c_str()) : def;
}

void IniFile::SetBool(const std::string& section, const std::string& key, BOOL value)
{
    SetString(section, key, value ? "1" : "0");
}

BOOL IniFile::GetBool(const std::string& section, const std::string& key, BOOL def)
{
    return GetInt(section, key, def) != 0 ? TRUE : FALSE;
}

void IniFile::SetInt64(const std::string& section, const std::string& key, INT64 value)
{
    SetString(section, key, FormatText("%" PRId64, value));
}

void IniFile::SetDouble(const std::string& section, const std::string& key, double value)
{
    SetString(section, key, FormatNumber(value));
}

// The default takes the same round trip through the number format as a stored value.
double IniFile::GetDouble(const std::string& section, const std::string& key, double def)
{
    const std::string* value = LookupValue(section, key);
    return std::atof(value != nullptr ? value->c_str() : FormatNumber(def).c_str());
}

void IniFile::SetDoubleBits(const std::string& section, const std::string& key, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    SetString(section, key, FormatText("%" PRIx64, bits));
}

double IniFile::GetDoubleBits(const std::string& section, const std::string& key, double def)
{
    const std::string* value = LookupValue(section, key);
    if (value == nullptr)
        return def;
    const std::uint64_t bits = std::strtoull(value->c_str(), nullptr, 16);
    double result = 0;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

void IniFile::SetRect(const std::string& section, const std::string& key, const RECT& rect)
{
    SetString(section, key,
        FormatText("%ld,%ld,%ld,%ld", static_cast<long>(rect.left), static_cast<long>(rect.top),
            static_cast<long>(rect.right), static_cast<long>(rect.bottom)));
}

void IniFile::GetRect(const std::string& section, const std::string& key, RECT& rect)
{
    std::vector<std::string> fields;
    if (SplitValue(GetString(section, key), kListSeparator, fields) != 4)
        return;
    rect.left = std::atoi(fields[0].c_str());
    rect.top = std::atoi(fields[1].c_str());
    rect.right = std::atoi(fields[2].c_str());
    rect.bottom = std::atoi(fields[3].c_str());
}

void IniFile::SetFont(const std::string& section, const std::string& key, const LOGFONT& font)
{
    SetString(section, key,
        FormatText("%ld,%ld,%ld,%ld,%ld,%d,%d,%d,%d,%d,%d,%d,%d,%s", static_cast<long>(font.lfHeight),
            static_cast<long>(font.lfWidth), static_cast<long>(font.lfEscapement),
            static_cast<long>(font.lfOrientation), static_cast<long>(font.lfWeight), font.lfItalic, font.lfUnderline,
            font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,
            font.lfPitchAndFamily, std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)).c_str()));
}

void IniFile::GetFont(const std::string& section, const std::string& key, LOGFONT& font)
{
    std::vector<std::string> fields;
    if (SplitValue(GetString(section, key), kListSeparator, fields) != 14)
        return;
    LONG* const numbers[] = { &font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight };
    BYTE* const bytes[] = { &font.lfItalic, &font.lfUnderline, &font.lfStrikeOut, &font.lfCharSet, &font.lfOutPrecision,
        &font.lfClipPrecision, &font.lfQuality, &font.lfPitchAndFamily };
    std::size_t field = 0;
    for (LONG* number : numbers)
        *number = std::atoi(fields[field++].c_str());
    for (BYTE* byte : bytes)
        *byte = static_cast<BYTE>(std::atoi(fields[field++].c_str()));
    const std::string& face = fields[field];
    const std::size_t length = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, face.data(), length);
}

void IniFile::SetBase64(const std::string& section, const std::string& key, const std::string& text)
{
    SetString(section, key, text.empty() ? std::string() : Base64EncodeText(text.data(), text.size()));
}

std::string IniFile::GetBase64(const std::string& section, const std::string& key, const std::string& def)
{
    const std::string* value = LookupValue(section, key);
    if (value == nullptr)
        return def;
    std::string decoded(Base64DecodedLength(value->size()) + 1, '\0');
    if (Base64Decode(value->data(), value->size(), decoded.data()) < 0)
        return def;
    return std::string(decoded.c_str());
}

void IniFile::SetIntArray(const std::string& section, const std::string& key, const int* values, int count)
{
    SetString(section, key, JoinFormatted(values, count, FormatInt));
}

int IniFile::GetIntArray(const std::string& section, const std::string& key, int* values, int count)
{
    return FillArray(section, key, values, count, [](const std::string& field) { return std::atoi(field.c_str()); });
}

void IniFile::SetLongArray(const std::string& section, const std::string& key, const long* values, int count)
{
    SetString(section, key, JoinFormatted(values, count, FormatLong));
}

int IniFile::GetLongArray(const std::string& section, const std::string& key, long* values, int count)
{
    return FillArray(section, key, values, count, [](const std::string& field) { return std::atol(field.c_str()); });
}

void IniFile::SetCharArray(const std::string& section, const std::string& key, const signed char* values, int count)
{
    SetString(section, key, JoinFormatted(values, count, [](signed char value) { return FormatInt(value); }));
}

int IniFile::GetCharArray(const std::string& section, const std::string& key, signed char* values, int count)
{
    return FillArray(section, key, values, count,
        [](const std::string& field) { return static_cast<signed char>(std::atoi(field.c_str())); });
}

void IniFile::SetBoolArray(const std::string& section, const std::string& key, const BYTE* values, int count)
{
    SetString(section, key, JoinFormatted(values, count, [](BYTE value) { return std::string(value ? "1" : "0"); }));
}

int IniFile::GetBoolArray(const std::string& section, const std::string& key, BYTE* values, int count)
{
    return FillArray(section, key, values, count,
        [](const std::string& field) { return static_cast<BYTE>(std::atoi(field.c_str()) != 0); });
}

void IniFile::SetShortArray(const std::string& section, const std::string& key, const short* values, int count)
{
    SetString(section, key, JoinFormatted(values, count, [](short value) { return FormatInt(value); }));
}

// Unlike the other arrays, no field changes nothing, and the count set is returned.
int IniFile::GetShortArray(const std::string& section, const std::string& key, short* values, int count)
{
    const int found = ForEachListField(GetString(section, key), [&](int index, std::string_view field) {
        if (index < count)
            values[index] = static_cast<short>(std::atoi(std::string(field).c_str()));
    });
    return found < count ? found : count;
}

void IniFile::SetDoubleArray(const std::string& section, const std::string& key, const double* values, int count)
{
    SetString(section, key, JoinFormatted(values, count, [this](double value) { return FormatNumber(value); }));
}

int IniFile::GetDoubleArray(const std::string& section, const std::string& key, double* values, int count)
{
    const int found = ForEachListField(GetString(section, key), [&](int index, std::string_view field) {
        if (index < count)
            values[index] = std::atof(std::string(field).c_str());
    });
    for (int i = std::max(found, 0); i < count; ++i)
        values[i] = 0.0;
    return found;
}

void IniFile::SetStringArray(const std::string& section, const std::string& key, const std::string* values, int count)
{
    SetString(section, key, JoinFormatted(values, count, [](const std::string& value) { return value; }));
}

int IniFile::GetStringArray(const std::string& section, const std::string& key, std::string* values, int count)
{
    const int found = ForEachListField(GetString(section, key), [&](int index, std::string_view field) {
        if (index < count)
            values[index] = std::string(field);
    });
    if (found == 0)
        return 0;
    for (int i = found; i < count; ++i)
        values[i].clear();
    return count;
}

void IniFile::SetIntList(const std::string& section, const std::string& key, const std::vector<int>& values)
{
    SetIntArray(section, key, values.data(), static_cast<int>(values.size()));
}

int IniFile::GetIntList(const std::string& section, const std::string& key, std::vector<int>& values)
{
    return FillList(section, key, values, [](const std::string& field) { return std::atoi(field.c_str()); });
}

void IniFile::SetLongList(const std::string& section, const std::string& key, const std::vector<long>& values)
{
    SetLongArray(section, key, values.data(), static_cast<int>(values.size()));
}

int IniFile::GetLongList(const std::string& section, const std::string& key, std::vector<long>& values)
{
    return FillList(section, key, values, [](const std::string& field) { return std::atol(field.c_str()); });
}

void IniFile::SetDoubleList(const std::string& section, const std::string& key, const std::vector<double>& values)
{
    SetDoubleArray(section, key, values.data(), static_cast<int>(values.size()));
}

int IniFile::GetDoubleList(const std::string& section, const std::string& key, std::vector<double>& values)
{
    return FillList(section, key, values, [](const std::string& field) { return std::atof(field.c_str()); });
}

void IniFile::SetInt64List(const std::string& section, const std::string& key, const std::vector<INT64>& values)
{
    SetString(section, key, JoinFormatted(values.data(), static_cast<int>(values.size()), [](INT64 value) {
        return FormatText("%" PRId64, value);
    }));
}

int IniFile::GetInt64List(const std::string& section, const std::string& key, std::vector<INT64>& values)
{
    return FillList(section, key, values,
        [](const std::string& field) { return static_cast<INT64>(std::strtoll(field.c_str(), nullptr, 10)); });
}

void IniFile::SetStringList(const std::string& section, const std::string& key, const std::vector<std::string>& values)
{
    SetString(section, key, JoinTexts(values, ','));
}

int IniFile::GetStringList(const std::string& section, const std::string& key, std::vector<std::string>& values)
{
    SplitValue(GetString(section, key), kListSeparator, values);
    return static_cast<int>(values.size());
}

void IniFile::SetBoolVector(const std::string& section, const std::string& key, const std::vector<bool>& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += kListSeparator;
        text += values[i] ? "1" : "0";
    }
    SetString(section, key, text);
}

int IniFile::GetBoolVector(const std::string& section, const std::string& key, std::vector<bool>& values)
{
    std::vector<int> numbers;
    GetIntList(section, key, numbers);
    values.clear();
    for (int number : numbers)
        values.push_back(number != 0);
    return static_cast<int>(values.size());
}

void IniFile::SetStringListSep(
    const std::string& section, const std::string& key, const std::vector<std::string>& values, char separator)
{
    SetString(section, key, JoinTexts(values, separator));
}

std::vector<std::string> IniFile::GetStringListSep(const std::string& section, const std::string& key, char separator)
{
    return SplitAt(GetString(section, key), separator);
}

void IniFile::SetStringListBase64(
    const std::string& section, const std::string& key, const std::vector<std::string>& values, char separator)
{
    SetBase64(section, key, JoinTexts(values, separator));
}

std::vector<std::string> IniFile::GetStringListBase64(
    const std::string& section, const std::string& key, char separator)
{
    return SplitAt(GetBase64(section, key), separator);
}

int IniFile::SplitValue(const std::string& text, const std::string& separator, std::vector<std::string>& fields)
{
    fields.clear();
    if (text.empty())
        return 0;
    if (separator.empty()) {
        fields.push_back(text);
        return 1;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    return static_cast<int>(fields.size());
}

std::string IniFile::FormatValue(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    return text;
}

const IniFile::Keys* IniFile::FindSection(const std::string& name) const
{
    const auto it = m_sections.find(name);
    return it == m_sections.end() ? nullptr : &it->second;
}

std::string IniFile::FormatNumber(double value) const
{
    return FormatValue(m_numberFormat.c_str(), value);
}
