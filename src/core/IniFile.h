/*
 * Holds ini text in memory as a two-level sorted map, from section name to keys and from key to
 * value, with every value kept as a string. The typed setters and getters for numbers, rectangles,
 * fonts, arrays and lists sit on top of that string store and name the section and key on each
 * call. These getters are non-const, as are the private lookups behind the cached section pointer,
 * so a const object is read through FindSection, GetSections or the text calls. The class has no
 * lock of its own: an object shared between threads needs one outside, even for reading.
 */
#pragma once
// The ini-style settings store behind every settings, condition, instrument,
// layout and catalogue file of the system.

#include "win/kernel/WinTypes.h"
#include "win/text/Cp932.h"

#include <cstdarg>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    using Keys = std::map<std::string, std::string, win::MultibyteLess>;
    using Sections = std::map<std::string, Keys, win::MultibyteLess>;

    static const char* const kHeaderLine;

    IniFile();
    // Explicit, so that a plain path string does not turn into a store where a function expects an
    // IniFile.
    explicit IniFile(const std::string& path);
    // Copying needs its own code because m_cachedSection points into this object's m_sections. A
    // member-by-member copy would leave the new object pointing into the other one's map, and
    // dangling once that one is gone.
    IniFile(const IniFile& other);
    IniFile& operator=(const IniFile& other);
    virtual ~IniFile();

    virtual BOOL Load(const std::string& path);
    virtual BOOL LoadFromHandle(int fd, std::size_t byteCount);
    virtual void Clear();
    // Default arguments of a virtual call come from the static type at the call, not from the
    // override that runs. An override should therefore repeat the same defaults, or the result
    // depends on the pointer type used.
    virtual BOOL Save(const std::string& path = std::string(), BOOL header = TRUE);
    virtual BOOL SaveAndClear(const std::string& path = std::string(), BOOL header = TRUE);
    virtual int GetLines(std::vector<std::string>& lines) const;
    // Takes a writable buffer, so neither a string literal nor the result of c_str() can be
    // passed; hand over a copy if the text is still needed unchanged.
    virtual void Parse(char* text);
    // A derived class that declares any GetText hides both forms of it, and needs a
    // using-declaration to keep the one without arguments.
    virtual void GetText(char* buffer, std::size_t limit = 0) const;
    virtual std::size_t GetTextLength() const;
    virtual void DeleteSection(const std::string& section);
    // A std::map key cannot be changed in place, so a rename means a new place in the order. Treat
    // pointers and iterators obtained for the old name as invalid afterwards.
    virtual void RenameSection(const std::string& oldName, const std::string& newName);
    virtual void GetSectionNames(std::vector<std::string>& names, BOOL clear = TRUE) const;

    // The whole text of GetLines, each line ended by CR LF.
    std::string GetText() const;

    void SetString(const std::string& section, const std::string& key, const std::string& value);
    void SetStringN(
        const std::string& section, const std::string& key, const std::string& value, std::size_t maxLength);
    std::string GetString(const std::string& section, const std::string& key, const char* def = "");
    std::string GetStringDef(const std::string& section, const std::string& key, const std::string& def);
    std::size_t GetStringN(const std::string& section, const std::string& key, char* buffer, std::size_t size);

    void SetInt(const std::string& section, const std::string& key, int value);
    int GetInt(const std::string& section, const std::string& key, int def = 0);
    void SetBool(const std::string& section, const std::string& key, BOOL value);
    BOOL GetBool(const std::string& section, const std::string& key, BOOL def = FALSE);
    void SetInt64(const std::string& section, const std::string& key, INT64 value);
    void SetDouble(const std::string& section, const std::string& key, double value);
    double GetDouble(const std::string& section, const std::string& key, double def = 0.0);
    void SetDoubleBits(const std::string& section, const std::string& key, double value);
    double GetDoubleBits(const std::string& section, const std::string& key, double def = 0.0);
    void SetRect(const std::string& section, const std::string& key, const RECT& rect);
    void GetRect(const std::string& section, const std::string& key, RECT& rect);
    void SetFont(const std::string& section, const std::string& key, const LOGFONT& font);
    void GetFont(const std::string& section, const std::string& key, LOGFONT& font);
    void SetBase64(const std::string& section, const std::string& key, const std::string& text);
    std::string GetBase64(const std::string& section, const std::string& key, const std::string& def = std::string());

    // In the array calls the count is the only bound known for the raw pointer: it must not exceed
    // the elements the caller really owns there.
    void SetIntArray(const std::string& section, const std::string& key, const int* values, int count);
    int GetIntArray(const std::string& section, const std::string& key, int* values, int count);
    void SetLongArray(const std::string& section, const std::string& key, const long* values, int count);
    int GetLongArray(const std::string& section, const std::string& key, long* values, int count);
    // Spelled signed char because the sign of plain char depends on the platform; -1 stays -1
    // everywhere.
    void SetCharArray(const std::string& section, const std::string& key, const signed char* values, int count);
    int GetCharArray(const std::string& section, const std::string& key, signed char* values, int count);
    void SetBoolArray(const std::string& section, const std::string& key, const BYTE* values, int count);
    int GetBoolArray(const std::string& section, const std::string& key, BYTE* values, int count);
    void SetShortArray(const std::string& section, const std::string& key, const short* values, int count);
    int GetShortArray(const std::string& section, const std::string& key, short* values, int count);
    void SetDoubleArray(const std::string& section, const std::string& key, const double* values, int count);
    int GetDoubleArray(const std::string& section, const std::string& key, double* values, int count);
    void SetStringArray(const std::string& section, const std::string& key, const std::string* values, int count);
    int GetStringArray(const std::string& section, const std::string& key, std::string* values, int count);

    void SetIntList(const std::string& section, const std::string& key, const std::vector<int>& values);
    int GetIntList(const std::string& section, const std::string& key, std::vector<int>& values);
    void SetLongList(const std::string& section, const std::string& key, const std::vector<long>& values);
    int GetLongList(const std::string& section, const std::string& key, std::vector<long>& values);
    void SetDoubleList(const std::string& section, const std::string& key, const std::vector<double>& values);
    int GetDoubleList(const std::string& section, const std::string& key, std::vector<double>& values);
    void SetInt64List(const std::string& section, const std::string& key, const std::vector<INT64>& values);
    int GetInt64List(const std::string& section, const std::string& key, std::vector<INT64>& values);
    void SetStringList(const std::string& section, const std::string& key, const std::vector<std::string>& values);
    int GetStringList(const std::string& section, const std::string& key, std::vector<std::string>& values);
    // std::vector<bool> packs its elements into bits and has no bool array inside, so it cannot go
    // through the pointer-based calls.
    void SetBoolVector(const std::string& section, const std::string& key, const std::vector<bool>& values);
    int GetBoolVector(const std::string& section, const std::string& key, std::vector<bool>& values);

    void SetStringListSep(
        const std::string& section, const std::string& key, const std::vector<std::string>& values, char separator);
    std::vector<std::string> GetStringListSep(const std::string& section, const std::string& key, char separator);
    void SetStringListBase64(
        const std::string& section, const std::string& key, const std::vector<std::string>& values, char separator);
    std::vector<std::string> GetStringListBase64(const std::string& section, const std::string& key, char separator);

    static int SplitValue(const std::string& text, const std::string& separator, std::vector<std::string>& fields);
    // Static, so the format string is argument 1 for the compiler's check; in a non-static member
    // the hidden object would shift both numbers by one. Pass text as c_str(), never as a
    // std::string.
    static std::string FormatValue(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const Keys* FindSection(const std::string& name) const;
    // Gives the live map, not a copy. Iteration follows the order of MultibyteLess, not the order
    // of lines in a file.
    const Sections& GetSections() const { return m_sections; }
    const std::string& GetPath() const { return m_path; }

private:
    Keys* LookupSection(const std::string& name);
    const std::string* LookupValue(const std::string& section, const std::string& key);
    // The view does not own its characters, so the name must be copied before the parsed text goes
    // away.
    Keys* BeginParsedSection(std::string_view line);
    std::string TextForFile(BOOL header) const;
    void LogWriteError(int error) const;
    std::string FormatNumber(double value) const;
    // Declared without a body here, so the definition must be visible in the source that
    // instantiates it.
    template <typename T, typename Convert>
    int FillArray(const std::string& section, const std::string& key, T* values, int count, Convert convert);
    template <typename T, typename Convert>
    int FillList(const std::string& section, const std::string& key, std::vector<T>& values, Convert convert);

    Sections m_sections;
    // Points at a value inside m_sections. Adding other sections leaves it valid, since std::map
    // nodes do not move, but erasing its section or clearing the map makes it dangle, so it must
    // be reset then.
    Keys* m_cachedSection = nullptr;
    // Belongs with m_cachedSection: change or reset the two together.
    std::string m_cachedName;
    std::string m_path;
    // As a printf format this keeps six significant digits: 1234567.0 becomes 1.23457e+06, so such
    // a text does not always read back as the same double.
    std::string m_numberFormat = "%g";
};
