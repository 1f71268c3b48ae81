// Transient graphics, recorded.
#include "ed/grdraw.h"

#include "base/interaction.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "edimpl.h"

#include <cmath>

#include <algorithm>
#include <set>
#include <utility>

namespace {

// What has been drawn so far. The log only grows until ClearTransientGraphics; visible also
// shrinks, through exclusive-or drawing and full redraws; hidden holds the two numbers of each
// entity name hidden by acedRedraw.
struct State {
    std::vector<ed::TransientRecord> log;
    std::vector<ed::TransientRecord> visible;
    std::set<std::pair<std::int32_t, std::int32_t>> hidden;
};

State& state() {
    static State s;
    return s;
}

// True for the same segment in either direction. Coordinates are compared exactly, without a
// tolerance.
bool sameEnds(const ed::TransientRecord& a, const double from[3], const double to[3]) {
    auto eq = [](const double* p, const double* q) { return p[0] == q[0] && p[1] == q[1] && p[2] == q[2]; };
    return (eq(a.from, from) && eq(a.to, to)) || (eq(a.from, to) && eq(a.to, from));
}

void addVector(const double from[3], const double to[3], int color, bool hl) {
    ed::TransientRecord r;
    r.kind = ed::TransientRecord::kVector;
    std::copy(from, from + 3, r.from);
    std::copy(to, to + 3, r.to);
    r.color = color;
    r.highlight = hl;
    State& s = state();
    // Logged before the exclusive-or check, so a vector that only takes another away still leaves
    // a record.
    s.log.push_back(r);
    if (color == -1) {
        // Exclusive-or ink: a second drawing of the same vector takes it away.
        auto it = std::find_if(s.visible.begin(), s.visible.end(), [&](const ed::TransientRecord& v) {
            return v.color == -1 && sameEnds(v, from, to);
        });
        if (it != s.visible.end()) {
            s.visible.erase(it);
            return;
        }
    }
    s.visible.push_back(r);
}

// A point of any type but RT3DPOINT gets z = 0; its third coordinate is not read.
void point3(const resbuf* rb, double out[3]) {
    out[0] = rb->resval.rpoint[0];
    out[1] = rb->resval.rpoint[1];
    out[2] = rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0;
}

// Applies the upper three rows, with the translation in column 3. The result is built in q because
// each row needs the old x, y and z.
void transform(const ads_matrix m, double p[3]) {
    double q[3];
    for (int i = 0; i < 3; ++i)
        q[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3];
    std::copy(q, q + 3, p);
}

} // namespace

int acedGrDraw(const ads_point from, const ads_point to, int color, int hl) {
    if (!from || !to) return RTERROR;
    addVector(from, to, color, hl != 0);
    return RTNORM;
}

// Draws pairs of points, each in the latest colour given before it, or 7 if none was. A colour may
// not stand between the two points of a pair. An empty list draws nothing and succeeds.
int acedGrVecs(const resbuf* vlist, ads_matrix mat) {
    // Check the whole list first: a malformed one draws nothing.
    int points = 0;
    for (const resbuf* rb = vlist; rb; rb = rb->rbnext) {
        if (rb->restype == RTSHORT) {
            if (points % 2) return RTERROR;
        } else if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
            ++points;
        } else {
            return RTERROR;
        }
    }
    if (points % 2) return RTERROR;
    int color = 7;
    for (const resbuf* rb = vlist; rb; rb = rb->rbnext) {
        if (rb->restype == RTSHORT) {
            color = rb->resval.rint;
            continue;
        }
        double a[3], b[3];
        point3(rb, a);
        // Not null: the first pass proved that the points come in unbroken pairs.
        rb = rb->rbnext;
        point3(rb, b);
        if (mat) {
            transform(mat, a);
            transform(mat, b);
        }
        // Colour -3 draws a highlighted vector in colour 3, while -1 passes unchanged as
        // exclusive-or ink.
        bool hl = color < -1;
        addVector(a, b, hl ? -color : color, hl);
    }
    return RTNORM;
}

// Plays the queued drag samples through the callback, then asks for the final point. For each
// sample RTNORM records the moved extents, RTNONE records no drawing, and any other result ends
// the drag with RTERROR. Without a callback each sample counts as RTNONE.
int acedDragGen(const ads_name ss, const wchar_t* pmt, int, int (*scnf)(ads_point pt, ads_matrix mt),
                ads_point p) {
    std::int32_t len = 0;
    if (!p || acedSSLength(ss, &len) != RTNORM) return RTERROR;
    std::wstring prompt = pmt ? pmt : L"";
    for (int n = 0; n < 100000 && ed::detail::NextStepIsDragSample(); ++n) {
        std::wstring sample;
        double pt[3];
        if (!ed::detail::TakeDragSample(sample)) break;
        if (!ed::detail::ParsePointAnswer(sample, pt)) continue;
        // Starts as identity for each sample, so a callback's matrix applies to the set's original
        // position and does not add up.
        ads_matrix m = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        int rc = scnf ? scnf(pt, m) : RTNONE;
        if (rc == RTNONE) {
            ed::detail::NotifyInputPoint(pt);
            continue;
        }
        if (rc != RTNORM) return RTERROR;
        // The set's extents, moved by the matrix.
        bool any = false;
        double mn[3] = {0, 0, 0}, mx[3] = {0, 0, 0};
        for (std::int32_t i = 0; i < len; ++i) {
            ads_name en;
            AcDbObjectId id;
            AcDbEntity* e = nullptr;
            if (acedSSName(ss, i, en) != RTNORM || acdbGetObjectId(id, en) != Acad::eOk ||
                acdbOpenObject(e, id, AcDb::kForRead, true) != Acad::eOk)
                continue;
            AcDbExtents ext;
            bool has = e->getGeomExtents(ext) == Acad::eOk;
            e->close();
            if (!has) continue;
            AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
            // The bits of c pick the corner: 5 gives hi.x, lo.y, hi.z. All eight are needed
            // because a rotation can make any of them the extreme: a quarter turn takes the box
            // (0,0)-(2,1) to (-1,0)-(0,2), which needs corners other than lo and hi.
            for (int c = 0; c < 8; ++c) {
                double q[3] = {(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z};
                transform(m, q);
                for (int k = 0; k < 3; ++k) {
                    // The first corner sets the bounds; starting from the zeros would pull the
                    // origin into them.
                    mn[k] = any ? std::min(mn[k], q[k]) : q[k];
                    mx[k] = any ? std::max(mx[k], q[k]) : q[k];
                }
                any = true;
            }
        }
        ed::detail::RecordJigDraw(L"AcEdDragGen", any, mn, mx);
        // The monitors hear the cursor's movement once the set is drawn there.
        ed::detail::NotifyInputPoint(pt);
    }
    // The final answer. Text accepted through initget 128 comes back as
    // RTKWORD from the point prompt; it is a keyword only when the prompt
    // turned it into another spelling (an abbreviation or the global form).
    auto step = platform::Interaction::Instance().Peek();
    // The step was peeked before this call, so the text as typed is still at hand for the
    // comparison below.
    int rc = acedGetPoint(nullptr, prompt.c_str(), p);
    if (rc == RTKWORD) {
        wchar_t input[512] = {0};
        acedGetInput(input, 512);
        std::wstring typed = step ? *step : L"";
        size_t a = typed.find_first_not_of(L" \t"), b = typed.find_last_not_of(L" \t");
        typed = a == std::wstring::npos ? L"" : typed.substr(a, b - a + 1);
        // If the input reads "Width", a typed " Width " is returned as plain text, while "W" stays
        // a keyword.
        if (typed == input) return RTSTR;
    }
    return rc;
}

void acedUpdateDisplay() {
    ed::TransientRecord r;
    r.kind = ed::TransientRecord::kUpdate;
    state().log.push_back(r);
}

// Without an entity, modes 0 and 1 clear the visible vectors and 2 to 4 are only logged. With one,
// 1 shows it, 2 hides and unhighlights it, 3 shows and highlights it, and 4 unhighlights it but
// leaves it hidden if it was.
int acedRedraw(const ads_name ent, int mode) {
    State& s = state();
    ed::TransientRecord r;
    r.mode = mode;
    if (!ent) {
        if (mode < 0 || mode > 4) return RTERROR;
        r.kind = ed::TransientRecord::kRedrawAll;
        s.log.push_back(r);
        if (mode <= 1) s.visible.clear();
        return RTNORM;
    }
    if (mode < 1 || mode > 4) return RTERROR;
    AcDbObjectId id;
    if (acdbGetObjectId(id, ent) != Acad::eOk || id.isNull()) return RTERROR;
    r.kind = ed::TransientRecord::kRedraw;
    r.ent[0] = ent[0];
    r.ent[1] = ent[1];
    s.log.push_back(r);
    std::pair<std::int32_t, std::int32_t> key{ent[0], ent[1]};
    // Highlighting is the entity's own state (AcDbEntity::highlight).
    AcDbEntity* e = nullptr;
    // An entity that cannot be opened keeps its highlighting, but the call is still logged and the
    // hidden set still changes.
    if (acdbOpenObject(e, id, AcDb::kForRead, true) == Acad::eOk) {
        if (mode == 3)
            e->highlight();
        else if (mode == 2 || mode == 4)
            e->unhighlight();
        e->close();
    }
    if (mode == 2)
        s.hidden.insert(key);
    else if (mode != 4)
        s.hidden.erase(key);
    return RTNORM;
}

namespace ed {

// Refers to the live log: later drawing or clearing changes it and can invalidate iterators.
// VisibleVectors returns a copy instead.
const std::vector<TransientRecord>& TransientLog() {
    return state().log;
}
std::vector<TransientRecord> VisibleVectors() {
    return state().visible;
}

bool IsHighlighted(const ads_name ent) {
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (!ent || acdbGetObjectId(id, ent) != Acad::eOk ||
        acdbOpenObject(e, id, AcDb::kForRead, true) != Acad::eOk)
        return false;
    bool on = e->isHighlighted();
    e->close();
    return on;
}
bool IsHidden(const ads_name ent) {
    return ent && state().hidden.count({ent[0], ent[1]}) != 0;
}

// Entities keep their highlighting, which is stored in them and not here.
void ClearTransientGraphics() {
    State& s = state();
    s.log.clear();
    s.visible.clear();
    s.hidden.clear();
}

namespace detail {
// Looks without consuming the step. Leading blanks are skipped and a space must follow the word,
// so "DRAG" alone is no sample.
bool NextStepIsDragSample() {
    auto step = platform::Interaction::Instance().Peek();
    if (!step) return false;
    std::wstring s = Upper(*step);
    size_t a = s.find_first_not_of(L" \t");
    return a != std::wstring::npos && s.compare(a, 5, L"DRAG ") == 0;
}

bool TakeDragSample(std::wstring& sample) {
    if (!NextStepIsDragSample()) return false;
    auto step = platform::Interaction::Instance().Next(L"drag");
    if (!step) return false;
    // The position found in the Upper copy cuts the original step, so the sample keeps its own
    // spelling: " drag 5,5" gives "5,5".
    size_t at = Upper(*step).find(L"DRAG ");
    sample = step->substr(at + 5);
    return true;
}

void RecordJigDraw(const std::wstring& entityClass, bool hasExtents, const double mn[3], const double mx[3]) {
    TransientRecord r;
    r.kind = TransientRecord::kJigDraw;
    r.entityClass = entityClass;
    r.hasExtents = hasExtents;
    // Without extents the bounds are not read, and hasExtents tells readers to ignore from and to.
    if (hasExtents) {
        std::copy(mn, mn + 3, r.from);
        std::copy(mx, mx + 3, r.to);
    }
    state().log.push_back(r);
}
} // namespace detail

} // namespace ed
