// The application's print set-up (ID_FILE_PRINT_SETUP): a dialog that lists
// the print service's printers and keeps the one chosen as the
// application's printer, in the profile too.
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/docview.h"
#include "win/msgbox.h"
#include "win/printers.h"

namespace {

// The printer list of the set-up dialog (its control id on the platform).
constexpr int kPrinterList = 1136;
constexpr UINT kPrintSetupTemplate = 1544;

class CPrintSetupDlg : public CDialog {
public:
    CPrintSetupDlg(std::vector<std::wstring> printers, int chosen, CWnd* parent)
        : CDialog(kPrintSetupTemplate, parent), m_printers(std::move(printers)), m_chosen(chosen) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText(L"打印设置");
        // The initial exchange made the list; it gets the printers, then
        // the printer chosen so far.
        HWND list = nullptr;
        GetDlgItem(kPrinterList, &list);
        if (list) {
            ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
            for (const std::wstring& name : m_printers)
                ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
        UpdateData(FALSE);
        return TRUE;
    }

    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_CBIndex(dx, kPrinterList, m_chosen);
    }

    std::vector<std::wstring> m_printers;
    int m_chosen;
};

} // namespace

void CWinApp::OnFilePrintSetup() {
    std::vector<std::wstring> printers = platform::PrinterNames();
    if (printers.empty()) {
        ::AfxMessageBox(L"在执行与打印机有关的任务前，必须安装打印机。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    int chosen = 0;
    for (std::size_t i = 0; i < printers.size(); ++i) {
        if (!m_strPrinterName.IsEmpty() && m_strPrinterName.CompareNoCase(printers[i].c_str()) == 0)
            chosen = static_cast<int>(i);
    }
    CPrintSetupDlg dialog(printers, chosen, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK) return;
    if (dialog.m_chosen < 0 || dialog.m_chosen >= static_cast<int>(printers.size())) return;
    m_strPrinterName = printers[static_cast<std::size_t>(dialog.m_chosen)].c_str();
    // Kept for the next run (LoadStdProfileSettings reads it).
    WriteProfileString(ui::kPrinterSection, ui::kPrinterEntry, m_strPrinterName);
}
