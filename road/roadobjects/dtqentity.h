// The wall elevation segment: one segment of a retaining wall in the wall's
// elevation view (x: station, one unit a metre; y: ten units a metre), a
// quadrilateral between a start and an end station with up to three
// horizontal construction lines from the wall type's standard sizes.
// KvHzsDtqLiMianEntity (balance-weight wall) is the same entity drawn
// differently. WatchDtqEditBase is the grip-edit callback that the
// cross-section module installs (KvYxsDtqLiMianEntity::installWatch).
//
// Dimension values and burial depths are kept in the tenfold drawing unit;
// the burial setters take metres and the getters answer metres. Dimension
// values are normalised whenever the entity is written to (setters, filing
// in, grip rules): absolute values, and a value greater than its side's
// height becomes 0.2 of that height. Drawing never writes to the entity.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcGiWorldDraw;

// The callback of grip editing. The base class answers "no window open".
class WatchDtqEditBase {
public:
    WatchDtqEditBase() = default;
    virtual ~WatchDtqEditBase();

    // Told after each grip index the segment handled (point kind set first).
    virtual void modifying(const AcDbObject* segment);
    // The x range allowed for a moving segment end; false refuses the move.
    virtual bool getXRange(double x, double& lo, double& hi, bool atEnd);
    // The top points on the design line at the segment's start and end.
    virtual bool getpoint(const AcDbObject* segment, AcGePoint3d& startTop, AcGePoint3d& endTop);
    // The standard wall size for a wanted height h (metres; may be changed
    // to the standard one) and its three dimension values (metres).
    virtual bool searchDtqH(const wchar_t* typeCode, double& h, double& w1, double& w2, double& w3);
    // True while the wall elevation design window is open.
    virtual bool IsHaveDlg();
    virtual void erased();
    // The design line's y at the point's station (9999.0: none).
    virtual double GetSjg(AcGePoint3d point, double scale);

    void SetJiaDianType(int kind) { m_nJiaDianType = kind; }
    int GetJiaDianType() const { return m_nJiaDianType; }
    void SetStep(double step) { m_dStep = step; }
    // The height step in metres, as an absolute value.
    double GetStep() const;

private:
    int m_nJiaDianType = -1;
    double m_dStep = 0.0;
};

class KvYxsDtqLiMianEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(KvYxsDtqLiMianEntity);

    // Corner points.
    enum PtType : int { kStartBottom = 0, kStartTop = 1, kEndBottom = 2, kEndTop = 3 };
    // Dimension values: 0 (down from the top), 2 (up from the bottom) and 1
    // (further up from the kind-2 line) at the start; 5, 7 and 6 at the
    // end. Kinds 3 and 4 are accepted and never stored.
    enum HType : int { kH0 = 0, kH1 = 1, kH2 = 2, kH3 = 3, kH4 = 4, kH5 = 5, kH6 = 6, kH7 = 7 };

    // Type "YXS", fill side, the 10 × 10 square from the origin, all values 0.
    KvYxsDtqLiMianEntity();
    ~KvYxsDtqLiMianEntity() override;

    void SetDtqType(const wchar_t* typeCode);
    CString GetDtqName() const;
    // 0 fill-side wall, 1 cut-side wall; other values are kept and get no
    // grip editing.
    void SetTwf(Adesk::UInt16 kind);
    int GetTwf() const;
    // A kind outside 0-3 is ignored / answers the origin.
    void SetVertex(AcGePoint3d point, PtType kind);
    void SetVertex(AcGePoint3d startBottom, AcGePoint3d startTop, AcGePoint3d endBottom, AcGePoint3d endTop);
    AcGePoint3d GetVertex(PtType kind) const;
    // The six values of kinds 0, 1, 2, 5, 6, 7.
    void SetHn(double h0, double h1, double h2, double h5, double h6, double h7);
    void SetHn(double value, HType kind);
    double GetHn(HType kind) const;
    // The wall heights in metres at the start and the end.
    void GetH(double& start, double& end) const;
    void SetStartMaiShen(double metres);
    double GetStartMaiShen() const;
    void SetEndMaiShen(double metres);
    double GetEndMaiShen() const;

    // The grip-edit callback of the process; null removes it. The installer
    // keeps ownership.
    static void installWatch(WatchDtqEditBase* watch);
    static WatchDtqEditBase* m_pWahch;

    bool worldDraw(AcGiWorldDraw* mode) override;
    void list() const override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    // Nine grips: the corners 0 start-bottom, 1 end-bottom, 2 start-top,
    // 3 end-top, 4 the centre, 5 and 6 the middles of the start and end
    // edges, 7 and 8 of the top and bottom edges.
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    // The wall rules (with a watch whose window is open), then the host's
    // default grip move, whose status is answered.
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    // The outline and the construction lines; `anyType` draws the lines for
    // every type code, `hzsLines` dashes the middle line at the top edge's
    // span / 1000 (else at 0.5 for type "Hzs" only).
    void DrawSegment(AcGiWorldDraw* mode, bool anyType, bool hzsLines) const;

private:
    CString GetStrDtqTypeChinese() const;
    void Normalize();
    int HIndex(HType kind) const;
    void moveGripPointsAt_Tfq(const AcDbIntArray& indices, const AcGeVector3d& offset);
    void moveGripPointsAt_Wfq(const AcDbIntArray& indices, const AcGeVector3d& offset);
    // Grips 5 and 6, both rules: the new x of the moved end (false: refused).
    bool MoveStartX(double dx);
    bool MoveEndX(double dx);

    CString m_type;
    Adesk::UInt16 m_twf = 0;
    AcGePoint3d m_pt[4];
    double m_h[6] = {0, 0, 0, 0, 0, 0}; // kinds 0, 1, 2, 5, 6, 7
    double m_startMaiShen = 0.0;        // tenfold
    double m_endMaiShen = 0.0;          // tenfold
};

class KvHzsDtqLiMianEntity : public KvYxsDtqLiMianEntity {
public:
    ACRX_DECLARE_MEMBERS(KvHzsDtqLiMianEntity);
    KvHzsDtqLiMianEntity();
    ~KvHzsDtqLiMianEntity() override;

    bool worldDraw(AcGiWorldDraw* mode) override;
    void list() const override;
};

#pragma GCC visibility pop
