#include "editorkit/prompts.h"

#include "db/dbmain.h"
#include "dbframe/dbutil.h"
#include "dbframe/messages.h"
#include "dbframe/sysvars.h"
#include "dbframe/wrapperstore.h"
#include "ed/aced.h"
#include "editorkit/edutil.h"
#include "editorkit/selset.h"
#include "ge/planegeom.h"
#include "rx/rxobject.h"

#include <cwchar>
#include <vector>

namespace Tarvel {
namespace {

constexpr int kBufferSize = 512;

// The host's input flags.
constexpr int kNoNull = 1;
constexpr int kNoZero = 2;
constexpr int kNoNegative = 4;
constexpr int kNoLimits = 8;
constexpr int kDashed = 32;

// The not-negative / not-zero flags of a value type (1, 2, 3).
int valueTypeFlags(int valueType) {
    switch (valueType) {
    case 1:
        return kNoNegative;
    case 2:
        return kNoZero;
    case 3:
        return kNoNegative | kNoZero;
    default:
        return 0;
    }
}

CString realText(double value, int unit, int precision) {
    wchar_t text[64] = {};
    acdbRToS(value, unit, precision, text, 64);
    return text;
}

CString angleText(double value, int unit, int precision) {
    wchar_t text[64] = {};
    acdbAngToS(value, unit, precision, text, 64);
    return text;
}

const double* basePoint(bool use, const AcGePoint3d& point, ads_point buffer) {
    if (!use) return nullptr;
    buffer[0] = point.x;
    buffer[1] = point.y;
    buffer[2] = point.z;
    return buffer;
}

// The loop of the number prompts: initget before each question, a value out
// of range asks again, Enter takes the default where the prompt has one, and
// any other result is the prompt's own.
template <class T, class Ask, class InRange, class Other>
CAcUiPrBase::Status askNumber(int initFlags, const wchar_t* keyWords, bool takesDefault, T defaultValue,
                              T& value, Ask ask, InRange inRange, Other other) {
    for (;;) {
        acedInitGet(initFlags, keyWords);
        T v{};
        const int result = ask(v);
        if (result == RTNORM) {
            if (!inRange(v)) continue;
            value = v;
            return CAcUiPrBase::kNormal;
        }
        if (result == RTNONE) {
            if (!takesDefault) return CAcUiPrBase::kNone;
            value = defaultValue;
            return CAcUiPrBase::kNormal;
        }
        return other(result);
    }
}

bool realInRange(double value, double minimum, double maximum, int unit, int precision) {
    if (value >= minimum && value <= maximum) return true;
    acutPrintf(L"\n实数值必须在 %s 到 %s 之间.", realText(minimum, unit, precision).GetString(),
               realText(maximum, unit, precision).GetString());
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
CAcUiPrBase::CAcUiPrBase(const wchar_t* message, const wchar_t* keyWords)
    : m_keyWords(keyWords ? keyWords : L""), m_message(message ? message : L"") {}

CAcUiPrBase::~CAcUiPrBase() = default;

const wchar_t* CAcUiPrBase::keyWords() const {
    return m_keyWords;
}
Acad::ErrorStatus CAcUiPrBase::setKeyWords(const wchar_t* keyWords) {
    m_keyWords = keyWords ? keyWords : L"";
    return Acad::eOk;
}
const wchar_t* CAcUiPrBase::message() const {
    return m_message;
}
Acad::ErrorStatus CAcUiPrBase::setMessage(const wchar_t* message) {
    m_message = message ? message : L"";
    return Acad::eOk;
}
const wchar_t* CAcUiPrBase::keyWordPicked() {
    return m_keyWordPicked;
}
bool CAcUiPrBase::isKeyWordPicked(const wchar_t* keyWord) {
    return keyWord && m_keyWordPicked == keyWord;
}

CString CAcUiPrBase::promptText() const {
    CString text;
    text.Format(L"\n%s: ", m_message.GetString());
    return text;
}

CString CAcUiPrBase::promptText(const wchar_t* defaultText) const {
    CString text;
    text.Format(L"\n%s<%s>: ", m_message.GetString(), defaultText ? defaultText : L"");
    return text;
}

CAcUiPrBase::Status CAcUiPrBase::otherResult(int result) {
    switch (result) {
    case RTKWORD: {
        wchar_t picked[kBufferSize] = {};
        acedGetInput(picked, kBufferSize);
        m_keyWordPicked = picked;
        return kKeyWord;
    }
    case RTMODELESS:
        return kModeless;
    default:
        return kCancel;
    }
}

// ---------------------------------------------------------------------------
CAcUiPrAngle::CAcUiPrAngle(const wchar_t* message, const wchar_t* keyWords, int angleType)
    : CAcUiPrBase(message, keyWords), m_angleType(angleType) {}

CAcUiPrAngle::CAcUiPrAngle(const wchar_t* message, const wchar_t* keyWords, int angleType,
                           const AcGePoint3d& basePt)
    : CAcUiPrBase(message, keyWords), m_angleType(angleType), m_basePt(basePt), m_useBasePt(true) {}

CAcUiPrAngle::~CAcUiPrAngle() = default;

void CAcUiPrAngle::init() {
    m_value = m_min = m_max = 0;
    m_allowNone = false;
    m_unit = m_precision = -1;
}

int CAcUiPrAngle::flags() const {
    return m_angleType == 1 ? kNoZero : 0;
}

bool CAcUiPrAngle::checkRange(double& angle) const {
    if (m_angleType != 2) return true;
    double v = angle;
    const double a = m_min;
    const double b = m_max;
    if (v >= 3 * ge::kPi / 2 && -ge::kPi / 2 <= a && a < 0 && 0 < b && b <= ge::kPi / 2) v -= ge::kTwoPi;
    if (a <= v && v <= b) {
        if (v < 0) v += ge::kTwoPi;
        angle = v;
        return true;
    }
    acutPrintf(L"\n角度必须在 %s 到 %s 之间。", angleText(a, m_unit, m_precision).GetString(),
               angleText(b, m_unit, m_precision).GetString());
    return false;
}

CAcUiPrBase::Status CAcUiPrAngle::ask(bool takesDefault, double defaultValue) {
    const CString prompt =
        takesDefault ? promptText(angleText(defaultValue, m_unit, m_precision)) : promptText();
    const int initFlags = flags() | (takesDefault || m_allowNone ? 0 : kNoNull);
    return askNumber(
        initFlags, m_keyWords, takesDefault, defaultValue, m_value,
        [&](double& v) {
            ads_point base;
            return acedGetOrient(basePoint(m_useBasePt, m_basePt, base), prompt, &v);
        },
        [&](auto v) { return checkRange(v); }, [&](int result) { return otherResult(result); });
}

CAcUiPrBase::Status CAcUiPrAngle::go() {
    return ask(false, 0);
}

CAcUiPrAngleDef::CAcUiPrAngleDef(const wchar_t* message, const wchar_t* keyWords, int angleType,
                                 double defaultValue)
    : CAcUiPrAngle(message, keyWords, angleType), m_default(defaultValue) {}

CAcUiPrAngleDef::CAcUiPrAngleDef(const wchar_t* message, const wchar_t* keyWords, int angleType,
                                 const AcGePoint3d& basePt, double defaultValue)
    : CAcUiPrAngle(message, keyWords, angleType, basePt), m_default(defaultValue) {}

CAcUiPrAngleDef::~CAcUiPrAngleDef() = default;

CAcUiPrBase::Status CAcUiPrAngleDef::go() {
    return ask(true, m_default);
}

// ---------------------------------------------------------------------------
CAcUiPrCorner::CAcUiPrCorner(const wchar_t* message, const wchar_t* keyWords, const AcGePoint3d& basePt)
    : CAcUiPrBase(message, keyWords), m_basePt(basePt) {}

CAcUiPrCorner::~CAcUiPrCorner() = default;

CAcUiPrBase::Status CAcUiPrCorner::go() {
    const CString prompt = promptText();
    const int initFlags = kNoNull | (m_noLimits ? kNoLimits : 0) | (m_dashedLine ? kDashed : 0);
    acedInitGet(initFlags, m_keyWords);
    ads_point base = {m_basePt.x, m_basePt.y, m_basePt.z};
    ads_point corner = {0, 0, 0};
    const int result = acedGetCorner(base, prompt, corner);
    if (result == RTNORM) {
        m_value.set(corner[0], corner[1], corner[2]);
        return kNormal;
    }
    return otherResult(result);
}

// ---------------------------------------------------------------------------
CAcUiPrDist::CAcUiPrDist(const wchar_t* message, const wchar_t* keyWords, int valueType)
    : CAcUiPrBase(message, keyWords), m_valueType(valueType) {}

CAcUiPrDist::CAcUiPrDist(const wchar_t* message, const wchar_t* keyWords, int valueType,
                         const AcGePoint3d& basePt)
    : CAcUiPrBase(message, keyWords), m_valueType(valueType), m_basePt(basePt), m_useBasePt(true) {}

CAcUiPrDist::~CAcUiPrDist() = default;

void CAcUiPrDist::init() {
    m_value = m_min = m_max = 0;
    m_allowNone = false;
    m_unit = m_precision = -1;
}

bool CAcUiPrDist::checkRange(double value) const {
    return m_valueType != 4 || realInRange(value, m_min, m_max, m_unit, m_precision);
}

CAcUiPrBase::Status CAcUiPrDist::ask(bool takesDefault, double defaultValue) {
    const CString prompt =
        takesDefault ? promptText(realText(defaultValue, m_unit, m_precision)) : promptText();
    const int initFlags = valueTypeFlags(m_valueType) | (takesDefault || m_allowNone ? 0 : kNoNull);
    return askNumber(
        initFlags, m_keyWords, takesDefault, defaultValue, m_value,
        [&](double& v) {
            ads_point base;
            return acedGetDist(basePoint(m_useBasePt, m_basePt, base), prompt, &v);
        },
        [&](auto v) { return checkRange(v); }, [&](int result) { return otherResult(result); });
}

CAcUiPrBase::Status CAcUiPrDist::go() {
    return ask(false, 0);
}

CAcUiPrDistDef::CAcUiPrDistDef(const wchar_t* message, const wchar_t* keyWords, int valueType,
                               double defaultValue)
    : CAcUiPrDist(message, keyWords, valueType), m_default(defaultValue) {}

CAcUiPrDistDef::CAcUiPrDistDef(const wchar_t* message, const wchar_t* keyWords, int valueType,
                               const AcGePoint3d& basePt, double defaultValue)
    : CAcUiPrDist(message, keyWords, valueType, basePt), m_default(defaultValue) {}

CAcUiPrDistDef::~CAcUiPrDistDef() = default;

CAcUiPrBase::Status CAcUiPrDistDef::go() {
    return ask(true, m_default);
}

// ---------------------------------------------------------------------------
CAcUiPrDouble::CAcUiPrDouble(const wchar_t* message, const wchar_t* keyWords, int valueType)
    : CAcUiPrBase(message, keyWords), m_valueType(valueType) {}

CAcUiPrDouble::~CAcUiPrDouble() = default;

bool CAcUiPrDouble::checkRange(double value) const {
    return m_valueType != 4 || realInRange(value, m_min, m_max, m_unit, m_precision);
}

CAcUiPrBase::Status CAcUiPrDouble::ask(bool takesDefault, double defaultValue) {
    const CString prompt =
        takesDefault ? promptText(realText(defaultValue, m_unit, m_precision)) : promptText();
    const int initFlags = valueTypeFlags(m_valueType) | (takesDefault || m_allowNone ? 0 : kNoNull);
    return askNumber(
        initFlags, m_keyWords, takesDefault, defaultValue, m_value,
        [&](double& v) { return acedGetReal(prompt, &v); }, [&](auto v) { return checkRange(v); },
        [&](int result) { return otherResult(result); });
}

CAcUiPrBase::Status CAcUiPrDouble::go() {
    const Status status = ask(false, 0);
    return status == kModeless ? kCancel : status;
}

CAcUiPrDoubleDef::CAcUiPrDoubleDef(const wchar_t* message, const wchar_t* keyWords, int valueType,
                                   double defaultValue)
    : CAcUiPrDouble(message, keyWords, valueType), m_default(defaultValue) {}

CAcUiPrDoubleDef::~CAcUiPrDoubleDef() = default;

CAcUiPrBase::Status CAcUiPrDoubleDef::go() {
    return ask(true, m_default);
}

// ---------------------------------------------------------------------------
CAcUiPrInt::CAcUiPrInt(const wchar_t* message, const wchar_t* keyWords, int valueType)
    : CAcUiPrBase(message, keyWords), m_valueType(valueType) {}

CAcUiPrInt::~CAcUiPrInt() = default;

void CAcUiPrInt::setRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
}

void CAcUiPrInt::setValueType(int type) {
    m_valueType = type;
}

bool CAcUiPrInt::checkRange(int value) const {
    if (m_valueType != 4 || (value >= m_min && value <= m_max)) return true;
    acutPrintf(L"\n整数值必须在 %d 到 %d 之间.", m_min, m_max);
    return false;
}

CAcUiPrBase::Status CAcUiPrInt::ask(bool takesDefault, int defaultValue) {
    CString prompt = promptText();
    if (takesDefault) prompt.Format(L"\n%s<%d>: ", m_message.GetString(), defaultValue);
    const int initFlags = valueTypeFlags(m_valueType) | (takesDefault || m_allowNone ? 0 : kNoNull);
    return askNumber(
        initFlags, m_keyWords, takesDefault, defaultValue, m_value,
        [&](int& v) { return acedGetInt(prompt, &v); }, [&](auto v) { return checkRange(v); },
        [&](int result) { return otherResult(result); });
}

CAcUiPrBase::Status CAcUiPrInt::go() {
    return ask(false, 0);
}

CAcUiPrIntDef::CAcUiPrIntDef(const wchar_t* message, const wchar_t* keyWords, int valueType, int defaultValue)
    : CAcUiPrInt(message, keyWords, valueType), m_default(defaultValue) {}

CAcUiPrIntDef::~CAcUiPrIntDef() = default;

CAcUiPrBase::Status CAcUiPrIntDef::go() {
    return ask(true, m_default);
}

// ---------------------------------------------------------------------------
CAcUiPrKeyWord::CAcUiPrKeyWord(const wchar_t* message, const wchar_t* keyWords)
    : CAcUiPrBase(message, keyWords) {}

CAcUiPrKeyWord::~CAcUiPrKeyWord() = default;

CAcUiPrBase::Status CAcUiPrKeyWord::go() {
    const CString prompt = promptText();
    acedInitGet(m_allowNone ? 0 : kNoNull, m_keyWords);
    wchar_t picked[kBufferSize] = {};
    const int result = acedGetKword(prompt, picked, kBufferSize);
    if (result == RTNORM) {
        m_keyWordPicked = picked;
        return kNormal;
    }
    if (result == RTNONE) return kNone;
    return otherResult(result);
}

CAcUiPrKeyWordDef::CAcUiPrKeyWordDef(const wchar_t* message, const wchar_t* keyWords,
                                     const wchar_t* defaultKeyWord)
    : CAcUiPrKeyWord(message, keyWords), m_default(defaultKeyWord ? defaultKeyWord : L"") {}

CAcUiPrKeyWordDef::~CAcUiPrKeyWordDef() = default;

bool CAcUiPrKeyWordDef::matchDefault() {
    if (m_default.IsEmpty()) return false;
    // The host's syntax: local words, then from the first word that begins
    // with "_" the global ones ("_" alone only separates).
    std::vector<CString> locals;
    std::vector<CString> globals;
    bool inGlobals = false;
    const CString& list = m_keyWords;
    int at = 0;
    while (at < list.GetLength()) {
        while (at < list.GetLength() && (list[at] == L' ' || list[at] == L'\t'))
            ++at;
        const int start = at;
        while (at < list.GetLength() && list[at] != L' ' && list[at] != L'\t')
            ++at;
        if (at == start) break;
        CString word = list.Mid(start, at - start);
        if (!inGlobals && word[0] == L'_') {
            inGlobals = true;
            word = word.Mid(1);
            if (word.IsEmpty()) continue;
        }
        (inGlobals ? globals : locals).push_back(word);
    }
    const size_t n = static_cast<size_t>(m_default.GetLength());
    auto begins = [&](const CString& word) { return std::wcsncmp(word, m_default, n) == 0; };
    for (size_t i = 0; i < locals.size(); ++i) {
        if (!begins(locals[i])) continue;
        m_keyWordPicked = i < globals.size() ? globals[i] : locals[i];
        return true;
    }
    for (const CString& word : globals) {
        if (!begins(word)) continue;
        m_keyWordPicked = word;
        return true;
    }
    return false;
}

CAcUiPrBase::Status CAcUiPrKeyWordDef::go() {
    const CString prompt = promptText(m_default);
    acedInitGet(0, m_keyWords);
    wchar_t picked[kBufferSize] = {};
    const int result = acedGetKword(prompt, picked, kBufferSize);
    if (result == RTNORM) {
        m_keyWordPicked = picked;
        return kNormal;
    }
    if (result == RTNONE) return matchDefault() ? kNormal : kCancel;
    return otherResult(result);
}

// ---------------------------------------------------------------------------
CAcUiPrPoint::CAcUiPrPoint(const wchar_t* message, const wchar_t* keyWords)
    : CAcUiPrBase(message, keyWords) {}

CAcUiPrPoint::CAcUiPrPoint(const wchar_t* message, const wchar_t* keyWords, const AcGePoint3d& basePt)
    : CAcUiPrBase(message, keyWords), m_basePt(basePt), m_useBasePt(true) {}

CAcUiPrPoint::~CAcUiPrPoint() = default;

void CAcUiPrPoint::init() {
    m_value = AcGePoint3d();
    m_dashedLine = m_noLimits = m_allowNone = false;
}

CAcUiPrBase::Status CAcUiPrPoint::go() {
    const CString prompt = promptText();
    const int initFlags =
        (m_allowNone ? 0 : kNoNull) | (m_noLimits ? kNoLimits : 0) | (m_dashedLine ? kDashed : 0);
    acedInitGet(initFlags, m_keyWords);
    ads_point base;
    ads_point point = {0, 0, 0};
    const int result = acedGetPoint(basePoint(m_useBasePt, m_basePt, base), prompt, point);
    if (result == RTNORM) {
        m_value.set(point[0], point[1], point[2]);
        setSysVar(SYSVAR_LASTPOINT, m_value);
        return kNormal;
    }
    if (result == RTNONE) return kNone;
    return otherResult(result);
}

// ---------------------------------------------------------------------------
CAcUiPrString::CAcUiPrString(const wchar_t* message, bool allowSpaces)
    : CAcUiPrBase(message, nullptr), m_allowSpaces(allowSpaces) {}

CAcUiPrString::~CAcUiPrString() = default;

const wchar_t* CAcUiPrString::keyWords() const {
    return L"";
}
Acad::ErrorStatus CAcUiPrString::setKeyWords(const wchar_t*) {
    return Acad::eNotApplicable;
}
bool CAcUiPrString::isKeyWordPicked(const wchar_t*) {
    return false;
}
void* CAcUiPrString::reserved() const {
    return nullptr;
}

CAcUiPrBase::Status CAcUiPrString::ask(const wchar_t* defaultText) {
    const CString prompt = defaultText ? promptText(defaultText) : promptText();
    wchar_t text[kBufferSize] = {};
    const int result = acedGetString(m_allowSpaces ? 1 : 0, prompt, text, kBufferSize);
    if (result == RTNORM) {
        m_value = text;
        if (defaultText && m_value.IsEmpty()) m_value = defaultText;
        return kNormal;
    }
    return result == RTMODELESS ? kModeless : kCancel;
}

CAcUiPrBase::Status CAcUiPrString::go() {
    return ask(nullptr);
}

CAcUiPrStringDef::CAcUiPrStringDef(const wchar_t* message, const wchar_t* defaultText, bool allowSpaces)
    : CAcUiPrString(message, allowSpaces), m_default(defaultText ? defaultText : L"") {}

CAcUiPrStringDef::~CAcUiPrStringDef() = default;

CAcUiPrBase::Status CAcUiPrStringDef::go() {
    return ask(m_default);
}

// ---------------------------------------------------------------------------
CAcUiPrEntity::CAcUiPrEntity(const wchar_t* message, const wchar_t* keyWords)
    : CAcUiPrBase(message, keyWords) {}

CAcUiPrEntity::CAcUiPrEntity(const wchar_t* message, const wchar_t* keyWords, const resbuf* filter)
    : CAcUiPrBase(message, keyWords), m_filter(filter) {}

CAcUiPrEntity::~CAcUiPrEntity() = default;

Acad::ErrorStatus CAcUiPrEntity::addAllowedClass(AcRxClass* cls, bool exact) {
    if (!cls) return Acad::eNullObjectPointer;
    for (int i = 0; i < m_classes.length(); ++i)
        if (m_classes[i] == cls) return Acad::eDuplicateKey;
    m_classes.append(cls);
    m_exact.append(exact ? 1 : 0);
    return Acad::eOk;
}

bool CAcUiPrEntity::isAllowedClass(AcDbEntity* entity) const {
    if (m_classes.isEmpty()) return true;
    if (!entity) return false;
    for (int i = 0; i < m_classes.length(); ++i) {
        if (m_exact[i] ? entity->isA() == m_classes[i] : entity->isKindOf(m_classes[i])) return true;
    }
    CString names;
    for (int i = 0; i < m_classes.length(); ++i) {
        CString name;
        if (!getClassDisplayName(m_classes[i], name)) name = m_classes[i]->name();
        if (i > 0) names += L", ";
        names += name;
    }
    acutPrintf(L"\n选定的图元必须属于类型: %s", names.GetString());
    return false;
}

bool CAcUiPrEntity::accepts(const AcDbObjectId& id, bool& opened) const {
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(entity, id, AcDb::kForRead);
    opened = es == Acad::eOk;
    if (!opened) {
        printAcadError(es);
        return false;
    }
    const bool ok = isAllowedClass(entity) && !(m_filterLockedLayers && IsEntityOnLockedLayer(entity, true));
    entity->close();
    return ok;
}

bool CAcUiPrEntity::errorEnds(Status& status) {
    // After RTERROR ERRNO says why: 52 is an empty answer, anything else (7:
    // the pick hit nothing) asks again.
    short code = 0;
    getSysVar(L"errno", code);
    if (code == 52) {
        status = m_allowNone ? kNone : kCancel;
        return true;
    }
    acutPrintf(L"\n未选中实体.");
    return false;
}

CAcUiPrBase::Status CAcUiPrEntity::go() {
    if (m_filter) return goFiltered();
    const CString prompt = promptText();
    for (;;) {
        acedInitGet(0, m_keyWords);
        ads_name name = {0, 0};
        ads_point point = {0, 0, 0};
        const int result = acedEntSel(prompt, name, point);
        if (result == RTNORM) {
            AcDbObjectId id;
            if (enameToObjId(name, id) != Acad::eOk) return kCancel;
            bool opened = false;
            if (!accepts(id, opened)) {
                if (!opened) return kCancel;
                continue;
            }
            m_id = id;
            m_pickPoint.set(point[0], point[1], point[2]);
            return kNormal;
        }
        if (result == RTERROR) {
            Status status = kCancel;
            if (errorEnds(status)) return status;
            continue;
        }
        return result == RTKWORD ? otherResult(result) : kCancel;
    }
}

CAcUiPrBase::Status CAcUiPrEntity::goFiltered() {
    const CString prompt = promptText();
    for (;;) {
        acedInitGet(0, m_keyWords);
        ads_name name = {0, 0};
        ads_point point = {0, 0, 0};
        const int result = acedEntSel(prompt, name, point);
        if (result == RTNORM) {
            m_pickPoint.set(point[0], point[1], point[2]);
            const double s = getPickBoxSize() / 2;
            CAcSelSet set;
            if (set.crossingSelect(AcGePoint3d(point[0] - s, point[1] - s, point[2]),
                                   AcGePoint3d(point[0] + s, point[1] + s, point[2]),
                                   m_filter) != CAcSelSet::kSelected)
                continue;
            // Of what the filter takes under the pick box, the entity picked
            // when the filter takes it, else the one nearest the point as the
            // host's own pick measures (not the first in the drawing); a
            // member of a civil entity stands for its owner.
            ads_name members, nearest;
            set.asAdsName(members);
            AcDbObjectId picked;
            if (acedSSNearest(members, point, nearest, name) != RTNORM ||
                enameToObjId(nearest, picked) != Acad::eOk)
                continue;
            AcDbObjectIdArray ids;
            ids.append(picked);
            Tarvel::getOwnerEntities(ids);
            if (ids.isEmpty()) continue;
            bool opened = false;
            if (!accepts(ids[0], opened)) continue;
            m_id = ids[0];
            return kNormal;
        }
        if (result == RTERROR) {
            Status status = kCancel;
            if (errorEnds(status)) return status;
            continue;
        }
        return otherResult(result);
    }
}

} // namespace Tarvel
