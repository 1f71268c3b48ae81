// Command-line prompt classes: how the suite's commands ask for an angle, a
// distance, a real, an integer, a keyword, a point, a window corner, a text
// or one entity. Each class builds the prompt ("\n%s: ", or "\n%s<%s>: "
// with a default), passes its keyword list and input flags to the host
// before every question, checks the answer against its range or class
// list, asks again when it refuses an answer (saying why), and reports one
// Status. A class whose name ends in Def takes its default on Enter.
//
// Ranges and value types: value type 0 any, 1 not negative, 2 not zero,
// 3 positive, 4 inside the range (minimum <= value <= maximum); angle type
// 0 any, 1 not zero, 2 inside the range. Unit and precision are the host's
// codes for acdbRToS / acdbAngToS, -1 the drawing's setting.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbEntity;
class AcRxClass;

namespace Tarvel {

class CAcUiPrBase {
public:
    enum Status : int {
        kCancel = 0,  // Esc, a host failure, or a result the class does not handle
        kNone = 1,    // Enter on an empty answer where this is allowed
        kKeyWord = 2, // a keyword; the text is in keyWordPicked
        kNormal = 3,  // a valid value, or the default taken
        kModeless = 4 // the host ended the prompt for a modeless dialog
    };

    // A null keyword list is an empty one.
    CAcUiPrBase(const wchar_t* message, const wchar_t* keyWords);
    CAcUiPrBase(const CAcUiPrBase&) = default;
    CAcUiPrBase& operator=(const CAcUiPrBase&) = default;

    virtual const wchar_t* keyWords() const;
    virtual Acad::ErrorStatus setKeyWords(const wchar_t* keyWords);
    virtual const wchar_t* message() const;
    virtual Acad::ErrorStatus setMessage(const wchar_t* message);
    virtual const wchar_t* keyWordPicked();
    // The keyword picked is exactly the text (case counts).
    virtual bool isKeyWordPicked(const wchar_t* keyWord);
    virtual Status go() = 0;
    virtual ~CAcUiPrBase();

protected:
    // "\n%s: " with the message.
    CString promptText() const;
    // "\n%s<%s>: " with the message and the default as text.
    CString promptText(const wchar_t* defaultText) const;
    // The status of a host result other than RTNORM (and RTNONE where the
    // class decides itself): RTKWORD reads the keyword picked.
    Status otherResult(int result);

    CString m_keyWords;
    CString m_message;
    CString m_keyWordPicked;
};

class CAcUiPrAngle : public CAcUiPrBase {
public:
    CAcUiPrAngle(const wchar_t* message, const wchar_t* keyWords, int angleType);
    CAcUiPrAngle(const wchar_t* message, const wchar_t* keyWords, int angleType, const AcGePoint3d& basePt);
    Status go() override;
    ~CAcUiPrAngle() override;

    double value() const { return m_value; }
    void setAllowNone(bool on) { m_allowNone = on; }
    void setRange(double minimum, double maximum) {
        m_min = minimum;
        m_max = maximum;
    }
    void setAngleType(int type) { m_angleType = type; }
    void setBasePt(const AcGePoint3d& point) {
        m_basePt = point;
        m_useBasePt = true;
    }
    void setUseBasePt(bool on) { m_useBasePt = on; }
    void setUnit(int unit) { m_unit = unit; }
    void setPrecision(int precision) { m_precision = precision; }
    // Value, range 0, allow-none off, unit and precision -1.
    void init();
    // The range check of angle type 2 on `angle` (radians as the host gave
    // it): an angle just below the zero direction counts as a small
    // negative one when the range straddles zero within +-90 degrees; an
    // accepted angle is never negative. Prints the refusal.
    bool checkRange(double& angle) const;

protected:
    int flags() const;
    Status ask(bool takesDefault, double defaultValue);

    bool m_allowNone = false;
    double m_value = 0;
    double m_min = 0;
    double m_max = 0;
    int m_angleType = 0;
    AcGePoint3d m_basePt;
    bool m_useBasePt = false;
    int m_unit = -1;
    int m_precision = -1;
};

class CAcUiPrAngleDef : public CAcUiPrAngle {
public:
    CAcUiPrAngleDef(const wchar_t* message, const wchar_t* keyWords, int angleType, double defaultValue);
    CAcUiPrAngleDef(const wchar_t* message, const wchar_t* keyWords, int angleType, const AcGePoint3d& basePt,
                    double defaultValue);
    Status go() override;
    ~CAcUiPrAngleDef() override;

private:
    double m_default;
};

class CAcUiPrCorner : public CAcUiPrBase {
public:
    CAcUiPrCorner(const wchar_t* message, const wchar_t* keyWords, const AcGePoint3d& basePt);
    Status go() override;
    ~CAcUiPrCorner() override;

    const AcGePoint3d& value() const { return m_value; }
    void setBasePt(const AcGePoint3d& point) { m_basePt = point; }
    void setUseDashedLine(bool on) { m_dashedLine = on; }
    void setNoLimitsCheck(bool on) { m_noLimits = on; }

private:
    AcGePoint3d m_value;
    AcGePoint3d m_basePt;
    bool m_dashedLine = false;
    bool m_noLimits = false;
};

class CAcUiPrDist : public CAcUiPrBase {
public:
    CAcUiPrDist(const wchar_t* message, const wchar_t* keyWords, int valueType);
    CAcUiPrDist(const wchar_t* message, const wchar_t* keyWords, int valueType, const AcGePoint3d& basePt);
    Status go() override;
    ~CAcUiPrDist() override;

    double value() const { return m_value; }
    void setAllowNone(bool on) { m_allowNone = on; }
    void setRange(double minimum, double maximum) {
        m_min = minimum;
        m_max = maximum;
    }
    void setValueType(int type) { m_valueType = type; }
    void setBasePt(const AcGePoint3d& point) {
        m_basePt = point;
        m_useBasePt = true;
    }
    void setUseBasePt(bool on) { m_useBasePt = on; }
    void setUnit(int unit) { m_unit = unit; }
    void setPrecision(int precision) { m_precision = precision; }
    void init();
    // The range check of value type 4; prints the refusal.
    bool checkRange(double value) const;

protected:
    Status ask(bool takesDefault, double defaultValue);

    bool m_allowNone = false;
    double m_value = 0;
    double m_min = 0;
    double m_max = 0;
    int m_valueType = 0;
    AcGePoint3d m_basePt;
    bool m_useBasePt = false;
    int m_unit = -1;
    int m_precision = -1;
};

class CAcUiPrDistDef : public CAcUiPrDist {
public:
    CAcUiPrDistDef(const wchar_t* message, const wchar_t* keyWords, int valueType, double defaultValue);
    CAcUiPrDistDef(const wchar_t* message, const wchar_t* keyWords, int valueType, const AcGePoint3d& basePt,
                   double defaultValue);
    Status go() override;
    ~CAcUiPrDistDef() override;

private:
    double m_default;
};

class CAcUiPrDouble : public CAcUiPrBase {
public:
    CAcUiPrDouble(const wchar_t* message, const wchar_t* keyWords, int valueType);
    // A modeless interruption ends this prompt with kCancel.
    Status go() override;
    ~CAcUiPrDouble() override;

    double value() const { return m_value; }
    void setAllowNone(bool on) { m_allowNone = on; }
    void setRange(double minimum, double maximum) {
        m_min = minimum;
        m_max = maximum;
    }
    void setValueType(int type) { m_valueType = type; }
    void setUnit(int unit) { m_unit = unit; }
    void setPrecision(int precision) { m_precision = precision; }
    bool checkRange(double value) const;

protected:
    Status ask(bool takesDefault, double defaultValue);

    bool m_allowNone = false;
    double m_value = 0;
    double m_min = 0;
    double m_max = 0;
    int m_valueType = 0;
    int m_unit = -1;
    int m_precision = -1;
};

class CAcUiPrDoubleDef : public CAcUiPrDouble {
public:
    CAcUiPrDoubleDef(const wchar_t* message, const wchar_t* keyWords, int valueType, double defaultValue);
    // A modeless interruption ends this prompt with kModeless.
    Status go() override;
    ~CAcUiPrDoubleDef() override;

private:
    double m_default;
};

class CAcUiPrEntity : public CAcUiPrBase {
public:
    CAcUiPrEntity(const wchar_t* message, const wchar_t* keyWords);
    // The filter is borrowed: the caller keeps it alive until go returns.
    // A pick then selects through a crossing window of the pick box.
    CAcUiPrEntity(const wchar_t* message, const wchar_t* keyWords, const resbuf* filter);
    Status go() override;
    ~CAcUiPrEntity() override;

    AcDbObjectId objectId() const { return m_id; }
    // In the user coordinate system, as the host gave it.
    AcGePoint3d pickPoint() const { return m_pickPoint; }
    void setAllowNone(bool on) { m_allowNone = on; }
    // eOk, or eDuplicateKey (23) when the class is listed already. With
    // `exact` the entity's class must be the class itself.
    Acad::ErrorStatus addAllowedClass(AcRxClass* cls, bool exact = false);
    Acad::ErrorStatus setFilterLockedLayers(bool on) {
        m_filterLockedLayers = on;
        return Acad::eOk;
    }
    bool filterLockedLayers() const { return m_filterLockedLayers; }
    // True with no class listed or when one matches; else prints
    // "\n选定的图元必须属于类型: %s" with the classes' display names.
    bool isAllowedClass(AcDbEntity* entity) const;

private:
    Status goFiltered();
    // Whether the entity passes the class list and the locked-layer filter.
    bool accepts(const AcDbObjectId& id, bool& opened) const;
    // After a failed pick: true with the status when the prompt ends.
    bool errorEnds(Status& status);

    bool m_filterLockedLayers = false;
    AcArray<AcRxClass*> m_classes{0, 8};
    const resbuf* m_filter = nullptr;
    AcArray<int> m_exact{0, 8};
    AcDbObjectId m_id;
    bool m_allowNone = false;
    AcGePoint3d m_pickPoint;
};

class CAcUiPrInt : public CAcUiPrBase {
public:
    CAcUiPrInt(const wchar_t* message, const wchar_t* keyWords, int valueType);
    Status go() override;
    ~CAcUiPrInt() override;
    virtual void setRange(int minimum, int maximum);
    virtual void setValueType(int type);

    int value() const { return m_value; }
    void setAllowNone(bool on) { m_allowNone = on; }
    // The range check of value type 4; prints the refusal.
    bool checkRange(int value) const;

protected:
    Status ask(bool takesDefault, int defaultValue);

    bool m_allowNone = false;
    int m_valueType = 0;
    int m_value = 0;
    int m_min = 0;
    int m_max = 0;
};

class CAcUiPrIntDef : public CAcUiPrInt {
public:
    CAcUiPrIntDef(const wchar_t* message, const wchar_t* keyWords, int valueType, int defaultValue);
    Status go() override;
    ~CAcUiPrIntDef() override;

private:
    int m_default;
};

class CAcUiPrKeyWord : public CAcUiPrBase {
public:
    CAcUiPrKeyWord(const wchar_t* message, const wchar_t* keyWords);
    // A keyword ends with kNormal; it is in keyWordPicked.
    Status go() override;
    ~CAcUiPrKeyWord() override;

    const wchar_t* keyWordPicked() override { return CAcUiPrBase::keyWordPicked(); }
    void setAllowNone(bool on) { m_allowNone = on; }

protected:
    bool m_allowNone = false;
};

class CAcUiPrKeyWordDef : public CAcUiPrKeyWord {
public:
    CAcUiPrKeyWordDef(const wchar_t* message, const wchar_t* keyWords, const wchar_t* defaultKeyWord);
    // Enter takes the word the default begins (kCancel when it begins none).
    Status go() override;
    ~CAcUiPrKeyWordDef() override;

    // The first word of the keyword list (runs of blanks are one separator)
    // that begins with the default; the keyword picked becomes the global
    // word at its position (a local word finds its global one). False, the
    // keyword picked unchanged, when none begins with it or it is empty.
    bool matchDefault();

private:
    CString m_default;
};

class CAcUiPrPoint : public CAcUiPrBase {
public:
    CAcUiPrPoint(const wchar_t* message, const wchar_t* keyWords);
    CAcUiPrPoint(const wchar_t* message, const wchar_t* keyWords, const AcGePoint3d& basePt);
    // A point also becomes LASTPOINT.
    Status go() override;
    ~CAcUiPrPoint() override;

    const AcGePoint3d& value() const { return m_value; }
    const AcGePoint3d& basePt() const { return m_basePt; }
    void setBasePt(const AcGePoint3d& point) {
        m_basePt = point;
        m_useBasePt = true;
    }
    void setUseBasePt(bool on) { m_useBasePt = on; }
    void setUseDashedLine(bool on) { m_dashedLine = on; }
    void setNoLimitsCheck(bool on) { m_noLimits = on; }
    void setAllowNone(bool on) { m_allowNone = on; }
    // The value to the origin, the dashed-line, no-limits and allow-none
    // flags off (the base point stays).
    void init();

private:
    AcGePoint3d m_value;
    AcGePoint3d m_basePt;
    bool m_useBasePt = false;
    bool m_dashedLine = false;
    bool m_noLimits = false;
    bool m_allowNone = false;
};

class CAcUiPrString : public CAcUiPrBase {
public:
    CAcUiPrString(const wchar_t* message, bool allowSpaces);
    // An empty text is a normal answer.
    Status go() override;
    ~CAcUiPrString() override;
    // No keywords: always empty; setting them changes nothing
    // (eNotApplicable); no keyword is ever picked.
    const wchar_t* keyWords() const override;
    Acad::ErrorStatus setKeyWords(const wchar_t* keyWords) override;
    bool isKeyWordPicked(const wchar_t* keyWord) override;
    virtual void* reserved() const;

    const wchar_t* value() const { return m_value; }

protected:
    Status ask(const wchar_t* defaultText);

    CString m_value;
    bool m_allowSpaces;
};

class CAcUiPrStringDef : public CAcUiPrString {
public:
    CAcUiPrStringDef(const wchar_t* message, const wchar_t* defaultText, bool allowSpaces);
    // An empty text takes the default.
    Status go() override;
    ~CAcUiPrStringDef() override;

private:
    CString m_default;
};

} // namespace Tarvel

#pragma GCC visibility pop
