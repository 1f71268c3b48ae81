// The menu panels of the optional modules: a small floating window each,
// nothing but a caption and the module's whole menu. Choosing an item types
// its command into the current drawing. One panel of each kind at most.
#pragma once
#pragma GCC visibility push(default)

#include "modulemanager/modules/panels.h"

#include "hostui/acui.h"
#include "ui/menu.h"

#include <span>
#include <vector>

namespace modulemanager::panels {

// One item of a panel's menu: identifier 0 for a separator; `popup` the
// popup path from the menu bar, levels split by "›" (null: on the menu bar).
struct PanelMenuItem {
    UINT id;
    const wchar_t* popup;
    const wchar_t* label;
    const wchar_t* command;
};

// A panel's items in menu order, separators included.
std::span<const PanelMenuItem> PanelMenuItems(modules::Panel panel);
// The command an item types; null for no item of that identifier.
const wchar_t* PanelCommand(modules::Panel panel, UINT id);

// The least of an owner-drawn menu the panels need: the menu loaded from
// its resource, and the images of a toolbar (its command identifiers in
// image order) drawn beside the items of the same identifiers.
class CPanelMenu : public CMenu {
public:
    // False (no images) for an unknown toolbar.
    BOOL LoadToolbar(UINT toolbarId);
    // The image index drawn beside the item, -1 for none.
    int ImageOf(UINT id) const;
    void SetMenuDrawMode(int mode) { m_drawMode = mode; }
    int MenuDrawMode() const { return m_drawMode; }

private:
    std::vector<UINT> m_images;
    int m_drawMode = 1;
};

class CMenuPanel : public CAcUiDialog {
public:
    CMenuPanel(modules::Panel panel, CWnd* parent);

    // Modeless from the panel's dialog resource.
    virtual BOOL CreatePanel();

    modules::Panel Kind() const { return m_panel; }
    const CPanelMenu& Menu() const { return m_menu; }
    bool m_bFollowMouse = true;
    bool m_bKeepFocus = true;
    int m_nFixedHeight = 0;

    // The host's keep-focus query: the panel holds the focus while the
    // pointer is over it.
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnClose() override;
    LRESULT OnNcMouseMoveMessage(WPARAM hitTest, LPARAM point);
    LRESULT OnSizingMessage(WPARAM edge, LPARAM rect);
    LRESULT OnWindowPosChangedMessage(WPARAM wParam, LPARAM pos);
    DECLARE_MESSAGE_MAP()

private:
    void FollowMouse();

    modules::Panel m_panel;
    CPanelMenu m_menu;
};

// The show operation: any panel of the kind closed, a new one made and shown.
void ShowPanel(modules::Panel panel);
// The close operation: the panel's window destroyed, the object deleted.
void ClosePanel(modules::Panel panel);
void CloseAllPanelWindows();
// The panel of the kind, null when there is none.
CMenuPanel* PanelOf(modules::Panel panel);

// What makes a panel object (tests replace it); null when none can be made.
using PanelMaker = CMenuPanel* (*)(modules::Panel panel, CWnd* parent);
PanelMaker SetPanelMaker(PanelMaker maker);

} // namespace modulemanager::panels

#pragma GCC visibility pop
