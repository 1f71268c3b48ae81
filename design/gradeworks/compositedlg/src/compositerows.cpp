// "纵断综合数据定义": the cell editors and their hints, the end of a cell
// edit, adding and deleting rows, the groups' row checks, the check of the
// stored stakes against the road's range and the tip under a refused cell.
#include "gradeworks/compositedlg/dizhigaikuangdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/superedit.h"

#include "commonkit/strtools.h"

#include "base/winconst.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "win/msgbox.h"

#include <cwchar>
#include <cwctype>

namespace {

// Serves as the upper limit of the number cells and, negated, as the lower limit of the culvert
// bottom level and the skew angle, so those two are practically unbounded. The junction distances
// use 0 as their lower limit instead.
constexpr double kCompositeCellBound = 1e30;
// One timer serves the error tip. ShowCellError starts it and OnTimer kills it on its first tick,
// so the tip hides once and the timer does not repeat.
constexpr UINT_PTR kCompositeErrorTimer = 101;
constexpr int kCompositeErrorMs = 5000;

// The structure types in type order.
constexpr int kCompositeTypes[] = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14};

const wchar_t* const kCompositeSpanHint =
    L"在这里输入桥梁的跨数和跨径，或者是涵洞的孔数和孔径"
    L"\n标准输入格式如下："
    L"\n1、桥梁和分离式立交（主线上跨）：跨数*跨径*上部结构高+……"
    L"\n2、分离式立交（主线下穿）和互通式立交：1*跨径*桥下净空"
    L"\n3、箱涵、盖板涵、箱型通道：孔数*孔径*高度"
    L"\n4、圆管涵和拱涵：1*孔径*高度";

// Works from the type name shown in the cell, which is turned back into its number; culverts are
// the types numbered above kInterchangeUnder. FillGroupRows makes the same comparison on the
// stored number, so the two must stay in step.
bool CompositeIsCulvert(const CString& typeName) {
    return ZDM::FormationData::GetFmDataTypeByStr(typeName) > ZDM::FormationData::kInterchangeUnder;
}

// Names the columns whose text OnEndCellEdit passes to EndStakeCellEdit instead of storing as
// typed. A geology row has two of them, its start and its end; the start and end labels group has
// none.
bool CompositeIsStakeColumn(int group, int column) {
    switch (group) {
    case CDiZhiGaiKuangDlg::kStructures:
        return column == 1;
    case CDiZhiGaiKuangDlg::kGeology:
        return column == 0 || column == 1;
    case CDiZhiGaiKuangDlg::kJunctions:
    case CDiZhiGaiKuangDlg::kNotes:
        return column == 0;
    default:
        return false;
    }
}

// Selects the item equal to the cell's text, ignoring case, and falls back to the first one. The
// empty cell of a new junction row therefore opens on 是.
void CompositeFillCombo(CComboBox* combo, std::initializer_list<const wchar_t*> items, const CString& text) {
    if (combo == nullptr) return;
    int chosen = 0;
    int index = 0;
    for (const wchar_t* item : items) {
        combo->AddString(item);
        if (text.CompareNoCase(item) == 0) chosen = index;
        ++index;
    }
    combo->SetCurSel(chosen);
}

// Both numbers are passed even when the format has a single %d; the surplus argument is then
// ignored. The callers pass row numbers counted from 1, as the user sees them.
CString CompositeFormat(const wchar_t* format, int first, int second = 0) {
    CString text;
    text.Format(format, first, second);
    return text;
}

} // namespace

// Opens the in-place editor that suits the group and column. A branch that sets both editor and
// hint gets its tip at the end of the method; the combo boxes leave editor null and so show no
// hint.
void CDiZhiGaiKuangDlg::OnBeginCellEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    const CString text = m_list.GetItemText(row, column);
    CWnd* editor = nullptr;
    const wchar_t* hint = nullptr;
    // A number edit: the default, the bounds, no empty input, its tip.
    auto number = [&](double def, double low) {
        CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text);
        if (edit != nullptr) edit->SetInputFloat(def, low, kCompositeCellBound, 0, 1, L"");
        return edit;
    };
    switch (m_nTreeItem) {
    case kStructures:
        if (column == 0) {
            CComboBox* combo = m_list.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0);
            if (combo != nullptr) {
                // A type name not in the list leaves the choice on the first structure type.
                int chosen = 0;
                for (int i = 0; i < static_cast<int>(std::size(kCompositeTypes)); ++i) {
                    const CString name = ZDM::FormationData::GetStrByFmDataType(kCompositeTypes[i]);
                    combo->AddString(name);
                    if (text.CompareNoCase(name) == 0) chosen = i;
                }
                combo->SetCurSel(chosen);
            }
        } else if (column == 1) {
            // The button beside this edit is given WM_PICK_STAKE, which the message map routes to
            // OnPickStake, so the centre stake can be typed or picked.
            editor = m_list.ShowInPlaceEditBtn(row, column, WM_PICK_STAKE, text);
            hint = L"在这里输入中心桩号，用来定位和标注";
        } else if (column == 2) {
            editor = m_list.ShowInPlaceEdit(row, column, text);
            hint = L"  在这里输入标注在图面上的文字，如结构类型、名称等等";
        } else if (column == 3) {
            editor = m_list.ShowInPlaceEdit(row, column, text);
            hint = kCompositeSpanHint;
        } else if (column == 4) {
            // A bottom level applies to culverts alone. For another type the cell is emptied and
            // no editor opens, which also removes a value left over from when the row was still a
            // culvert.
            if (!CompositeIsCulvert(m_list.GetItemText(row, 0))) {
                m_list.SetItemText(row, column, L"");
                return;
            }
            editor = number(0, -kCompositeCellBound);
            hint = L"在这里输入涵洞的涵底高程。";
        } else if (column == 5) {
            // The default of 90 degrees is the same angle that OnAddRow writes into a new row.
            editor = number(90, -kCompositeCellBound);
            hint = L"在这里输入斜交角度。";
        }
        break;
    case kJunctions:
        if (column == 0) {
            editor = m_list.ShowInPlaceEdit(row, column, text);
            hint = L"在这里输入需要进行竖向设计的交叉口的中心桩号。";
        } else if (column == 1) {
            // The distances run outwards from the centre stake, so the lower limit is 0:
            // CheckGroupRows subtracts the front one and adds the back one to get the junction's
            // range.
            editor = number(0, 0);
            hint = L"在这里输入交叉口起点到中心点的距离。";
        } else if (column == 2) {
            editor = number(0, 0);
            hint = L"在这里输入交叉口终点到中心点的距离。";
        } else if (column == 3) {
            CompositeFillCombo(m_list.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0), {L"是", L"否"}, text);
        }
        break;
    case kJoins:
        // Column 0 has no editor here, because its text is the fixed name of the road's start or
        // end written by FillGroupRows.
        if (column == 1)
            m_list.ShowInPlaceEdit(row, column, text);
        else if (column == 2)
            CompositeFillCombo(m_list.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0), {L"是", L"否"}, L"是");
        break;
    case kGeology:
    case kNotes:
        m_list.ShowInPlaceEdit(row, column, text);
        break;
    default:
        break;
    }
    // The tip window exists once OnInitDialog has created it, and it sees the mouse through
    // PreTranslateMessage.
    if (editor != nullptr && hint != nullptr && m_hintTip.GetSafeHwnd() != nullptr) m_hintTip.AddTool(editor, hint);
}

// The result stays 0, with which a list view does not take over the edited label, so the branches
// write the cell themselves. Span text is stored first and then examined, while a stake is
// examined first and stored only if it exists.
void CDiZhiGaiKuangDlg::OnEndCellEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // A null text is how a list view reports a cancelled edit; the cell keeps what it had.
    if (row < 0 || row >= m_list.GetItemCount() || info->item.pszText == nullptr) return;
    const CString text = info->item.pszText;
    const CString old = m_list.GetItemText(row, column);
    // The typed text is compared before a stake is clamped or reformatted. OnCancel asks about
    // saving when this flag is set.
    if (text.CompareNoCase(old) != 0) m_bModified = true;
    if (m_nTreeItem == kStructures && column == 0) {
        // The label follows the type as long as it still equals the old type name. A new row reads
        // 桥梁 in both columns, so a new type changes both; a label the user has worded differently
        // is left alone.
        if (m_list.GetItemText(row, 2).CompareNoCase(old) == 0) m_list.SetItemText(row, 2, text);
        m_list.SetItemText(row, column, text);
    } else if (m_nTreeItem == kStructures && column == 3) {
        m_list.SetItemText(row, column, text);
        // Scans for the first character that is neither a plus, an asterisk nor numeric and
        // reports just that one. In "3 *20" the 3 passes and the blank after it is reported. The
        // text stays in the cell for correction, and CheckGroupRows tests the whole format later.
        for (int i = 0; i < text.GetLength(); ++i) {
            const wchar_t ch = text[i];
            const wchar_t alone[2] = {ch, 0};
            // KV::IsNum trims its text first, so a blank is refused here.
            if (ch == L'+' || ch == L'*' || (!std::iswspace(ch) && KV::IsNum(alone))) continue;
            CString message;
            message.Format(L"第%d行第4列跨径一栏输入了非法字符：\"%c \"。\n\n输入格式请按照表头中的示例，否则输入无效。",
                           row + 1, ch);
            ShowCellError(row, column, message);
            break;
        }
    } else if (CompositeIsStakeColumn(m_nTreeItem, column)) {
        EndStakeCellEdit(row, column, text);
    } else {
        m_list.SetItemText(row, column, text);
    }
}

// Brings a typed stake into the form the rest of the dialog uses: real stake, clamped to the
// road's range, then written back through StakeText. A stake the broken chain does not contain
// returns before the cell is written, so the former text remains.
void CDiZhiGaiKuangDlg::EndStakeCellEdit(int row, int column, const CString& text) {
    if (!m_chain.IsHaveStake(text)) {
        CString message;
        message.Format(L"受断链影响，桩号 %s 不存在", text.GetString());
        ShowCellError(row, column, message);
        return;
    }
    double stake = m_chain.GetRealStake(text, false);
    const double step = DL::GetDoublePrec(-1);
    // A stake is moved to the limit only when it lies beyond it by more than one precision step.
    // With an end of 1000 and a step of 0.001, 1000.0005 is kept and 1000.5 becomes 1000.
    if (stake < m_dStartStake - step)
        stake = m_dStartStake;
    else if (stake > m_dEndStake + step)
        stake = m_dEndStake;
    m_list.SetItemText(row, column, StakeText(stake));
}

// Appends a row with the group's starting values; it takes its place by stake when SortGroupRows
// runs. The values need not be valid yet, since CheckGroupRows stops at an unfinished row before
// the group is stored.
void CDiZhiGaiKuangDlg::OnAddRow() {
    const int count = m_list.GetItemCount();
    switch (m_nTreeItem) {
    case kStructures: {
        const int row = m_list.InsertItem(count, L"桥梁");
        m_list.SetItemText(row, 2, L"桥梁");
        m_list.SetItemText(row, 5, L"90");
        // The item data is an index into m_displayParams, so the new row needs an entry of its
        // own, here an empty one.
        m_list.SetItemData(row, static_cast<DWORD_PTR>(AddDisplayParams(L"")));
        break;
    }
    case kGeology: {
        // The new section starts where the last one ends. After a row ending at 1200 it reads 1200
        // to 1200, which CheckGroupRows refuses until the end stake is moved on.
        CString t = count > 0 ? m_list.GetItemText(count - 1, 1) : CString(L"0");
        if (t.IsEmpty()) t = StakeText(m_dStartStake);
        const int row = m_list.InsertItem(count, t);
        m_list.SetItemText(row, 1, t);
        break;
    }
    case kJunctions: {
        const int row = m_list.InsertItem(count, count > 0 ? m_list.GetItemText(count - 1, 0) : CString());
        // A default record stands behind the row, because StoreGroupRows starts from the kept
        // record and overwrites just the fields that have a column.
        m_list.SetItemData(row, static_cast<DWORD_PTR>(AddJunctionParams(ZDM::JckData())));
        break;
    }
    case kNotes:
        m_list.InsertItem(count, count > 0 ? m_list.GetItemText(count - 1, 0) : CString());
        break;
    // The start and end labels have a fixed pair of rows, so nothing is added and the data does
    // not count as modified.
    default:
        return;
    }
    m_bModified = true;
}

// The deleted row's entry in m_displayParams or m_junctionParams is left in place. Removing it
// would shift the later entries and break the indexes held by the remaining rows.
void CDiZhiGaiKuangDlg::OnDeleteRow() {
    m_list.DelItem(-1);
    m_bModified = true;
}

void CDiZhiGaiKuangDlg::OnContextMenu(CWnd* window, CPoint point) {
    // The menu belongs to the list alone, and not to the start and end labels, whose two rows are
    // neither added nor deleted.
    if (window == nullptr || window->GetSafeHwnd() != m_list.GetSafeHwnd() || m_nTreeItem == kJoins) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    if (m_list.GetNextItem(-1, LVNI_SELECTED) < 0) popup->EnableMenuItem(ID_DELETE_ROW, MF_BYCOMMAND | MF_GRAYED);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Stops at the first failing row and points at its cell. The overlap tests compare a row with the
// next one only, so the rows must already be in stake order; StoreGroupRows sorts them before
// calling this. Labels and notes have no checks here.
bool CDiZhiGaiKuangDlg::CheckGroupRows() {
    const int count = m_list.GetItemCount();
    auto refuse = [this](int row, int column, const CString& message) {
        ShowCellError(row, column, message);
        return false;
    };
    switch (m_nTreeItem) {
    case kStructures:
        for (int r = 0; r < count; ++r) {
            if (m_list.GetItemText(r, 1).IsEmpty()) return refuse(r, 1, CompositeFormat(L"第%d行没有输入中心桩号", r + 1));
            const CString spans = m_list.GetItemText(r, 3);
            if (spans.IsEmpty()) return refuse(r, 3, CompositeFormat(L"第%d行没有输入跨径", r + 1));
            CString message;
            // The span format depends on the structure type, so the type name goes along, and the
            // reason for a refusal comes back in message.
            if (!ZDM::FormationData::CheckKuaJing(spans, ZDM::FormationData::GetFmDataTypeByStr(m_list.GetItemText(r, 0)),
                                                  message, r))
                return refuse(r, 3, message);
            if (m_list.GetItemText(r, 4).IsEmpty() && CompositeIsCulvert(m_list.GetItemText(r, 0)))
                return refuse(r, 4, CompositeFormat(L"第%d行没有输入涵底高程", r + 1));
            if (m_list.GetItemText(r, 5).IsEmpty()) return refuse(r, 5, CompositeFormat(L"第%d行没有输入斜交角度", r + 1));
        }
        break;
    case kGeology:
        for (int r = 0; r < count; ++r) {
            const double s = m_chain.GetRealStake(m_list.GetItemText(r, 0), false);
            const double e = m_chain.GetRealStake(m_list.GetItemText(r, 1), false);
            // A start stake must lie this much before its end stake (metres).
            constexpr double kStakesInOrder = 0.00001;
            // For 100 to 100 the difference is 0, which is greater than -0.00001, so the row is
            // refused; 100 to 100.5 gives -0.5 and passes.
            if (s - e > -kStakesInOrder)
                return refuse(r, 1, CompositeFormat(L"第%d行起点桩号大于或等于终点桩号。", r + 1));
            // Sections may touch: after 100 to 200 a start of 200 passes, while 199 is refused.
            // The tip is shown on the later row.
            if (r + 1 < count && m_chain.GetRealStake(m_list.GetItemText(r + 1, 0), false) < e)
                return refuse(r + 1, 1, CompositeFormat(L"第%d行与第%d行桩号段重叠。", r + 1, r + 2));
        }
        break;
    case kJunctions: {
        const double p = DL::GetDoublePrec(-1);
        for (int r = 0; r < count; ++r) {
            if (m_list.GetItemText(r, 1).IsEmpty())
                return refuse(r, 1, CompositeFormat(L"第%d行没有输入前点距离，请重新输入。", r + 1));
            if (m_list.GetItemText(r, 2).IsEmpty())
                return refuse(r, 2, CompositeFormat(L"第%d行没有输入后点距离，请重新输入。", r + 1));
            double b = 0, a = 0;
            if (!ui::CellNumber(m_list, r, 1, b) || !ui::CellNumber(m_list, r, 2, a)) return false;
            // One distance may be 0, when the junction lies wholly on one side of its centre, but
            // two zeros would leave no length at all.
            if (KV::IsDoubleEQ(b, 0) && KV::IsDoubleEQ(a, 0))
                return refuse(r, 2, CompositeFormat(L"第%d行前、后点距离都为0，请重新输入。", r + 1));
            if (m_list.GetItemText(r, 0).IsEmpty())
                return refuse(r, 0, CompositeFormat(L"第%d行没有输入桩号，请重新输入。", r + 1));
            // The last row has no neighbour. For the others, the next row's distances are checked
            // for emptiness already here, before they are read for the overlap test.
            if (r + 1 >= count) continue;
            if (m_list.GetItemText(r + 1, 1).IsEmpty())
                return refuse(r + 1, 1, CompositeFormat(L"第%d行没有输入前点距离，请重新输入。", r + 2));
            if (m_list.GetItemText(r + 1, 2).IsEmpty())
                return refuse(r + 1, 2, CompositeFormat(L"第%d行没有输入后点距离，请重新输入。", r + 2));
            const double c1 = m_chain.GetRealStake(m_list.GetItemText(r, 0), false);
            const double c2 = m_chain.GetRealStake(m_list.GetItemText(r + 1, 0), false);
            double b2 = 0, a2 = 0;
            if (!ui::CellNumber(m_list, r + 1, 1, b2) || !ui::CellNumber(m_list, r + 1, 2, a2)) return false;
            // For a centre of 100 with distances 10 and 20 the range is 90 to 120. A neighbour at
            // 150 with a front distance of 20 starts at 130 and passes; with 40 it starts at 110
            // and overlaps. Ranges that just meet give a difference of 0, which is below a
            // positive p, so they are refused too.
            const double low1 = c1 - b, high1 = c1 + a, low2 = c2 - b2, high2 = c2 + a2;
            if ((c1 - c2 < p && low2 - high1 < p) || (c2 - c1 < p && low1 - high2 < p))
                return refuse(r + 1, 0, CompositeFormat(L"第%d行和第%d行桩号范围有重叠，请重新输入。", r + 1, r + 2));
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// Reads m_data and not the list, so StoreGroupRows must have run first. Structures and junctions
// are tested by their centre stake, geology sections by both ends; notes are not tested. Returns
// true when nothing is outside or when the user chooses to ignore it.
bool CDiZhiGaiKuangDlg::CheckStakeRange() {
    const double step = DL::GetDoublePrec(-1);
    // Adds nothing for a stake within the range, so a group's text stays empty unless it has
    // something to report.
    auto line = [&](double stake, CString& lines) {
        CString text;
        if (stake < m_dStartStake - step)
            text.Format(L"\n桩号%s小于最小桩号；", StakeText(stake).GetString());
        else if (stake > m_dEndStake + step)
            text.Format(L"\n桩号%s大于最大桩号；", StakeText(stake).GetString());
        lines += text;
    };
    CString structures, geology, junctions;
    for (INT_PTR i = 0; i < m_data.m_formations.GetSize(); ++i)
        line(m_data.m_formations[i].m_centerStake, structures);
    for (INT_PTR i = 0; i < m_data.m_geology.GetSize(); ++i) {
        line(m_data.m_geology[i].m_startStake, geology);
        line(m_data.m_geology[i].m_endStake, geology);
    }
    for (INT_PTR i = 0; i < m_data.m_junctions.GetSize(); ++i)
        line(m_data.m_junctions[i].m_centerStake, junctions);
    if (structures.IsEmpty() && geology.IsEmpty() && junctions.IsEmpty()) return true;
    if (!structures.IsEmpty()) structures = L"\n沿线构造物资料当中：" + structures;
    if (!geology.IsEmpty()) geology = L"\n\n地质概况资料当中：" + geology;
    if (!junctions.IsEmpty()) junctions = L"\n\n交叉口范围当中：" + junctions;
    const CString message =
        L"桩号超出范围，请核实：\n" + structures + geology + junctions + L"\n\n是否忽略以上错误？";
    return ::MessageBox(GetSafeHwnd(), message, L"Tarvel提示", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Brings the cell into view, places the tip just under its lower left corner and starts the
// countdown that hides it. It changes neither the cell nor the stored data.
void CDiZhiGaiKuangDlg::ShowCellError(int row, int column, const CString& message) {
    m_list.EnsureVisible(row, FALSE);
    CRect cell;
    if (m_list.GetSubItemRect(row, column, LVIR_LABEL, cell)) {
        // Scrolls by the cell's own offset towards the list's left edge: a left of 300 scrolls 300
        // to the right, a left of -50 scrolls back. The rectangle is read again afterwards because
        // the cell has moved.
        if (cell.left != 0) m_list.Scroll(CSize(cell.left, 0));
        m_list.GetSubItemRect(row, column, LVIR_LABEL, cell);
    }
    m_list.ClientToScreen(&cell);
    CString markup;
    markup.Format(L"<h4>输入格式错误，请检查：</h4><br>%s", message.GetString());
    m_errorTip.ShowHelpTooltip(CPoint(cell.left - 2, cell.bottom + 2), markup);
    // Restarting the timer gives a second error its full five seconds instead of the remainder of
    // the first one's time.
    KillTimer(kCompositeErrorTimer);
    SetTimer(kCompositeErrorTimer, kCompositeErrorMs, nullptr);
}

void CDiZhiGaiKuangDlg::OnTimer(UINT_PTR id) {
    if (id == kCompositeErrorTimer) {
        KillTimer(id);
        m_errorTip.HideTooltip();
        return;
    }
    CAcUiDialog::OnTimer(id);
}
