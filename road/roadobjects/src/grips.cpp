// Grip editing of the wall elevation segment: the grip points, the fill-side
// and the cut-side rules, and the callback's base behaviour.
#include "roadobjects/dtqentity.h"

#include "gripmemory.h"

#include <cmath>

namespace {

// Corner coordinates, wall dimensions and burial depths are ten drawing units to the metre, while
// the callback's heights and widths are in metres: 4.5 m is 45 units.
constexpr double kUnitsPerMetre = 10.0;
// The design elevation is asked for at this vertical scale.
constexpr double kSketchScale = 10.0;
// A snap distance at most this (drawing units) does not snap.
constexpr double kNoSnap = 0.001;
// The shortest segment a moved end leaves (drawing units).
constexpr double kMinLength = 0.1;
// What GetSjg answers without a design line.
constexpr double kNoDesignLine = 9999.0;

// One row per GripMemorySlot, so the enum's values must stay 0 to 3. The top and the bottom grip
// of one side remember separately. The rows start as zeros, which is what a refused cut-side move
// restores before any move was accepted.
double g_memory[4][3] = {};

bool IsHzs(const CString& code) {
    return code.CompareNoCase(L"Hzs") == 0;
}

} // namespace

namespace roadobjects {

// Returns the live row, so what a caller writes stays for later moves; the slot is not range
// checked.
double* GripMemory(GripMemorySlot slot) {
    return g_memory[slot];
}

void ResetGripMemory() {
    for (auto& triple : g_memory)
        triple[0] = triple[1] = triple[2] = 0.0;
}

} // namespace roadobjects

WatchDtqEditBase::~WatchDtqEditBase() = default;
void WatchDtqEditBase::modifying(const AcDbObject*) {}
bool WatchDtqEditBase::getXRange(double, double&, double&, bool) {
    return false;
}
bool WatchDtqEditBase::getpoint(const AcDbObject*, AcGePoint3d&, AcGePoint3d&) {
    return false;
}
// False leaves all the references as the caller set them, and the movers take it as "change
// nothing".
bool WatchDtqEditBase::searchDtqH(const wchar_t*, double&, double&, double&, double&) {
    return false;
}
bool WatchDtqEditBase::IsHaveDlg() {
    return false;
}
void WatchDtqEditBase::erased() {}
double WatchDtqEditBase::GetSjg(AcGePoint3d, double) {
    return kNoDesignLine;
}
// Only the size of the step counts; its sign is dropped.
double WatchDtqEditBase::GetStep() const {
    return std::fabs(m_dStep);
}

// Shared by all segments and not owned: nothing here deletes it. While it is null, grip moves
// leave the geometry alone.
WatchDtqEditBase* KvYxsDtqLiMianEntity::m_pWahch = nullptr;

void KvYxsDtqLiMianEntity::installWatch(WatchDtqEditBase* watch) {
    m_pWahch = watch;
}

// The order of the appends is the grip index that both movers switch on: 0 start bottom, 1 end
// bottom, 2 start top, 3 end top, 4 centre, 5 start side middle, 6 end side middle, 7 top middle,
// 8 bottom middle. Changing the order here means changing those cases too.
Acad::ErrorStatus KvYxsDtqLiMianEntity::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                      AcDbIntArray&) const {
    assertReadEnabled();
    const AcGePoint3d& sb = m_pt[kStartBottom];
    const AcGePoint3d& st = m_pt[kStartTop];
    const AcGePoint3d& eb = m_pt[kEndBottom];
    const AcGePoint3d& et = m_pt[kEndTop];
    gripPoints.append(sb);
    gripPoints.append(eb);
    gripPoints.append(st);
    gripPoints.append(et);
    gripPoints.append(sb + 0.5 * (et - sb));
    gripPoints.append(sb + 0.5 * (st - sb));
    gripPoints.append(eb + 0.5 * (et - eb));
    gripPoints.append(st + 0.5 * (et - st));
    gripPoints.append(sb + 0.5 * (eb - sb));
    return Acad::eOk;
}

Acad::ErrorStatus KvYxsDtqLiMianEntity::getStretchPoints(AcGePoint3dArray& stretchPoints) const {
    AcDbIntArray modes, ids;
    return getGripPoints(stretchPoints, modes, ids);
}

// Goes straight to the base class, so a stretch does not run the fill-side or cut-side rules.
Acad::ErrorStatus KvYxsDtqLiMianEntity::moveStretchPointsAt(const AcDbIntArray& indices,
                                                            const AcGeVector3d& offset) {
    return AcDbEntity::moveGripPointsAt(indices, offset);
}

Acad::ErrorStatus KvYxsDtqLiMianEntity::moveGripPointsAt(const AcDbIntArray& indices,
                                                         const AcGeVector3d& offset) {
    assertWriteEnabled();
    // The movers use the callback without testing it again, so this check must come first.
    if (m_pWahch != nullptr && m_pWahch->IsHaveDlg()) {
        if (m_twf == 0)
            moveGripPointsAt_Tfq(indices, offset);
        else if (m_twf == 1)
            moveGripPointsAt_Wfq(indices, offset);
        // A move can shorten a side below one of its dimensions, so they are brought back into
        // range once all grips are done.
        Normalize();
    }
    // The host's default move of an entity it does not know leaves the
    // geometry alone; its status is the answer.
    return AcDbEntity::moveGripPointsAt(indices, offset);
}

namespace {

// The vertical move in whole steps (truncated towards zero).
double SnappedDy(double dy) {
    const WatchDtqEditBase* watch = KvYxsDtqLiMianEntity::m_pWahch;
    if (watch == nullptr) return dy;
    const double snap = kUnitsPerMetre * watch->GetStep();
    // Written as a negated test so that a NaN step also returns the move unchanged.
    if (!(std::fabs(snap) > kNoSnap)) return dy;
    // With a step of 0.5 m the snap is 5 units: a move of 12.3 becomes 10 and one of -12.3 becomes
    // -10.
    return dy - std::fmod(dy, snap);
}

} // namespace

// Moves both start corners to one x, so the side stays vertical. The end corner is tested before
// the lower limit: with the end at 100 and lo at 20, a drag to 105 stops at 99.9 and a drag to 10
// stops at 20. False means the callback gave no range and nothing moved.
bool KvYxsDtqLiMianEntity::MoveStartX(double dx) {
    double lo = 0, hi = 0;
    if (!m_pWahch->getXRange(m_pt[kEndBottom].x, lo, hi, false)) return false;
    double x = m_pt[kStartBottom].x + dx;
    if (x >= m_pt[kEndBottom].x)
        x = m_pt[kEndBottom].x - kMinLength;
    else if (x < lo)
        x = lo;
    m_pt[kStartBottom].x = x;
    m_pt[kStartTop].x = x;
    return true;
}

// Mirror of MoveStartX, using only the upper limit: with the start at 0 and hi at 50, a drag to -3
// stops at 0.1 and a drag to 60 stops at 50.
bool KvYxsDtqLiMianEntity::MoveEndX(double dx) {
    double lo = 0, hi = 0;
    if (!m_pWahch->getXRange(m_pt[kStartBottom].x, lo, hi, true)) return false;
    double x = m_pt[kEndBottom].x + dx;
    if (x <= m_pt[kStartBottom].x)
        x = m_pt[kStartBottom].x + kMinLength;
    else if (x > hi)
        x = hi;
    m_pt[kEndBottom].x = x;
    m_pt[kEndTop].x = x;
    return true;
}

// Fill side: the top corners stay on their line and a bottom grip changes the wall height through
// the callback's size lookup. The side middles slide an end along and keep its height.
void KvYxsDtqLiMianEntity::moveGripPointsAt_Tfq(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    WatchDtqEditBase* watch = m_pWahch;
    const double dy = SnappedDy(offset.y);
    for (int n = 0; n < indices.length(); ++n) {
        const int index = indices[n];
        double h = 0, w1 = 0, w2 = 0, w3 = 0;
        switch (index) {
        case 0:
        case 1: {
            const bool start = index == 0;
            AcGePoint3d& top = m_pt[start ? kStartTop : kEndTop];
            AcGePoint3d& bottom = m_pt[start ? kStartBottom : kEndBottom];
            // The height asked for, in metres. With the top at 50, the bottom at 10 and a move of
            // -5 it is 4.5. It is passed by reference, and whatever the lookup leaves in it sets
            // the new bottom.
            h = (top.y - (bottom.y + dy)) / kUnitsPerMetre;
            if (watch->searchDtqH(m_type.GetString(), h, w1, w2, w3)) {
                // Slots 0 to 2 belong to the start side, 3 to 5 to the end side.
                double* k = m_h + (start ? 0 : 3);
                k[0] = kUnitsPerMetre * w1;
                k[1] = kUnitsPerMetre * w2;
                k[2] = kUnitsPerMetre * w3;
                bottom.y = top.y - kUnitsPerMetre * h;
            }
            break;
        }
        case 5: {
            // Taken before the corners change, because the bottom is rebuilt from the new top and
            // this height.
            const double height = m_pt[kStartTop].y - m_pt[kStartBottom].y;
            if (!MoveStartX(offset.x)) break;
            AcGePoint3d a, b;
            // Called after the move in x, since the callback is handed this segment and must see
            // the new position. The start side uses the first point, the end side the second.
            if (watch->getpoint(this, a, b)) {
                m_pt[kStartTop] = a;
                m_pt[kStartBottom].y = a.y - height;
            }
            break;
        }
        case 6: {
            const double height = m_pt[kEndTop].y - m_pt[kEndBottom].y;
            if (!MoveEndX(offset.x)) break;
            AcGePoint3d a, b;
            if (watch->getpoint(this, a, b)) {
                m_pt[kEndTop] = b;
                m_pt[kEndBottom].y = b.y - height;
            }
            break;
        }
        default: // top corners, the centre, the top and bottom middles
            break;
        }
        // Runs for every index, also when the move was refused or the grip has no rule; the grip's
        // index is passed on before modifying is called.
        watch->SetJiaDianType(index);
        watch->modifying(this);
    }
}

// Cut side: a corner move is accepted only if it keeps the wall right against the y that GetSjg
// answers. Accepted dimensions are remembered in GripMemory, and a refused move puts the last
// accepted ones back.
void KvYxsDtqLiMianEntity::moveGripPointsAt_Wfq(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    using namespace roadobjects;
    WatchDtqEditBase* watch = m_pWahch;
    const double dy = SnappedDy(offset.y);
    const bool hzs = IsHzs(m_type);
    // Height above the bottom that must stay below the GetSjg level: the lower line for Hzs, the
    // middle line for the other types, as DrawSegment places them.
    auto cover = [hzs](double w2, double w3) { return hzs ? w3 : w2 + w3; };
    for (int n = 0; n < indices.length(); ++n) {
        const int index = indices[n];
        double h = 0, w1 = 0, w2 = 0, w3 = 0;
        switch (index) {
        case 0:
        case 1: {
            const bool start = index == 0;
            AcGePoint3d& top = m_pt[start ? kStartTop : kEndTop];
            AcGePoint3d& bottom = m_pt[start ? kStartBottom : kEndBottom];
            double* k = m_h + (start ? 0 : 3);
            double* memory = GripMemory(start ? kMemStartBottom : kMemEndBottom);
            h = (top.y - (bottom.y + dy)) / kUnitsPerMetre;
            if (!watch->searchDtqH(m_type.GetString(), h, w1, w2, w3)) break;
            const double nb = top.y - kUnitsPerMetre * h;
            // Asked with the bottom corner before it moves.
            const double s = watch->GetSjg(bottom, kSketchScale);
            // With the top at 100 and h 6, nb is 40; widths w2 and w3 of 0.5 put the cover at 50.
            // A level of 60 accepts the move and gives a burial depth of 20; a level of 45 refuses
            // it.
            if (s > nb + kUnitsPerMetre * cover(w2, w3)) {
                k[0] = memory[0] = kUnitsPerMetre * w1;
                k[1] = memory[1] = kUnitsPerMetre * w2;
                k[2] = memory[2] = kUnitsPerMetre * w3;
                bottom.y = nb;
            } else {
                k[0] = memory[0];
                k[1] = memory[1];
                k[2] = memory[2];
                // The remembered values are already in drawing units, so no factor here. With 5
                // and 5 remembered and a level of 45 the bottom goes to 35, and the burial depth
                // set next equals the cover.
                bottom.y = s - cover(memory[1], memory[2]);
            }
            (start ? m_startMaiShen : m_endMaiShen) = s - bottom.y;
            break;
        }
        case 2:
        case 3: {
            const bool start = index == 2;
            AcGePoint3d& top = m_pt[start ? kStartTop : kEndTop];
            AcGePoint3d& bottom = m_pt[start ? kStartBottom : kEndBottom];
            double* k = m_h + (start ? 0 : 3);
            double* memory = GripMemory(start ? kMemStartTop : kMemEndTop);
            h = (top.y + dy - bottom.y) / kUnitsPerMetre;
            if (!watch->searchDtqH(m_type.GetString(), h, w1, w2, w3)) break;
            const double s = watch->GetSjg(bottom, kSketchScale);
            const double nt = bottom.y + kUnitsPerMetre * h;
            // The top must end above the level; otherwise it is put exactly on it. The bottom does
            // not move, so the burial depth stays as it was.
            if (nt > s) {
                k[0] = memory[0] = kUnitsPerMetre * w1;
                k[1] = memory[1] = kUnitsPerMetre * w2;
                k[2] = memory[2] = kUnitsPerMetre * w3;
                top.y = nt;
            } else {
                k[0] = memory[0];
                k[1] = memory[1];
                k[2] = memory[2];
                top.y = s;
            }
            break;
        }
        case 5:
        case 6: {
            const bool start = index == 5;
            if (!(start ? MoveStartX(offset.x) : MoveEndX(offset.x))) break;
            AcGePoint3d& top = m_pt[start ? kStartTop : kEndTop];
            AcGePoint3d& bottom = m_pt[start ? kStartBottom : kEndBottom];
            // Read after the move in x, so the level belongs to the new position.
            const double s = watch->GetSjg(bottom, kSketchScale);
            const double height = top.y - bottom.y;
            // Keeps burial depth and height while the side follows the level: level 60, depth 20
            // and height 50 give a bottom of 40 and a top of 90.
            bottom.y = s - (start ? m_startMaiShen : m_endMaiShen);
            top.y = bottom.y + height;
            break;
        }
        default: // the centre, the top and bottom middles
            break;
        }
        watch->SetJiaDianType(index);
        watch->modifying(this);
    }
}
