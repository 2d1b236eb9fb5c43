#pragma once
// The event button's settings dialog: the event and its parameters, the
// label, font, colours, picture, shape and colour levels. Every control
// edits a working copy of the button made by the display-object factory;
// OK copies it back, Cancel drops it.

#include "ui/controls/HColorButton.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>

class CButtonObject;
struct EventCommandInfo;

constexpr UINT IDD_BUTTON_SET = 612;
constexpr int IDC_BUTTON_SET_EVENT = 2460;
constexpr int IDC_BUTTON_SET_PARAM1_LABEL = 2461;
constexpr int IDC_BUTTON_SET_PARAM1 = 2462;
constexpr int IDC_BUTTON_SET_PARAM2_LABEL = 2463;
constexpr int IDC_BUTTON_SET_PARAM2 = 2464;
constexpr int IDC_BUTTON_SET_CHOICES = 2465;
constexpr int IDC_BUTTON_SET_COLOR = 2466;
constexpr int IDC_BUTTON_SET_MULTILINE = 2467;
constexpr int IDC_BUTTON_SET_PICTURE = 2468;
constexpr int IDC_BUTTON_SET_TEXT = 2469;
constexpr int IDC_BUTTON_SET_DESCRIPTION = 2470;
constexpr int IDC_BUTTON_SET_TEXT_LABEL = 2471;
constexpr int IDC_BUTTON_SET_SHAPE = 2473;
constexpr int IDC_BUTTON_SET_LABEL = 2700;
constexpr int IDC_BUTTON_SET_PICTURE_BROWSE = 2720;
constexpr int IDC_BUTTON_SET_TEXT_BROWSE = 2721;
constexpr int IDC_BUTTON_SET_FONT = 2226;
constexpr int IDC_BUTTON_SET_FONT_FACE = 2224;
constexpr int IDC_BUTTON_SET_FONT_SIZE = 2225;
constexpr int IDC_BUTTON_SET_3D = 2227;
constexpr int IDC_BUTTON_SET_LEVELS = 2231;

class CButtonSetDlg : public win::CDialog {
public:
    // The longest folder the folder browser hands over.
    static constexpr int kMaxFolderLength = 259;

    // newObject: a button just placed takes the list's default event.
    // Throws std::bad_alloc when the factory makes no button for the type name.
    CButtonSetDlg(CButtonObject& button, bool newObject, win::CWnd* parent = nullptr);
    ~CButtonSetDlg() override;

    CButtonObject& WorkingCopy() { return *m_work; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const EventCommandInfo* ChosenEvent() const;
    void FillEvents();
    void FillChoices();
    void ShowParameterControls(const EventCommandInfo* entry, bool zeroDisabled);
    void ShowTextControls(const EventCommandInfo* entry);
    void ShowFontText();
    void OnEventChanged();
    void OnChoiceChanged();
    bool OnButton(int id);
    void ChooseColour();
    void ChooseFont();
    void ChooseShape();
    void EditLevels();
    void BrowsePicture();
    void BrowseText();
    void BrowseFolder();
    void BrowseFile();
    void Warn(const std::string& text);

    CButtonObject& m_button;
    std::unique_ptr<CButtonObject> m_work;
    bool m_newObject;
    win::CComboBox m_events;
    win::CComboBox m_choices;
    HColorButton m_faceColour;
    std::string m_label;
    int m_raised = 0;
    int m_multiLine = 0;
    UINT m_param1 = 0;
    int m_param2 = 0;
    std::string m_text;
    std::string m_picture;
};
