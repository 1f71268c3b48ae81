// The spreadsheet exchange of the ground data: one worker thread writes the
// sections into a workbook's active sheet ("横断面自然标高", three rows a
// stake) or reads such a sheet back, while a modal dialog shows its progress.
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/doc/grounddoc.h"

#include "mfc/cstring.h"
#include "roadstore/excelbase.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <atomic>

namespace levelsheet {

// The share of the transfer done: 0 to 1000, then 1001 when the worker has
// ended (in every outcome). Written by the worker, read by the dialog.
std::atomic<int>& ExchangeProgress();
inline constexpr int kExchangeDone = 1001;

// The sheet form. The export writes the sections of `data` in its elevation
// mode, stakes in the chains' notation, into the current sheet of `book`.
void WriteGroundSheet(CExcelBase& book, const Bghn::HDMDataArray& data, const CBrokenChain& chain);
// The import reads the current sheet of `book` into `out` (emptied first),
// sides taken in `mode`, stakes through `chain`: every block of three rows
// to the sheet's last used row. A block it cannot take (no stake, a cell that
// is no number, an empty cell between values, an offset without elevation,
// a stake given twice) is left out and named in `problems` (emptied first)
// by its row, its stake and what is wrong.
void ReadGroundSheet(CExcelBase& book, Bghn::ElevMode mode, CBrokenChain* chain, Bghn::HDMDataArray& out,
                     CStringArray& problems);

} // namespace levelsheet

class CDataInputProgressDlg : public CDialog {
public:
    enum { IDD = 167 };
    enum { IDC_PROGRESS = 1036 };
    enum { kExport = 0, kImport = 1 };

    // `workbook`: the file the import reads (no spreadsheet application
    // runs to attach to).
    CDataInputProgressDlg(int mode, levelsheet::GroundEditor& editor, const CString& workbook = CString());
    ~CDataInputProgressDlg() override;

    // The workers: each takes the dialog and returns 0.
    static DWORD WINAPI ExportWorker(void* dialog);
    static DWORD WINAPI ImportWorker(void* dialog);

    int m_nMode;
    HANDLE m_hThread = nullptr;
    CProgressCtrl m_progress;
    // The import's result, put in place on the interface thread, and the
    // blocks it left out.
    Bghn::HDMDataArray m_imported;
    CStringArray m_problems;
    bool m_bImported = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnTimer(UINT_PTR id) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // OK (Enter) and the close box wait for the transfer to end, then take
    // its result as the end of the transfer does.
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    // The end of the transfer: the import's result put in place (the user
    // asked first when blocks were left out), then the dialog ended.
    void Finish();
    bool m_bFinished = false;
    levelsheet::GroundEditor& m_editor;
    CString m_strWorkbook;
    // Copies the worker reads.
    Bghn::ElevMode m_mode = Bghn::JueDuiGaoCheng;
    CBrokenChain m_chain;
};

#pragma GCC visibility pop
