/*
 * Moves ground cross-sections between the editor and an Excel sheet on a worker thread, while a
 * modal dialog shows progress. The dialog copies the mode and chain, starts the worker, and polls
 * one shared atomic counter from a timer until the worker stores the done value there. An export
 * reads the editor's data straight from the worker. An import collects sections and problem texts
 * in the dialog, and Finish puts them into the editor once the worker is through. Both directions
 * rely on blocks of three rows: stake, left side, right side.
 */
#include "levelsheet/doc/exceldlg.h"

#include "levelsheet/doc/apputil.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "roadstore/roadtol.h"
#include "win/msgbox.h"
#include "win/sync.h"
#include "win/thread.h"

#include <algorithm>
#include <cwchar>

namespace levelsheet {

namespace {

using namespace platform::dialogstyle;

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerPeriod = 100;
constexpr int kProgressEnd = 1000;
constexpr const wchar_t* kSheetName = L"横断面自然标高";

constexpr COLORREF kHeaderColour = RGB(192, 192, 192);
constexpr COLORREF kOffsetColour = RGB(128, 128, 255);
constexpr COLORREF kElevationColour = RGB(193, 255, 193);
constexpr COLORREF kStakeColour = RGB(206, 255, 255);
constexpr COLORREF kFirstCentreColour = RGB(231, 231, 182);
constexpr COLORREF kSecondCentreColour = RGB(255, 202, 228);
constexpr COLORREF kBlankColour = RGB(255, 255, 255);

const platform::ResourceRegistration kExchangeResources({
    .dialogs = {{.id = CDataInputProgressDlg::IDD,
                 .caption = L"Dialog",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 220, 40},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {CDataInputProgressDlg::IDC_PROGRESS, L"msctls_progress32", L"", kChild | WS_BORDER,
                      {10, 14, 200, 12}},
                 }}},
});

// A reversed rectangle is skipped, which covers a sheet without data rows: with R = 0 the column
// stripes would run from row 2 to row 1. The call moves the book's current range, so later code
// that needs a range has to set its own.
void Colour(CExcelBase& book, long row1, long col1, long row2, long col2, COLORREF colour) {
    if (row2 < row1 || col2 < col1) return;
    book.SetOperRange(row1, col1, row2, col2);
    book.SetBkColor(colour);
}

// A side without points: every pair at the centre (an empty side holds the
// pair (0, 0)), which the sheet gives as an empty row.
bool NoPoints(const Bghn::PingJuArray& pairs) {
    // The elevation is not looked at, so a lone point at offset 0 counts as no point whatever its
    // height. An array without pairs passes as well.
    for (const Bghn::PingJu_GaoChen& p : pairs)
        if (!KV::IsDoubleEQ(p.PingJu, 0.0, road::kSameLength)) return false;
    return true;
}

// A side's cells: the text form split at blanks; the left side's pairs
// (outermost first in that form) come back centre first without their minus
// sign, except in the mode of differences. A side without points has none,
// so that it reads back as a side without points.
CStringArray SideFields(const Bghn::OneHDMData& section, Bghn::ElevMode mode, bool left) {
    CString text = left ? section.GetLeftStr(mode) : section.GetRightStr(mode);
    TraceOut(left ? L"\nLeft =  %s" : L"\nRight =  %s", text.GetString());
    if (NoPoints(left ? section.LeftArr : section.RightArr)) return CStringArray();
    text.Trim();
    CStringArray words;
    KVOLD::DisSpaceString(text, words);
    // These words keep the order of the text form, and in the mode of differences the left side
    // keeps its minus signs too.
    if (!left || mode == Bghn::XiangDuiQianDian) return words;
    CStringArray pairs;
    // Steps through the pair starts from the end: "-5 101 -2 100" has four words, so i = 2 gives 2
    // 100 and i = 0 gives 5 101.
    for (INT_PTR i = words.GetSize() - 2; i >= 0; i -= 2) {
        CString offset = words[i];
        if (offset.Left(1) == L"-") offset = offset.Mid(1);
        pairs.Add(offset);
        pairs.Add(words[i + 1]);
    }
    return pairs;
}

CString Trimmed(const CString& text) {
    CString t = text;
    t.Trim();
    return t;
}

// The texts of a row from `col` to `lastCol`, trailing empty cells dropped;
// `gap` gets the first empty cell's column before a filled one (0: none).
CStringArray RowFields(CExcelBase& book, long row, long col, long lastCol, long& gap) {
    CStringArray fields;
    gap = 0;
    // Length up to the last filled cell. Cells "2", "", "5", "" from column 2 give filled = 3, so
    // three fields stay and the gap is column 3. A blank row gives no fields and no gap.
    long filled = 0;
    for (long c = col; c <= lastCol; ++c) {
        const CString text = Trimmed(book.GetText(row, c));
        fields.Add(text);
        if (!text.IsEmpty()) filled = c - col + 1;
    }
    fields.SetSize(filled);
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        if (fields[i].IsEmpty()) {
            gap = col + static_cast<long>(i);
            break;
        }
    return fields;
}

// A sheet column's letters (1 is "A").
CString ColumnName(long col) {
    CString name;
    // There is no zero digit, hence the col - 1 in both places. Column 28 gives B, then 27 / 26 =
    // 1 gives A, so "AB"; column 26 gives Z and stops.
    for (; col > 0; col = (col - 1) / 26)
        name.Insert(0, static_cast<wchar_t>(L'A' + (col - 1) % 26));
    return name;
}

// The last row and column the sheet uses (0 for an empty sheet).
void UsedEnd(CExcelBase& book, long& lastRow, long& lastCol) {
    lastRow = lastCol = 0;
    if (!book.m_sheet) return;
    Excel::RangePtr used = book.m_sheet->UsedRange;
    if (!used) return;
    Excel::RangePtr rows = used->GetRows();
    Excel::RangePtr cols = used->GetColumns();
    // The used range need not begin at row 1, so its start counts too: four rows from row 3 end at
    // row 6.
    lastRow = used->GetRow() + rows->GetCount() - 1;
    lastCol = used->GetColumn() + cols->GetCount() - 1;
    // A used range of one empty cell is an empty sheet.
    if (lastRow == 1 && lastCol == 1 && Trimmed(book.GetText(1, 1)).IsEmpty()) lastRow = lastCol = 0;
}

} // namespace

// One counter for the whole process, written by the worker and read by the dialog's timer, hence
// atomic. It can follow one exchange at a time.
std::atomic<int>& ExchangeProgress() {
    static std::atomic<int> progress{0};
    return progress;
}

// Runs on the export worker. Row 1 is the header and column 1 holds labels; section i takes rows 2
// + 3i to 4 + 3i, so the third section starts at row 8.
void WriteGroundSheet(CExcelBase& book, const Bghn::HDMDataArray& data, const CBrokenChain& chain) {
    unsigned rowCount = 0, colCount = 0;
    data.GetTotalRow_TotalCol(rowCount, colCount);
    const long R = static_cast<long>(rowCount), n = static_cast<long>(colCount);
    // The alignment and border calls below name no cells themselves, so the range has to be set
    // before them.
    book.SetOperRange(1, 1, R + 1, n + 4);
    book.ClearUsedRange();
    book.SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
    book.BorderAround(true, true, true, true, true, true, Excel::xlContinuous, RGB(0, 0, 0));

    const Bghn::ElevMode mode = data.GetElevMode();
    // ReadGroundSheet does not look at this label. It uses the mode its caller passes, so the
    // figures keep their meaning only when the sheet is read back under the mode it was written
    // in.
    book.SetText(1, 1, CString(mode == Bghn::JueDuiGaoCheng  ? L"绝对高程"
                               : mode == Bghn::XiangDuiMidZh ? L"相对中桩"
                                                             : L"相对前点"));
    // The offset title in column 2 is also the mark by which ReadGroundSheet recognises a sheet
    // with header row and label column. Changing the text breaks reading back.
    for (long col = 2; col <= n + 1; ++col)
        book.SetText(1, col, CString(col % 2 == 0 ? L"平距" : L"高程"));
    Colour(book, 1, 1, 1, n + 3, kHeaderColour);
    Colour(book, 1, 1, R + 1, 1, kHeaderColour);
    // The stripes run down the full height first; the loop over the sections then paints the stake
    // rows over them, so this must stay ahead of it.
    for (long col = 2; col <= n + 1; ++col)
        Colour(book, 2, col, R + 1, col, col % 2 == 0 ? kOffsetColour : kElevationColour);

    for (int i = 0; i < data.GetSize(); ++i) {
        const Bghn::OneHDMData& section = data[i];
        const long C = 2 + 3 * i;
        // Widened to 64 bits before the multiplication, and the divisor is kept at 1 or more. With
        // R = 30 the block at row 17 reports 17000 / 30 = 566.
        ExchangeProgress() = static_cast<int>(static_cast<long long>(C) * kProgressEnd / std::max(R, 1L));
        book.SetText(C, 1, CString(L"桩号-中高"));
        book.SetOneRowWidth(1, 15);
        // The stake takes columns 2 and 3 together, which puts the two centre elevations into
        // columns 4 and 5, where ReadGroundSheet expects them under a header.
        book.SetOperRange(C, 2, C, 3);
        book.ManyToOne();
        Colour(book, C, 1, C, 1, kHeaderColour);
        // Covers column 4 as well, which the next call repaints, so the two may not be swapped.
        Colour(book, C, 2, C, 4, kStakeColour);
        Colour(book, C, 4, C, 4, kFirstCentreColour);
        Colour(book, C, 5, C, 5, kSecondCentreColour);
        Colour(book, C, 6, C, std::max(n, 6L), kBlankColour);
        // Written in the chain's own stake form, so reading the sheet back needs a matching chain.
        book.SetText(C, 2, chain.GetBCStake(KV::FloatToStr(section.Zh, 3), false, false));
        book.SetText(C, 4, section.MidElev1);
        book.SetText(C, 5, section.MidElev2);
        for (bool left : {true, false}) {
            const long row = left ? C + 1 : C + 2;
            book.SetText(row, 1, CString(left ? L"左边" : L"右边"));
            const CStringArray fields = SideFields(section, mode, left);
            for (INT_PTR k = 0; k < fields.GetSize(); ++k)
            {
                double value = 0; // the section's own number texts
                KV::ReadPlainNumber(fields[k], value);
                // Offsets and elevations alternate from column 2: field 0 goes to column 2 and
                // field 3 to column 5, in step with the titles of row 1. They are passed as
                // numbers, not as text.
                book.SetText(row, static_cast<long>(2 + k), value);
            }
        }
    }
}

// Fills out with the blocks that pass the checks and problems with one text for each refused
// block; a bad block does not stop the rest. Both arrays are emptied first. The chain is
// dereferenced, so it may not be null.
void ReadGroundSheet(CExcelBase& book, Bghn::ElevMode mode, CBrokenChain* chain, Bghn::HDMDataArray& out,
                     CStringArray& problems) {
    out.RemoveAll();
    problems.RemoveAll();
    // Without the header there is no label column either, so the sides start in column 1 and the
    // stake and its elevations stand in columns 1 to 3.
    const bool header = Trimmed(book.GetText(1, 2)).CompareNoCase(L"平距") == 0;
    const long first = header ? 2 : 1;
    const long sideCol = header ? 2 : 1;
    long lastRow = 0, lastCol = 0;
    UsedEnd(book, lastRow, lastCol);
    // The row each stake read came from, for naming a stake given twice.
    CArray<long, long> stakeRows;
    // The step is fixed at three rows, so with a header the blocks start at 2, 5, 8. One extra or
    // missing row shifts every block below it, blank rows included.
    for (long row = first; row <= lastRow; row += 3) {
        // Dividing by lastRow + 1 keeps the value below the bar's end while rows remain: row 50 of
        // 99 gives 50000 / 100 = 500.
        ExchangeProgress() = static_cast<int>(static_cast<long long>(row) * kProgressEnd / (lastRow + 1));
        // The stake row's fields: stake, centre elevation, second centre
        // elevation.
        CString stake, centre, second;
        if (header) {
            stake = Trimmed(book.GetText(row, 2));
            centre = Trimmed(book.GetText(row, 4));
            second = Trimmed(book.GetText(row, 5));
        } else {
            stake = Trimmed(book.GetText(row, 1));
            centre = Trimmed(book.GetText(row, 2));
            second = Trimmed(book.GetText(row, 3));
        }
        long leftGap = 0, rightGap = 0;
        const CStringArray left = RowFields(book, row + 1, sideCol, lastCol, leftGap);
        const CStringArray right = RowFields(book, row + 2, sideCol, lastCol, rightGap);
        // Rows without data (the export's coloured cells below its blocks).
        if (stake.IsEmpty() && centre.IsEmpty() && second.IsEmpty() && left.IsEmpty() && right.IsEmpty()) continue;

        CString where;
        where.Format(L"第%ld行", row);
        if (!stake.IsEmpty()) where += L"(桩号 " + stake + L")";
        // Only records the problem; the caller has to leave the block itself with continue.
        auto refuse = [&](const CString& what) { problems.Add(where + L": " + what + L", 该桩号未读入"); };
        double value = 0;
        if (stake.IsEmpty()) {
            refuse(L"没有桩号");
            continue;
        }
        if (!Bghn::IsGroundStake(stake, *chain)) {
            refuse(L"\"" + stake + L"\"不是桩号");
            continue;
        }
        // An empty centre cell passes here and is judged further down, where the mode and the
        // sides decide.
        if (!centre.IsEmpty() && !Bghn::ReadGroundNumber(centre, value)) {
            refuse(L"中桩高程\"" + centre + L"\"不是数字");
            continue;
        }
        // Zero stands for no second centre. The export writes this cell whatever its value, so an
        // empty cell and a 0 are treated alike.
        double secondElev = 0;
        if (!second.IsEmpty() && !Bghn::ReadGroundNumber(second, secondElev)) {
            refuse(L"第二中桩高程\"" + second + L"\"不是数字");
            continue;
        }
        // Without a centre elevation only the absolute mode can take one
        // from the nearest points of both sides, and a second one has
        // nothing to stand beside.
        if (centre.IsEmpty() &&
            (secondElev != 0 || !(mode == Bghn::JueDuiGaoCheng && !left.IsEmpty() && !right.IsEmpty()))) {
            refuse(L"没有中桩高程");
            continue;
        }
        CString fault;
        // The first fault ends the search on both sides, so a block is reported once.
        for (int side = 0; side < 2 && fault.IsEmpty(); ++side) {
            const CStringArray& fields = side == 0 ? left : right;
            const long sideRow = row + 1 + side, gap = side == 0 ? leftGap : rightGap;
            const CString name = side == 0 ? L"左边" : L"右边";
            CString at;
            at.Format(L"%s(第%ld行)", name.GetString(), sideRow);
            // Looked at before the numbers, so that a hole in the row is named as an empty cell.
            if (gap > 0) {
                fault = at + L"的" + ColumnName(gap) + L"列是空的";
                break;
            }
            // The field index turns back into a sheet column for the message: with sideCol = 2,
            // field 3 is column 5, "E".
            for (INT_PTR k = 0; k < fields.GetSize(); ++k)
                if (!Bghn::ReadGroundNumber(fields[k], value)) {
                    fault = at + L"的" + ColumnName(sideCol + static_cast<long>(k)) + L"列\"" + fields[k] +
                            L"\"不是数字";
                    break;
                }
            // The break above leaves just the field loop, so the pair count is tested only when no
            // fault was found.
            if (fault.IsEmpty() && fields.GetSize() % 2 != 0)
                fault = at + L"最后的平距没有高程";
        }
        if (!fault.IsEmpty()) {
            refuse(fault);
            continue;
        }

        // One word or two: the stake, then the centre if there is one. A centre of 100.5 with a
        // second of 101.2 becomes "100.5(101.2)".
        CStringArray stakeWords;
        stakeWords.Add(stake);
        if (!centre.IsEmpty()) {
            // A second centre elevation in its own cell goes where the
            // section's reader takes it: behind the first, in parentheses.
            if (secondElev != 0) centre += L"(" + second + L")";
            stakeWords.Add(centre);
        }
        Bghn::OneHDMData section;
        section.InitBghn3Line(stakeWords, left, right, mode, chain);
        // Compared after the section is built, because only then is the stake a number; two
        // spellings of one stake are caught too. The first block wins.
        INT_PTR twice = -1;
        for (INT_PTR i = 0; i < out.GetSize() && twice < 0; ++i)
            if (KV::IsDoubleEQ(out[i].Zh, section.Zh, road::kSameStake)) twice = i;
        if (twice >= 0) {
            CString what;
            what.Format(L"桩号与第%ld行的重复", stakeRows[twice]);
            refuse(what);
            continue;
        }
        // The section and its row are added together, so that index i means the same block in both
        // arrays.
        out.Add(section);
        stakeRows.Add(row);
    }
}

} // namespace levelsheet

BEGIN_MESSAGE_MAP(CDataInputProgressDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CDataInputProgressDlg::CDataInputProgressDlg(int mode, levelsheet::GroundEditor& editor, const CString& workbook)
    : CDialog(IDD, nullptr), m_nMode(mode), m_editor(editor), m_strWorkbook(workbook) {}

// The worker holds a pointer to this dialog and uses its members, so it must have ended before
// they are destroyed.
CDataInputProgressDlg::~CDataInputProgressDlg() {
    if (m_hThread) {
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
    }
}

void CDataInputProgressDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PROGRESS, m_progress);
}

BOOL CDataInputProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTimer(levelsheet::kTimerId, levelsheet::kTimerPeriod);
    m_progress.SetRange32(0, levelsheet::kProgressEnd);
    // Copied before the thread exists; the worker takes the mode and chain for its sheet from
    // these members.
    m_mode = m_editor.data.GetElevMode();
    m_chain = m_editor.chain;
    // The counter still holds the done value of an earlier exchange. Without this reset a timer
    // tick could finish the dialog before the worker has begun.
    levelsheet::ExchangeProgress() = 0;
    const bool exporting = m_nMode == kExport;
    SetWindowText(exporting ? L"正在导出数据到EXCEL，请稍侯..." : L"正在从EXCEL中导入，请稍侯...");
    // Started suspended, so that the handle is stored before the worker runs.
    m_hThread = CreateThread(nullptr, 0, exporting ? &ExportWorker : &ImportWorker, this, CREATE_SUSPENDED, nullptr);
    if (!m_hThread) {
        KV::ShowMessage(GetSafeHwnd(), L"无法开始数据交换。", L"X");
        // Ends without Finish, so the editor's data stays as it was.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ResumeThread(m_hThread);
    return TRUE;
}

void CDataInputProgressDlg::OnTimer(UINT_PTR id) {
    if (id != levelsheet::kTimerId) return CDialog::OnTimer(id);
    // Read once, so that the bar and the done test work on the same value.
    const int progress = levelsheet::ExchangeProgress();
    m_progress.SetPos(std::min(progress, levelsheet::kProgressEnd));
    if (progress != levelsheet::kExchangeDone) return;
    Finish();
}

// Does not abort the exchange: it blocks until the worker ends, then finishes as the timer would.
// OnCancel does the same.
void CDataInputProgressDlg::OnOK() {
    if (m_hThread) WaitForSingleObject(m_hThread, INFINITE);
    Finish();
}

void CDataInputProgressDlg::OnCancel() { OnOK(); }

void CDataInputProgressDlg::Finish() {
    // The message boxes below keep dispatching messages, so a timer tick or a button may arrive
    // here again. The flag is set before them for that reason.
    if (m_bFinished) return;
    m_bFinished = true;
    KillTimer(levelsheet::kTimerId);
    if (m_nMode == kImport) {
        // A read without problems is taken without asking, one with problems when the user agrees,
        // and a failed one not at all.
        bool take = m_bImported;
        if (!m_bImported) {
            KV::ShowMessage(GetSafeHwnd(), L"从EXCEL导入失败, 原有数据没有改变。", L"X");
        } else if (m_problems.GetSize() > 0) {
            // Named one a line, the first ones when there are many.
            constexpr INT_PTR kShown = 20;
            CString text;
            text.Format(L"EXCEL表中有%d处不能读入:\n", static_cast<int>(m_problems.GetSize()));
            for (INT_PTR i = 0; i < m_problems.GetSize() && i < kShown; ++i)
                text += m_problems[i] + L"\n";
            if (m_problems.GetSize() > kShown) text += L"……\n";
            CString question;
            question.Format(L"\n只用读入的%d个桩号替换原有数据吗? (选\"否\"原有数据不变)",
                            static_cast<int>(m_imported.GetSize()));
            take = KV::MsgBox(GetSafeHwnd(), text + question, MB_YESNO | MB_ICONQUESTION) == IDYES;
        }
        if (take) {
            // The old sections go only now, after the last question. The mode is set after the
            // refill, to the one the sheet was read under.
            m_editor.data.Purge();
            for (int i = 0; i < m_imported.GetSize(); ++i)
                m_editor.data.Add(m_imported[i]);
            m_editor.data.SetElevMode(m_mode);
            if (m_editor.refresh) m_editor.refresh();
        }
    }
    // Also the result after a failed or declined exchange, so the return value tells a caller
    // nothing about success.
    EndDialog(IDOK);
}

BOOL CDataInputProgressDlg::PreTranslateMessage(MSG* msg) {
    // Swallowed before the dialog sees it, so Esc does not lead to OnCancel.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

DWORD WINAPI CDataInputProgressDlg::ExportWorker(void* parameter) {
    auto* dialog = static_cast<CDataInputProgressDlg*>(parameter);
    levelsheet::ExchangeProgress() = 0;
    CExcelBase book;
    try {
        if (book.RunExcel(false) && book.m_app) {
            // A workbook is added just when the application has none; the first one's active sheet
            // is then renamed and filled.
            if (book.m_workbooks->GetCount() == 0) book.AddNewWorkbook(L"", 1);
            book.m_workbook = book.m_workbooks->GetItem(_variant_t(1L));
            if (book.m_workbook) book.m_sheets = book.m_workbook->Worksheets;
            if (book.m_sheets) book.m_sheet = book.m_workbook->GetActiveSheet();
            if (book.m_sheet) {
                book.SetSheetName(levelsheet::kSheetName);
                // Hidden while the cells are written, then shown and left open for the user; the
                // import closes its workbook and exits instead.
                book.SetVisable(false);
                levelsheet::WriteGroundSheet(book, dialog->m_editor.data, dialog->m_chain);
                book.SetVisable(true);
            }
        }
    } catch (const _com_error& error) {
        // A COM error goes to the trace alone, and the code below still reports the end, since the
        // dialog's timer waits for it.
        TraceOut(L"\n导出到EXCEL时发生错误: %s", static_cast<const wchar_t*>(error.Description()));
    }
    book.Release();
    levelsheet::ExchangeProgress() = levelsheet::kExchangeDone;
    return 0;
}

DWORD WINAPI CDataInputProgressDlg::ImportWorker(void* parameter) {
    auto* dialog = static_cast<CDataInputProgressDlg*>(parameter);
    levelsheet::ExchangeProgress() = 0;
    CExcelBase book;
    try {
        if (book.RunExcel(false) && book.m_app) {
            book.OpenWorkbook(dialog->m_strWorkbook, false);
            if (book.m_workbook && book.m_sheets && book.m_sheet) {
                levelsheet::ReadGroundSheet(book, dialog->m_mode, &dialog->m_chain, dialog->m_imported,
                                            dialog->m_problems);
                // Set after the reader has returned, so an error halfway leaves it unset and
                // Finish keeps the old data.
                dialog->m_bImported = true;
            }
            book.CloseWorkBook();
        }
    } catch (const _com_error& error) {
        TraceOut(L"\n从EXCEL导入时发生错误: %s", static_cast<const wchar_t*>(error.Description()));
        // Closing the workbook can fail after the flag was set; this takes it back.
        dialog->m_bImported = false;
    }
    if (book.m_app) book.ExitExcel();
    book.Release();
    // Comes last, because from here on Finish may read the imported sections and problems.
    levelsheet::ExchangeProgress() = levelsheet::kExchangeDone;
    return 0;
}
