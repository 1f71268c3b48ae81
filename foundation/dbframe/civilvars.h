// Drawing-wide settings of the civil object model: one object of each
// settings class per drawing, under "KV_CIVIL_DICTIONARY" → "CIVIL_VARS"
// → the class's key, made the first time it is asked for.
//
// CCivilDbVarsDwgSetup ("CIVIL_VARS_DWG_SETUP"): the drawing set-up (plot
// scale 1:N, text height, text style, decimal places and four tables of
// named strings, integers, reals and object ids). CCivilDbVarsObjectLayer
// ("CIVIL_VARS_OBJECT_LAYER"): the layer of each civil class by the
// class's registered name.
//
// Filing: CCivilDbObject's record, this root's version, then the class's
// version and items. The tables are written in the order their keys were
// first added and are replaced, not merged, when read. A set-up object of
// version 1 has no precision and no tables and keeps the ones it has. The
// object-layer table files a 16-bit count: one of more than 65,535
// classes is refused with eInvalidInput.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"

#include "mfc/collections.h"

namespace Tarvel {

extern const wchar_t* const kCivilVarsName; // "CIVIL_VARS"

class CCivilDbVars : public CCivilDbObject {
public:
    ACRX_DECLARE_MEMBERS(CCivilDbVars);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    CCivilDbVars() = default;
    ~CCivilDbVars() override = default;

    virtual void ReservedHookA() {}
    virtual void ReservedHookB() {}
    virtual void ReservedHookC() {}

    // The id of the drawing's settings object of the class under the key
    // (db null: the working drawing), made and set up for the drawing when
    // missing and asked; the null id for a class that is not strictly
    // derived from CCivilDbVars. "KV_CIVIL_DICTIONARY" is made in any case.
    static AcDbObjectId GetVarsObjectId(AcRxClass* cls, const wchar_t* key, AcDbDatabase* db = nullptr,
                                        bool create = true);
    // The object, made when missing, opened in the mode (the caller closes
    // it); null when it cannot be opened or is not of exactly that class.
    static CCivilDbVars* GetVarsObject(AcRxClass* cls, const wchar_t* key, AcDb::OpenMode mode,
                                       AcDbDatabase* db = nullptr);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
};

class CCivilDbVarsDwgSetup : public CCivilDbVars {
public:
    ACRX_DECLARE_MEMBERS(CCivilDbVarsDwgSetup);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 2;
    static const wchar_t* const kKey; // "CIVIL_VARS_DWG_SETUP"

    CCivilDbVarsDwgSetup() = default;
    ~CCivilDbVarsDwgSetup() override = default;

    static AcDbObjectId GetVarsId(AcDbDatabase* db = nullptr, bool create = true);
    static CCivilDbVarsDwgSetup* GetVars(AcDb::OpenMode mode, AcDbDatabase* db = nullptr);

    // The drawing's current text style.
    void SetDefaults(AcDbDatabase* db) override;
    // Every value of the other object (the tables replaced).
    using AcDbObject::copyFrom;
    void copyFrom(const CCivilDbVarsDwgSetup& other);

    double GetDrawingScale() const;
    Acad::ErrorStatus SetDrawingScale(double scale);
    double GetTextHeight() const;
    Acad::ErrorStatus SetTextHeight(double height);
    AcDbObjectId GetTextStyleId() const;
    Acad::ErrorStatus SetTextStyleId(const AcDbObjectId& id);
    Adesk::UInt8 GetPrecision() const;
    Acad::ErrorStatus SetPrecision(Adesk::UInt8 precision);
    // Keyed values (keys compared with letter case): eKeyNotFound and the
    // output untouched for a missing key; setting inserts or overwrites.
    Acad::ErrorStatus GetString(const wchar_t* key, CString& value) const;
    Acad::ErrorStatus SetString(const wchar_t* key, const wchar_t* value);
    Acad::ErrorStatus GetInteger(const wchar_t* key, long& value) const;
    Acad::ErrorStatus SetInteger(const wchar_t* key, long value);
    Acad::ErrorStatus GetReal(const wchar_t* key, double& value) const;
    Acad::ErrorStatus SetReal(const wchar_t* key, double value);
    Acad::ErrorStatus GetObjectId(const wchar_t* key, AcDbObjectId& value) const;
    Acad::ErrorStatus SetObjectId(const wchar_t* key, const AcDbObjectId& value);

    // The working drawing's set-up object, not made when missing: its
    // status then, the output untouched.
    static Acad::ErrorStatus GetCurrentDrawingScale(double& scale);
    static Acad::ErrorStatus GetCurrentTextHeight(double& height);
    static Acad::ErrorStatus SetCurrentDrawingScale(double scale);
    static Acad::ErrorStatus SetCurrentTextHeight(double height);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    double m_drawingScale = 1000.0;
    double m_textHeight = 3.0;
    AcDbObjectId m_textStyle;
    Adesk::UInt8 m_precision = 3;
    CMapStringToString m_strings;
    CMap<CString, LPCTSTR, long, long> m_integers;
    CMap<CString, LPCTSTR, double, double> m_reals;
    CMap<CString, LPCTSTR, AcDbObjectId, const AcDbObjectId&> m_ids;
};

class CCivilDbVarsObjectLayer : public CCivilDbVars {
public:
    ACRX_DECLARE_MEMBERS(CCivilDbVarsObjectLayer);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;
    static const wchar_t* const kKey; // "CIVIL_VARS_OBJECT_LAYER"
    // The most classes the 16-bit count of the record can file.
    static constexpr INT_PTR kMaxEntries = 0xFFFF;

    CCivilDbVarsObjectLayer() = default;
    ~CCivilDbVarsObjectLayer() override = default;

    static AcDbObjectId GetVarsId(AcDbDatabase* db = nullptr, bool create = true);
    static CCivilDbVarsObjectLayer* GetVars(AcDb::OpenMode mode, AcDbDatabase* db = nullptr);

    // eKeyNotFound when no layer is stored for the class.
    Acad::ErrorStatus GetLayerId(const AcRxClass* cls, AcDbObjectId& layer) const;
    Acad::ErrorStatus SetLayerId(const AcRxClass* cls, const AcDbObjectId& layer);
    // The layer of that name in the object's drawing: status 124 outside a
    // drawing, the layer table's status for a missing layer (nothing
    // stored then).
    Acad::ErrorStatus SetLayer(const AcRxClass* cls, const wchar_t* layerName);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    CMap<CString, LPCTSTR, AcDbObjectId, const AcDbObjectId&> m_layers;
};

} // namespace Tarvel

#pragma GCC visibility pop
