// The stake segments of the sheet dialogs' lists (sheetsegments.h).
#include "planworks/sheets/sheetsegments.h"
#include "planworks/boards/stakesegments.h"
#include "planworks/entries/sheetentries.h"
#include "planworks/sheets/cutdialog.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/htmlview.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"
#include "roadstore/superedit.h"

#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "roadstore/roadtol.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>

namespace planworks {
namespace {

// Fills, edits, checks and stores the start and end stakes listed in the sheet dialogs. A range is
// checked, divided by DivideStakeRange and written to the rows by FillRows; ReadSegments turns the
// rows back into numbers for saving or use. The rows themselves are the store, so an edit takes
// effect through the cell text. SetRoad must come before dividing, and m_form decides whether
// cells hold plain numbers or stake texts translated through m_chains.
constexpr const wchar_t* kSegListCaption = L"Tarvel提示";
constexpr const wchar_t* kSegNoRoad = L"请先选择道路!         ";
constexpr const wchar_t* kSegTooShort = L"分图长度过小，请适当增加分图长度!";
constexpr const wchar_t* kSegOverlap = L"分图长度应大于重叠长度的两倍，请适当减小重叠长度或增大分图长度!";
constexpr const wchar_t* kSegSaveFilter = L"桩号分段文件(*.sseg)|*.sseg|";
constexpr const wchar_t* kSegOpenFilter = L"桩号分段文件(*.sseg)|*.sseg|所有文件 (*.*)|*.*|";
constexpr int kSegTipTime = 4000;

// Three decimals are what a cell keeps: 12.3456 becomes 12.346 and is read back as that.
CString SegNumberText(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

// The road's end rounded to the drawing's dimension decimals.
double SegRounded(double stake) {
    int decimals = 3;
    // Set again because the failed call may have changed the value.
    if (!DL::GetDimPrec(decimals)) decimals = 3;
    // Rounds by formatting and reading back, so the result is a value that such a text can
    // express.
    return SheetNumberOf(DL::FormatString(stake, decimals, true));
}

} // namespace

// A null owner is allowed and gives a message box without a parent window.
void ShowSheetMessage(CWnd* owner, const wchar_t* text) {
    MessageBox(owner != nullptr ? owner->GetSafeHwnd() : nullptr, text, kSegListCaption, MB_OK | MB_ICONINFORMATION);
}

CString SheetLengthText(double value) {
    return DL::TrimRight0(DL::ConvertDoubleToString(value, 3));
}

// A number of the list's own (the stakes it formats, an edit once it reads:
// EndEdit); 0 for none.
double SheetNumberOf(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// L is the sheet length, P the part of the first sheet used up by its extension, and W half of the
// overlap between neighbours. For 0 to 500 with L = 200, P = 10 and W = 10 the rows are 0 to 190,
// 170 to 370 and 350 to 500. The caller must ensure that L exceeds 2 * W, since that difference is
// the step from one sheet to the next.
std::vector<StakeSeg> DivideStakeRange(double s, double e, double L, double P, double W, double prec, bool& tooMany) {
    tooMany = false;
    std::vector<StakeSeg> segs;
    double end = s - P + L;
    // If the first sheet reaches the end, or misses it by less than the precision, one row covers
    // the whole range and no sliver follows.
    if (end > e - prec) {
        segs.emplace_back(s, e);
        return segs;
    }
    segs.emplace_back(s, end);
    for (;;) {
        const double start = end - 2 * W;
        end = start + L;
        if (end > e - prec) {
            segs.emplace_back(start, e);
            break;
        }
        // Bounds the loop when the step is tiny compared with the range. The rows are discarded,
        // so the caller gets none rather than a cut-off list.
        if (segs.size() >= kMostSheetRows) {
            tooMany = true;
            segs.clear();
            break;
        }
        segs.emplace_back(start, end);
    }
    return segs;
}

// Returns false when no line was selected. A line that yields no stake is skipped, so true can
// come with no new stakes. Stakes are appended in selection order, not sorted.
bool PickCutLineStakes(const CRoadStake& road, const wchar_t* prompt, std::vector<double>& stakes) {
    // Codes 0 and 8 restrict the selection to LINE entities on the layer kv-ctx.
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE", 8, L"kv-ctx", 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray lines;
    if (set.userSelect(prompt, nullptr, filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(lines);
    if (lines.isEmpty()) return false;
    for (const AcDbObjectId& id : lines) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d at;
        double stake = 0;
        if (road.GetPt_Zh(curve, at, stake)) stakes.push_back(stake);
        curve->close();
    }
    return true;
}

// When nothing is picked, segs keeps its former content.
bool CutLineSheetSegments(const CRoadStake& road, std::vector<StakeSeg>& segs) {
    std::vector<double> stakes;
    if (!PickCutLineStakes(road, L"\n请选择裁图线:", stakes)) {
        acutPrintf(L"\n未选中裁图线!");
        return false;
    }
    segs = CutLineSegments(stakes, 0, DL::GetDoublePrec(-1));
    return true;
}

// Sets the range and chains that later checks and cell texts use. Rows already in the list are not
// rewritten.
void CSheetSegmentList::SetRoad(double start, double end, const CBrokenChain& chains) {
    m_bRoad = true;
    m_dStart = start;
    m_dEnd = end;
    m_chains = chains;
}

double CSheetSegmentList::Prec() const {
    return DL::GetDoublePrec(-1);
}

void CSheetSegmentList::SetUpColumns(int width) {
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    m_list.InsertColumn(0, L"开始桩号", LVCFMT_LEFT, width);
    m_list.InsertColumn(1, L"结束桩号", LVCFMT_LEFT, width);
}

CString CSheetSegmentList::CellText(double stake) const {
    if (m_form == Form::kNumber) return SegNumberText(stake);
    return SegmentStakeText(m_chains, stake);
}

// Replaces the whole list; rows appear in the order of the segments.
void CSheetSegmentList::FillRows(const std::vector<StakeSeg>& segs) {
    m_list.DeleteAllItems();
    for (const StakeSeg& seg : segs) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), CellText(seg.start));
        m_list.SetItemText(row, 1, CellText(seg.end));
    }
}

// The list is rewritten only after both refusals are passed, so a refused division leaves the old
// rows. With L = 200 and W = 10, P must stay below 180: at 180 the first row would end at s + 20
// and the second would start at s again.
bool CSheetSegmentList::Divide(CWnd* owner, double s, double e, double L, double P, double W) {
    // A first extension that reaches the second row's start would turn it
    // back.
    if (P >= L - 2 * W) {
        ShowSheetMessage(owner, L"首桩延伸长度应小于分图长度减去两倍重叠长度!");
        return false;
    }
    bool tooMany = false;
    const std::vector<StakeSeg> segs = DivideStakeRange(s, e, L, P, W, Prec(), tooMany);
    if (tooMany) {
        CString text;
        text.Format(L"分图数超过%d幅，请适当增大分图长度!", static_cast<int>(kMostSheetRows));
        ShowSheetMessage(owner, text);
        return false;
    }
    FillRows(segs);
    return true;
}

// Reports the first rule that fails and no further ones. Neighbouring sheets advance by L - 2 * W,
// so L = 200 with W = 100 would make no progress and is refused. A null frameLength leaves out the
// comparison with the frame.
bool CSheetSegmentList::CheckDivision(CWnd* owner, double L, double W, const int* frameLength) const {
    const wchar_t* refusal = nullptr;
    if (!m_bRoad)
        refusal = kSegNoRoad;
    else if (L <= 1)
        refusal = kSegTooShort;
    else if (frameLength != nullptr && *frameLength < L)
        refusal = L"分图长度大于图幅长度，请适当减小分图长度!";
    else if (L - 2 * W < road::kSameLength)
        refusal = kSegOverlap;
    if (refusal != nullptr) ShowSheetMessage(owner, refusal);
    return refusal == nullptr;
}

bool CSheetSegmentList::DivideRange(CWnd* owner, const CString& startText, const CString& endText, CWnd* startField,
                                    CWnd* endField, double L, double P, double W) {
    if (!CheckDivision(owner, L, W, nullptr)) return false;
    for (const auto& [text, field] : {std::pair{startText, startField}, std::pair{endText, endField}}) {
        // A broken chain can remove stakes from the road, so both texts are tested before they are
        // converted to real stakes.
        if (m_chains.IsHaveStake(text)) continue;
        const CString tip = L"受断链影响,桩号 " + text + L" 不存在";
        DL::ShowToolTip(field, kSegListCaption, tip, MB_ICONINFORMATION, kSegTipTime);
        return false;
    }
    double s = m_chains.GetRealStake(startText, false);
    double e = m_chains.GetRealStake(endText, false);
    const double prec = Prec();
    // The order of the two stakes is tested as typed, before the range is trimmed to the road.
    if (e - s < prec) {
        DL::ShowToolTip(endField, kSegListCaption, L"结束桩号必须大于起始桩号", MB_ICONINFORMATION, kSegTipTime);
        return false;
    }
    // A stake outside the road by more than the precision is moved to the road's end: typing -5 on
    // a road starting at 0 gives 0.
    if (s < m_dStart - prec) s = m_dStart;
    if (e > m_dEnd + prec) e = m_dEnd;
    return Divide(owner, s, e, L, P, W);
}

bool CSheetSegmentList::DivideRoad(CWnd* owner, int frameLength, double L, double P, double W) {
    if (!CheckDivision(owner, L, W, &frameLength)) return false;
    return Divide(owner, m_dStart, m_dEnd, L, P, W);
}

void CSheetSegmentList::BeginEdit(const NMHDR* header) {
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    BeginEdit(info->item.iItem, info->item.iSubItem);
}

void CSheetSegmentList::EndEdit(const NMHDR* header) {
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    // The text is null when the user cancelled the edit; the cell then keeps its content.
    if (info->item.pszText != nullptr) EndEdit(info->item.iItem, info->item.iSubItem, info->item.pszText);
}

// In number form the edit field receives limits that keep the start below the end of its row. For
// a row from 100 to 300 with a precision of 0.001, the start may go up to 299.999. Stake texts get
// no limits here and are tested in EndEdit.
void CSheetSegmentList::BeginEdit(int row, int column) {
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, m_list.GetItemText(row, column));
    if (edit == nullptr) return;
    if (m_form == Form::kNumber) {
        const double prec = Prec();
        const double value = SheetNumberOf(m_list.GetItemText(row, column));
        // The road's ends are rounded to three decimals like the cell texts. Otherwise a road
        // starting at 12.3454, shown as 12.345, would have a limit above its own first cell.
        const double low = column == 0 ? std::round(m_dStart * 1000) / 1000 : SheetNumberOf(m_list.GetItemText(row, 0)) + prec;
        const double high = column == 0 ? SheetNumberOf(m_list.GetItemText(row, 1)) - prec : std::round(m_dEnd * 1000) / 1000;
        edit->SetInputFloat(value, low, high, 0, 1, L"");
    }
    edit->SetSel(0, -1);
}

// A rejected entry leaves the cell as it was. Number form stores the text as typed, while stake
// form converts it and writes it back in the standard form.
void CSheetSegmentList::EndEdit(int row, int column, const CString& text) {
    if (row < 0 || row >= m_list.GetItemCount() || column < 0 || column > 1) return;
    const CString old = m_list.GetItemText(row, column);
    const double prec = Prec();
    if (m_form == Form::kNumber) {
        double d = 0;
        if (!ui::TypedNumber(&m_list, text, d)) return;
        if (d < m_dStart - prec || d > m_dEnd + prec) return;
        // The row's own order is tested here for the start column; ReadSegments tests the complete
        // rows.
        if (column == 0 && d > SheetNumberOf(m_list.GetItemText(row, 1)) - prec) return;
        m_list.SetItemText(row, column, text);
        return;
    }
    if (text.CompareNoCase(old) == 0) return;
    double v = 0;
    const bool onRoad = m_chains.GetRealStake(text, v, false) && v >= m_dStart - prec && v <= m_dEnd + prec;
    if (!onRoad) {
        // A cell that was empty gets the road's start or end instead of staying blank after a bad
        // entry.
        if (old.IsEmpty()) m_list.SetItemText(row, column, CellText(column == 0 ? m_dStart : m_dEnd));
        return;
    }
    if (column == 0) {
        const CString endText = m_list.GetItemText(row, 1);
        double end = 0;
        // An empty or unreadable end puts no limit on the new start.
        if (!endText.IsEmpty() && m_chains.GetRealStake(endText, end, false) && v > end - prec) return;
    }
    m_list.SetItemText(row, column, CellText(v));
}

// Rows with a blank cell are skipped. Segments are appended to segs, and those from earlier rows
// remain there when a later row fails, so use the result only on true.
bool CSheetSegmentList::ReadSegments(CWnd* owner, std::vector<StakeSeg>& segs) const {
    const double prec = Prec();
    // Stake texts carry rounded values, so the limits are rounded the same way. With three
    // decimals a road end of 1234.5678 is written as 1234.568, which would otherwise lie beyond
    // the road.
    const double rs = m_form == Form::kStakeText ? SegRounded(m_dStart) : m_dStart;
    const double re = m_form == Form::kStakeText ? SegRounded(m_dEnd) : m_dEnd;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CString first = m_list.GetItemText(row, 0), second = m_list.GetItemText(row, 1);
        first.Trim();
        second.Trim();
        if (first.IsEmpty() || second.IsEmpty()) continue;
        const double a = m_form == Form::kStakeText ? m_chains.GetRealStake(first, false) : SheetNumberOf(first);
        const double b = m_form == Form::kStakeText ? m_chains.GetRealStake(second, false) : SheetNumberOf(second);
        if (a < rs - prec || b > re + prec) {
            ShowSheetMessage(owner, L"超出了桩号范围!");
            return false;
        }
        // Also refuses rows whose two stakes are equal or closer together than the precision.
        if (a > b - prec) {
            ShowSheetMessage(owner, L"结束桩号应大于开始桩号!");
            return false;
        }
        segs.emplace_back(a, b);
    }
    return true;
}

bool CSheetSegmentList::WriteFile(const CString& path, const std::vector<StakeSeg>& segs) const {
    // Number form writes without broken chains, stake form passes them along.
    if (m_form == Form::kNumber) return WriteStakeSegmentFile(path, segs, nullptr);
    return WriteStakeSegmentFile(path, segs, &m_chains);
}

bool CSheetSegmentList::ReadFile(const CString& path) {
    std::vector<StakeSeg> segs;
    // Clearing after a failed read keeps half-read rows out of the list.
    if (!ReadStakeSegmentFile(path, m_chains, segs)) segs.clear();
    FillRows(segs);
    return true;
}

bool CSheetSegmentList::SaveFile(CWnd* owner, const CString& stakeCode) {
    std::vector<StakeSeg> segs;
    // The rows are checked before the file dialog opens, so the user is not asked for a name when
    // the list cannot be saved.
    if (!ReadSegments(owner, segs)) return false;
    if (segs.empty()) {
        ShowSheetMessage(owner, L"没有分段桩号!         ");
        return false;
    }
    CString folder;
    DL::GetCurPrjDir(folder);
    CFileDialog dialog(FALSE, L"sseg", stakeCode, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       kSegSaveFilter, owner);
    // The dialog keeps a pointer into folder, which must therefore outlive DoModal.
    dialog.m_ofn.lpstrInitialDir = folder;
    // Cancelling returns false without a message, unlike a failed write.
    if (dialog.DoModal() != IDOK) return false;
    if (WriteFile(dialog.GetPathName(), segs)) return true;
    ShowSheetMessage(owner, L"桩号分段文件保存失败!");
    return false;
}

bool CSheetSegmentList::OpenFile(CWnd* owner, const CString& stakeCode) {
    CString folder;
    DL::GetCurPrjDir(folder);
    CFileDialog dialog(TRUE, L"sseg", stakeCode, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       kSegOpenFilter, owner);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return false;
    return ReadFile(dialog.GetPathName());
}

} // namespace planworks
