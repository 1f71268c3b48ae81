// The creation sequence's shared steps and the output settings group.
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/drawtable.h"
#include "schedules/styles/tablestyle.h"
#include "schedules/styles/tablestyles.h"

#include "setupdesk/project/newproject.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"

#include "editorkit/edutil.h"

#include "base/winconst.h"
#include "hostui/acui.h"
#include "ui/commdlg.h"
#include "ui/controls.h"
#include "win/files.h"

#include <algorithm>

namespace scheduleui {

// Gathers the steps the table dialogs and commands share: filling a generator, grouping a run for
// undo, enabling the output controls, and checking files and stake ranges. A dialog fills its
// frame list, applies the output rule on each change and reads the frame back; its command then
// opens a CreationUndoGroup and calls FillCommonFields before drawing. KindStyle reloads the style
// of a table kind, or creates one when none loads, and FillCommonFields hands the result to the
// generator. The checking functions report failure by a false or empty result.
CTableStyle* KindStyle(TableType kind) {
    CTableStyle* style = CTableStyles::GetInstance()->ReloadStyle(kind);
    return style != nullptr ? style : CTableStyle::CreateTableStyle(kind);
}

void FillCommonFields(CDrawTable& generator, TableType kind, int outputMode, int frameType, bool drawBorder,
                      bool keepId) {
    generator.m_nDrawType = outputMode;
    // A frame number outside A0 to A4 becomes A3 instead of being cast to a value the enumeration
    // lacks.
    generator.m_nBorderType = frameType >= A0 && frameType <= A4 ? static_cast<BorderType>(frameType) : A3;
    generator.m_bDrawBorder = drawBorder ? 1 : 0;
    // With keepId the generator retains the id it came with; otherwise each call gives it a new
    // one.
    if (!keepId) CoCreateGuid(&generator.m_id);
    CString project;
    DL::GetCurPrjName(project);
    generator.m_strPrjName = project;
    CTableStyle* style = KindStyle(kind);
    // The generator's former style is freed before its pointer is replaced. When no style is found
    // the former one stays, so the pointer never dangles.
    if (style != nullptr) {
        delete generator.m_pDefStyle;
        generator.m_pDefStyle = style;
    }
}

CreationUndoGroup::CreationUndoGroup() {
    Tarvel::undoBegin();
}

// Ending the group in the destructor covers each way out of a command, early returns included.
CreationUndoGroup::~CreationUndoGroup() {
    Tarvel::undoEnd();
}

// The two rules differ for Word and Excel: with the border flag on, kByFlagAlone leaves the frame
// list enabled, while kThroughCheck disables it along with the check box.
void ApplyOutputRule(CWnd& dialog, const OutputGroupIds& ids, int outputMode, bool drawBorder, FrameListRule rule) {
    // Under kByFlagAlone an unknown mode leaves the controls as they are; under the other rule it
    // counts as not drawing and disables them.
    if (rule == FrameListRule::kByFlagAlone && (outputMode < kModelSpace || outputMode > kSpreadsheet)) return;
    const bool drawing = outputMode >= kModelSpace && outputMode <= kMultipleLayouts;
    if (CWnd* check = dialog.GetDlgItem(ids.drawBorder)) check->EnableWindow(drawing);
    if (CWnd* button = dialog.GetDlgItem(ids.styleButton)) button->EnableWindow(drawing);
    const bool list = rule == FrameListRule::kByFlagAlone ? drawBorder : drawing && drawBorder;
    if (CWnd* frames = dialog.GetDlgItem(ids.frameList)) frames->EnableWindow(list);
}

// A frame type outside 0 to 4 selects nothing, and SelectedFrameType then returns its fallback.
void FillFrameList(CComboBox& list, int frameType) {
    list.ResetContent();
    const wchar_t* const sizes[] = {L"A0", L"A1", L"A2", L"A3", L"A4"};
    for (int i = 0; i < 5; ++i) {
        const int item = list.AddString(sizes[i]);
        list.SetItemData(item, static_cast<DWORD_PTR>(i));
        if (i == frameType) list.SetCurSel(item);
    }
}

int SelectedFrameType(CComboBox& list, int fallback) {
    const int selected = list.GetCurSel();
    if (selected < 0) return fallback;
    return static_cast<int>(list.GetItemData(selected));
}

void ReadStoredInt(const CAcUiDialog& dialog, const wchar_t* name, int& value) {
    DWORD stored = 0;
    if (dialog.GetDialogData(name, stored)) value = static_cast<int>(stored);
}

bool IsDataFile(const CString& path) {
    if (path.IsEmpty() || path.FindOneOf(L"*?") >= 0) return false;
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

CString UsableStakeCode(const CString& stakeCode) {
    return setupdesk::IsPlainFileName(stakeCode) ? stakeCode : CString();
}

bool ReadEwkRange(const CString& path, HDM::CEwkDataArray& records, double& first, double& last) {
    if (!IsDataFile(path)) return false;
    // Read into a local array so that a missing, unreadable or empty file leaves the caller's
    // records and range untouched.
    HDM::CEwkDataArray read;
    if (!HDM::ReadEwkFile(path, read) || read.IsEmpty()) return false;
    records.RemoveAll();
    records.Append(read);
    first = last = read[0].m_dStake;
    // The range is searched for, not taken from the two ends, so record order does not matter:
    // stakes 300, 100, 200 give 100 and 300.
    for (INT_PTR i = 1; i < read.GetSize(); ++i) {
        first = std::min(first, read[i].m_dStake);
        last = std::max(last, read[i].m_dStake);
    }
    return true;
}

bool BrowseEwkFile(CWnd& parent, unsigned long flags, CString& path, CString& stakeCode) {
    CString folder;
    DL::GetCurPrjDir(folder);
    CFileDialog files(TRUE, L"ewk", nullptr, flags, L"土方结果文件(*.EWK)|*.EWK|Excel文件(*.xls)|*.xls|", &parent);
    files.m_ofn.lpstrInitialDir = folder.GetString();
    if (files.DoModal() != IDOK) return false;
    path = files.GetPathName();
    CString code;
    // A path without a stake code keeps the caller's former code, whereas a code unusable as a
    // file name empties it. The result is true in both cases.
    if (CProjManager::GetStakeCode(path, code)) stakeCode = UsableStakeCode(code);
    return true;
}

void ShowControlTip(CWnd& dialog, int control, const CString& text) {
    CWnd* window = dialog.GetDlgItem(control);
    DL::ShowToolTip(window != nullptr ? window : &dialog, kTipTitle, text, MB_ICONINFORMATION, 4000);
}

CString ChainStakeText(const CBrokenChain& chain, double stake) {
    return DL::SetBCStakePrec(chain.GetBCStake(stake, false), -1, false);
}

// Both stakes are written before the range is tested, so their values are to be used only when the
// result is true.
bool CheckTypedStakeRange(CWnd& dialog, const CBrokenChain& chain, const CString& startText, const CString& endText,
                          double first, double last, const StakeRangeEdits& edits, double& start, double& end) {
    if (!chain.IsHaveStake(startText)) {
        ShowControlTip(dialog, edits.start, L"受断链影响，起始桩号不存在，请重新输入");
        return false;
    }
    if (!chain.IsHaveStake(endText)) {
        ShowControlTip(dialog, edits.end, L"受断链影响，结束桩号不存在，请重新输入");
        return false;
    }
    start = chain.GetRealStake(startText, true);
    end = chain.GetRealStake(endText, true);
    const double precision = DL::GetDoublePrec(-1);
    CString message;
    // The limits allow for rounding in the typed text: with a precision of 0.001, a start of
    // 99.9995 passes against a first stake of 100, and 99.998 does not.
    if (start - first < -precision) {
        message.Format(L"起始桩号%s小于最小桩号%s", startText.GetString(), ChainStakeText(chain, first).GetString());
        ShowControlTip(dialog, edits.start, message);
        return false;
    }
    if (end - last > precision) {
        message.Format(L"结束桩号%s大于最大桩号%s", endText.GetString(), ChainStakeText(chain, last).GetString());
        ShowControlTip(dialog, edits.end, message);
        return false;
    }
    if (end - start < precision) {
        ShowControlTip(dialog, edits.order, L"结束桩号必须大于起始桩号");
        return false;
    }
    return true;
}

} // namespace scheduleui
