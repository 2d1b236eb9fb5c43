/*
 * Moves one record of settings between memory, an ini file and a registry profile. A full load
 * reads the shared keys, the measurement keys, the sampling section, the password and the function
 * keys, then runs the caller's hook and marks the record as loaded. A full save writes the same
 * groups back and is refused until that mark is set. The placement of a monitor instance has its
 * own load and save; its load does not set the mark, yet its save needs it. Two further methods
 * derive a data-file name and the start key's number from the record.
 */
#include "app/CEnvironmentSettings.h"

#include "app/CRegistryProfile.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "win/io/FileSystem.h"
#include "win/system/SecretProtection.h"
#include "win/text/Cp932.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr char kEnvironment[] = "Environment";
constexpr char kWindowSize[] = "WindowSize";
constexpr char kSamplingInfo[] = "SamplingInfo";
constexpr char kFuncKey[] = "FuncKey";
constexpr char kPasswordEntry[] = "ZelmoraVer";
constexpr char kCurrentVersion[] = "2.0";
constexpr COLORREF kWhite = RGB(255, 255, 255);
// A data-file name fits a buffer of 260 bytes with its terminating zero.
constexpr std::size_t kFileNameLimit = 259;
constexpr char kDataFileExtension[] = ".SBD";

// The indexes count from 0, so index 3 is F4 and index 4 is F5. GetStartFunctionKey searches for
// the same text as the entry at index 4, so the two literals must stay equal.
constexpr CEnvironmentSettings::FunctionKeyDefault kDefaultFunctionKeys[] = {
    { 3, "計測終了" },
    { 4, "計測開始" },
    { 5, "前ページ" },
    { 6, "次ページ" },
};

std::string StoredPath(const std::string& text)
{
    return win::ToSlashes(text);
}

// Fills a fixed character array so that it ends in a zero: at most size - 1 bytes are copied over
// a cleared field, which also removes the rest of a longer earlier text. The size must be at least
// 1, since size - 1 would wrap around for 0.
void CopyField(char* field, std::size_t size, const std::string& text)
{
    const std::string fitted = win::TruncateBytes(text, size - 1);
    std::memset(field, 0, size);
    std::memcpy(field, fitted.data(), fitted.size());
}

// The search resumes behind the inserted text, so a replacement that contains the token is not
// replaced again. The token must not be empty, because an empty one is found at every position.
void ReplaceAll(std::string& text, const std::string& token, const std::string& replacement)
{
    for (std::size_t pos = text.find(token); pos != std::string::npos; pos = text.find(token, pos + replacement.size()))
        text.replace(pos, token.size(), replacement);
}

} // namespace

std::string CEnvironmentSettings::EnvironmentFilePath(const std::string& programFolder, const std::string& programName)
{
    return programFolder + "/" + programName + ".ini";
}

std::string CEnvironmentSettings::MonitorFilePath(const std::string& environmentFilePath)
{
    const std::size_t slash = environmentFilePath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = environmentFilePath.rfind('.');
    // A dot that belongs to a folder name does not count as the start of an extension.
    // "/a/Env.ini" becomes "/a/Env2nd.ini", while "/a.b/Env" has its last dot before the name and
    // becomes "/a.b/Env2nd".
    if (dot == std::string::npos || dot < nameStart)
        dot = environmentFilePath.size();
    return environmentFilePath.substr(0, dot) + "2nd" + environmentFilePath.substr(dot);
}

// Sets the members that have no initializer in the class, so that a record is usable before any
// file is read. The function keys get the same defaults that LoadSettings passes on.
CEnvironmentSettings::CEnvironmentSettings()
    : DataPath(win::GetDefaultDataFolder())
{
    for (COLORREF& color : CustomColors)
        color = kWhite;
    InitSamplingStartDefaults(SamplingStart);
    for (const FunctionKeyDefault& key : kDefaultFunctionKeys)
        FunctionKeyEvents[key.index] = key.command;
}

// The hook runs after the record is filled, so it can read or override what was loaded. The loaded
// mark comes last; on a first load, a save attempted from inside the hook is therefore still
// refused.
void CEnvironmentSettings::LoadSettings(const std::string& path, CRegistryProfile& profile, const StoreHook& afterRead)
{
    IniFile ini;
    ini.Load(path);
    ReadSharedKeys(ini);
    ReadMeasurementKeys(ini);
    ReadSamplingInfo(ini);
    ReadOperatorPassword(profile);
    ReadFunctionKeys(ini, kDefaultFunctionKeys);
    if (afterRead)
        afterRead(ini);
    m_loaded = true;
}

void CEnvironmentSettings::ReadSharedKeys(IniFile& ini)
{
    // All entries return to white first, so a list shorter than 16 leaves the rest white instead
    // of keeping colours of an earlier read. Entries beyond the sixteenth are ignored.
    for (COLORREF& color : CustomColors)
        color = kWhite;
    std::vector<long> colors;
    ini.GetLongList(kEnvironment, "CustomColor", colors);
    for (std::size_t i = 0; i < colors.size() && i < kCustomColorCount; ++i)
        CustomColors[i] = static_cast<COLORREF>(colors[i]);

    const std::string dataPath = ini.GetString(kEnvironment, "DATAPATH");
    DataPath = dataPath.empty() ? win::GetDefaultDataFolder() : StoredPath(dataPath);
    // Just the first character counts. An empty string yields its terminating zero here, which is
    // the value for no backup drive.
    BackupDrive = ini.GetString(kEnvironment, "BACKUP_DRIVE")[0];
    BackColor = static_cast<COLORREF>(ini.GetInt(kEnvironment, "BACK_COLOR", static_cast<int>(kWhite)));
    // This value is kept as text, like the page width and height below. The conversion gives 0 for
    // text that does not begin with a number; the default applies to a missing key.
    BackPrintColor = std::atoi(ini.GetString(kEnvironment, "BackPrintColor", "0").c_str());
    ChannelType = ini.GetInt(kEnvironment, "ChannelType", 0);
    AutoStart = ini.GetInt(kEnvironment, "AutoStart", 0);
    DataListTimeType = ini.GetInt(kEnvironment, "DataListTimeType", 0);
    DataListColumnType = ini.GetInt(kEnvironment, "DataListColumnType", 0);
    // Cleared before the read, as is the main window's rectangle below, so that coordinates from
    // an earlier load cannot remain when the file supplies none.
    ViewWindowRect = RECT {};
    ini.GetRect(kEnvironment, "ViewWindowRect", ViewWindowRect);
    ViewWindowMax = ini.GetInt(kEnvironment, "ViewWindowMax", 0);
    MainWindowRect = RECT {};
    ini.GetRect(kEnvironment, "MainWindowRect", MainWindowRect);
    MainWindowMax = ini.GetInt(kEnvironment, "MainWindowMax", 0);
    CsvDefaultPath = StoredPath(ini.GetString(kEnvironment, "CsvDefaultPath"));

    PageWidth = std::atol(ini.GetString(kWindowSize, "Width", "800").c_str());
    PageHeight = std::atol(ini.GetString(kWindowSize, "Height", "600").c_str());
    ActiveTitle = ini.GetString(kSamplingInfo, "ActiveTitle");

    ToolBarStringEnable = ini.GetInt(kEnvironment, "ToolBarStringEnable", 0);
    TextConvNo = ini.GetInt(kEnvironment, "TextConvNo", 0);
    TextConvTitle = ini.GetInt(kEnvironment, "TextConvTitle", 1);
    TextConvTag = ini.GetInt(kEnvironment, "TextConvTag", 0);
    TextConvTime = ini.GetInt(kEnvironment, "TextConvTime", 0);
}

void CEnvironmentSettings::ReadMeasurementKeys(IniFile& ini)
{
    SoundFileName = StoredPath(ini.GetString(kEnvironment, "SoundFileName"));
    AlarmBeepNone = ini.GetInt(kEnvironment, "AlarmBeepNone", 0);
    AfterPageDouki = ini.GetInt(kEnvironment, "AfterPageDouki", 0);
    AdminTimeOut = ini.GetInt(kEnvironment, "AdminTimeOut", 10);
    FileNamePattern = ini.GetString(kEnvironment, "FileNamePattern", "YYYYMMDDhhmmss");
    MonitorModeStart = ini.GetInt(kEnvironment, "MonitorModeStart", 0);
    FileDeleteFlag = ini.GetInt(kEnvironment, "FileDeleteFlag", 0);
    FileDeleteDays = ini.GetInt(kEnvironment, "FileDeleteDays", 10);
    SimulationInterval = ini.GetInt(kEnvironment, "SimulationInterval", 100);
    ErrorRetry = ini.GetBool(kEnvironment, "ErrorRetry", FALSE);
    ErrorRetryNum = ini.GetInt(kEnvironment, "ErrorRetryNum", 0);
}

// Reads the sampling section in two steps: the keys common to both layouts, then the widths and
// start options according to the file's version. Type has to be read before the version test,
// because ReadEarlierSamplingInfo chooses its conversion by it.
void CEnvironmentSettings::ReadSamplingInfo(IniFile& ini)
{
    SAMPLING_START_INFO defaults;
    InitSamplingStartDefaults(defaults);
    SAMPLING_START_INFO& info = SamplingStart;
    const auto readShort = [&ini](const char* key, std::int16_t def) {
        return static_cast<std::int16_t>(ini.GetInt(kSamplingInfo, key, def));
    };
    info.Type = readShort("Type", defaults.Type);
    info.Type2StartHour = readShort("Type2StartHour", defaults.Type2StartHour);
    info.Type2StartMinute = readShort("Type2StartMinute", defaults.Type2StartMinute);
    info.Type2EndHour = readShort("Type2EndHour", defaults.Type2EndHour);
    info.Type2EndMinute = readShort("Type2EndMinute", defaults.Type2EndMinute);
    // A file without a Version key counts as "1.0" and takes the conversion branch. The comparison
    // is an exact text match, so a different spelling of the number takes that branch too.
    if (ini.GetString(kSamplingInfo, "Version", "1.0") == kCurrentVersion) {
        info.Type3Width = ini.GetDouble(kSamplingInfo, "Type3Width", defaults.Type3Width);
        info.Type4Width = ini.GetInt(kSamplingInfo, "Type4Width", defaults.Type4Width);
        info.Type4NowStart = ini.GetInt(kSamplingInfo, "Type4NowStart", defaults.Type4NowStart);
        info.FileSeparateHour = readShort("FileSeparateHour", defaults.FileSeparateHour);
    } else {
        ReadEarlierSamplingInfo(ini);
    }
    CopyField(info.Bikou, sizeof info.Bikou, ini.GetString(kSamplingInfo, "Bikou"));
}

// Files before version 2.0 had one "Width": tenths of an hour for the fixed
// duration, else the period in days.
void CEnvironmentSettings::ReadEarlierSamplingInfo(IniFile& ini)
{
    SAMPLING_START_INFO& info = SamplingStart;
    // With Type 2, a Width of 25 gives a Type3Width of 2.5 and a Type4Width of 1. With another
    // type the same Width gives a Type3Width of 1.0 and a Type4Width of 25. The divisor is 10.0
    // because an integer division would lose the tenths.
    if (info.Type == 2) {
        info.Type3Width = ini.GetInt(kSamplingInfo, "Width", 10) / 10.0;
        info.Type4Width = 1;
    } else {
        info.Type3Width = 1.0;
        info.Type4Width = ini.GetInt(kSamplingInfo, "Width", 1);
    }
    info.Type4NowStart = ini.GetInt(kSamplingInfo, "NowStart", 0);
    info.FileSeparateHour = 4;
}

void CEnvironmentSettings::ReadFunctionKeys(IniFile& ini, std::span<const FunctionKeyDefault> defaults)
{
    for (int i = 0; i < kFunctionKeyCount; ++i)
        FunctionKeyEvents[i] = ini.GetString(kFuncKey, FormatText("Event%d", i));
    // Defaults fill in after all names are read, and just where a name is empty. A key that has a
    // default therefore cannot be kept unassigned: if its name is saved empty, the next load
    // assigns the default again.
    for (const FunctionKeyDefault& key : defaults) {
        if (FunctionKeyEvents[key.index].empty())
            FunctionKeyEvents[key.index] = key.command;
    }
}

void CEnvironmentSettings::WriteFunctionKeys(IniFile& ini) const
{
    for (int i = 0; i < kFunctionKeyCount; ++i)
        ini.SetString(kFuncKey, FormatText("Event%d", i), FunctionKeyEvents[i]);
}

// Takes the password from the profile in either of two forms, protected or plain, and tells them
// apart with IsProtectedSecret. An empty entry passes as plain text and leaves the password empty.
void CEnvironmentSettings::ReadOperatorPassword(CRegistryProfile& profile)
{
    const std::string stored = profile.GetProfileString(kEnvironment, kPasswordEntry);
    OperatorPassword.clear();
    if (!win::IsProtectedSecret(stored)) {
        // Earlier installations stored it in plain text; the next save protects it.
        OperatorPassword = stored;
        return;
    }
    if (!win::UnprotectSecret(stored, OperatorPassword)) {
        // Whatever a failed decryption left in the output is discarded, and the log names the
        // profile's path but not the stored text.
        OperatorPassword.clear();
        WriteLog("オペレータパスワードを復号できません [%s]\n", profile.GetPath().c_str());
    }
}

// Saves to two places, and the result is TRUE just when both succeed. A password failure does not
// stop the ini file from being written, so FALSE does not mean that nothing was saved.
BOOL CEnvironmentSettings::SaveSettings(
    const std::string& path, CRegistryProfile& profile, const StoreHook& beforeWrite)
{
    if (!m_loaded || m_monitorInstance)
        return FALSE;
    // Keys this build does not know stay as they are.
    IniFile ini;
    // The existing file has to be loaded before the Write methods run; loading it afterwards could
    // put old values over the new ones.
    ini.Load(path);
    WriteSharedKeys(ini);
    WriteMeasurementKeys(ini);
    WriteSamplingInfo(ini);
    WriteFunctionKeys(ini);
    const BOOL passwordSaved = WriteOperatorPassword(profile);
    // The hook comes after the record's own keys, so it can add to them or replace them before the
    // file is written.
    if (beforeWrite)
        beforeWrite(ini);
    const BOOL fileSaved = ini.SaveAndClear(path, TRUE);
    return passwordSaved && fileSaved ? TRUE : FALSE;
}

void CEnvironmentSettings::WriteSharedKeys(IniFile& ini) const
{
    ini.SetString(kEnvironment, "DATAPATH", DataPath);
    std::vector<long> colors(CustomColors, CustomColors + kCustomColorCount);
    ini.SetLongList(kEnvironment, "CustomColor", colors);
    // A character below 'A', including the 0 for no drive, is stored as an empty string, which
    // reads back as 0.
    ini.SetString(kEnvironment, "BACKUP_DRIVE", BackupDrive >= 'A' ? std::string(1, BackupDrive) : std::string());
    ini.SetInt(kEnvironment, "BACK_COLOR", static_cast<int>(BackColor));
    ini.SetString(kEnvironment, "BackPrintColor", FormatText("%d", BackPrintColor));
    ini.SetInt(kEnvironment, "ChannelType", ChannelType);
    ini.SetInt(kEnvironment, "AutoStart", AutoStart);
    ini.SetInt(kEnvironment, "DataListTimeType", DataListTimeType);
    ini.SetInt(kEnvironment, "DataListColumnType", DataListColumnType);
    ini.SetRect(kEnvironment, "ViewWindowRect", ViewWindowRect);
    ini.SetInt(kEnvironment, "ViewWindowMax", ViewWindowMax);
    ini.SetRect(kEnvironment, "MainWindowRect", MainWindowRect);
    ini.SetInt(kEnvironment, "MainWindowMax", MainWindowMax);
    ini.SetString(kEnvironment, "CsvDefaultPath", CsvDefaultPath);
    ini.SetString(kWindowSize, "Width", FormatText("%ld", PageWidth));
    ini.SetString(kWindowSize, "Height", FormatText("%ld", PageHeight));
    ini.SetString(kSamplingInfo, "ActiveTitle", ActiveTitle);
    ini.SetInt(kEnvironment, "ToolBarStringEnable", ToolBarStringEnable);
    ini.SetInt(kEnvironment, "TextConvNo", TextConvNo);
    ini.SetInt(kEnvironment, "TextConvTitle", TextConvTitle);
    ini.SetInt(kEnvironment, "TextConvTag", TextConvTag);
    ini.SetInt(kEnvironment, "TextConvTime", TextConvTime);
}

void CEnvironmentSettings::WriteMeasurementKeys(IniFile& ini) const
{
    ini.SetString(kEnvironment, "SoundFileName", SoundFileName);
    ini.SetInt(kEnvironment, "AlarmBeepNone", AlarmBeepNone);
    ini.SetInt(kEnvironment, "AfterPageDouki", AfterPageDouki);
    ini.SetInt(kEnvironment, "AdminTimeOut", AdminTimeOut);
    ini.SetString(kEnvironment, "FileNamePattern", FileNamePattern);
    ini.SetInt(kEnvironment, "MonitorModeStart", MonitorModeStart);
    ini.SetInt(kEnvironment, "FileDeleteFlag", FileDeleteFlag);
    ini.SetInt(kEnvironment, "FileDeleteDays", FileDeleteDays);
    ini.SetInt(kEnvironment, "SimulationInterval", SimulationInterval);
    ini.SetBool(kEnvironment, "ErrorRetry", ErrorRetry);
    ini.SetInt(kEnvironment, "ErrorRetryNum", ErrorRetryNum);
}

void CEnvironmentSettings::WriteSamplingInfo(IniFile& ini) const
{
    const SAMPLING_START_INFO& info = SamplingStart;
    // The section is written in the current layout, whatever version was loaded. This marker makes
    // the next load skip the conversion of the earlier keys, so it must change together with the
    // keys written below.
    ini.SetString(kSamplingInfo, "Version", kCurrentVersion);
    ini.SetInt(kSamplingInfo, "Type", info.Type);
    ini.SetInt(kSamplingInfo, "Type2StartHour", info.Type2StartHour);
    ini.SetInt(kSamplingInfo, "Type2StartMinute", info.Type2StartMinute);
    ini.SetInt(kSamplingInfo, "Type2EndHour", info.Type2EndHour);
    ini.SetInt(kSamplingInfo, "Type2EndMinute", info.Type2EndMinute);
    ini.SetDouble(kSamplingInfo, "Type3Width", info.Type3Width);
    ini.SetInt(kSamplingInfo, "Type4Width", info.Type4Width);
    ini.SetInt(kSamplingInfo, "Type4NowStart", info.Type4NowStart);
    ini.SetInt(kSamplingInfo, "FileSeparateHour", info.FileSeparateHour);
    // The length is bounded by the array, so the copy stops at its end even if the field holds no
    // zero.
    ini.SetString(kSamplingInfo, "Bikou", std::string(info.Bikou, strnlen(info.Bikou, sizeof info.Bikou)));
}

BOOL CEnvironmentSettings::WriteOperatorPassword(CRegistryProfile& profile) const
{
    std::string stored;
    // An empty password skips the protection and is written as an empty string, which removes the
    // stored one. If protection fails, the method returns before the write.
    if (!OperatorPassword.empty() && !win::ProtectSecret(OperatorPassword, stored)) {
        // Never stored in the clear; the profile keeps what it held.
        WriteLog("オペレータパスワードを保護できません [%s]\n", profile.GetPath().c_str());
        return FALSE;
    }
    return profile.WriteProfileString(kEnvironment, kPasswordEntry, stored);
}

// Fills the placement members from the monitor instance's file. Call it after LoadSettings, not
// before: LoadSettings reads both rectangles from its own file and would overwrite the ones set
// here.
void CEnvironmentSettings::LoadViewRect(const std::string& path, const StoreHook& afterRead)
{
    IniFile ini;
    ini.Load(path);
    ViewWindowRect = RECT {};
    ini.GetRect(kEnvironment, "ViewWindowRect", ViewWindowRect);
    ViewWindowMax = ini.GetInt(kEnvironment, "ViewWindowMax", 0);
    SecondPageNo = ini.GetInt(kEnvironment, "SecondPageNo", 0);
    WindowStyle = ini.GetInt(kEnvironment, "WindowStyle", 0);
    // A monitor instance uses one placement for both layouts.
    MainWindowRect = ViewWindowRect;
    MainWindowMax = ViewWindowMax;
    if (afterRead)
        afterRead(ini);
}

// Unlike SaveSettings, this does not test for a monitor instance, and it starts from an empty
// store instead of the existing file. The main window's keys receive the view window's values, so
// changes made to MainWindowRect alone are not saved here.
BOOL CEnvironmentSettings::SaveViewRect(const std::string& path, const StoreHook& beforeWrite)
{
    if (!m_loaded)
        return FALSE;
    IniFile ini;
    ini.SetRect(kEnvironment, "ViewWindowRect", ViewWindowRect);
    ini.SetInt(kEnvironment, "ViewWindowMax", ViewWindowMax);
    ini.SetRect(kEnvironment, "MainWindowRect", ViewWindowRect);
    ini.SetInt(kEnvironment, "MainWindowMax", ViewWindowMax);
    ini.SetInt(kEnvironment, "SecondPageNo", SecondPageNo);
    ini.SetInt(kEnvironment, "WindowStyle", WindowStyle);
    if (beforeWrite)
        beforeWrite(ini);
    return ini.SaveAndClear(path, TRUE);
}

// Expands the pattern with the local time and adds the extension. The default pattern gives 14
// digits, an 18-byte name with ".SBD".
std::string CEnvironmentSettings::MakeDataFileName(INT64 time) const
{
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local {};
    localtime_r(&seconds, &local);
    const int year = local.tm_year + 1900;
    // The fixed form for an empty pattern stops at the minutes, so two files started within the
    // same minute get the same name.
    if (FileNamePattern.empty())
        return FormatText("%d%02d%02d%02d%02d%s", year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            kDataFileExtension);
    std::string name = FileNamePattern;
    // "YYYY" must go before "YY": in the other order, the year 2024 would come out as "2424". The
    // tokens are case-sensitive, which keeps the month "MM" apart from the minute "mm". Inserted
    // values are digits, so no later token can match inside them.
    ReplaceAll(name, "YYYY", FormatText("%04d", year));
    ReplaceAll(name, "YY", FormatText("%02d", year % 100));
    ReplaceAll(name, "MM", FormatText("%02d", local.tm_mon + 1));
    ReplaceAll(name, "DD", FormatText("%02d", local.tm_mday));
    ReplaceAll(name, "hh", FormatText("%02d", local.tm_hour));
    ReplaceAll(name, "mm", FormatText("%02d", local.tm_min));
    ReplaceAll(name, "ss", FormatText("%02d", local.tm_sec));
    // The array size of the extension counts its terminating zero, so 5 - 1 = 4 bytes are reserved
    // and 259 - 4 = 255 remain for the name. Cutting before the extension is added keeps the
    // extension whole.
    const std::size_t room = kFileNameLimit - (sizeof kDataFileExtension - 1);
    if (name.size() > room) {
        WriteLog("データファイル名が長すぎるため切り詰めました [%s]\n", FileNamePattern.c_str());
        name = win::TruncateBytes(name, room);
    }
    return name + kDataFileExtension;
}

// Searches from F1 upwards, so the lowest key wins when several carry the command. With the
// default assignment, index 4 matches and the result is 5.
int CEnvironmentSettings::GetStartFunctionKey() const
{
    for (int i = 0; i < kFunctionKeyCount; ++i)
        if (FunctionKeyEvents[i] == "計測開始")
            return i + 1;
    return 0;
}
