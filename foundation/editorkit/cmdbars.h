// The suite's own menu bar and toolbars in the host's main window, as a
// model of command bars: CAcadCommandBarsSite is the hidden window that owns
// them. It loads the definition file ("UI.xml" in the installation folder),
// numbers the buttons from 4097, gives them their images from image folders
// under the installation folder, turns a click into a host command line and
// keeps the buttons enabled only while a drawing is open; the user's
// arrangement (which toolbars are shown) is kept in the registry.
//
// The definition file:
//
//   <Settings>
//     <CommandBars ProfileName="道路" ResourceFile="UI\Images">
//       <MenuBar Title="菜单">
//         <Control Class="Popup" Caption="文件">
//           <Control Class="CAcadControlButton" Caption="打开" Command="KVOPEN "/>
//         </Control>
//         <Control Class="CAcadControlButton" Caption="设置" Command="KVSETUP "
//                  SmallImage="setup16.bmp" LargeImage="Icons, setup32.bmp"/>
//       </MenuBar>
//       <ToolBar Title="道路" Visible="1"> ... </ToolBar>
//     </CommandBars>
//   </Settings>
//
// A control's Class is "CAcadControlButton" (a suite button), "Button" (a
// plain button of the bars) or "Popup" (a pop-up holding controls). An image
// reference names a bitmap file in the ResourceFile folder, or, with a
// comma, a folder and a file name; folders are relative to the installation
// folder and never leave it (no drive, no leading separator, no ".."), and
// the file name has no folder part. Images are read as files: no module is
// loaded for them.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "ui/wnd.h"

#include <map>
#include <memory>
#include <vector>

class CXTPPropExchange;

namespace Tarvel {

// A control of a command bar: a button or a pop-up holding controls.
class CCommandBarControl {
public:
    enum Type { kButton, kPopup };
    explicit CCommandBarControl(Type type = kButton) : m_type(type) {}
    virtual ~CCommandBarControl();
    CCommandBarControl(const CCommandBarControl&) = delete;
    CCommandBarControl& operator=(const CCommandBarControl&) = delete;

    Type GetType() const { return m_type; }
    // Caption and Visible, then the controls of a pop-up.
    virtual void DoPropExchange(CXTPPropExchange* px);
    // A new control of the same kind with the same properties.
    virtual CCommandBarControl* Clone() const;

    UINT m_id = 0;
    CString m_caption;
    bool m_visible = true;
    bool m_enabled = true;
    std::vector<std::unique_ptr<CCommandBarControl>> m_controls; // a pop-up's

protected:
    void CopyTo(CCommandBarControl& copy) const;

private:
    Type m_type;
};

// The suite's button: the command text it sends and its image references.
class CAcadControlButton : public CCommandBarControl {
public:
    // After the properties of a button: Command, SmallImage, LargeImage.
    void DoPropExchange(CXTPPropExchange* px) override;
    CCommandBarControl* Clone() const override;

    CString m_command;
    CString m_smallImage;
    CString m_largeImage;
};

// A bar: the menu bar or a toolbar.
class CCommandBar {
public:
    explicit CCommandBar(bool menuBar) : m_menuBar(menuBar) {}
    bool IsMenuBar() const { return m_menuBar; }

    CString m_title;
    bool m_visible = true;
    CWnd* m_owner = nullptr;
    std::vector<std::unique_ptr<CCommandBarControl>> m_controls;

private:
    bool m_menuBar;
};

// An image of a button: its size in pixels, and whether it was taken as it
// is (a 32-bit bitmap with alpha) or turned into an icon.
struct CCommandBarImage {
    int width = 0;
    int height = 0;
    bool asIcon = false;
};

class CAcadCommandBarsSite : public CWnd {
public:
    static constexpr UINT kFirstCommandId = 4097;
    static const wchar_t* const kDefinitionFileName; // "UI.xml"

    CAcadCommandBarsSite();
    ~CAcadCommandBarsSite() override;

    // Creates the hidden window under the host's main frame and builds the
    // bars; false (with the message box "错误：无法创建菜单及工具条。") when the
    // definition file cannot be loaded.
    BOOL CreateSite();

    // The steps of the creation, in order.
    bool LoadUiFile(const wchar_t* path);
    void NumberButtons();
    void LoadImages();
    void BringBarsToTop();
    void LoadArrangement();
    void SaveArrangement() const;

    // Sets every button enabled exactly while the host has a current document.
    void UpdateButtons();
    // A click of the button with the id: cancels running commands and sends
    // its command text to the current document; false (not handled) for no
    // suite button or without a current document.
    bool ExecuteButton(UINT id);
    // A visible control with the id, pop-ups searched too; null when none.
    CCommandBarControl* FindControl(UINT id) const;

    const CString& GetProfileName() const { return m_profileName; }
    const CString& GetResourceFolder() const { return m_resourceFolder; }
    // The registry key (under HKEY_CURRENT_USER) of the arrangement.
    CString GetProfileKey() const;
    CCommandBar* GetMenuBar() const { return m_menuBar.get(); }
    const std::vector<std::unique_ptr<CCommandBar>>& GetToolBars() const { return m_toolBars; }
    // The images registered for a control id, in the order loaded.
    std::vector<CCommandBarImage> GetImages(UINT id) const;
    // How often an image folder was read (each folder once per creation).
    int ImageFolderReads() const { return m_folderReads; }
    bool BarsBroughtToTop() const { return m_broughtToTop; }

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // The bars' top-level controls: the menu bar's, then each toolbar's.
    std::vector<CCommandBarControl*> TopLevelControls() const;

    CString m_resourceFolder;
    CString m_profileName;
    std::unique_ptr<CCommandBar> m_menuBar;
    std::vector<std::unique_ptr<CCommandBar>> m_toolBars;
    std::map<UINT, std::vector<CCommandBarImage>> m_images;
    UINT m_nextId = kFirstCommandId;
    int m_folderReads = 0;
    bool m_broughtToTop = false;
};

} // namespace Tarvel

#pragma GCC visibility pop
