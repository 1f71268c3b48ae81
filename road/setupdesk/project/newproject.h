// The small dialogs around the project pane: naming a new project (and its
// first drawing), the prompt shown when a command needs a project and none
// is open, and the page of the host's options dialog with the start-up
// switches "OpenLastProject" and "OpenProjectManage" of the product key.
//
// A project name (and a drawing file name) must be a plain file name: a path
// separator, "..", a control character or one of <>:"|?* is refused before
// any folder is made.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "ui/controls.h"

#include <functional>

class CNewProjDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 206 };
    enum : int {
        IDC_BROWSE = 208,
        IDC_SCALE = 209,
        IDC_PRECISION = 210,
        IDC_NAME = 211,
        IDC_FOLDER = 212,
        IDC_NEW_DRAWING = 213,
        IDC_TEXT_HEIGHT = 216,
        IDC_DRAWING_NAME = 217
    };

    // Defaults: no name, the project root folder, a new drawing, scale
    // "1000", text height 2.5, three decimals.
    CNewProjDlg(CWnd* parent, HINSTANCE resources);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Checks the name and folder (trimmed), makes the project folder
    // "<folder>\<name>" with its parents and closes; a message and the
    // dialog stays open otherwise.
    void OnOK() override;
    void OnBrowse();
    void OnNewDrawingClicked();
    void OnNameChanged();

    CString m_projectName;
    // The folder chosen; after OK the project's own folder.
    CString m_projectPath;
    int m_newDrawing = 1;
    CString m_drawingName;
    CString m_scale = L"1000";
    double m_textHeight = 2.5;
    int m_precision = 3;

private:
    DECLARE_MESSAGE_MAP()
};

// The page "启动设置" of the options tab.
class CProjSetTabDlg : public CAcUiTabChildDialog {
public:
    enum : UINT { IDD = 211 };
    enum : int { IDC_ROOT_BROWSE = 222, IDC_OPEN_LAST = 223, IDC_SHOW_PANE = 224, IDC_ROOT = 225 };

    explicit CProjSetTabDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Sets the boxes from the product key (on unless the value is exactly
    // "False") and marks the page changed.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Writes "True" or "False" for both values.
    void OnMainDialogOK() override;

    BOOL m_openLast = TRUE;
    BOOL m_showPane = TRUE;
    CString m_root;
};

// The tab "Tarvel市政道路" of the host's options dialog: a tree of pages on
// the left (one, "工程管理") and the selected page over the area 220.
class COptionTabDlg : public CAcUiTabChildDialog {
public:
    enum : UINT { IDD = 209 };
    enum : int { IDC_TREE = 219, IDC_AREA = 220 };

    explicit COptionTabDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    BOOL OnInitDialog() override;
    // The pages of the tree, depth first, then the base.
    void OnMainDialogOK() override;
    void OnSelChanging(NMHDR* header, LRESULT* result);
    void OnSelChanged(NMHDR* header, LRESULT* result);

    CProjSetTabDlg& ProjectPage() { return m_projectPage; }

private:
    void CallPagesOk(HTREEITEM item);

    CTreeCtrl m_tree;
    CProjSetTabDlg m_projectPage;
    DECLARE_MESSAGE_MAP()
};

// The prompt "当前没有打开工程，请先打开或新建一个工程！": OK is "打开工程",
// cancel "新建工程" (or closing the prompt).
class CProjectProDeal : public CDialog {
public:
    enum : UINT { IDD = 224 };
    explicit CProjectProDeal(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
};

namespace setupdesk {

// A name that can stand as a file name of its own: not empty, no path
// separator, no "..", no control character and none of <>:"|?*.
bool IsPlainFileName(const CString& name);

// Makes sure a project is open: 3 when one is current; otherwise the prompt:
// "打开工程" runs `openProject` (1 when it opened one), any other answer
// runs `newProject` (the new-project dialog without a drawing; 0 when it
// made one); -1 when neither did.
int ProjectProDeal(const std::function<bool()>& openProject, const std::function<bool()>& newProject);
// The LISP function: the number of ProjectProDeal as its result; RTNORM.
int LispProjectProDeal(const std::function<bool()>& openProject, const std::function<bool()>& newProject);

} // namespace setupdesk

#pragma GCC visibility pop
