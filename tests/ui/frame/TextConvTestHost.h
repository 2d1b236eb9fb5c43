#pragma once
// The application object of the text conversion tests: a measurement in
// memory or a data file to choose, settings and profile of its own, and a
// channel list filled with one item per channel of the set.

#include "acquisition/files/CDataMem.h"
#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CTextConvHost.h"
#include "win/controls/CListBox.h"
#include "win/io/File.h"
#include "win/kernel/CWinApp.h"

#include <string>
#include <vector>

class TextConvTestHost : public win::CWinApp, public CTextConvHost {
public:
    TextConvTestHost()
        : win::CWinApp("TextConvTest")
        , m_profile("Kavrent", "TextConvTest")
    {
    }

    BOOL IsMeasuring() const override { return Measuring; }
    CConditionInfoAll* GetCurrentCondition() override { return Condition; }
    CDataMem* GetDataStore() override { return Store; }
    std::string GetDataFilePath() const override { return DataFilePath; }
    CEnvironmentSettings& Settings() override { return m_settings; }
    CRegistryProfile& Profile() override { return m_profile; }
    void FillChannelListBox(const CConditionInfoAll* condition, win::CListBox* list, bool calculationOff) override
    {
        if (condition == nullptr || list == nullptr)
            return;
        const int count = condition->GetChannelCount(calculationOff ? CConditionInfoAll::kMeasuredChannels : 0);
        for (int i = 0; i < count; ++i)
            list->SetItemData(list->AddString(condition->GetChannelLabelText(i) + " " + condition->GetTitle(i)), i);
    }
    BOOL ChooseDataFileForText(std::string& path) override
    {
        ++Choices;
        path = ChosenFile;
        return ChosenFile.empty() ? FALSE : TRUE;
    }
    void OnTextOutputOpened(const std::string& path, win::File& file) override
    {
        OpenedOutputs.push_back(path);
        if (CloseOutput)
            file.Close();
    }

    BOOL Measuring = FALSE;
    CConditionInfoAll* Condition = nullptr;
    CDataMem* Store = nullptr;
    std::string DataFilePath;
    std::string ChosenFile;
    int Choices = 0;
    std::vector<std::string> OpenedOutputs;
    // The hook takes the file away, so that every write fails.
    bool CloseOutput = false;

private:
    CEnvironmentSettings m_settings;
    CRegistryProfile m_profile;
};
