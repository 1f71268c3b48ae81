// The toolkit's command bars and ribbon, headless: the bars are kept as
// data that the UI driver lists and clicks. Nothing is drawn.
//
// CXTPCommandBars belongs to its frame (CXTPMDIFrameWnd::InitCommandBars)
// and owns its bars. A ribbon bar (AddRibbonBar) is a control bar at the top
// of the frame with tabs, groups in each tab and controls in each group; the
// system button (AddSystemButton) pops up the controls taken from a menu
// (SetCommandBar). A control has a command id, a caption and a type: a plain
// button, a popup or split button that holds further controls (the split
// button runs its own command as well), a check box or a radio button.
//
// States: the idle update of the frame (ui/cmdui.h) asks the frame for each
// control's state through its ON_UPDATE_COMMAND_UI entries (Enable,
// SetCheck, SetRadio); a command nobody handles is disabled. A click
// (CXTPRibbonBar::ClickControl, the driver's "ribbon" step) updates the
// states first, as the idle time before a click would, then sends
// WM_COMMAND with the control's id to the frame; a disabled control, a
// popup without a command of its own or a control not on the bar does
// nothing.
//
// Keys: the shortcut manager takes the frame's accelerator table
// (SetAccelerators), so a key runs its command whether a control shows it
// or not.
//
// Layout saves: SaveCommandBars(NAME) writes the bars' state to the
// application's profile (the registry after SetRegistryKey), section
// "NAME-Summary" and one section "NAME-BarN" a bar; nothing reads it back
// unless the program asks.
//
// Customising: CXTPCustomizeSheet is a property sheet on the command bars
// with its pages (commands, keyboard, options) run modally through the UI
// driver; the commands page lists categories taken from a menu (one a
// popup, its commands in order), an all-commands and a new-menu category.
#pragma once
#pragma GCC visibility push(default)

#include "ui/cmdui.h"
#include "ui/docview.h"
#include "ui/gdi.h"
#include "ui/propsheet.h"

#include <memory>
#include <string>
#include <vector>

class CXTPControls;
class CXTPCommandBar;
class CXTPCommandBars;
class CXTPRibbonBar;
class CXTPRibbonGroup;
class CXTPRibbonTab;

enum XTPControlType {
    xtpControlError = 0,
    xtpControlButton = 1,
    xtpControlPopup = 2,
    xtpControlButtonPopup = 3,
    xtpControlSplitButtonPopup = 4,
    xtpControlCheckBox = 5,
    xtpControlRadioButton = 6,
    xtpControlLabel = 7,
};

// The paint themes (the value a program sets; all are drawn alike here).
enum XTPPaintTheme {
    xtpThemeOffice2000 = 0,
    xtpThemeOfficeXP = 1,
    xtpThemeOffice2003 = 2,
    xtpThemeNativeWinXP = 3,
    xtpThemeWhidbey = 4,
    xtpThemeOffice2007 = 5,
    xtpThemeRibbon = 6,
};

// The tooltip styles.
enum XTPToolTipStyle {
    xtpToolTipStandard = 0,
    xtpToolTipBalloon = 1,
    xtpToolTipOffice = 2,
    xtpToolTipRTF = 3,
    xtpToolTipHTML = 4,
    xtpToolTipOffice2007 = 5,
};

// The command of the customise sheet (the toolkit's own id).
inline constexpr UINT XTP_ID_CUSTOMIZE = 35001;

class CXTPControl {
public:
    CXTPControl(XTPControlType type, int id) : m_type(type), m_id(id) {}
    CXTPControl(const CXTPControl&) = delete;
    CXTPControl& operator=(const CXTPControl&) = delete;
    virtual ~CXTPControl();

    XTPControlType GetType() const { return m_type; }
    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    const CString& GetCaption() const { return m_caption; }
    void SetCaption(LPCTSTR caption) { m_caption = caption ? caption : L""; }
    BOOL GetEnabled() const { return m_enabled; }
    void SetEnabled(BOOL enabled) { m_enabled = enabled != FALSE; }
    BOOL GetChecked() const { return m_checked; }
    void SetChecked(BOOL checked) { m_checked = checked != FALSE; }
    // The control starts a new block of its group or popup.
    BOOL GetBeginGroup() const { return m_beginGroup; }
    void SetBeginGroup(BOOL begin) { m_beginGroup = begin != FALSE; }
    int GetIconId() const { return m_iconId; }
    void SetIconId(int id) { m_iconId = id; }
    // A popup or split button's controls (created on first use); null for
    // other types.
    CXTPControls* GetControls();
    const CXTPControls* GetControls() const { return m_popup.get(); }
    // Fills the popup with the items of `menu` (sub-menus become popups);
    // FALSE for a control without a popup or a null menu.
    BOOL SetCommandBar(CMenu* menu);
    // Whether a click on the control itself runs its command: not for a
    // plain popup or a label.
    bool RunsCommand() const;

private:
    XTPControlType m_type;
    int m_id;
    CString m_caption;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_beginGroup = false;
    int m_iconId = 0;
    std::unique_ptr<CXTPControls> m_popup;
};

// An ordered list of controls (owned).
class CXTPControls {
public:
    CXTPControls() = default;
    CXTPControls(const CXTPControls&) = delete;
    CXTPControls& operator=(const CXTPControls&) = delete;
    // A new control of the type and id at `before` (the end when -1); its
    // caption is the id's string after its line break (the whole string
    // without one), or `caption` when given.
    CXTPControl* Add(XTPControlType type, int id, LPCTSTR caption = nullptr, int before = -1);
    int GetCount() const { return static_cast<int>(m_controls.size()); }
    CXTPControl* GetAt(int index) const;
    // The first control with the id, popups searched depth first.
    CXTPControl* FindControl(int id) const;
    void RemoveAll() { m_controls.clear(); }

private:
    std::vector<std::unique_ptr<CXTPControl>> m_controls;
};

class CXTPRibbonGroup : public CXTPControls {
public:
    CXTPRibbonGroup(int id, LPCTSTR caption) : m_id(id), m_caption(caption ? caption : L"") {}
    int GetID() const { return m_id; }
    const CString& GetCaption() const { return m_caption; }
    void SetCaption(LPCTSTR caption) { m_caption = caption ? caption : L""; }

private:
    int m_id;
    CString m_caption;
};

class CXTPRibbonTab {
public:
    CXTPRibbonTab(int id, LPCTSTR caption) : m_id(id), m_caption(caption ? caption : L"") {}
    CXTPRibbonTab(const CXTPRibbonTab&) = delete;
    CXTPRibbonTab& operator=(const CXTPRibbonTab&) = delete;
    int GetID() const { return m_id; }
    const CString& GetCaption() const { return m_caption; }
    // A new group captioned with the id's string (empty when it has none).
    CXTPRibbonGroup* AddGroup(int id);
    CXTPRibbonGroup* AddGroup(LPCTSTR caption);
    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    CXTPRibbonGroup* GetGroup(int index) const;

private:
    int m_id;
    CString m_caption;
    std::vector<std::unique_ptr<CXTPRibbonGroup>> m_groups;
};

// A bar of the command bars: a control bar of the frame with its controls.
class CXTPCommandBar : public CControlBar {
    DECLARE_DYNAMIC(CXTPCommandBar)
public:
    const CString& GetTitle() const { return m_title; }
    void SetTitle(LPCTSTR title) { m_title = title ? title : L""; }
    CXTPControls* GetControls() { return &m_controls; }
    CXTPCommandBars* GetCommandBars() const { return m_commandBars; }
    // Every control of the bar, popups after their control, depth first.
    virtual std::vector<CXTPControl*> AllControls();
    // The click of the top of this file: false when the control cannot run.
    BOOL ClickControl(CXTPControl* control);
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

protected:
    friend class CXTPCommandBars;
    CString m_title;
    CXTPControls m_controls;
    CXTPCommandBars* m_commandBars = nullptr;
};

class CXTPRibbonBar : public CXTPCommandBar {
    DECLARE_DYNAMIC(CXTPRibbonBar)
public:
    CXTPRibbonBar();
    ~CXTPRibbonBar() override;
    // A new tab captioned with the id's string.
    CXTPRibbonTab* AddTab(int id);
    CXTPRibbonTab* AddTab(LPCTSTR caption);
    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    CXTPRibbonTab* GetTab(int index) const;
    CXTPRibbonTab* GetSelectedTab() const { return m_selected; }
    void SetCurrentTab(CXTPRibbonTab* tab);
    // The application (system) button: a popup control, made once.
    CXTPControl* AddSystemButton(int id = 0);
    CXTPControl* GetSystemButton() const { return m_systemButton.get(); }
    // Tabs in order, each group's controls; the system button's last.
    std::vector<CXTPControl*> AllControls() override;
    // The first control with the id or the caption (without '&' marks).
    CXTPControl* FindControl(int id);
    CXTPControl* FindControl(const CString& caption);
    // One line an entry: "tab CAPTION", "  group CAPTION", then its
    // controls "    ID CAPTION" with " split", " popup", " radio", " check",
    // " |" (a new block), " checked" and " disabled" as they apply, each
    // popup's controls two blanks further in; the system button first as
    // "system" with its popup.
    std::vector<std::wstring> Describe();
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    DWORD GetFixedSide() const override { return CBRS_ALIGN_TOP; }

private:
    std::vector<std::unique_ptr<CXTPRibbonTab>> m_tabs;
    CXTPRibbonTab* m_selected = nullptr;
    std::unique_ptr<CXTPControl> m_systemButton;
};

class CXTPPaintManager {
public:
    CXTPPaintManager();
    CFont* GetRegularFont() { return &m_regularFont; }
    XTPPaintTheme GetCurrentTheme() const { return m_theme; }

private:
    friend class CXTPCommandBars;
    CFont m_regularFont;
    XTPPaintTheme m_theme = xtpThemeOffice2000;
};

class CXTPToolTipContext {
public:
    void SetStyle(XTPToolTipStyle style) { m_style = style; }
    XTPToolTipStyle GetStyle() const { return m_style; }
    void SetMargin(const CRect& margin) { m_margin = margin; }
    CRect GetMargin() const { return m_margin; }
    void SetMaxTipWidth(int width) { m_maxWidth = width; }
    int GetMaxTipWidth() const { return m_maxWidth; }
    void SetFont(CFont* font) { m_font = font; }
    CFont* GetFont() const { return m_font; }

private:
    XTPToolTipStyle m_style = xtpToolTipStandard;
    CRect m_margin;
    int m_maxWidth = 0;
    CFont* m_font = nullptr;
};

class CXTPShortcutManager {
public:
    explicit CXTPShortcutManager(CXTPCommandBars* bars) : m_bars(bars) {}
    // The frame's keys from accelerator resource `id`; FALSE when absent.
    BOOL SetAccelerators(UINT id);

private:
    CXTPCommandBars* m_bars;
};

class CXTPImageManager {
public:
    // The command icons of toolbar resource `id` (its buttons' commands);
    // FALSE when there is no such toolbar.
    BOOL SetIcons(UINT id);
    // Registers the bitmap resource `resourceId` as the icon of `id`; FALSE
    // when the bitmap is missing.
    BOOL SetIcon(UINT resourceId, UINT id);
    // Whether a command has an icon.
    bool HasIcon(UINT id) const;

private:
    std::vector<UINT> m_icons;
};

class CXTPCommandBars : public CCmdTarget {
    DECLARE_DYNCREATE(CXTPCommandBars)
public:
    CXTPCommandBars();
    ~CXTPCommandBars() override;
    CFrameWnd* GetSite() const { return m_site; }
    // The ribbon bar as a new bar of the frame; null when the frame has no
    // window or there is a ribbon already.
    CXTPRibbonBar* AddRibbonBar(LPCTSTR name);
    int GetCount() const { return static_cast<int>(m_bars.size()); }
    CXTPCommandBar* GetAt(int index) const;
    CXTPRibbonBar* GetRibbonBar() const;
    void SetTheme(XTPPaintTheme theme) { m_paint.m_theme = theme; }
    CXTPPaintManager* GetPaintManager() { return &m_paint; }
    CXTPToolTipContext* GetToolTipContext() { return &m_toolTips; }
    CXTPShortcutManager* GetShortcutManager() { return &m_shortcuts; }
    CXTPImageManager* GetImageManager() { return &m_images; }
    // Writes the bars' state under `name` (see the top of this file).
    void SaveCommandBars(LPCTSTR name) const;

private:
    friend class CXTPMDIFrameWnd;
    CFrameWnd* m_site = nullptr;
    std::vector<CXTPCommandBar*> m_bars; // windows owned, deleted with the bars
    CXTPPaintManager m_paint;
    CXTPToolTipContext m_toolTips;
    CXTPShortcutManager m_shortcuts{this};
    CXTPImageManager m_images;
};

// The toolkit's MDI frame with command bars.
class CXTPMDIFrameWnd : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CXTPMDIFrameWnd)
public:
    CXTPMDIFrameWnd();
    ~CXTPMDIFrameWnd() override;
    // Makes the command bars of the class (CXTPCommandBars when null);
    // FALSE when they exist already or the class is not one.
    BOOL InitCommandBars(CRuntimeClass* commandBarsClass = nullptr);
    CXTPCommandBars* GetCommandBars() const { return m_commandBars.get(); }
    // The framework's loading; with a ribbon the window keeps no menu bar
    // (the menu stays the frame's, m_hMenuDefault).
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                   void* context = nullptr) override;

private:
    std::unique_ptr<CXTPCommandBars> m_commandBars;
};

// The pages of the customise sheet.
class CXTPCustomizeCommandsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CXTPCustomizeCommandsPage)
public:
    explicit CXTPCustomizeCommandsPage(CXTPCommandBars* bars);
    // One category a popup of the menu (its caption without '&' and the
    // text after a tab), with the commands below it; FALSE for a null menu.
    BOOL InsertCategories(CMenu* menu);
    // The category of every command of the other categories, once each.
    void InsertAllCommandsCategory(LPCTSTR caption = L"所有命令");
    void InsertNewMenuCategory(LPCTSTR caption = L"新建菜单");
    struct Category {
        CString caption;
        std::vector<UINT> commands;
    };
    const std::vector<Category>& GetCategories() const { return m_categories; }
    BOOL OnInitDialog() override;
    CXTPCommandBars* GetCommandBars() const { return m_bars; }

private:
    CXTPCommandBars* m_bars;
    std::vector<Category> m_categories;
};

class CXTPCustomizeKeyboardPage : public CPropertyPage {
    DECLARE_DYNAMIC(CXTPCustomizeKeyboardPage)
public:
    explicit CXTPCustomizeKeyboardPage(CXTPCommandBars* bars);
    BOOL OnInitDialog() override;
    CXTPCommandBars* GetCommandBars() const { return m_bars; }

private:
    CXTPCommandBars* m_bars;
};

class CXTPCustomizeOptionsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CXTPCustomizeOptionsPage)
public:
    explicit CXTPCustomizeOptionsPage(CXTPCommandBars* bars);
    BOOL OnInitDialog() override;
    CXTPCommandBars* GetCommandBars() const { return m_bars; }

private:
    CXTPCommandBars* m_bars;
};

// The customise sheet: its commands page is page 0. Pages added to it must
// outlive it (declare them before the sheet).
class CXTPCustomizeSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CXTPCustomizeSheet)
public:
    explicit CXTPCustomizeSheet(CXTPCommandBars* bars);
    ~CXTPCustomizeSheet() override;
    CXTPCustomizeCommandsPage* GetCommandsPage() { return &m_commands; }
    CXTPCommandBars* GetCommandBars() const { return m_bars; }

private:
    CXTPCommandBars* m_bars;
    CXTPCustomizeCommandsPage m_commands;
};

#pragma GCC visibility pop
