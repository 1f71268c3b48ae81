// Layouts of a database: model space ("Model") and the paper-space layouts,
// each a layout object in the ACAD_LAYOUT dictionary with its block. The
// active layout's block is the database's current space.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

class AcDbLayoutManager : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcDbLayoutManager);

public:
    // A null database means the working database. A paper-space layout
    // made current for the first time (its block holds no viewport) gets
    // its viewports: its own paper-space viewport (number 1, the block's
    // first viewport) and one on the sheet's printable area that shows the
    // model (number 2). Making it current again adds nothing.
    Acad::ErrorStatus setCurrentLayout(const wchar_t* newname, AcDbDatabase* pDb = nullptr);
    Acad::ErrorStatus setCurrentLayoutId(AcDbObjectId layoutId);
    // The active layout's name ("Model" for model space, unless allowModel
    // is false, which answers the last paper-space layout made current).
    AcString findActiveLayout(bool allowModel, AcDbDatabase* pDb = nullptr);
    AcDbObjectId getActiveLayoutBTRId(AcDbDatabase* pDb = nullptr);
    AcDbObjectId findLayoutNamed(const wchar_t* name, AcDbDatabase* pDb = nullptr);
    bool layoutExists(const wchar_t* name, AcDbDatabase* pDb = nullptr);
    Acad::ErrorStatus createLayout(const wchar_t* newname, AcDbObjectId& layoutId,
                                   AcDbObjectId& blockTableRecId, AcDbDatabase* pDb = nullptr);
    Acad::ErrorStatus renameLayout(const wchar_t* oldname, const wchar_t* newname,
                                   AcDbDatabase* pDb = nullptr);
    // Model space cannot be deleted, nor the last paper-space layout.
    Acad::ErrorStatus deleteLayout(const wchar_t* delname, AcDbDatabase* pDb = nullptr);
    int countLayouts(AcDbDatabase* pDb = nullptr);
};

AcDbLayoutManager* acdbLayoutManager();

#pragma GCC visibility pop
