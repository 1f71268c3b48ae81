// The wall elevation sketch: an elevation ruler, a stake band and the
// design and natural ground lines through the wall's connection points, in
// sketch coordinates (x = base x + station − start stake, y = base y +
// (elevation − rule start) × vertical scale). Stake labels are written in
// the sketch's own broken chain, which is not filed.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "roadstore/brokenchain.h"

class AcGiWorldDraw;

class KvDtqLiMianCaoTuEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(KvDtqLiMianCaoTuEntity);

    // The most points one line files (its count is 16 bits).
    static constexpr int kMaxLinePoints = 65535;

    // Base at the origin, rule 50 to 60, scales 1 and 10, stakes 0 to 1000.
    KvDtqLiMianCaoTuEntity();
    ~KvDtqLiMianCaoTuEntity() override;

    void SetBasePt(AcGePoint3d base);
    AcGePoint3d GetBasePt() const;
    void SetZh(double start, double end);
    double GetBaseZh() const;
    double GetEndZh() const;
    void SetRule(int start, int end);
    double GetBaseH() const;
    // Copies the points; beyond kMaxLinePoints the rest are dropped (traced).
    void SetLine1(const AcGePoint3dArray& design);
    void SetLine2(const AcGePoint3dArray& ground);
    // Appends the points to the caller's array.
    void GetLine1(AcGePoint3dArray& out) const;
    void GetLine2(AcGePoint3dArray& out) const;
    // Loads the broken chain the labels are written in (result ignored).
    void SetBrokenChainFile(const wchar_t* path);

    void DrawHead(AcGiWorldDraw* mode) const;
    void DrawRule(AcGiWorldDraw* mode) const;
    void DrawLine(AcGiWorldDraw* mode) const;

    bool worldDraw(AcGiWorldDraw* mode) override;
    // One grip: the base point.
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subErase(bool erasing) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    // The stake's label text in the broken chain ("%.3f", trailing zeros
    // and point dropped).
    CString StakeText(double stake) const;

    AcGePoint3d m_base;
    Adesk::Int32 m_ruleStart = 50;
    Adesk::Int32 m_ruleEnd = 60;
    double m_hScale = 1.0;
    double m_vScale = 10.0;
    AcGePoint3dArray m_line1;
    AcGePoint3dArray m_line2;
    double m_startZh = 0.0;
    double m_endZh = 1000.0;
    CBrokenChain m_chain;
};

#pragma GCC visibility pop
