#pragma once
// What the text conversion needs of the program's application object: the
// current condition, the data store and the data file of a running
// measurement, the settings that remember the conversion's choices, the
// channel-list filler, the data-file selection dialog and the hook told of
// every text file opened for output. The application implements it; tests
// fake it.

#include "win/kernel/WinTypes.h"

#include <string>

class CConditionInfoAll;
class CDataMem;
class CEnvironmentSettings;
class CRegistryProfile;

namespace win {
class CListBox;
class File;
} // namespace win

class CTextConvHost {
public:
    virtual ~CTextConvHost() = default;

    virtual BOOL IsMeasuring() const = 0;
    // Null while no condition is loaded or no store is made.
    virtual CConditionInfoAll* GetCurrentCondition() = 0;
    virtual CDataMem* GetDataStore() = 0;
    // The data file being recorded; empty when none.
    virtual std::string GetDataFilePath() const = 0;
    virtual CEnvironmentSettings& Settings() = 0;
    virtual CRegistryProfile& Profile() = 0;
    // One item per measured channel, then (unless calculationOff) per
    // computed channel, with the channel index as item data.
    virtual void FillChannelListBox(const CConditionInfoAll* condition, win::CListBox* list, bool calculationOff) = 0;
    // The data-file selection dialog; TRUE on OK with the chosen file.
    virtual BOOL ChooseDataFileForText(std::string& path) = 0;
    // Told of a text output file just opened.
    virtual void OnTextOutputOpened(const std::string& path, win::File& file) = 0;
};

// The running program's host; null when the application object is none.
CTextConvHost* GetTextConvHost();
