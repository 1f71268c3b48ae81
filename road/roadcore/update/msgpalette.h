// The message palette: a palette set "消息查看" of the host with one page, a
// tree of the message groups and the list of the messages of the chosen
// group (all messages at the root), and the commands on the listed
// messages: delete, zoom to, blink (with red outlines of the areas on the
// locked layer "更新范围") and select.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "db/dbmain.h"
#include "ge/acarray.h"
#include "hostui/acui.h"
#include "hostui/palette.h"
#include "mfc/collections.h"
#include "ui/controls.h"

#include <map>
#include <memory>

class AcApDocument;
class AcDbDatabase;
namespace Tarvel {
class CEntityBlinker;
}

// The palette set; no data of its own.
class CMsgViewWnd : public CAdUiPaletteSet {
public:
    bool CanFrameworkTakeFocus() override;
    void GetMinimumSize(CSize& size) override { size = CSize(300, 120); }
};

class CMsgPaletteChildDlg : public CAcUiDialog {
public:
    enum {
        IDD = 102,
        IDC_TAB = 100,
        IDC_SHOWTREE = 101,
        IDC_LIST = 103,
        IDC_STATUS = 104,
        IDC_TREE = 105,
        IDC_DELETESELECTED = 106,
        IDC_DELETESHOWN = 107,
        IDC_ZOOM = 108,
        IDC_BLINK = 109,
        IDC_LINE1 = 110,
        IDC_LINE2 = 111,
        IDC_SELECT = 112,
        IDC_NOPOPUP = 352,
    };
    enum : UINT_PTR { kBlinkTimer = 1 };
    static constexpr UINT kBlinkPeriod = 3000;  // ms
    static constexpr DWORD kBlinkLength = 5000; // ms after the last Blink
    static constexpr const wchar_t* kOutlineLayer = L"更新范围";
    static constexpr const wchar_t* kRootText = L"消息查看器";

    explicit CMsgPaletteChildDlg(CWnd* parent = nullptr);
    ~CMsgPaletteChildDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Enter and Esc never close the page.
    void OnOK() override {}
    void OnCancel() override {}

    void RefreshList(bool rebuildTree);
    // The group to list after the rebuild ("" for all).
    CString RebuildTree();
    void SelectGroup(const wchar_t* group);
    void ToggleTree();
    void UpdateButtons();
    void RefreshStatusText();
    void SortByColumn(int column);

    void DeleteSelected();
    void DeleteShown();
    void ZoomTo();
    void Blink();
    void SelectEntities();
    void StopBlink();
    void ClearAreaOutlines();
    // Drops the areas that cannot be shown now: in another layout, or
    // without a table entity inside. Nothing without one name an area.
    static void FilterAreas(CStringArray& layoutNames, AcArray<AcDbExtents>& areas);

    CListCtrl& List() { return m_list; }
    CTreeCtrl& Tree() { return m_tree; }
    bool IsBlinking() const { return m_blinker != nullptr; }
    // The outlines drawn for the blinking areas.
    const AcDbObjectIdArray& Outlines() const { return m_outlines; }
    // The drawing is about to be saved or closed.
    void DrawingClosing(AcDbDatabase* db);
    void DocumentClosing(AcApDocument* doc);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnListDblClk(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnNoPopup();

private:
    class Watch;

    CString SelectedGroup() const;
    void EnableButton(int id, bool on);
    void MoveControl(int id, int dx, bool leftEdgeOnly);
    HTREEITEM Root() const;

    CTabCtrl m_tab;
    CTreeCtrl m_tree;
    CListCtrl m_list;
    CImageList m_treeImages;
    CImageList m_listImages;
    CToolTipCtrl m_tips;
    std::map<AcApDocument*, CString> m_groupOfDocument;
    int m_sortColumn = 0;
    bool m_sortAscending = false;
    Tarvel::CEntityBlinker* m_blinker = nullptr;
    DWORD m_blinkStart = 0;
    AcApDocument* m_pDoc = nullptr;
    int m_noPopup = 0;
    bool m_rebuilding = false;
    AcDbObjectIdArray m_outlines;
    AcDbDatabase* m_outlineDb = nullptr;
    std::unique_ptr<Watch> m_watch;

    DECLARE_MESSAGE_MAP()
};

// The set's only palette; the page is its member.
class CMsgPalette : public CAdUiPalette {
public:
    CMsgPalette();
    ~CMsgPalette() override;
    BOOL Create(DWORD style, LPCTSTR name, CWnd* parent, DWORD paletteStyle = 0) override;
    using CAdUiPalette::Create;
    CMsgPaletteChildDlg& Page() { return m_page; }

protected:
    void OnSize(UINT type, int cx, int cy) override;

private:
    CMsgPaletteChildDlg m_page;

    DECLARE_MESSAGE_MAP()
};

// The palette set, made and shown when `create` asks for it; null while
// there is none and none is asked for.
CAdUiPaletteSet* GetMessagePaletteSet(bool create);
bool IsPaletteSetVisible(CAdUiPaletteSet* set);
void ShowPaletteSet(CAdUiPaletteSet* set, bool show);
// The page lists the messages again, its tree rebuilt.
void RefreshMessagePalette(CAdUiPaletteSet* set);
// The page of the set (null without one).
CMsgPaletteChildDlg* MessagePalettePage(CAdUiPaletteSet* set);
// Deletes the set with its palette and page (at unload).
void DestroyMessagePalette();

#pragma GCC visibility pop
