// The vendor's utility classes over the editor (arxdbg.h).
#include "ed/arxdbg.h"

#include "ed/aced.h"

#include "base/hostconst.h"
#include "db/dbmain.h"
#include "rx/rxobject.h"

#include <cmath>
#include <numbers>

namespace {

// ERRNO of an entity pick answered with Enter alone.
constexpr int kEntSelEmptyErrno = 52;

// Gives 0 when ERRNO can't be read or isn't a short, so a failed read never matches
// kEntSelEmptyErrno.
int HostErrno() {
    resbuf value{};
    if (acedGetVar(L"ERRNO", &value) != RTNORM || value.restype != RTSHORT) return 0;
    return value.resval.rint;
}

void ToPoint(const AcGePoint3d& from, ads_point to) {
    to[0] = from.x;
    to[1] = from.y;
    to[2] = from.z;
}

// A point the user gave (current UCS) in the world.
AcGePoint3d WorldPoint(const ads_point given) {
    ads_point world;
    // The false asks for a position rather than a displacement, so the UCS origin counts. When the
    // conversion fails, the coordinates pass through as given.
    if (!acdbUcs2Wcs(given, world, false)) ads_point_set(given, world);
    return AcGePoint3d(world[0], world[1], world[2]);
}

} // namespace

ArxDbgRbList& ArxDbgRbList::operator=(const ArxDbgRbList& other) {
    if (this != &other) {
        // The copy is complete before the old chain is released, so the two lists never share
        // nodes and each can release its own.
        resbuf* copy = acutCopyRb(other.m_head);
        acutRelRb(m_head);
        m_head = copy;
    }
    return *this;
}

int ArxDbgRbList::length() const {
    int n = 0;
    for (const resbuf* rb = m_head; rb != nullptr; rb = rb->rbnext)
        ++n;
    return n;
}

// Links the chain itself, not a copy: its nodes now go when this list releases its head, so the
// caller must not release them. A chain of several nodes is taken whole.
void ArxDbgRbList::addTail(resbuf* chain) {
    if (m_head == nullptr) {
        m_head = chain;
    } else {
        acutLastRb(m_head)->rbnext = chain;
    }
}

// Hands the chain over: the list is empty afterwards and the caller has to release the nodes.
resbuf* ArxDbgRbList::orphanData() {
    resbuf* head = m_head;
    m_head = nullptr;
    return head;
}

// Frees a set only while one is held, so repeated calls are harmless.
void ArxDbgSelSet::clear() {
    if (m_has) acedSSFree(m_name);
    m_has = false;
    ads_name_clear(m_name);
}

// Every select method ends here. The set held before is dropped whatever the status, so a
// cancelled selection also leaves this object empty.
ArxDbgSelSet::SelSetStatus ArxDbgSelSet::Take(int status, ads_name made) {
    clear();
    if (status == RTNORM) {
        ads_name_set(made, m_name);
        // Must be set before length() is asked, which answers 0 while no set is held.
        m_has = true;
        if (length() > 0) return kSelected;
        // A set that was made but holds nothing is freed at once and reported as kNone, so
        // kSelected means at least one entity.
        clear();
        return kNone;
    }
    if (status == RTCAN) return kCanceled;
    if (status == RTREJ) return kRejected;
    return kNone;
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::userSelect(const wchar_t* selectPrompt, const wchar_t* removePrompt,
                                                    const resbuf* filter) {
    CString mode;
    // The options add up in one mode string: single and last with prompts give ":S+L:$", prompts
    // alone ":$", and neither a null mode.
    if (m_singleOnly) mode += m_allowLast ? L":S+L" : L":S";
    const wchar_t* prompts[2] = {selectPrompt, removePrompt};
    const bool withPrompts = selectPrompt != nullptr || removePrompt != nullptr;
    if (withPrompts) mode += L":$";
    // The single-pick options serve one userSelect only; they are cleared before the prompt, so
    // they lapse even when the user cancels.
    m_singleOnly = m_allowLast = false;
    ads_name made;
    const int status = acedSSGet(mode.IsEmpty() ? nullptr : mode.GetString(), withPrompts ? prompts : nullptr,
                                 nullptr, filter, made);
    return Take(status, made);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::allSelect(const resbuf* filter) {
    ads_name made;
    // "X" searches the whole drawing without asking the user; the filter alone narrows the result.
    return Take(acedSSGet(L"X", nullptr, nullptr, filter, made), made);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::filterOnlySelect(const resbuf* filter) {
    return allSelect(filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::crossingSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                                                        const resbuf* filter) {
    ads_point a, b;
    ToPoint(corner1, a);
    ToPoint(corner2, b);
    ads_name made;
    return Take(acedSSGet(L"C", a, b, filter, made), made);
}

// Passes the vertices as a chain of RTPOINT nodes in array order, which is the order the polygon
// or fence is drawn in.
ArxDbgSelSet::SelSetStatus ArxDbgSelSet::PointsSelect(const wchar_t* mode, const AcGePoint3dArray& points,
                                                       const resbuf* filter) {
    ArxDbgRbList list;
    for (int i = 0; i < points.length(); ++i) {
        ads_point p;
        ToPoint(points[i], p);
        list.addTail(acutBuildList(RTPOINT, p, 0));
    }
    ads_name made;
    return Take(acedSSGet(mode, list.data(), nullptr, filter, made), made);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::windowPolygonSelect(const AcGePoint3dArray& points,
                                                              const resbuf* filter) {
    return PointsSelect(L"WP", points, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::crossingPolygonSelect(const AcGePoint3dArray& points,
                                                                const resbuf* filter) {
    return PointsSelect(L"CP", points, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::fenceSelect(const AcGePoint3dArray& points, const resbuf* filter) {
    return PointsSelect(L"F", points, filter);
}

void ArxDbgSelSet::setAllowSingleOnly(bool singleOnly, bool allowLast) {
    m_singleOnly = singleOnly;
    // allowLast counts only together with singleOnly: (false, true) leaves both off.
    m_allowLast = singleOnly && allowLast;
}

int ArxDbgSelSet::length() const {
    std::int32_t n = 0;
    if (!m_has || acedSSLength(m_name, &n) != RTNORM) return 0;
    return static_cast<int>(n);
}

// Appends to ids without emptying it first. Members whose name or id can't be had are skipped, so
// fewer than length() may be added.
void ArxDbgSelSet::asArray(AcDbObjectIdArray& ids) const {
    const int n = length();
    for (int i = 0; i < n; ++i) {
        ads_name entity;
        AcDbObjectId id;
        if (acedSSName(m_name, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk) ids.append(id);
    }
}

// Gives out the name, not a new set: the set still belongs to this object, and the name goes stale
// at the next clear() or selection.
void ArxDbgSelSet::asAdsName(ads_name name) const {
    if (m_has) {
        ads_name_set(m_name, name);
    } else {
        ads_name_clear(name);
    }
}

ArxDbgUiPrBase::ArxDbgUiPrBase(const wchar_t* message, const wchar_t* keywords)
    : m_message(message != nullptr ? message : L""), m_keywords(keywords != nullptr ? keywords : L"") {}

// Ignores case. After an answer without a keyword, m_keyword is empty, so an empty string matches
// then.
bool ArxDbgUiPrBase::isKeyWordPicked(const wchar_t* keyword) const {
    return keyword != nullptr && m_keyword.CompareNoCase(keyword) == 0;
}

// acedInitGet holds for the next input call only, so this has to run right before each prompt.
// Unless an empty answer is allowed, RSG_NONULL makes the prompt refuse Enter.
void ArxDbgUiPrBase::InitGet(int flags) const {
    acedInitGet(flags | (m_allowNone ? 0 : RSG_NONULL), m_keywords.IsEmpty() ? nullptr : m_keywords.GetString());
}

// Drops the keyword of the previous prompt, then maps the status. Any code not named here, RTERROR
// included, counts as kCancel.
ArxDbgUiPrBase::Status ArxDbgUiPrBase::Outcome(int status) {
    m_keyword.Empty();
    if (status == RTNORM) return kOk;
    if (status == RTNONE) return kNone;
    if (status == RTKWORD) {
        wchar_t keyword[512] = {};
        // The prompt reports only that a keyword was typed; its text must be fetched before
        // another input call replaces it.
        acedGetInput(keyword, std::size(keyword));
        m_keyword = keyword;
        return kKeyWord;
    }
    return kCancel;
}

void ArxDbgUiPrPoint::setBasePt(const AcGePoint3d& base) {
    m_base = base;
    m_hasBase = true;
}

ArxDbgUiPrBase::Status ArxDbgUiPrPoint::go() {
    InitGet(0);
    ads_point base, given;
    ToPoint(m_base, base);
    const Status status = Outcome(acedGetPoint(m_hasBase ? base : nullptr, m_message, given));
    // The value changes only on kOk; after a keyword or a cancel it still holds the earlier point.
    if (status == kOk) m_value = WorldPoint(given);
    return status;
}

void ArxDbgUiPrEntity::addAllowedClass(AcRxClass* kind) {
    if (kind != nullptr) m_allowed.append(kind);
}

// With no classes listed, everything passes. Otherwise one match is enough, derived classes
// included, and an entity that can't be opened for read is refused.
bool ArxDbgUiPrEntity::Allowed(AcDbObjectId id) const {
    if (m_allowed.isEmpty()) return true;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    bool allowed = false;
    for (int i = 0; i < m_allowed.length() && !allowed; ++i)
        allowed = entity->isKindOf(m_allowed[i]);
    entity->close();
    return allowed;
}

ArxDbgUiPrBase::Status ArxDbgUiPrEntity::go() {
    for (;;) {
        // Repeated on each round, because the previous pick used up the flags and keywords.
        InitGet(0);
        ads_name entity;
        ads_point pick;
        const int answer = acedEntSel(m_message, entity, pick);
        if (answer == RTERROR) {
            // Enter alone, or a pick that found nothing.
            if (HostErrno() == kEntSelEmptyErrno && m_allowNone) return Outcome(RTNONE);
            continue;
        }
        const Status status = Outcome(answer);
        // Keyword, empty answer and cancel leave here, before the entity name is used; it is
        // filled only by a successful pick.
        if (status != kOk) return status;
        AcDbObjectId id;
        if (acdbGetObjectId(id, entity) == Acad::eOk && Allowed(id)) {
            m_id = id;
            m_pick = WorldPoint(pick);
            return kOk;
        }
        acutPrintf(L"\n所选实体的类型不符, 请重新选择.");
    }
}

ArxDbgUiPrBase::Status ArxDbgUiPrAngle::go() {
    InitGet(m_kind == kNoZero ? RSG_NOZERO : 0);
    ads_real angle = 0.0;
    const Status status = Outcome(acedGetAngle(nullptr, m_message, &angle));
    if (status == kOk) {
        m_value = angle;
        if (m_kind == kRestrict360) {
            // fmod keeps the sign of the angle, hence the correction below: 5π gives π, while -π/2
            // stays -π/2 and becomes 3π/2.
            m_value = std::fmod(m_value, 2.0 * std::numbers::pi);
            if (m_value < 0.0) m_value += 2.0 * std::numbers::pi;
        }
    }
    return status;
}

ArxDbgUiPrBase::Status ArxDbgUiPrDoubleDef::go() {
    int flags = 0;
    if (m_kind == kNoNeg || m_kind == kNoNegNoZero) flags |= RSG_NONEG;
    if (m_kind == kNoZero || m_kind == kNoNegNoZero) flags |= RSG_NOZERO;
    // Enter takes the default, so an empty answer is always allowed.
    acedInitGet(flags, m_keywords.IsEmpty() ? nullptr : m_keywords.GetString());
    // With message "Radius", 2 decimals and default 2.345, the prompt shows the default rounded to
    // two places, but Enter still returns the full 2.345.
    CString prompt;
    prompt.Format(L"%s<%.*f>: ", m_message.GetString(), m_decimals, m_default);
    ads_real given = 0.0;
    const int answer = acedGetReal(prompt, &given);
    // Handled ahead of Outcome, which would report kNone instead of accepting the default. The
    // default isn't checked against the sign and zero limits.
    if (answer == RTNONE) {
        m_keyword.Empty();
        m_value = m_default;
        return kOk;
    }
    const Status status = Outcome(answer);
    if (status == kOk) m_value = given;
    return status;
}

ArxDbgUiPrBase::Status ArxDbgUiPrKeyWordDef::go() {
    acedInitGet(0, m_keywords.IsEmpty() ? nullptr : m_keywords.GetString());
    CString prompt = m_message;
    // Message "Mode" with default "Fit" prompts "Mode<Fit>: "; without a default the message is
    // shown unchanged.
    if (!m_default.IsEmpty()) prompt += L"<" + m_default + L">: ";
    wchar_t keyword[512] = {};
    const int answer = acedGetKword(prompt, keyword, std::size(keyword));
    if (answer == RTNORM) {
        m_keyword = keyword;
        return kOk;
    }
    if (answer == RTNONE) {
        m_keyword = m_default;
        // Enter counts as kOk only when there is a default to take; otherwise the keyword is left
        // empty and the caller gets kNone.
        return m_default.IsEmpty() ? kNone : kOk;
    }
    m_keyword.Empty();
    return kCancel;
}
