// Drag sequences fed from the interaction script.
#include "ed/jig.h"
#include "ge/getol.h"

#include "base/guard.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/acutgeom.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using ed::detail::Upper;

// Bounds a drag whose sampler goes on taking samples without a final answer; drag() then ends with
// kCancel.
constexpr int kMaxSamples = 100000;

std::wstring trimmed(const std::wstring& s) {
    size_t a = s.find_first_not_of(L" \t\r\n");
    if (a == std::wstring::npos) return L"";
    size_t b = s.find_last_not_of(L" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The global keyword names of a list: "A B _ X Y" → X Y; "A,Ab B" → A B.
std::vector<std::wstring> globalKeywords(const std::wstring& list) {
    std::vector<std::wstring> words;
    std::wstring cur;
    // The added blank flushes the last word, which would otherwise stay in cur.
    for (wchar_t c : list + L" ") {
        if (c == L' ' || c == L'\t') {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    std::vector<std::wstring> out;
    bool afterBar = false;
    for (auto& w : words) {
        if (w == L"_") {
            afterBar = true;
            // The names gathered so far were those before the bar. For "A B _ X Y" the list held A
            // and B here and ends as X and Y.
            out.clear();
            continue;
        }
        if (!afterBar && w[0] == L'_') {
            // "A B _X Y": the first global word carries the bar.
            afterBar = true;
            out.clear();
            w = w.substr(1);
        }
        size_t comma = w.find(L',');
        // Text after a comma is dropped and the rest raised to upper case, so "Undo,U" is matched
        // as UNDO.
        out.push_back(Upper(comma == std::wstring::npos ? w : w.substr(0, comma)));
    }
    return out;
}

// Keeps the larger of the two moves and drops the other: from base (0,0) the point (5,3) becomes
// (5,0) and (2,7) becomes (0,7). Equal moves keep x, and z is left alone.
void constrainOrtho(const double base[3], double pt[3]) {
    double dx = pt[0] - base[0], dy = pt[1] - base[1];
    if (std::fabs(dx) >= std::fabs(dy))
        pt[1] = base[1];
    else
        pt[0] = base[0];
}

} // namespace

AcEdJig::AcEdJig() = default;
AcEdJig::~AcEdJig() = default;

// A jig that does not override this cancels its drag on the first pass.
AcEdJig::DragStatus AcEdJig::sampler() {
    return kCancel;
}
bool AcEdJig::update() {
    return false;
}
AcDbEntity* AcEdJig::entity() const {
    return nullptr;
}
AcDbDimDataPtrArray* AcEdJig::dimData(const double) {
    return nullptr;
}
Acad::ErrorStatus AcEdJig::setDimValue(const AcDbDimData*, const double) {
    return Acad::eNotImplementedYet;
}

const wchar_t* AcEdJig::dispPrompt() const {
    return mPrompt.c_str();
}
void AcEdJig::setDispPromptText(const wchar_t* text) {
    mPrompt = text ? text : L"";
}
const wchar_t* AcEdJig::keywordList() const {
    return mKeywords.c_str();
}
void AcEdJig::setKeywordList(const wchar_t* keywords) {
    mKeywords = keywords ? keywords : L"";
}
AcEdJig::UserInputControls AcEdJig::userInputControls() const {
    return static_cast<UserInputControls>(mControls);
}
void AcEdJig::setUserInputControls(UserInputControls controls) {
    mControls = controls;
}
AcEdJig::CursorType AcEdJig::specialCursorType() const {
    return mCursor;
}
void AcEdJig::setSpecialCursorType(CursorType type) {
    mCursor = type;
}

AcEdJig::DragStatus AcEdJig::drag() {
    mHaveLast = false;
    for (int n = 0; n < kMaxSamples; ++n) {
        // The flags tell drag() what the sampler did through the acquire functions. They are reset
        // before each call, or a sampler that acquires nothing would pass for one that did.
        mFinal = false;
        mAcquired = false;
        mSampled = false;
        // A sampler or update that throws ends the drag as a cancel.
        DragStatus st = kCancel;
        if (!platform::GuardedCall(L"jig sampler", [&] { st = sampler(); })) return kCancel;
        if (!mAcquired) return kCancel; // a sampler that asks nothing would loop for ever
        if (st != kNormal && st != kNoChange) return st;
        // A final answer updates and draws even when the sampler reports kNoChange, so the entity
        // matches the point that ends the drag.
        if (st == kNormal || mFinal) {
            AcDbEntity* drawn = nullptr;
            if (!platform::GuardedCall(L"jig update", [&] {
                    update();
                    drawn = entity();
                }))
                return kCancel;
            if (AcDbEntity* e = drawn) {
                AcDbExtents ext;
                // An entity without extents is still recorded, with has false and both corners at
                // zero.
                bool has = e->getGeomExtents(ext) == Acad::eOk;
                double mn[3] = {0, 0, 0}, mx[3] = {0, 0, 0};
                if (has) {
                    AcGePoint3d a = ext.minPoint(), b = ext.maxPoint();
                    mn[0] = a.x, mn[1] = a.y, mn[2] = a.z;
                    mx[0] = b.x, mx[1] = b.y, mx[2] = b.z;
                }
                ed::detail::RecordJigDraw(e->isA() ? e->isA()->name() : L"", has, mn, mx);
            }
        }
        // The monitors hear the cursor's movement with the jig's entity as
        // it is drawn for it.
        if (mSampled) ed::detail::NotifyInputPoint(mSamplePoint);
        // A sampler that answered kNoChange for the final point still ends the drag as kNormal.
        if (mFinal) return kNormal;
    }
    return kCancel;
}

AcDbObjectId AcEdJig::append() {
    AcDbEntity* e = entity();
    AcDbDatabase* db = acdbCurDwg();
    // An entity with an object id is already in a drawing, so a second append() of the same one
    // gives a null id.
    if (!e || !db || !e->objectId().isNull()) return AcDbObjectId::kNull;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    Acad::ErrorStatus es = space->appendAcDbEntity(id, e);
    // The space is closed before the result is looked at, so the failing path does not leave it
    // open for write.
    space->close();
    if (es != Acad::eOk) return AcDbObjectId::kNull;
    e->close();
    return id;
}

// Turns a prompt's result code into a drag status. Setting mFinal is what makes drag() stop after
// this pass.
AcEdJig::DragStatus AcEdJig::finalStatus(int rc) {
    mFinal = true;
    switch (rc) {
    case RTNORM:
        return kNormal;
    case RTNONE:
        return kNull;
    case RTKWORD: {
        wchar_t input[512] = {0};
        acedGetInput(input, 512);
        std::wstring kw = Upper(input);
        auto globals = globalKeywords(mKeywords);
        // Only nine statuses exist for keywords. With "Undo Close" the answer CLOSE is found at
        // index 1 and gives kKW2; text matching none of the names gives kOther.
        for (size_t i = 0; i < globals.size() && i < 9; ++i)
            if (globals[i] == kw) return static_cast<DragStatus>(kKW1 + static_cast<int>(i));
        return kOther;
    }
    default:
        return kCancel;
    }
}

// Shared by the point, distance and angle functions. A drag step is parsed here and compared with
// the sample before it; any other step goes to the matching prompt function and ends the drag. out
// receives three numbers for a point and one otherwise, and is left alone when no value was
// obtained.
AcEdJig::DragStatus AcEdJig::acquire(Kind kind, const AcGePoint3d* base, double* out) {
    mAcquired = true;
    double b[3] = {0, 0, 0};
    // Without a base point b stays at the origin, so a flattened point gets z 0. Ortho needs a
    // real base and is off then.
    if (base) b[0] = base->x, b[1] = base->y, b[2] = base->z;
    bool ortho = (mControls & kGovernedByOrthoMode) && base && ed::detail::GetVarNumber(L"ORTHOMODE") != 0;
    bool flat = !(mControls & kAccept3dCoordinates);
    double lastPoint[3];
    ed::detail::GetVarPoint(L"LASTPOINT", lastPoint);

    if (ed::detail::NextStepIsDragSample()) {
        // A cursor movement: the sample is taken without the prompt machinery
        // (no keywords, no checks): only the final answer is validated.
        std::wstring sample;
        if (!ed::detail::TakeDragSample(sample)) return finalStatus(RTCAN);
        std::wstring text = trimmed(sample);
        double pt[3], v = 0;
        bool isPoint = ed::detail::ParsePointAnswer(text, pt);
        wchar_t* end = nullptr;
        double num = std::wcstod(text.c_str(), &end);
        // The whole text must be used up: "12" is a number, "12x" is not.
        bool isNumber = !text.empty() && end && *end == 0;
        if (kind == Kind::Point) {
            if (!isPoint) return kNoChange;
            // Copied before flattening and ortho, so the monitors hear where the cursor was and
            // not the adjusted point.
            std::copy(pt, pt + 3, mSamplePoint);
            if (flat) pt[2] = b[2];
            if (ortho) constrainOrtho(b, pt);
            out[0] = pt[0], out[1] = pt[1], out[2] = pt[2];
        } else {
            // Without a base point, distances and angles are measured from LASTPOINT.
            const double* from = base ? b : lastPoint;
            if (isPoint) {
                v = kind == Kind::Dist ? acutDistance(from, pt) : acutAngle(from, pt);
                std::copy(pt, pt + 3, mSamplePoint);
            } else if (isNumber) {
                v = kind == Kind::Dist ? num : num * M_PI / 180.0;
                // From (1,2) a typed distance 5 puts the cursor at (6,2), and a typed angle 90
                // puts it at (1,3).
                mSamplePoint[0] = from[0] + (kind == Kind::Dist ? v : std::cos(v));
                mSamplePoint[1] = from[1] + (kind == Kind::Dist ? 0.0 : std::sin(v));
                mSamplePoint[2] = from[2];
            } else {
                return kNoChange;
            }
            out[0] = v;
        }
        mSampled = true;
        int n = kind == Kind::Point ? 3 : 1;
        // The first sample of a drag has nothing to be compared with and so counts as a change.
        bool same = mHaveLast;
        for (int i = 0; i < n && same; ++i)
            same = std::fabs(mLast[i] - out[i]) < ge::kZeroLength;
        mHaveLast = true;
        for (int i = 0; i < n; ++i)
            mLast[i] = out[i];
        return same ? kNoChange : kNormal;
    }

    int flags = 0;
    if (!(mControls & kNullResponseAccepted)) flags |= RSG_NONULL;
    if (mControls & kNoZeroResponseAccepted) flags |= RSG_NOZERO;
    if (mControls & kNoNegativeResponseAccepted) flags |= RSG_NONEG;
    if (mControls & kNoDwgLimitsChecking) flags |= RSG_NOLIM;
    if (mControls & kAcceptOtherInputString) flags |= RSG_OTHER;
    // The flags and keywords are set directly before the prompt they are meant for.
    acedInitGet(flags, mKeywords.empty() ? nullptr : mKeywords.c_str());
    int rc = RTERROR;
    double value[3] = {0, 0, 0};
    switch (kind) {
    case Kind::Point:
        rc = acedGetPoint(base ? b : nullptr, mPrompt.c_str(), value);
        break;
    case Kind::Dist:
        rc = acedGetDist(base ? b : nullptr, mPrompt.c_str(), value);
        break;
    case Kind::Angle:
        rc = acedGetAngle(base ? b : nullptr, mPrompt.c_str(), value);
        break;
    }
    // Puts back the value read at the start, since the prompt may have moved LASTPOINT.
    if (mControls & kDontUpdateLastPoint) ed::detail::SetVarPoint(L"LASTPOINT", lastPoint);
    if (rc == RTNORM) {
        if (kind == Kind::Point) {
            if (flat) value[2] = b[2];
            if (ortho) constrainOrtho(b, value);
            out[0] = value[0], out[1] = value[1], out[2] = value[2];
        } else {
            out[0] = value[0];
        }
    }
    return finalStatus(rc);
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point) {
    // Starting from the caller's coordinates means a cancel hands the same point back.
    double p[3] = {point.x, point.y, point.z};
    DragStatus st = acquire(Kind::Point, nullptr, p);
    if (st == kNormal) {
        point = ed::detail::ToPoint(p);
    } else {
        point.set(p[0], p[1], p[2]);
    }
    return st;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint) {
    double p[3] = {point.x, point.y, point.z};
    DragStatus st = acquire(Kind::Point, &basePoint, p);
    if (st == kNormal) {
        point = ed::detail::ToPoint(p);
    } else {
        point.set(p[0], p[1], p[2]);
    }
    return st;
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance) {
    return acquire(Kind::Dist, nullptr, &distance);
}
AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& basePoint) {
    return acquire(Kind::Dist, &basePoint, &distance);
}
AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle) {
    return acquire(Kind::Angle, nullptr, &angle);
}
AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& basePoint) {
    return acquire(Kind::Angle, &basePoint, &angle);
}

// Has no drag-sample path: each call prompts and its answer is final. Blanks are trimmed for the
// empty test and the keyword match, while text receives the answer untrimmed.
AcEdJig::DragStatus AcEdJig::acquireString(wchar_t (&text)[2049]) {
    mAcquired = true;
    mFinal = true;
    wchar_t buf[2049] = {0};
    int rc = acedGetString(1, mPrompt.c_str(), buf, 2049);
    if (rc == RTCAN) return kCancel;
    if (rc != RTNORM && rc != RTINPUTTRUNCATED) return kCancel;
    std::wstring s = trimmed(buf);
    if (s.empty()) return (mControls & kNullResponseAccepted) ? kNull : kNormal;
    auto globals = globalKeywords(mKeywords);
    for (size_t i = 0; i < globals.size() && i < 9; ++i)
        if (globals[i] == Upper(s)) return static_cast<DragStatus>(kKW1 + static_cast<int>(i));
    // At most 2048 characters are copied, and the last place of the array is set to the
    // terminator.
    std::wcsncpy(text, buf, 2048);
    text[2048] = 0;
    return kNormal;
}
