// The root of the table data objects ("TBLDATA"): the rows of one schedule,
// kept once in the drawing's dictionary "VORL_TBL" apart from its pages.
// Each table kind's data class derives from it. Filing: the host object's
// fields, then the version (1); a newer stored version fails with
// eMakeMeProxy.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

class CTblDataObject : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(CTblDataObject);
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    CTblDataObject() = default;
    ~CTblDataObject() override = default;

    // Takes the source's rows; the root copies nothing and answers true.
    virtual bool CopyData(const CTblDataObject* source);
    // A new object of the class with this object's rows; none from the root.
    virtual CTblDataObject* CreateNew() const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
};

#pragma GCC visibility pop
