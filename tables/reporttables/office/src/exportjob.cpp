// The office export job: the progress dialog, its worker and the report of
// its end on the command thread.
#include "reporttables/office/officeexport.h"

#include "reporttables/shell/lispfunctions.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/curprj.h"
#include "roadstore/roadtol.h"

#include "commonkit/fileutil.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "win/process.h"
#include "win/sync.h"
#include "win/thread.h"
#include "win/window.h"

#include <mutex>
#include <new>

namespace {

platform::DialogTemplate ModelDlgTemplate() {
    platform::DialogTemplate dialog{.id = CModelDlg::IDD,
                                    .caption = L"",
                                    .style = WS_POPUP | WS_BORDER,
                                    .rect = {0, 0, 188, 45},
                                    .fontName = L"宋体",
                                    .fontSize = 9};
    auto& c = dialog.controls;
    c.push_back({CModelDlg::IDC_STATUS, L"Static", L"Static", platform::dialogstyle::kChild | SS_LEFT, {7, 4, 155, 12}});
    c.push_back({CModelDlg::IDC_TOTAL, L"msctls_progress32", L"", platform::dialogstyle::kChild | WS_BORDER,
                 {7, 16, 172, 9}});
    c.push_back({CModelDlg::IDC_ROW, L"msctls_progress32", L"", platform::dialogstyle::kChild | WS_BORDER,
                 {7, 29, 172, 9}});
    return dialog;
}

const platform::ResourceRegistration kModelDlgResources({.dialogs = {ModelDlgTemplate()}});

// The writer the next export runs (the office writers unless a test set one).
std::mutex g_exportWriterLock;
reporttables::ExportWriter& ExportWriterSlot() {
    static reporttables::ExportWriter writer;
    return writer;
}

constexpr const wchar_t* kExportStatusTexts[] = {L"正在启动Excel....", L"正在启动Word....", L"正在写Excel文件....",
                                                 L"正在写Word文件...."};
constexpr const wchar_t* kExportFailed = L"写表格时发生错误，没有保存文件。";

// The worker's view of the job: the writer and where its outcome goes.
struct ExportWork {
    reporttables::ExportWriter writer;
    int table;
    bool word;
    HWND window;
    reporttables::ExportOutcome* outcome;
};

// Waits for the thread while handling the thread's messages; false when the
// wait failed.
bool WaitForThreadPumping(HANDLE thread) {
    for (;;) {
        const DWORD woke = ::MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0) return true;
        if (woke != WAIT_OBJECT_0 + 1) return false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            if (::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0) return true;
        }
    }
}

} // namespace

namespace reporttables {

CString& ExportDataPath() {
    static CString path;
    return path;
}

int& ExportDecimals() {
    static int decimals = 3;
    return decimals;
}

void SetExportWriter(ExportWriter writer) {
    const std::lock_guard<std::mutex> hold(g_exportWriterLock);
    ExportWriterSlot() = std::move(writer);
}

const wchar_t* ExportTableName(int table) {
    static constexpr const wchar_t* kNames[kExportTables] = {L"平曲线表",   L"逐桩坐标表",       L"土方计算表",
                                                             L"占地面积表", L"路基设计表",       L"路基土石方计算表",
                                                             L"边坡面积表"};
    return table >= 0 && table < kExportTables ? kNames[table] : L"表格";
}

CString FreeExportPath(int table) {
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    folder.TrimRight(L'\\');
    if (folder.IsEmpty()) return CString(); // never the root of a drive
    const CString name = ExportTableName(table);
    CString path = folder + L"\\" + name + L".xlsx";
    for (int k = 2; KV::IsExist(path); ++k)
        path.Format(L"%s\\%s(%d).xlsx", folder.GetString(), name.GetString(), k);
    return path;
}

bool RunOfficeExport(const CString& dataPath, int table, bool word) {
    acDocManager->pushResourceHandle(ModuleInstance());
    ExportOutcome outcome;
    {
        CModelDlg job(dataPath, table, word, nullptr);
        job.DoModal();
        outcome = job.Outcome();
    }
    acDocManager->popResourceHandle();
    if (!outcome.written) {
        if (!outcome.failure.IsEmpty()) acutPrintf(L"\n%s", outcome.failure.GetString());
        return false;
    }
    acutPrintf(L"\n表格已保存到：%s", outcome.path.GetString());
    ::ShellExecuteW(nullptr, L"open", outcome.path.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

} // namespace reporttables

int CGradientProgressCtrl::StepIt() {
    int lower = 0;
    int upper = 0;
    GetRange(lower, upper);
    const int before = GetPos();
    const int step = SetStep(0);
    SetStep(step);
    SetPos(before + step >= upper ? upper : before + step);
    return before;
}

BEGIN_MESSAGE_MAP(CModelDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_MESSAGE(reporttables::kExportMessage, &CModelDlg::OnExportMessage)
END_MESSAGE_MAP()

CModelDlg::CModelDlg(const CString& dataPath, int table, bool word, CWnd* parent)
    : CDialog(IDD, parent), m_nExportTable(table), m_bWordTarget(word) {
    reporttables::ExportDataPath() = dataPath;
    // The drawing's decimals as the step of the rounding shows them.
    int decimals = road::kDefaultDecimals;
    if (!DL::GetDimPrec(decimals) || DL::GetDoublePrec(decimals) != DL::GetDoublePrec(-1))
        decimals = road::kDefaultDecimals;
    reporttables::ExportDecimals() = decimals;
    const std::lock_guard<std::mutex> hold(g_exportWriterLock);
    m_writer = ExportWriterSlot() ? ExportWriterSlot() : reporttables::ExportWriter(&reporttables::WriteOfficeTable);
}

CModelDlg::~CModelDlg() {
    // A worker still running is waited for: it writes into this dialog.
    if (m_pWorkerThread != nullptr) {
        ::WaitForSingleObject(m_pWorkerThread, INFINITE);
        ::CloseHandle(m_pWorkerThread);
    }
}

void CModelDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STATUS, m_stcStatus);
    DDX_Control(dx, IDC_ROW, m_progRow);
    DDX_Control(dx, IDC_TOTAL, m_progTotal);
}

DWORD WINAPI CModelDlg::ExportThread(void* dialog) {
    ExportWork* work = static_cast<ExportWork*>(dialog);
    // The finish is posted however the writer ends.
    struct FinishPost {
        HWND window;
        ~FinishPost() { ::PostMessageW(window, reporttables::kExportMessage, 0, reporttables::kExportFinish); }
    } finish{work->window};
    reporttables::ExportOutcome outcome;
    try {
        outcome = work->writer(work->table, work->word, work->window);
    } catch (...) {
        outcome = reporttables::ExportOutcome{};
        outcome.failure = kExportFailed;
    }
    *work->outcome = outcome;
    const DWORD code = outcome.written ? 1 : 0;
    delete work;
    return code;
}

BOOL CModelDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect desktop;
    CRect own;
    if (CWnd* screen = CWnd::FromHandle(::GetDesktopWindow())) screen->GetWindowRect(&desktop);
    GetWindowRect(&own);
    MoveWindow(desktop.left + (desktop.Width() - own.Width()) / 2, desktop.top + (desktop.Height() - own.Height()) / 2,
               own.Width(), own.Height(), TRUE);
    UpdateWindow();
    ExportWork* work = new (std::nothrow) ExportWork{m_writer, m_nExportTable, m_bWordTarget, m_hWnd, &m_outcome};
    if (work != nullptr) {
        m_pWorkerThread = ::CreateThread(nullptr, 0, &CModelDlg::ExportThread, work, 0, nullptr);
        if (m_pWorkerThread == nullptr) delete work;
    }
    if (m_pWorkerThread == nullptr) {
        m_outcome.failure = kExportFailed;
        m_bFinished = true;
    }
    return TRUE;
}

INT_PTR CModelDlg::DoModal() {
    if (!Create(IDD, nullptr)) return -1;
    ShowWindow(SW_SHOW);
    const HWND self = m_hWnd;
    while (!m_bFinished && ::IsWindow(self)) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
        MSG msg;
        while (!m_bFinished && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd != nullptr && CWnd::WalkPreTranslateTree(self, &msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if (::IsWindow(self)) DestroyWindow();
    return IDOK;
}

BOOL CModelDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CModelDlg::OnSysCommand(UINT id, LPARAM lParam) {
    if ((id & 0xFFF0) == SC_CLOSE) return;
    CDialog::OnSysCommand(id, lParam);
}

LRESULT CModelDlg::OnExportMessage(WPARAM wParam, LPARAM lParam) {
    switch (lParam) {
    case reporttables::kExportFinish:
        if (m_pWorkerThread != nullptr) {
            WaitForThreadPumping(m_pWorkerThread);
            ::CloseHandle(m_pWorkerThread);
            m_pWorkerThread = nullptr;
        }
        m_bFinished = true;
        EndDialog(IDOK);
        break;
    case reporttables::kExportTotal:
        m_progTotal.SetGradientColors(RGB(255, 0, 0), RGB(0, 255, 0));
        m_progTotal.SetRange32(1, static_cast<int>(wParam) + 1);
        m_progTotal.SetStep(1);
        break;
    case reporttables::kExportStep:
        m_progRow.SetPos(0);
        m_progRow.SetRange32(0, 20);
        m_progRow.SetStep(1);
        for (int i = 0; i < 20; ++i)
            m_progRow.StepIt();
        m_progTotal.StepIt();
        break;
    case reporttables::kExportStatus:
        if (wParam < 4) m_stcStatus.SetWindowText(kExportStatusTexts[wParam]);
        break;
    default:
        break;
    }
    return 0;
}
