// The CAD vendor's utility classes that modules use over the editor: a
// result-buffer list that owns its chain, a selection set that frees itself,
// and prompts run by go() with four outcomes (a value, an empty answer where
// allowed, a keyword, a cancel).
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"

#include "mfc/cstring.h"

class AcRxClass;

// A chain of result buffers (as acutBuildList makes it), owned and freed at
// the end; copies copy the chain.
class ArxDbgRbList {
public:
    ArxDbgRbList() = default;
    // Takes the chain over.
    explicit ArxDbgRbList(resbuf* chain) : m_head(chain) {}
    ArxDbgRbList(const ArxDbgRbList& other) : m_head(acutCopyRb(other.m_head)) {}
    ArxDbgRbList& operator=(const ArxDbgRbList& other);
    ~ArxDbgRbList() { acutRelRb(m_head); }

    // The chain, still owned (a selection filter, for one).
    resbuf* data() const { return m_head; }
    bool isEmpty() const { return m_head == nullptr; }
    int length() const;
    // Appends a chain, taken over.
    void addTail(resbuf* chain);
    // Gives the chain up: the caller frees it.
    resbuf* orphanData();

private:
    resbuf* m_head = nullptr;
};

// A selection set, freed when it ends. Every select answers kSelected when
// entities were selected and another status when not.
class ArxDbgSelSet {
public:
    enum SelSetStatus { kSelected, kNone, kCanceled, kRejected };

    ArxDbgSelSet() = default;
    ~ArxDbgSelSet() { clear(); }
    ArxDbgSelSet(const ArxDbgSelSet&) = delete;
    ArxDbgSelSet& operator=(const ArxDbgSelSet&) = delete;

    // The user selects, with the prompt to add (and to remove, or none) and
    // the filter (or none).
    SelSetStatus userSelect(const wchar_t* selectPrompt = nullptr, const wchar_t* removePrompt = nullptr,
                            const resbuf* filter = nullptr);
    SelSetStatus userSelect(const resbuf* filter) { return userSelect(nullptr, nullptr, filter); }
    // The drawing's entities that match the filter, without picking.
    SelSetStatus allSelect(const resbuf* filter = nullptr);
    SelSetStatus filterOnlySelect(const resbuf* filter);
    // The matching entities that cross the window of the two corners, that
    // lie within ("WP") or cross ("CP") the polygon through the points, or
    // that cross the fence through them.
    SelSetStatus crossingSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                                const resbuf* filter = nullptr);
    SelSetStatus windowPolygonSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus crossingPolygonSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus fenceSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    // The next user selection takes one pick (and, with allowLast, "L").
    void setAllowSingleOnly(bool singleOnly, bool allowLast = false);

    int length() const;
    // Appends the ids of the set.
    void asArray(AcDbObjectIdArray& ids) const;
    // The host's name of the set (cleared when there is none).
    void asAdsName(ads_name name) const;

private:
    SelSetStatus Take(int status, ads_name made);
    // acedSSGet with the mode ("WP", "CP", "F") and the points as its list.
    SelSetStatus PointsSelect(const wchar_t* mode, const AcGePoint3dArray& points, const resbuf* filter);
    void clear();

    ads_name m_name = {0, 0};
    bool m_has = false;
    bool m_singleOnly = false;
    bool m_allowLast = false;
};

// The base of the prompts: a message and a keyword list (or none).
class ArxDbgUiPrBase {
public:
    enum Status { kOk, kNone, kKeyWord, kCancel };

    ArxDbgUiPrBase(const wchar_t* message, const wchar_t* keywords);
    virtual ~ArxDbgUiPrBase() = default;
    virtual Status go() = 0;
    // The keyword taken by the last go() that answered kKeyWord.
    const CString& keyWordPicked() const { return m_keyword; }
    bool isKeyWordPicked(const wchar_t* keyword) const;
    // An empty answer gives kNone instead of asking again.
    void setAllowNone(bool allow) { m_allowNone = allow; }

protected:
    // acedInitGet with the keywords and the flags (and "no empty answer"
    // unless allowed); the outcome of the host's status.
    void InitGet(int flags) const;
    Status Outcome(int status);

    CString m_message;
    CString m_keywords;
    CString m_keyword;
    bool m_allowNone = false;
};

class ArxDbgUiPrPoint : public ArxDbgUiPrBase {
public:
    ArxDbgUiPrPoint(const wchar_t* message, const wchar_t* keywords) : ArxDbgUiPrBase(message, keywords) {}
    Status go() override;
    // A rubber band from the point while the user picks.
    void setBasePt(const AcGePoint3d& base);
    const AcGePoint3d& value() const { return m_value; }

private:
    AcGePoint3d m_value;
    AcGePoint3d m_base;
    bool m_hasBase = false;
};

class ArxDbgUiPrEntity : public ArxDbgUiPrBase {
public:
    ArxDbgUiPrEntity(const wchar_t* message, const wchar_t* keywords) : ArxDbgUiPrBase(message, keywords) {}
    Status go() override;
    // Only entities of these classes (or classes derived from them) are
    // taken; another pick is refused and asked again.
    void addAllowedClass(AcRxClass* kind);
    AcDbObjectId objectId() const { return m_id; }
    const AcGePoint3d& pickPoint() const { return m_pick; }

private:
    bool Allowed(AcDbObjectId id) const;

    AcArray<AcRxClass*> m_allowed;
    AcDbObjectId m_id;
    AcGePoint3d m_pick;
};

class ArxDbgUiPrAngle : public ArxDbgUiPrBase {
public:
    // kAny an angle of the drawing's angle base; kNoZero refuses 0;
    // kRestrict360 keeps it in 0 to 2π.
    enum AngleType { kAny, kNoZero, kRestrict360 };
    ArxDbgUiPrAngle(const wchar_t* message, const wchar_t* keywords, AngleType kind)
        : ArxDbgUiPrBase(message, keywords), m_kind(kind) {}
    Status go() override;
    double value() const { return m_value; }

private:
    AngleType m_kind;
    double m_value = 0.0;
};

class ArxDbgUiPrDoubleDef : public ArxDbgUiPrBase {
public:
    enum DoubleType { kAny, kNoNeg, kNoZero, kNoNegNoZero };
    // Enter takes the default.
    ArxDbgUiPrDoubleDef(const wchar_t* message, const wchar_t* keywords, DoubleType kind, double def)
        : ArxDbgUiPrBase(message, keywords), m_kind(kind), m_value(def), m_default(def) {}
    Status go() override;
    // The decimals of the default shown in the prompt ("<2.50>").
    void setPrecision(int decimals) { m_decimals = decimals; }
    double value() const { return m_value; }

private:
    DoubleType m_kind;
    double m_value;
    double m_default;
    int m_decimals = 4;
};

class ArxDbgUiPrKeyWordDef : public ArxDbgUiPrBase {
public:
    // Enter takes the default keyword.
    ArxDbgUiPrKeyWordDef(const wchar_t* message, const wchar_t* keywords, const wchar_t* def)
        : ArxDbgUiPrBase(message, keywords), m_default(def != nullptr ? def : L"") {}
    Status go() override;
    const CString& value() const { return m_keyword; }

private:
    CString m_default;
};

#pragma GCC visibility pop
