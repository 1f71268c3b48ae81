// The ribbon, headless: a bar at the top of a frame with categories (tabs),
// panels (groups) in each, and elements in each panel (buttons, check boxes;
// a button may hold sub items, its popup: a split button). Nothing is drawn.
//
// The bar owns its categories, a category its panels, a panel its elements
// and a button its sub items. The application button is the caller's (set
// with SetApplicationButton); its sub items are the commands it pops up.
//
// Commands: clicking an element (ClickElement, and the UI-driver step
// "ribbon ID" or "ribbon =TEXT": an element of the main window's ribbon, the
// latest made when the main window has none) first updates the ribbon's
// states, as the idle time before a click would, then sends WM_COMMAND with
// the element's id to the frame; a disabled element does nothing (the step
// fails: "the command is disabled").
//
// States: OnUpdateCmdUI asks the target (the frame) for each element's state
// through its ON_UPDATE_COMMAND_UI entries (Enable, SetCheck, SetRadio);
// with disableIfNoHandler (the idle update) a command nobody handles is
// disabled.
//
// The bar keeps the top of its frame without docking, 116 pixels high.
#pragma once
#pragma GCC visibility push(default)

#include "ui/app.h"
#include "ui/cmdui.h"
#include "ui/toolbar.h"

#include <memory>
#include <vector>

inline constexpr UINT AFX_IDW_RIBBON_BAR = 0xE806;

class CMFCRibbonBar;
class CMFCRibbonPanel;

class CMFCRibbonBaseElement {
public:
    CMFCRibbonBaseElement() = default;
    CMFCRibbonBaseElement(const CMFCRibbonBaseElement&) = delete;
    CMFCRibbonBaseElement& operator=(const CMFCRibbonBaseElement&) = delete;
    virtual ~CMFCRibbonBaseElement() = default;

    UINT GetID() const { return m_nID; }
    void SetID(UINT id) { m_nID = id; }
    const CString& GetText() const { return m_text; }
    virtual void SetText(LPCTSTR text) { m_text = text ? text : L""; }
    BOOL IsDisabled() const { return m_disabled; }
    BOOL IsChecked() const { return m_checked; }
    void SetDisabled(BOOL disabled) { m_disabled = disabled != FALSE; }
    void SetChecked(BOOL checked) { m_checked = checked != FALSE; }
    // A separator: no command of its own.
    virtual BOOL IsSeparator() const { return FALSE; }
    CMFCRibbonPanel* GetParentPanel() const { return m_panel; }
    // The sub items of a button (its popup), in order.
    const std::vector<std::unique_ptr<CMFCRibbonBaseElement>>& GetSubItems() const { return m_subItems; }

protected:
    friend class CMFCRibbonPanel;
    friend class CMFCRibbonBar;
    UINT m_nID = 0;
    CString m_text;
    bool m_disabled = false;
    bool m_checked = false;
    CMFCRibbonPanel* m_panel = nullptr;
    std::vector<std::unique_ptr<CMFCRibbonBaseElement>> m_subItems;
};

class CMFCRibbonButton : public CMFCRibbonBaseElement {
public:
    CMFCRibbonButton() = default;
    CMFCRibbonButton(UINT id, LPCTSTR text, int smallImageIndex = -1, int largeImageIndex = -1);
    // Adds a sub item (owned) at `index` (the end when -1).
    void AddSubItem(CMFCRibbonBaseElement* item, int index = -1);
    // With sub items: whether the button itself runs its command (a split
    // button) or only opens its popup.
    void SetDefaultCommand(BOOL on = TRUE) { m_defaultCommand = on != FALSE; }
    BOOL HasDefaultCommand() const { return m_defaultCommand; }
    int GetImageIndex(BOOL large) const { return large ? m_largeImage : m_smallImage; }

private:
    int m_smallImage = -1;
    int m_largeImage = -1;
    bool m_defaultCommand = true;
};

class CMFCRibbonCheckBox : public CMFCRibbonButton {
public:
    CMFCRibbonCheckBox(UINT id, LPCTSTR text) : CMFCRibbonButton(id, text) {}
};

class CMFCRibbonSeparator : public CMFCRibbonBaseElement {
public:
    BOOL IsSeparator() const override { return TRUE; }
};

class CMFCRibbonApplicationButton : public CMFCRibbonButton {
public:
    CMFCRibbonApplicationButton() = default;
    explicit CMFCRibbonApplicationButton(UINT imageId) : m_imageId(imageId) {}
    void SetImage(UINT imageId) { m_imageId = imageId; }
    UINT GetImage() const { return m_imageId; }

private:
    UINT m_imageId = 0;
};

class CMFCRibbonPanel {
public:
    explicit CMFCRibbonPanel(LPCTSTR name = nullptr) : m_name(name ? name : L"") {}
    CMFCRibbonPanel(const CMFCRibbonPanel&) = delete;
    CMFCRibbonPanel& operator=(const CMFCRibbonPanel&) = delete;
    // Adds an element (owned) at the end.
    void Add(CMFCRibbonBaseElement* element);
    // Starts a new block of the panel.
    void AddSeparator();
    int GetCount() const { return static_cast<int>(m_elements.size()); }
    CMFCRibbonBaseElement* GetElement(int index) const;
    const CString& GetName() const { return m_name; }

private:
    CString m_name;
    std::vector<std::unique_ptr<CMFCRibbonBaseElement>> m_elements;
};

class CMFCRibbonCategory {
public:
    explicit CMFCRibbonCategory(LPCTSTR name = nullptr) : m_name(name ? name : L"") {}
    CMFCRibbonCategory(const CMFCRibbonCategory&) = delete;
    CMFCRibbonCategory& operator=(const CMFCRibbonCategory&) = delete;
    CMFCRibbonPanel* AddPanel(LPCTSTR name, HICON icon = nullptr);
    int GetPanelCount() const { return static_cast<int>(m_panels.size()); }
    CMFCRibbonPanel* GetPanel(int index) const;
    const CString& GetName() const { return m_name; }

private:
    CString m_name;
    std::vector<std::unique_ptr<CMFCRibbonPanel>> m_panels;
};

class CMFCRibbonBar : public CControlBar {
    DECLARE_DYNAMIC(CMFCRibbonBar)
public:
    CMFCRibbonBar();
    ~CMFCRibbonBar() override;
    // Makes the bar as a child of the frame `parent`; false without a parent window.
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT id = AFX_IDW_RIBBON_BAR);
    using CWnd::Create;

    CMFCRibbonCategory* AddCategory(LPCTSTR name, UINT smallImagesId = 0, UINT largeImagesId = 0);
    int GetCategoryCount() const { return static_cast<int>(m_categories.size()); }
    CMFCRibbonCategory* GetCategory(int index) const;
    // The category shown (the first added until another is set).
    BOOL SetActiveCategory(CMFCRibbonCategory* category);
    CMFCRibbonCategory* GetActiveCategory() const { return m_active; }
    void SetApplicationButton(CMFCRibbonApplicationButton* button, CSize size = CSize(45, 45));
    CMFCRibbonApplicationButton* GetApplicationButton() const { return m_appButton; }

    // The first element with the id (panels in order, sub items after
    // their button, the application button's last); null when none.
    CMFCRibbonBaseElement* FindByID(UINT id) const;
    // The first element whose text (without '&' marks) is `text`.
    CMFCRibbonBaseElement* FindByText(const CString& text) const;
    // A click on the element (see the top of this file): false when it is
    // disabled, a separator or not on this ribbon.
    BOOL ClickElement(CMFCRibbonBaseElement* element);

    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    DWORD GetFixedSide() const override { return CBRS_ALIGN_TOP; }

private:
    template <class F> CMFCRibbonBaseElement* FindFirst(F match) const;
    std::vector<std::unique_ptr<CMFCRibbonCategory>> m_categories;
    CMFCRibbonCategory* m_active = nullptr;
    CMFCRibbonApplicationButton* m_appButton = nullptr;
};

#pragma GCC visibility pop
