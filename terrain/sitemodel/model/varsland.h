// The drawing's land settings ("CIVIL_VARS_LAND"): its natural and design
// surfaces and a counter per land class of the objects put into model
// space. One per drawing, made with null ids and no counters the first time
// it is asked for.
//
// Filing: the civil settings record, the class version (2), the two
// surfaces (soft pointers), a 16-bit count and per counter the class name
// and a 16-bit value. A version-1 record holds one 16-bit value, the site
// counter. The count is checked against the bytes the record still holds.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civilvars.h"
#include "sitemodel/model/classtable.h"

#include <map>
#include <string>

class CCivilDbVarsLand : public Tarvel::CCivilDbVars {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbVarsLand, 2);
    static const wchar_t* const kKey; // "CIVIL_VARS_LAND"
    // The name a version-1 record's counter belongs to.
    static const wchar_t* const kSiteClassName; // "CCivilDbSite"
    // The most counters the 16-bit count can file.
    static constexpr std::size_t kMaxCounters = 0xFFFF;

    CCivilDbVarsLand() = default;
    ~CCivilDbVarsLand() override = default;

    // The drawing's settings opened in the mode (made when missing); null
    // when they cannot be opened. The caller closes them.
    static CCivilDbVarsLand* GetVars(AcDb::OpenMode mode, AcDbDatabase* db = nullptr);
    // The drawing's settings opened for read when it has them; null when it
    // has none or they cannot be opened. Makes nothing and prints nothing,
    // so it may be asked while a drawing is being read. The caller closes
    // them.
    static CCivilDbVarsLand* FindVars(AcDbDatabase* db = nullptr);
    // Their id, made only when `create` is set; the null id when missing.
    static Acad::ErrorStatus GetVarsId(AcDbObjectId& id, AcDbDatabase* db = nullptr, bool create = true);

    AcDbObjectId GetNaturalSurfaceId() const;
    Acad::ErrorStatus SetNaturalSurfaceId(const AcDbObjectId& id);
    AcDbObjectId GetDesignSurfaceId() const;
    Acad::ErrorStatus SetDesignSurfaceId(const AcDbObjectId& id);

    // The class's counter, 1 when it has none.
    int GetObjectNumber(const AcRxClass* cls) const;
    // Starts an uncounted class at 1, then adds 1: 0, or eInvalidInput (and
    // nothing changed) for a counter at its 16-bit top or a further class
    // the count cannot file.
    Acad::ErrorStatus IncrementObjectNumber(const AcRxClass* cls);
    // Every counter by class name.
    const std::map<std::wstring, Adesk::UInt16>& GetObjectNumbers() const { return m_numbers; }

private:
    AcDbObjectId m_naturalSurface;
    AcDbObjectId m_designSurface;
    std::map<std::wstring, Adesk::UInt16> m_numbers;
};

#pragma GCC visibility pop
