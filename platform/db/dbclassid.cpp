// The automation class of entities.
#include "db/dbmain.h"

// {3E1A6B20-5C77-4D1E-9A3F-2B6C8D4E7A10}
const CLSID CLSID_AcadEntity{0x3E1A6B20, 0x5C77, 0x4D1E, {0x9A, 0x3F, 0x2B, 0x6C, 0x8D, 0x4E, 0x7A, 0x10}};

Acad::ErrorStatus AcDbEntity::getClassID(CLSID* pClsid) const {
    if (!pClsid) return Acad::eInvalidInput;
    *pClsid = CLSID_AcadEntity;
    return Acad::eOk;
}
