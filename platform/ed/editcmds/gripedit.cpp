// Grip editing over the pickfirst selection, in the grip-data form: the
// UI driver's steps list the grips of the selected entities, hover one,
// make one hot and drag it, type a value into a dynamic dimension of the
// hot grip, and end the drag with a pick, Enter or Esc. A drag sample moves
// the grip on a copy of the entity (the entity stays as it is until the move
// completes): the copy is drawn with the hot grip's dynamic dimensions as the
// entity leaves them ("[grip dimension] I shown TEXT" or "... I hidden"), and
// then the input point monitors hear of the point. A completed move is one
// undo step. An entity on a locked layer offers no grips.
//   grips              lists "[grip] K x,y,z" for every grip
//   grip hover K       the grip's hover function, then its hover dimensions
//   grip hot K         the grip's hot-grip function and its dimensions
//   grip drag DX,DY    a drag sample: the hot grip moved by the vector
//   grip to X,Y        a drag sample at the point (current UCS)
//   grip dim I VALUE   types VALUE into dimension I of the hot grip: its value
//                      function (the entity open for write) answers the
//                      offset, and the move completes; both are one undo step
//   grip pick [X,Y]    completes the move at the point (or the last sample)
//   grip enter         completes the move at the last sample
//   grip esc           ends the drag, leaving the entity as it was
#include "edimpl.h"
#include "editkit.h"

#include "base/guard.h"
#include "base/interaction.h"
#include "db/dbdim.h"
#include "db/dbgrip.h"
#include "db/dbmain.h"
#include "db/lockedlayer.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ui/driver.h"

#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace ed::detail {
namespace {
namespace gripedit {

struct Grip {
    AcDbObjectId entity;
    AcDbGripData* data;
};

struct Session {
    AcDbDatabase* db = nullptr; // the drawing of the entities, watched
    std::vector<AcDbObjectId> entities;
    std::vector<Grip> grips; // the host's records
    int hot = -1;
    AcGeVector3d offset;
    AcDbDimDataPtrArray dims; // the hot grip's dynamic dimensions
};

void Drop(Session& s);

// A session whose drawing goes away ends without a word to its entities.
class DrawingWatch : public AcDbDatabaseReactor {
public:
    void goodbye(const AcDbDatabase* db) override;
};
// Never destroyed: a drawing closed at the very end may still call it.
DrawingWatch& Watch() {
    static DrawingWatch* w = new DrawingWatch;
    return *w;
}

// The session of the host; records still held at the end are freed.
struct Holder {
    Session s;
    ~Holder() { Drop(s); }
};

Session& Current() {
    static Holder h;
    return h.s;
}

void Drop(Session& s) {
    for (int i = 0; i < s.dims.length(); ++i)
        delete s.dims[i];
    for (Grip& g : s.grips)
        delete g.data;
    s = Session();
}

void DrawingWatch::goodbye(const AcDbDatabase* db) {
    if (Current().db == db) Drop(Current());
}

void Tell(const AcDbObjectId& id, AcDb::GripStat status) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return;
    e->gripStatus(status);
    e->close();
}

void FreeDims(AcDbDimDataPtrArray& dims, const AcDbObjectId& owner) {
    if (dims.isEmpty()) return;
    Tell(owner, AcDb::kDimDataToBeDeleted);
    for (int i = 0; i < dims.length(); ++i)
        delete dims[i];
    dims.setLogicalLength(0);
}

void Release(Session& s) {
    if (s.hot >= 0) FreeDims(s.dims, s.grips[s.hot].entity);
    for (const AcDbObjectId& id : s.entities)
        Tell(id, AcDb::kGripsToBeDeleted);
    if (s.db) s.db->removeReactor(&Watch());
    Drop(s);
}

std::vector<AcDbObjectId> Pickfirst() {
    std::vector<AcDbObjectId> ids;
    resbuf* first = nullptr;
    if (acedSSGetFirst(nullptr, &first) != RTNORM || !first) return ids;
    std::int32_t n = 0;
    acedSSLength(first->resval.rlname, &n);
    ads_name en;
    AcDbObjectId id;
    for (std::int32_t i = 0; i < n; ++i)
        if (acedSSName(first->resval.rlname, i, en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk)
            ids.push_back(id);
    acedSSFree(first->resval.rlname);
    acutRelRb(first);
    return ids;
}

// The grips of the pickfirst selection, asked again whenever the selection
// changed; an entity whose grip query fails offers none.
bool Gather(Session& s, std::wstring& error) {
    const std::vector<AcDbObjectId> ids = Pickfirst();
    if (ids.empty()) {
        Release(s);
        error = L"nothing is selected";
        return false;
    }
    if (ids == s.entities && !s.grips.empty()) return true;
    Release(s);
    s.entities = ids;
    s.db = CurDb();
    if (s.db) s.db->addReactor(&Watch());
    for (const AcDbObjectId& id : ids) {
        // An entity on a locked layer shows no grips.
        if (db::isOnLockedLayer(id)) continue;
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbGripDataPtrArray records;
        const Acad::ErrorStatus es = e->getGripPoints(records, 1.0, 5, AcGeVector3d::kZAxis, 0);
        e->close();
        for (int i = 0; i < records.length(); ++i) {
            if (es == Acad::eOk)
                s.grips.push_back({id, records[i]});
            else
                delete records[i];
        }
    }
    return true;
}

bool GripIndex(Session& s, const std::wstring& text, int& k, std::wstring& error) {
    wchar_t* end = nullptr;
    const long v = std::wcstol(text.c_str(), &end, 10);
    if (text.empty() || (end && *end) || v < 0 || v >= static_cast<long>(s.grips.size())) {
        error = L"no grip " + text;
        return false;
    }
    k = static_cast<int>(v);
    return true;
}

void RecordDims(const wchar_t* what, const AcDbDimDataPtrArray& dims) {
    for (int i = 0; i < dims.length(); ++i)
        platform::Interaction::Instance().Record(std::wstring(L"[grip ") + what + L" dimension] " +
                                                 std::to_wstring(i));
}

// What the host draws of the hot grip's dynamic dimensions.
void RecordDimsDrawn(const AcDbDimDataPtrArray& dims) {
    for (int i = 0; i < dims.length(); ++i) {
        std::wstring line = L"[grip dimension] " + std::to_wstring(i);
        if (dims[i]->bitFlags() & AcDbDimData::kDimInvisible) {
            line += L" hidden";
        } else {
            line += L" shown";
            const AcString text = dims[i]->dimension() ? dims[i]->dimension()->dimensionText() : AcString();
            if (!text.isEmpty()) line += std::wstring(L" ") + text.kwszPtr();
        }
        platform::Interaction::Instance().Record(line);
    }
}

// A drag sample: the grip moved by the offset on a copy of the entity, which
// is drawn, then the input point monitors hear of the point.
void Sample(Session& s, const AcGeVector3d& offset) {
    s.offset = offset;
    const Grip& g = s.grips[s.hot];
    std::unique_ptr<AcDbEntity> image;
    {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, g.entity, AcDb::kForRead) == Acad::eOk) {
            image.reset(AcDbEntity::cast(e->clone()));
            e->close();
        }
    }
    if (image) {
        AcDbVoidPtrArray data;
        data.append(g.data->appData());
        bool drawn = false;
        platform::GuardedCall(L"grip drag", [&] { drawn = image->moveGripPointsAt(data, offset, 0) == Acad::eOk; });
        AcDbExtents ext;
        const bool has = drawn && image->getGeomExtents(ext) == Acad::eOk;
        const double mn[3] = {ext.minPoint().x, ext.minPoint().y, ext.minPoint().z};
        const double mx[3] = {ext.maxPoint().x, ext.maxPoint().y, ext.maxPoint().z};
        if (drawn) RecordJigDraw(image->isA() ? image->isA()->name() : L"", has, mn, mx);
        RecordDimsDrawn(s.dims);
    }
    const AcGePoint3d at = g.data->gripPoint() + offset;
    const double pt[3] = {at.x, at.y, at.z};
    NotifyInputPoint(pt);
}

bool Complete(Session& s, std::wstring& error) {
    const Grip g = s.grips[s.hot];
    AcDbVoidPtrArray data;
    data.append(g.data->appData());
    Acad::ErrorStatus es = Acad::eOk;
    {
        UndoStep step;
        AcDbEntity* e = nullptr;
        es = acdbOpenObject(e, g.entity, AcDb::kForWrite);
        if (es == Acad::eOk) {
            es = e->moveGripPointsAt(data, s.offset, 0);
            e->gripStatus(AcDb::kGripsDone);
            e->close();
        }
    }
    // The grips are asked again at the next step.
    Release(s);
    if (es != Acad::eOk) error = L"the grip did not move";
    return es == Acad::eOk;
}

bool NeedHot(Session& s, std::wstring& error) {
    if (s.hot >= 0) return true;
    error = L"no grip is hot";
    return false;
}

bool ParseVector(const std::wstring& text, AcGeVector3d& v) {
    double p[3] = {0, 0, 0};
    if (std::swscanf(text.c_str(), L"%lf,%lf,%lf", &p[0], &p[1], &p[2]) < 2) return false;
    v = AcGeVector3d(p[0], p[1], p[2]);
    return true;
}

bool ListGrips(const std::wstring&, std::wstring& error) {
    Session& s = Current();
    if (!Gather(s, error)) return false;
    for (std::size_t k = 0; k < s.grips.size(); ++k) {
        const AcGePoint3d& p = s.grips[k].data->gripPoint();
        platform::Interaction::Instance().Record(L"[grip] " + std::to_wstring(k) + L" " +
                                                 platform::Format(L"%.6f,%.6f,%.6f", p.x, p.y, p.z));
    }
    return true;
}

bool GripStep(const std::wstring& rest, std::wstring& error) {
    Session& s = Current();
    std::wstring args = rest;
    const std::size_t space = args.find(L' ');
    // Its words are taken in any case, as the driver's steps are.
    std::wstring word = args.substr(0, space);
    for (wchar_t& c : word)
        c = static_cast<wchar_t>(std::towlower(c));
    args = space == std::wstring::npos ? L"" : args.substr(space + 1);
    if (!Gather(s, error)) return false;
    int k = 0;
    if (word == L"hover") {
        if (!GripIndex(s, args, k, error)) return false;
        AcDbGripData* g = s.grips[k].data;
        if (g->hoverFunc()) g->hoverFunc()(g, s.grips[k].entity, 0);
        if (g->hoverDimensionFunc()) {
            AcDbDimDataPtrArray dims;
            g->hoverDimensionFunc()(g, s.grips[k].entity, 1.0, dims);
            RecordDims(L"hover", dims);
            FreeDims(dims, s.grips[k].entity);
        }
        return true;
    }
    if (word == L"hot") {
        if (!GripIndex(s, args, k, error)) return false;
        if (s.hot >= 0) FreeDims(s.dims, s.grips[s.hot].entity);
        AcDbGripData* g = s.grips[k].data;
        if (g->hotGripFunc()) {
            const AcDbGripOperations::ReturnValue rv = g->hotGripFunc()(g, s.grips[k].entity, 0);
            if (rv == AcDbGripOperations::eFailure || rv == AcDbGripOperations::eGripHotToWarm) {
                s.hot = -1;
                return true;
            }
        }
        s.hot = k;
        s.offset = AcGeVector3d();
        if (g->hotGripDimensionFunc()) {
            g->hotGripDimensionFunc()(g, s.grips[k].entity, 1.0, s.dims);
            RecordDims(L"hot", s.dims);
        }
        return true;
    }
    if (word == L"drag" || word == L"to") {
        if (!NeedHot(s, error)) return false;
        AcGeVector3d v;
        double pt[3];
        if (word == L"drag" && ParseVector(args, v)) {
            Sample(s, v);
            return true;
        }
        if (word == L"to" && ParsePointAnswer(args, pt)) {
            Sample(s, ToPoint(pt) - s.grips[s.hot].data->gripPoint());
            return true;
        }
        error = L"not a " + std::wstring(word == L"drag" ? L"vector" : L"point") + L": " + args;
        return false;
    }
    if (word == L"dim") {
        if (!NeedHot(s, error)) return false;
        int i = -1;
        double value = 0;
        if (std::swscanf(args.c_str(), L"%d %lf", &i, &value) != 2 || i < 0 || i >= s.dims.length()) {
            error = L"no dimension " + args;
            return false;
        }
        AcDbDimData* d = s.dims[i];
        if (!d->dimValueFunc()) {
            error = L"the dimension takes no value";
            return false;
        }
        // The value function may change the entity itself: it is open for
        // write, and what it changes and the move are one undo step.
        UndoStep step;
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, s.grips[s.hot].entity, AcDb::kForWrite) != Acad::eOk) {
            error = L"the entity cannot be opened";
            return false;
        }
        const AcGeVector3d offset = d->dimValueFunc()(d, e, value, s.offset);
        e->close();
        Sample(s, offset);
        return Complete(s, error);
    }
    if (word == L"pick" || word == L"enter") {
        if (!NeedHot(s, error)) return false;
        double pt[3];
        if (word == L"pick" && !args.empty()) {
            if (!ParsePointAnswer(args, pt)) {
                error = L"not a point: " + args;
                return false;
            }
            Sample(s, ToPoint(pt) - s.grips[s.hot].data->gripPoint());
        }
        return Complete(s, error);
    }
    if (word == L"esc") {
        Release(s);
        return true;
    }
    error = L"no such grip step: " + word;
    return false;
}

const bool gStepsAdded = (ui::SetHostStep(L"grips", ListGrips), ui::SetHostStep(L"grip", GripStep), true);

} // namespace gripedit
} // namespace
} // namespace ed::detail
