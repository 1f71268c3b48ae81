// The office export job: the progress dialog and its worker.
#include "commonkit/officejob.h"

#include "commonkit/fileutil.h"

#include "base/dialogstyle.h"
#include "win/sync.h"
#include "win/thread.h"
#include "win/window.h"

#include <new>

namespace {

constexpr const wchar_t* kOfficeExportStatusTexts[] = {L"正在启动Excel....", L"正在启动Word....",
                                                       L"正在写Excel文件....", L"正在写Word文件...."};

// The worker's view of the job: the work and where its outcome goes.
struct OfficeExportThreadJob {
    commonkit::OfficeExportWork work;
    HWND window;
    commonkit::OfficeExportOutcome* outcome;
};

} // namespace

namespace commonkit {

const wchar_t* OfficeExportFailedText() {
    return L"写表格时发生错误，没有保存文件。";
}

platform::DialogTemplate OfficeExportDialogTemplate(UINT dialog, UINT status, UINT total, UINT row) {
    platform::DialogTemplate result{.id = dialog,
                                    .caption = L"",
                                    .style = WS_POPUP | WS_BORDER,
                                    .rect = {0, 0, 188, 45},
                                    .fontName = L"宋体",
                                    .fontSize = 9};
    auto& c = result.controls;
    c.push_back({status, L"Static", L"Static", platform::dialogstyle::kChild | SS_LEFT, {7, 4, 155, 12}});
    c.push_back({total, L"msctls_progress32", L"", platform::dialogstyle::kChild | WS_BORDER, {7, 16, 172, 9}});
    c.push_back({row, L"msctls_progress32", L"", platform::dialogstyle::kChild | WS_BORDER, {7, 29, 172, 9}});
    return result;
}

bool WaitForThreadWithMessages(HANDLE thread) {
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

CString FirstFreeFilePath(const CString& folder, const CString& name, const wchar_t* extension) {
    CString base = folder;
    base.TrimRight(L'\\');
    if (base.IsEmpty()) return CString();
    CString path = base + L"\\" + name + extension;
    for (int k = 2; KV::IsExist(path); ++k)
        path.Format(L"%s\\%s(%d)%s", base.GetString(), name.GetString(), k, extension);
    return path;
}

} // namespace commonkit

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

BEGIN_MESSAGE_MAP(COfficeExportDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_MESSAGE(commonkit::kOfficeExportMessage, &COfficeExportDlg::OnExportMessage)
END_MESSAGE_MAP()

COfficeExportDlg::COfficeExportDlg(UINT dialog, UINT status, UINT total, UINT row, CWnd* parent)
    : CDialog(dialog, parent), m_idDialog(dialog), m_idStatus(status), m_idTotal(total), m_idRow(row) {}

COfficeExportDlg::~COfficeExportDlg() {
    // A worker still running is waited for: it writes into this dialog.
    if (m_pWorkerThread != nullptr) {
        ::WaitForSingleObject(m_pWorkerThread, INFINITE);
        ::CloseHandle(m_pWorkerThread);
    }
}

void COfficeExportDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, static_cast<int>(m_idStatus), m_stcStatus);
    DDX_Control(dx, static_cast<int>(m_idRow), m_progRow);
    DDX_Control(dx, static_cast<int>(m_idTotal), m_progTotal);
}

DWORD WINAPI COfficeExportDlg::ExportThread(void* job) {
    OfficeExportThreadJob* work = static_cast<OfficeExportThreadJob*>(job);
    // The finish is posted however the work ends.
    struct FinishPost {
        HWND window;
        ~FinishPost() { ::PostMessageW(window, commonkit::kOfficeExportMessage, 0, commonkit::kOfficeExportFinish); }
    } finish{work->window};
    commonkit::OfficeExportOutcome outcome;
    try {
        outcome = work->work(work->window);
    } catch (...) {
        outcome = commonkit::OfficeExportOutcome{};
        outcome.failure = commonkit::OfficeExportFailedText();
    }
    *work->outcome = outcome;
    const DWORD code = outcome.written ? 1 : 0;
    delete work;
    return code;
}

BOOL COfficeExportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect desktop;
    CRect own;
    if (CWnd* screen = CWnd::FromHandle(::GetDesktopWindow())) screen->GetWindowRect(&desktop);
    GetWindowRect(&own);
    MoveWindow(desktop.left + (desktop.Width() - own.Width()) / 2, desktop.top + (desktop.Height() - own.Height()) / 2,
               own.Width(), own.Height(), TRUE);
    UpdateWindow();
    if (!m_work) {
        m_bFinished = true;
        return TRUE;
    }
    OfficeExportThreadJob* work = new (std::nothrow) OfficeExportThreadJob{m_work, m_hWnd, &m_outcome};
    if (work != nullptr) {
        m_pWorkerThread = ::CreateThread(nullptr, 0, &COfficeExportDlg::ExportThread, work, 0, nullptr);
        if (m_pWorkerThread == nullptr) delete work;
    }
    if (m_pWorkerThread == nullptr) {
        m_outcome.failure = commonkit::OfficeExportFailedText();
        m_bFinished = true;
    }
    return TRUE;
}

INT_PTR COfficeExportDlg::DoModal() {
    if (!Create(m_idDialog, nullptr)) return -1;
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

BOOL COfficeExportDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void COfficeExportDlg::OnSysCommand(UINT id, LPARAM lParam) {
    if ((id & 0xFFF0) == SC_CLOSE) return;
    CDialog::OnSysCommand(id, lParam);
}

LRESULT COfficeExportDlg::OnExportMessage(WPARAM wParam, LPARAM lParam) {
    switch (lParam) {
    case commonkit::kOfficeExportFinish:
        if (m_pWorkerThread != nullptr) {
            commonkit::WaitForThreadWithMessages(m_pWorkerThread);
            ::CloseHandle(m_pWorkerThread);
            m_pWorkerThread = nullptr;
        }
        m_bFinished = true;
        EndDialog(IDOK);
        break;
    case commonkit::kOfficeExportTotal:
        m_progTotal.SetGradientColors(RGB(255, 0, 0), RGB(0, 255, 0));
        m_progTotal.SetRange32(1, static_cast<int>(wParam) + 1);
        m_progTotal.SetStep(1);
        break;
    case commonkit::kOfficeExportStep:
        m_progRow.SetPos(0);
        m_progRow.SetRange32(0, 20);
        m_progRow.SetStep(1);
        for (int i = 0; i < 20; ++i)
            m_progRow.StepIt();
        m_progTotal.StepIt();
        break;
    case commonkit::kOfficeExportStatus:
        if (wParam < 4) m_stcStatus.SetWindowText(kOfficeExportStatusTexts[wParam]);
        break;
    default:
        break;
    }
    return 0;
}
