// The elevation window's segment editing: the size library lookups, the free
// stretches between segments, keeping a segment and its entity in step, the
// cell edits of the wall list, the modify command and laying out new walls.
#include "sectionwork/wallelev/limiandesign.h"
#include "sectionwork/wallelev/segmentjig.h"

#include "roadcore/frame/blinker.h"
#include "roadcore/frame/drawsettings.h"
#include "roadobjects/dtqentity.h"
#include "roadstore/superedit.h"

#include "commonkit/message.h"
#include "drafting/entcreate.h"

#include "base/crt.h"
#include "base/resources.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <cmath>

namespace {

// The list's columns.
enum LmColumn { kLmColStart = 0, kLmColEnd, kLmColType, kLmColFill, kLmColStartH, kLmColEndH, kLmColLength };

// Numbers of a cell closer than this are the same.
constexpr double kLmCellSame = 0.0001;
// A segment end lies at a sketch x within this.
constexpr double kLmGripAt = 0.001;
// The bounds of a number editor without a type's heights.
constexpr double kLmEditLeast = 0.001;
constexpr double kLmEditMost = 1e30;

// Finds a wall type by name, ignoring case; the first match wins and an unknown name gives null.
// The pointer leads into the array, so it must not be kept across a change of the library.
const Dtq::CDtqData* LmSizeSet(const CArray<Dtq::CDtqData, const Dtq::CDtqData&>& sizes, const CString& type) {
    for (int i = 0; i < sizes.GetSize(); ++i)
        if (sizes[i].m_strName.CompareNoCase(type) == 0) return &sizes[i];
    return nullptr;
}

CString LmLength(double length) {
    CString text;
    text.Format(L"%.3f", length);
    return text;
}

} // namespace

// For an unknown type the two heights are left as the caller had them.
bool CDtqLiMianSheJiDlg::GetWallHeightRange(const CString& type, double& minH, double& maxH) const {
    const Dtq::CDtqData* set = LmSizeSet(m_sizes, type);
    return set != nullptr && set->GetMinH_MaxH(minH, maxH);
}

// h goes in as the wanted height and comes back as the height of the size found, so callers adopt
// the library's value. The other three are that size's part heights. On false, nothing has been
// written.
bool CDtqLiMianSheJiDlg::LookupWallHeights(const CString& type, double& h, double& h1, double& h2,
                                           double& h3) const {
    const Dtq::CDtqData* found = LmSizeSet(m_sizes, type);
    if (found == nullptr) return false;
    // The search runs on a copy, which leaves the window's own library untouched in this const
    // method.
    Dtq::CDtqData set = *found;
    Dtq::CDtq wall;
    if (!set.Searth(h, wall)) return false;
    h = wall.m_size.h * Dtq::CDtq::m_dUnit;
    wall.Geth(h1, h2, h3);
    return true;
}

// Searches with the wall's own height and has the result written into that same wall. It follows
// UpDataFromID, which supplies the type name and the height.
bool CDtqLiMianSheJiDlg::FitWallSizes(Dtq::CDtq& wall) const {
    const Dtq::CDtqData* found = LmSizeSet(m_sizes, wall.m_strName);
    if (found == nullptr) return false;
    Dtq::CDtqData set = *found;
    return set.Searth(wall.m_size.h * Dtq::CDtq::m_dUnit, wall);
}

// Finds the gap around a sketch x. n segments leave n + 1 gaps: on a sketch from 0 to 100 with
// segments 20-40 and 60-80, stake 50 gives 40 to 60, and stake 30 lies inside a segment and gives
// false. The segments must be sorted by stake.
bool CDtqLiMianSheJiDlg::FindFreeRange(double x, double& from, double& to) const {
    // Along the road one sketch unit is one stake unit, with m_base.x standing at the start stake;
    // the exaggeration applies just to heights.
    const double stake = m_result.GetSZh() + (x - m_base.x);
    const Dtq::CLiMianDataArray& segments = m_result.m_arrLiMian;
    const int n = static_cast<int>(segments.GetSize());
    for (int i = 0; i <= n; ++i) {
        const double low = i == 0 ? m_result.GetSZh() : segments[i - 1].m_dEZh;
        const double high = i == n ? m_result.GetEZh() : segments[i].m_dSZh;
        // Both bounds belong to the gap. Where two segments touch, their common stake therefore
        // yields an empty range with from equal to to, and the result is still true.
        if (stake < low || stake > high) continue;
        from = SegmentCorner(low).x;
        to = SegmentCorner(high).x;
        return true;
    }
    return false;
}

// Finds the segment whose start or end lies at x and tells how far that end has room: from the
// previous segment's end to the next one's start, or to the sketch's ends. With segments 20-40 and
// 60-80 on a sketch from 0 to 100, the start at 60 gets 40 to 100.
bool CDtqLiMianSheJiDlg::GetGripRange(double x, double& low, double& high, bool xIsStart) const {
    const Dtq::CLiMianDataArray& segments = m_result.m_arrLiMian;
    const int n = static_cast<int>(segments.GetSize());
    for (int i = 0; i < n; ++i) {
        const double at = SegmentCorner(xIsStart ? segments[i].m_dSZh : segments[i].m_dEZh).x;
        if (std::fabs(at - x) > kLmGripAt) continue;
        low = i == 0 ? m_base.x : SegmentCorner(segments[i - 1].m_dEZh).x;
        high = SegmentCorner(i == n - 1 ? m_result.GetEZh() : segments[i + 1].m_dSZh).x;
        return true;
    }
    return false;
}

// Takes a drawn entity into the result. The record is filled from the entity itself, so the entity
// must already have its final shape and data.
bool CDtqLiMianSheJiDlg::AddSegmentFromEntity(AcDbObjectId id) {
    AcDbObjectId sketch;
    if (!FindDtqSketchEntity(sketch)) {
        AfxMessageBox(L"图面上没有立面草图!");
        return false;
    }
    KvYxsDtqLiMianEntity* entity = nullptr;
    // The open serves as a check that the id leads to a segment entity. It is closed at once, as
    // the steps below go by the id.
    if (id.isNull() || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    entity->close();
    AttachReactor(id);
    Dtq::CLiMianData segment;
    segment.m_idLiMian = id;
    segment.m_idCaoTu = sketch;
    // The order matters: the walls are read from the entity before sizes are fitted to them. If
    // any step fails, the entity is erased, so the drawing does not keep a segment that the result
    // lacks.
    if (!segment.UpDataFromID(id) || !FitWallSizes(segment.m_StartDtq) || !FitWallSizes(segment.m_EndDtq)) {
        KV::Erase(id);
        return false;
    }
    m_result.m_arrLiMian.Add(segment);
    // The free range, grip and list edit code takes the elements before and after a segment as its
    // neighbours along the road, which holds just while the array is sorted.
    m_result.SortLiMianData();
    return true;
}

// Refreshes a record from its entity. The work is done on a copy, so a failed step leaves the old
// record whole. The element is assigned in place and not sorted again, so row numbers and
// references held by EndListEdit stay valid.
bool CDtqLiMianSheJiDlg::UpdateSegmentFromEntity(AcDbObjectId id) {
    for (int i = 0; i < m_result.m_arrLiMian.GetSize(); ++i) {
        if (m_result.m_arrLiMian[i].m_idLiMian != id) continue;
        Dtq::CLiMianData copy = m_result.m_arrLiMian[i];
        if (!FindDtqSketchEntity(copy.m_idCaoTu) || !copy.UpDataFromID(id) || !FitWallSizes(copy.m_StartDtq) ||
            !FitWallSizes(copy.m_EndDtq))
            return false;
        m_result.m_arrLiMian[i] = copy;
        return true;
    }
    return false;
}

CString CDtqLiMianSheJiDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_chain.GetBCStake(stake, true), -1, false);
}

bool CDtqLiMianSheJiDlg::ReadStakeText(const CString& text, double& stake) const {
    // A stake a chain of the road carries, typed as the list writes it or as
    // a number.
    return m_chain.GetRealStake(text, stake, true);
}

// Carries a segment whose stakes or heights were just changed over to its entity, then reads the
// record back. column tells which end moved: the start stake and start height columns mean the
// start, the others the end.
void CDtqLiMianSheJiDlg::ApplyListEdit(Dtq::CLiMianData& segment, int column) {
    // Both walls' heights are looked up before either changes.
    double hs = segment.m_StartDtq.m_size.h * Dtq::CDtq::m_dUnit;
    double he = segment.m_EndDtq.m_size.h * Dtq::CDtq::m_dUnit;
    double sub[6] = {};
    if (!LookupWallHeights(segment.m_StartDtq.m_strName, hs, sub[0], sub[1], sub[2]) ||
        !LookupWallHeights(segment.m_EndDtq.m_strName, he, sub[3], sub[4], sub[5]))
        return;
    // Both heights take the library's value here, so the corners and the entity are built from
    // sizes that exist.
    segment.m_StartDtq.m_size.h = hs / Dtq::CDtq::m_dUnit;
    segment.m_EndDtq.m_size.h = he / Dtq::CDtq::m_dUnit;
    for (double& value : sub)
        value *= kExaggeration;

    // The entity is written from a dialog and not from a running command, so the document has to
    // be locked first. Each return after this point unlocks it.
    AcApDocument* document = acDocManager->curDocument();
    if (document == nullptr || acDocManager->lockDocument(document) != Acad::eOk) return;
    KvYxsDtqLiMianEntity* entity = nullptr;
    if (acdbOpenObject(entity, segment.m_idLiMian, AcDb::kForWrite) != Acad::eOk) {
        acDocManager->unlockDocument(document);
        return;
    }
    entity->SetHn(sub[0], sub[1], sub[2], sub[3], sub[4], sub[5]);
    // The corners run start bottom, start top, end bottom, end top.
    AcGePoint3d p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = entity->GetVertex(static_cast<KvYxsDtqLiMianEntity::PtType>(i));
    // Both ends take their x from the stakes; the y values are settled below, for the moved end
    // alone.
    p[0].x = p[1].x = SegmentCorner(segment.m_dSZh).x;
    p[2].x = p[3].x = SegmentCorner(segment.m_dEZh).x;

    // The moved end stands by the sketch's corner rule, on the design line
    // above its stake; where the line does not reach, it keeps its top (fill)
    // or its bottom (cut) and takes the new height.
    const bool atStart = column == kLmColStart || column == kLmColStartH;
    const Dtq::CDtq& wall = atStart ? segment.m_StartDtq : segment.m_EndDtq;
    AcGePoint3d& bottom = p[atStart ? 0 : 2];
    AcGePoint3d& top = p[atStart ? 1 : 3];
    // The line is looked up at the bottom corner's x, so the x values must already be the new
    // ones.
    if (DesignLineYAt(bottom, kExaggeration) != kNoLineY) {
        // GetVertex works out all four corners, so it gets a scratch array. Copying back one pair
        // keeps the other end at its present elevation.
        AcGePoint3d rule[4] = {p[0], p[1], p[2], p[3]};
        segment.GetVertex(kExaggeration, rule[0], rule[1], rule[2], rule[3]);
        bottom = rule[atStart ? 0 : 2];
        top = rule[atStart ? 1 : 3];
    } else if (wall.m_bFill) {
        // With an exaggeration of 2, for instance, a height of 5 puts the bottom 10 sketch units
        // below the top.
        bottom.y = top.y - kExaggeration * wall.m_size.h * Dtq::CDtq::m_dUnit;
    } else {
        top.y = bottom.y + kExaggeration * wall.m_size.h * Dtq::CDtq::m_dUnit;
    }
    entity->SetVertex(p[0], p[1], p[2], p[3]);
    entity->SetStartMaiShen(segment.m_StartDtq.GetMaiShen());
    entity->SetEndMaiShen(segment.m_EndDtq.GetMaiShen());
    entity->recordGraphicsModified();
    const AcDbObjectId id = segment.m_idLiMian;
    entity->close();
    acDocManager->unlockDocument(document);
    // The entity is closed by now and can be read again. segment normally refers to an element of
    // the result array, so this call replaces its contents with what the entity yields.
    UpdateSegmentFromEntity(id);
}

// Takes the new text of a list cell. Texts that cannot be read, values that did not change and
// stakes that leave a segment without length are refused with false. Accepted values go to the
// record, to a neighbour if it is in the way, to the entities and to the list.
bool CDtqLiMianSheJiDlg::EndListEdit(int row, int column, const CString& text) {
    Dtq::CLiMianDataArray& segments = m_result.m_arrLiMian;
    const int n = static_cast<int>(segments.GetSize());
    // A list row and an array index are the same number, so the row must exist in both.
    if (row < 0 || row >= n || row >= m_list.GetItemCount()) return false;
    const CString old = m_list.GetItemText(row, column);
    if (text.CompareNoCase(old) == 0) return false;
    // A typed number (the stake columns take a stake text); the old text is
    // the list's own.
    double typed = 0, oldValue = 0;
    if (column != kLmColStart && column != kLmColEnd) {
        if (!ui::TypedNumber(&m_list, text, typed)) return false;
        ui::ReadTypedNumber(old, oldValue);
        if (std::fabs(typed - oldValue) < kLmCellSame) return false;
    }
    // The stake precision serves as the tolerance: stakes closer than this count as equal, and a
    // segment must stay longer than this.
    const double p = DL::GetDoublePrec(-1);
    const double s0 = m_result.GetSZh(), s1 = m_result.GetEZh();
    Dtq::CLiMianData& g = segments[row];
    CString shown = text;
    // Stakes outside the sketch are pulled to its ends: on a sketch from 0 to 100, a typed 105
    // becomes 100.
    auto clamped = [&](double s) { return s < s0 - p ? s0 : (s > s1 + p ? s1 : s); };
    // Reads a stake cell, refusing an unchanged one, and sets shown to the list's own spelling of
    // the limited stake instead of the typed text.
    auto stakeOf = [&](double& s) {
        if (!ReadStakeText(text, s)) return false;
        double before = 0;
        if (ReadStakeText(old, before) && std::fabs(s - before) < p) return false;
        s = clamped(s);
        shown = StakeText(s);
        return true;
    };

    switch (column) {
    // Moving a start back over the previous segment shortens that one. With 20-40 before 60-80, a
    // typed 30 ends the previous segment at 30, and 50 just leaves a gap. 15 is refused because it
    // would use up the previous segment, and 85 because it lies past this one's end.
    case kLmColStart: {
        double s = 0;
        if (!stakeOf(s)) return false;
        if (row == 0) {
            if (s < s0 - p || s > g.m_dEZh + p) return false;
        } else {
            Dtq::CLiMianData& q = segments[row - 1];
            if (s - q.m_dEZh < p) {
                if (!(s - q.m_dSZh > p)) return false;
                q.m_dEZh = s;
                m_list.SetItemText(row - 1, kLmColEnd, StakeText(s));
                m_list.SetItemText(row - 1, kLmColLength, LmLength(q.m_dEZh - q.m_dSZh));
                // The neighbour has an entity of its own, which must follow its new end. g remains
                // usable, as the array is updated in place.
                ApplyListEdit(q, kLmColEnd);
            } else if (s - g.m_dEZh > p) {
                return false;
            }
        }
        g.m_dSZh = s;
        m_list.SetItemText(row, kLmColLength, LmLength(g.m_dEZh - g.m_dSZh));
        break;
    }
    // A length is turned into an end stake, so both columns share the checks: start 20 with length
    // 25 means end 45. With the next segment at 60-80, an end of 65 moves that segment's start to
    // 65, and an end of 85 is refused.
    case kLmColEnd:
    case kLmColLength: {
        double s = 0;
        if (column == kLmColEnd) {
            if (!stakeOf(s)) return false;
        } else {
            s = clamped(g.m_dSZh + typed);
        }
        if (row == n - 1) {
            if (s - g.m_dSZh < p || s - s1 > p) return false;
        } else {
            Dtq::CLiMianData& q = segments[row + 1];
            if (s - q.m_dSZh > -p) {
                if (!(q.m_dEZh - s > p)) return false;
                q.m_dSZh = s;
                m_list.SetItemText(row + 1, kLmColStart, StakeText(s));
                m_list.SetItemText(row + 1, kLmColLength, LmLength(q.m_dEZh - q.m_dSZh));
                ApplyListEdit(q, kLmColStart);
            } else if (s - g.m_dSZh < p) {
                return false;
            }
        }
        g.m_dEZh = s;
        m_list.SetItemText(row, kLmColLength, LmLength(g.m_dEZh - g.m_dSZh));
        // The end may have been limited to the sketch, so the cell shows the length really taken:
        // from start 80 on a sketch ending at 100, a typed 30 becomes 20.
        if (column == kLmColLength) {
            m_list.SetItemText(row, kLmColEnd, StakeText(s));
            shown = LmLength(g.m_dEZh - g.m_dSZh);
        }
        break;
    }
    // The typed height is a request; ApplyListEdit looks it up in the library and takes the height
    // found there.
    case kLmColStartH:
        g.m_StartDtq.m_size.h = typed / Dtq::CDtq::m_dUnit;
        break;
    case kLmColEndH:
        g.m_EndDtq.m_size.h = typed / Dtq::CDtq::m_dUnit;
        break;
    // The type and fill columns are not changed through the list.
    default:
        return false;
    }
    ApplyListEdit(g, column);
    if (row < m_list.GetItemCount()) m_list.SetItemText(row, column, shown);
    m_bModified = true;
    acedUpdateDisplay();
    return true;
}

// Opens the cell editor. Type and fill cells get none, and the number cells receive limits, which
// for heights come from the segment's wall type.
void CDtqLiMianSheJiDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || column == kLmColType || column == kLmColFill) return;
    const CString text = m_list.GetItemText(row, column);
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text);
    if (edit == nullptr) return;
    edit->SetSel(0, -1);
    // A stake is text in the broken chain's spelling, so the number limits set below do not fit
    // it.
    if (column == kLmColStart || column == kLmColEnd) return;
    double least = kLmEditLeast, most = kLmEditMost;
    // Both height columns use the start wall's type. The bounds are set again on failure, so the
    // editor does not depend on what the call left in them.
    if (column != kLmColLength && row < m_result.m_arrLiMian.GetSize() &&
        !GetWallHeightRange(m_result.m_arrLiMian[row].m_StartDtq.m_strName, least, most)) {
        least = kLmEditLeast;
        most = kLmEditMost;
    }
    double shown = 0;
    ui::ReadTypedNumber(text, shown);
    edit->SetInputFloat(shown, least, most, 0, 1, nullptr);
}

void CDtqLiMianSheJiDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // The list control passes a null text when the edit was cancelled.
    if (info->item.pszText == nullptr) return;
    EndListEdit(info->item.iItem, info->item.iSubItem, info->item.pszText);
}

void CDtqLiMianSheJiDlg::OnItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    // Only a flip of the selected bit counts, which leaves out changes of focus and other item
    // states.
    if (((change->uNewState ^ change->uOldState) & LVIS_SELECTED) == 0) return;
    SelectionChanged();
}

// Makes the first selected segment blink in the drawing. The old blinking is stopped before any
// return, so with no selection nothing blinks and m_nBlink is 0.
void CDtqLiMianSheJiDlg::SelectionChanged() {
    KVStopAllTwinkle(nullptr);
    m_nBlink = 0;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (position == nullptr) return;
    const int row = m_list.GetNextSelectedItem(position);
    if (row < 0 || row >= m_result.m_arrLiMian.GetSize()) return;
    ads_name name;
    if (acdbGetAdsName(name, m_result.m_arrLiMian[row].m_idLiMian) != Acad::eOk) return;
    KVSetTwinkleFreQuency(1);
    m_nBlink = KVTwinkle(name, 0, 0);
}

// Fills the dialog's data for the segment named by dialog.m_idLiMian, which must be set
// beforehand. The height limits and the chain are not set here; ModifyWall adds them.
bool CDtqLiMianSheJiDlg::GetSegmentForModify(CDtqLiMianModiDlg& dialog) const {
    const Dtq::CLiMianDataArray& segments = m_result.m_arrLiMian;
    const int n = static_cast<int>(segments.GetSize());
    for (int i = 0; i < n; ++i) {
        const Dtq::CLiMianData& s = segments[i];
        if (s.m_idLiMian != dialog.m_idLiMian) continue;
        LiMianModiData& data = dialog.m_data;
        data.nType = s.m_StartDtq.m_nType;
        data.eType = s.m_StartDtq.m_strName;
        data.bFill = s.m_StartDtq.m_bFill ? 1 : 0;
        AcGePoint3d p[4] = {SegmentCorner(s.m_dSZh), SegmentCorner(s.m_dSZh), SegmentCorner(s.m_dEZh),
                            SegmentCorner(s.m_dEZh)};
        s.GetVertex(kExaggeration, p[0], p[1], p[2], p[3]);
        // Both ends get the same limits, the stretch between the neighbouring segments. With 20-40
        // before and 90-95 after, each end may lie between 40 and 90.
        const double minZh = i == 0 ? m_result.GetSZh() : segments[i - 1].m_dEZh;
        const double maxZh = i == n - 1 ? m_result.GetEZh() : segments[i + 1].m_dSZh;
        // Pairs each end's target with its sources, so one loop fills both. The members are
        // references, so the writes land in dialog.m_data.
        const struct {
            LiMianEndData& end;
            double stake;
            const Dtq::CDtq& wall;
            const AcGePoint3d& bottom;
            const AcGePoint3d& top;
        } ends[] = {{data.start, s.m_dSZh, s.m_StartDtq, p[0], p[1]}, {data.end, s.m_dEZh, s.m_EndDtq, p[2], p[3]}};
        for (const auto& e : ends) {
            e.end.dZh = e.stake;
            e.end.dMinZh = minZh;
            e.end.dMaxZh = maxZh;
            // Elevations are read back from the sketch corners, whereas the height comes from the
            // wall record and needs the library's unit.
            e.end.dTopH = SketchYToElevation(e.top);
            e.end.dBottomH = SketchYToElevation(e.bottom);
            e.end.dH = e.wall.m_size.h * Dtq::CDtq::m_dUnit;
            e.end.dMaiShen = e.wall.GetMaiShen();
        }
        return true;
    }
    return false;
}

// Lets the user pick a segment and edit it. The document stays locked from the pick until the
// dialog has closed, because OnOK writes the entity; each return after the lock releases it.
void CDtqLiMianSheJiDlg::ModifyWall() {
    AcApDocument* document = acDocManager->curDocument();
    if (document == nullptr || acDocManager->lockDocument(document) != Acad::eOk) return;
    CDtqLiMianModiDlg dialog(this, this);
    ads_name picked;
    ads_point at;
    if (acedEntSel(L"\n选择要修改的立面实体:", picked, at) != RTNORM ||
        acdbGetObjectId(dialog.m_idLiMian, picked) != Acad::eOk) {
        acDocManager->unlockDocument(document);
        return;
    }
    if (!GetSegmentForModify(dialog)) {
        acutPrintf(L"\n没有选中挡墙,请重新选择!");
        acDocManager->unlockDocument(document);
        return;
    }
    {
        // Switches resource lookup to this module for the dialog. The block ends the override
        // before the document is unlocked.
        const CAcModuleResourceOverride resources;
        if (!GetWallHeightRange(dialog.m_data.eType, dialog.m_data.dMinH, dialog.m_data.dMaxH)) {
            KV::MsgOk(GetSafeHwnd(), L"取最大墙高和最小墙高失败!");
            acDocManager->unlockDocument(document);
            return;
        }
        // The connection settings are shown from the start wall, though they are written to both
        // walls below.
        const AcDbObjectId id = dialog.m_idLiMian;
        for (int i = 0; i < m_result.m_arrLiMian.GetSize(); ++i)
            if (m_result.m_arrLiMian[i].m_idLiMian == id) {
                const Dtq::CDtq& wall = m_result.m_arrLiMian[i].m_StartDtq;
                dialog.m_dC = wall.m_dDingWeiDist;
                dialog.m_dCB = wall.m_dDingWeiRatio;
                dialog.m_nMethod = wall.m_nDingWeiMode;
            }
        // Needed before DoModal, since the dialog writes its stakes through this chain as it
        // opens.
        dialog.m_data.chain = m_chain;
        // By now the dialog's OnOK has refreshed the record from the entity. The connection
        // settings are stored after that, so the refresh cannot replace them. A cancelled dialog
        // drops them.
        if (dialog.DoModal() == IDOK && dialog.m_bConnectChanged)
            for (int i = 0; i < m_result.m_arrLiMian.GetSize(); ++i)
                if (m_result.m_arrLiMian[i].m_idLiMian == id)
                    for (Dtq::CDtq* wall : {&m_result.m_arrLiMian[i].m_StartDtq, &m_result.m_arrLiMian[i].m_EndDtq}) {
                        wall->m_dDingWeiDist = dialog.m_dC;
                        wall->m_dDingWeiRatio = dialog.m_dCB;
                        wall->m_nDingWeiMode = dialog.m_nMethod;
                    }
        acedUpdateDisplay();
        FillWallList();
    }
    acDocManager->unlockDocument(document);
}

// Asks for the wall type and then lets the user place segments in the drawing. The call is ignored
// while a layout is already running, and it needs a sketch to place them on.
void CDtqLiMianSheJiDlg::OnLayOutWall() {
    if (IsCommandActive(kActLayout)) return;
    AcDbObjectId sketch;
    if (!FindDtqSketchEntity(sketch)) {
        AfxMessageBox(L"图面上没有立面草图!");
        return;
    }
    const CAcModuleResourceOverride resources;
    m_newDlg.m_strMdb = m_preData.m_strMdb;
    if (m_newDlg.DoModal() != IDOK) return;
    KVStopAllTwinkle(nullptr);
    AcApDocument* document = acDocManager->curDocument();
    if (document == nullptr || acDocManager->lockDocument(document) != Acad::eOk) return;
    // Both flags are down while the placing runs and are set again afterwards, whether or not
    // anything was placed.
    m_bIdle = false;
    m_bRollUp = false;
    // The main window has to be enabled and active for the user to pick points in the drawing.
    if (CWnd* frame = acedGetAcadFrame()) {
        frame->EnableWindow(TRUE);
        frame->SetActiveWindow();
    }
    // The result counts as modified only if the placing reports success; the list is refilled
    // either way.
    if (PlaceDtqLiMianSegments(m_newDlg.m_strDtqType, m_newDlg.m_nKind, sketch)) m_bModified = true;
    acedPrompt(L"\n命令: ");
    m_bIdle = true;
    m_bRollUp = true;
    FillWallList();
    acDocManager->unlockDocument(document);
}

// Does nothing while the window does not exist, so the status calls below may come at any time.
void CDtqLiMianSheJiDlg::SetStatusText(const CString& text) {
    if (GetSafeHwnd() != nullptr) SetDlgItemText(IDC_LM_STATUS, text);
}

// Gives an empty text when there is no window.
CString CDtqLiMianSheJiDlg::GetStatusText() const {
    CString text;
    if (GetSafeHwnd() != nullptr) GetDlgItemText(IDC_LM_STATUS, text);
    return text;
}

// Stakes pass through StakeText, so the status line spells them just as the list does.
void CDtqLiMianSheJiDlg::ShowStartStakeText(const CString& type, double stake) {
    CString text;
    text.Format(L"%s起始桩号:%s", type.GetString(), StakeText(stake).GetString());
    SetStatusText(text);
}

void CDtqLiMianSheJiDlg::ShowEndStakeText(const CString& type, double stake) {
    CString text;
    text.Format(L"%s结束桩号:%s", type.GetString(), StakeText(stake).GetString());
    SetStatusText(text);
}

void CDtqLiMianSheJiDlg::ShowStakeRangeText(double start, double end) {
    CString text;
    text.Format(L"起始桩号:%s,结束桩号:%s", StakeText(start).GetString(), StakeText(end).GetString());
    SetStatusText(text);
}
