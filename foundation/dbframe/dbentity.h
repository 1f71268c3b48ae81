// The root of the suite's own drawing entities that are not civil objects
// ("KV_ENTITY"); the graphics and curve protocol is its base's
// (dbframe/streamentity.h).
//
// Filing: the host entity's fields, then the class version (unsigned 32
// bits); a stored version above the class's own answers eMakeMeProxy. DXF
// carries only the host entity's data.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/streamentity.h"

namespace Tarvel {

class CDbEntity : public CStreamEntity {
public:
    ACRX_DECLARE_MEMBERS(CDbEntity);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    CDbEntity() = default;
    ~CDbEntity() override = default;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
};

} // namespace Tarvel

#pragma GCC visibility pop
