// The data-transfer wizard: the frame CDTBaseWizardDlg that shows one of
// four pages at a time, and the pages: the source program with an optional
// broken-chain file (CDTStepComChooseDlg), the source files in a property
// grid (CDTStepFileChooseDlg), the target folder with the conversion's
// progress and generated files (CDTStepTarvelFileDlg) and the end
// (CDTStepFinishDlg). Every page writes the user's choices straight into
// the process's CDTManager.
//
// The conversion runs on a worker thread (ConvertThreadProc). The worker
// touches no window and calls no host function: the frame's 100 ms timer
// shows the questions it asks, and when it has ended adds the generated
// files to the current project (when asked to) and only then shows the
// finished state, or after a failure gives the buttons back with a message.
// The worker is joined before the frame goes away.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "roadstore/kvlistctrl.h"
#include "ui/controls.h"
#include "ui/propgrid.h"

#include "mfc/cstring.h"

#include <vector>

class CDTManager;

// Page 1: the source program and the broken-chain file.
class CDTStepComChooseDlg : public CAdUiBaseDialog {
public:
    enum {
        IDD = 104,
        IDC_COMPANY_TDL = 102,
        IDC_COMPANY_HINTCAD = 103,
        IDC_COMPANY_INSTITUTE = 104,
        IDC_COMPANY_EICAD = 105,
        IDC_BROWSE_CHAIN = 106,
        IDC_CHAIN_FILE = 107,
        IDC_USE_CHAIN = 141,
    };
    explicit CDTStepComChooseDlg(CWnd* parent = nullptr);

    // Stores the box and the path its edit holds (typed or browsed) as the
    // manager's broken-chain file; the frame calls it when Next leaves the
    // page.
    void StoreChainFile();

    int m_nCompany = 0;
    int m_bUseChain = 0;
    CString m_strChainFile;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCompany(UINT id);
    void OnUseChain();
    void OnBrowseChain();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    DECLARE_MESSAGE_MAP()
};

// Page 2: the source files of the chosen program in a property grid.
class CDTStepFileChooseDlg : public CAcUiDialog {
public:
    enum {
        IDD = 105,
        IDC_GRID_FRAME = 116,
        IDC_GRID = 1003,
        IDR_FILE_MENU = 109,
        ID_ADD_FILE = 32772,
        ID_DELETE_FILE = 32773,
    };
    explicit CDTStepFileChooseDlg(CWnd* parent = nullptr);

    // Empties the grid and builds the categories of the manager's company.
    void RebuildGrid();
    CXTPPropertyGrid& Grid() { return m_grid; }
    bool HasGrid() const { return m_bGridCreated; }

    // A file item's in-place button: the open-file dialog of its category.
    void BrowseItem(CXTPPropertyGridItem* item);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint() override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnContextMenu(CWnd* window, CPoint point) override;
    void OnAddFile();
    void OnDeleteFile();
    LRESULT OnGridNotify(WPARAM code, LPARAM item);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    DECLARE_MESSAGE_MAP()

private:
    // The grid made over frame 116 once, then rebuilt from the manager.
    void Refresh();
    void StoreValue(CXTPPropertyGridItem* item, const CString& value);
    CXTPPropertyGridItem* AddFileItem(CXTPPropertyGridItem* parent, const CString& caption,
                                      const CString& path);

    CXTPPropertyGrid m_grid;
    bool m_bGridCreated = false;
    CString m_strElevMode;
};

// Page 3: the target folder, the conversion's progress and the generated
// files.
class CDTStepTarvelFileDlg : public CAdUiBaseDialog {
public:
    enum {
        IDD = 106,
        IDC_SAVE_PATH = 104,
        IDC_BROWSE_PATH = 105,
        IDC_ADD_TO_PROJECT = 108,
        IDC_OUT_FILES = 115,
        IDC_PROGRESS = 117,
        kTimer = 1,
        kTimerElapse = 100,
    };
    explicit CDTStepTarvelFileDlg(CWnd* parent = nullptr);

    // The folder edit, the browse button and the add-to-project box
    // together.
    void EnableInputs(bool on);
    // Reads the add-to-project box into the manager.
    void SyncAddToProject();

    CString m_strSavePath = L"C:\\KvVrWork\\";
    int m_bAddToProject = 0;
    CProgressCtrl m_progress;
    CKVListCtrl m_outFiles;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnSavePathChanged();
    void OnBrowsePath();
    void OnAddToProject();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    DECLARE_MESSAGE_MAP()

private:
    bool m_bTimerStarted = false;
};

// Page 4: the end.
class CDTStepFinishDlg : public CAcUiDialog {
public:
    enum { IDD = 107 };
    explicit CDTStepFinishDlg(CWnd* parent = nullptr);

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    DECLARE_MESSAGE_MAP()
};

class CDTBaseWizardDlg : public CAcUiDialog {
public:
    enum {
        IDD = 103,
        IDC_BACK = 100,
        IDC_PAGE_AREA = 101,
        IDC_NEXT = 102,
        IDC_BANNER = 108,
        kTimer = 1,
        kTimerElapse = 100,
        kTipTime = 4000,
        kTipIcon = 64,
    };
    explicit CDTBaseWizardDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CDTBaseWizardDlg() override;

    int GetCurrentPage() const { return m_nCurPage; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CDTStepComChooseDlg* CompanyPage() const { return m_pCompany; }
    CDTStepFileChooseDlg* FilePage() const { return m_pFiles; }
    CDTStepTarvelFileDlg* TargetPage() const { return m_pTarget; }
    CDTStepFinishDlg* FinishPage() const { return m_pFinish; }
    // Whether a conversion's worker is running (or not yet joined).
    bool IsConverting() const { return m_worker != nullptr; }

protected:
    BOOL OnInitDialog() override;
    void OnNext();
    void OnBack();
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    DECLARE_MESSAGE_MAP()

private:
    struct Page {
        CDialog* dialog;
        int number;
    };
    void AddPage(CDialog* page, UINT templateId);
    void ShowPage(int number);
    void GoOn();
    void Tip(const wchar_t* text);
    void SetNextText(const wchar_t* text);
    void EnableButtons(bool on);
    void StartConversion();
    // The worker has ended: joined, its files added to the project when
    // asked, then the failure shown when it did not finish.
    void TakeOutcome();
    void JoinWorker();

    std::vector<Page> m_pages;
    int m_nCurPage = 1;
    CRect m_pageArea;
    CDTStepComChooseDlg* m_pCompany = nullptr;
    CDTStepFileChooseDlg* m_pFiles = nullptr;
    CDTStepTarvelFileDlg* m_pTarget = nullptr;
    CDTStepFinishDlg* m_pFinish = nullptr;
    HANDLE m_worker = nullptr;
};

// The worker: converts the manager's source files into its target folder
// and publishes the outcome. Runs no host or window function.
unsigned __stdcall ConvertThreadProc(void* unused);

namespace workbench {

// The module's instance, whose resources hold the wizard's templates.
HINSTANCE ModuleInstance();

// The program names the pages show.
inline constexpr const wchar_t* kInstituteName = L"设计院";
inline constexpr const wchar_t* kTipHeading = L"Tarvel提示";
inline constexpr const wchar_t* kUnfinishedMessage = L"数据转换没有完成，请检查源文件和存储路径！";

} // namespace workbench

#pragma GCC visibility pop
