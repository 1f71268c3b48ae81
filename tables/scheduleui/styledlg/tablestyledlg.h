// The table style dialog: the style of one table kind edited on three pages
// (the columns, the title and rows, the frame and spacing) with a schematic
// preview of the tables it draws. The dialog edits a working copy; OK and
// Apply write it into the style library (TableStyles.xml), where the table
// commands read it; a library that cannot be written is reported and the
// dialog stays open. Tables already drawn keep their own styles.
#pragma once
#pragma GCC visibility push(default)

#include "scheduleui/styledlg/stylepages.h"

#include "editorkit/preview.h"

#include "db/dbents.h"

#include <memory>
#include <vector>

class CTableEntity;
class CTableStyle;

namespace scheduleui {

class CTableStyleDlg : public CAcUiTabMainDialog {
    DECLARE_DYNAMIC(CTableStyleDlg)
public:
    enum {
        IDD = 129,
        IDC_APPLY = 1100,
        IDC_TOGGLE_PREVIEW = 1101,
        IDC_TAB = 1102,
        IDC_PREVIEW = 1103,
        IDC_LAYOUT = 1128,
    };
    // The tabs, in their order.
    enum Page : int { kColumnsPage = 0, kTextPage = 1, kFramePage = 2 };

    // Takes the style (never null): the dialog deletes it with its window,
    // whatever the result.
    CTableStyleDlg(CTableStyle* style, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CTableStyleDlg() override;

    // The preview rebuilt from the working style (nothing while hidden).
    void DrawPreview();
    // The preview's steps: a title at its middle, one table at its top-left
    // corner (null without columns); each added to the preview control.
    void DrawTitle(const AcGePoint3d& at);
    CTableEntity* DrawTable(const AcGePoint3d& position, bool last, bool inFrame);

    CTableStyle* WorkingStyle() const { return m_pWorkStyle; }
    bool PreviewShown() const { return m_bShowPreview; }
    // What the preview shows now: the entities handed to the control.
    const std::vector<std::unique_ptr<AcDbEntity>>& PreviewEntities() const { return m_previewEntities; }

    CDataPage m_dataPage;
    CInfoSetPage m_infoPage;
    CBorderSetPage m_borderPage;
    Tarvel::CGraphPreviewCtrl m_preview;
    CTabCtrl m_tabCtrl;
    CAdUiTab m_tabs; // the host's tab framework's model of m_tabCtrl

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnApply();
    void OnTogglePreview();
    void OnTabChange(NMHDR* header, LRESULT* result);
    void OnDestroy() override;
    LRESULT OnKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    bool MakeWorkingStyle();
    void LayoutPreview();
    // The pages' values into the working style and the style into the
    // library; false (after the message) when it has no column or the
    // library cannot be written.
    bool SaveWorkingStyle();
    void ShowEntity(AcDbEntity* entity);
    // A frame's outline (in memory, on the current layer).
    void ShowRectangle(const AcGePoint3d& low, const AcGePoint3d& high);
    void ZoomPreview();
    int RowsInFrame() const;

    CTableStyle* m_pStyle;
    CTableStyle* m_pWorkStyle = nullptr;
    AcDbExtents m_extents;
    bool m_bShowPreview = false;
    bool m_bFirstDraw = true;
    // Drawn through the control's drawables, which do not own them.
    std::vector<std::unique_ptr<AcDbEntity>> m_previewEntities;
    CRect m_rcLayout, m_rcDialog, m_rcOk, m_rcCancel, m_rcApply, m_rcToggle;
};

// "StyleTest": the earthwork table's library style in the style dialog;
// "\n样式不存在" when the library has none.
void StyleTestCommand();

} // namespace scheduleui

#pragma GCC visibility pop
