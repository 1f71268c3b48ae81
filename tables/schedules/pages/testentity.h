// CTestEntity: a diagnostic page wrapper (draw kind 3) that shows a frame
// record: a reference of its frame block at its position and a line across
// its drawing area. Filing after the wrapper's own fields: version 2, the
// position, the frame record; a newer version fails with eMakeMeProxy.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/tablepub/layerinfo.h"

#include "dbframe/wrapper.h"

class CTestEntity : public Tarvel::CCivilEntity {
    DECLARE_DYNCREATE(CTestEntity)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 2;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();
    EntityDrawType GetEntityDrawType() const override { return kEntitySet; }

    void SetPos(const AcGePoint3d& position) { m_position = position; }
    AcGePoint3d GetPos() const { return m_position; }
    void SetBorderData(const CBorderData& frame) { m_border = frame; }
    CBorderData GetBorderData() const { return m_border; }

    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) override;
    Acad::ErrorStatus GetGripPoints(AcGePoint3dArray& points, AcDbIntArray& snapModes,
                                    AcDbIntArray& geomIds) override;
    // A translation; nothing for an offset of zero length.
    Acad::ErrorStatus MoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // Moves the position only.
    Acad::ErrorStatus TransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcGePoint3d m_position;
    CBorderData m_border;
};

#pragma GCC visibility pop
