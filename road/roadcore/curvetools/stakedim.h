// Stake labels of a road centre line (or of a junction ridge line) on the
// plan: the dimensioner that chooses the stakes to label and draws one
// CStakeDimUnit per stake, its modes (automatic, curve feature stakes,
// picked, typed, one stake), the refresh after a road changed, and the curve
// point name file PCCPointChar.xml.
//
// Automatic labels carry "AUTO_STK_" + stake code, labels a user asked for
// "MANU_STK_" + stake code; all lie on "VR-ZH-DIM".
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvetools/stakedimunit.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"

#include <vector>

// What a refresh asks of the dynamic update that runs it: a drawing backup,
// a progress message and a log entry. The dynamic update implements it;
// tests record the calls.
class CStakeDimUpdate {
public:
    virtual ~CStakeDimUpdate() = default;
    virtual bool BackUpDwg() = 0;
    virtual void SetTipMsg(const wchar_t* text) = 0;
    // Kind 0 is an ordinary message.
    virtual void AddUpdateLog(int kind, const wchar_t* text) = 0;
};

class CStakeDim {
public:
    CStakeDim() = default;
    // Each calls the matching Set.
    CStakeDim(const AcDbObjectIdArray& ids, bool junction);
    CStakeDim(AcDbObjectId entity, bool junction);
    CStakeDim(const ads_name entity, bool junction);
    CStakeDim(const CString& stakeCode, bool junction);
    // A copy is an unprepared dimensioner.
    CStakeDim(const CStakeDim& other);
    CStakeDim& operator=(const CStakeDim& other);
    ~CStakeDim() = default;

    // Prepares for the line: stake model and range, drawing values and
    // settings, the stake code, the profile files of the wanted elevations
    // and the active point name table (the user copy of PCCPointChar.xml,
    // made from the system copy; the table "字符类型" of section
    // "特征点标注字符设置" of the project's kvvrcfg.ini chooses, made from the
    // system copy when missing). False, unprepared, on any failure.
    bool Set(const AcDbObjectIdArray& ids, bool junction);
    // Every element on "Axis" ("RRoad") carrying the entity's stake record.
    bool Set(AcDbObjectId entity, bool junction);
    bool Set(const ads_name entity, bool junction);
    // Every element carrying the record of the stake code.
    bool Set(const CString& stakeCode, bool junction);
    bool InitStatus() const { return m_bInit; }

    // Erases the road's labels and labels its curve feature stakes, the
    // crossings with other centre lines and the whole stakes, thinned so
    // that no two lie within a text height and no whole stake between the
    // road's ends meets a feature stake's label; then the breaks. False
    // (back to the undo mark) when the stakes cannot be found.
    bool AutoDim();
    // Erases the road's labels and labels the curve feature stakes, the
    // road's ends (manual, unless a feature stake lies within a text height)
    // and the breaks.
    bool DimPPCStake();
    // Manual labels at picked points, at typed stakes (in the broken-chain
    // notation), at one stake (ignored beyond the road by more than the
    // precision step).
    void PickDim();
    void InputDim();
    void SpeStkDim(double stake);

    // Draws the road's existing labels again where the road now lies, with
    // fresh elevations, each keeping its stake, name and kind. False when
    // the road or its labels are not found (the drawing unchanged).
    bool RefreshExist(const wchar_t* stakeCode, CStakeDimUpdate& update, bool elevationOnly);

    // The settings dialog.
    static void DimStyleSet();
    // The line to label: the only road of the drawing, else the one the user
    // picks; its elements and stake code. False when there is none or the
    // pick is cancelled.
    static bool SelectDimAxis(AcDbObjectIdArray& ids, CString& stakeCode, bool junction);

    // PCCPointChar.xml. Reading appends a table per element of nine or more
    // attributes (its name and its first nine values, by position); false
    // for a missing file, and after a message for one that does not read.
    // Saving rewrites an existing file only (temporary file and rename);
    // false when the file is missing or cannot be written.
    static bool ReadFromXmlFile(const wchar_t* path, std::vector<PPCPointDimStr>& tables);
    static bool SaveToXmlFile(const wchar_t* path, const std::vector<PPCPointDimStr>& tables);

    // The curve feature stakes of the elements: the middle of each arc ("QZ ")
    // and every joint of two known kinds named from the table; false without
    // elements.
    bool GetPqxTeZhengZhuang(const CArray<SptIdEpt, SptIdEpt&>& elements,
                             CArray<CStakeDimUnit, CStakeDimUnit&>& units, const PPCPointDimStr& names);
    // The whole stakes at the settings' interval with the start and end.
    bool GetZhengZhuang(CArray<CStakeDimUnit, CStakeDimUnit&>& units);
    // Removes from `units` every unit closer than the tolerance to a stake of
    // `reference`; the first and last unit only when within the precision
    // step.
    static void DelCloserStake(const CArray<CStakeDimUnit, CStakeDimUnit&>& reference,
                               CArray<CStakeDimUnit, CStakeDimUnit&>& units, double tolerance);
    // "Y" arc, "Z" line, "H" polyline (a transition curve), else empty.
    static CString GetCurveTypeStr(AcDbObjectId element);
    // The side of the centre line a label at the stake stands on: the inside
    // of the curve the stake lies on (+1 left for a curve turning left, -1
    // right), where the intersection points' labels leave room; 0 on a
    // straight (the style's side). The curves are those Set found.
    int CurveSide(double stake) const;
    // Removes from `units` every unit but the first and the last whose label
    // would meet (within the text gap) the label of a unit of `reference`.
    void KeepClearOf(const CArray<CStakeDimUnit, CStakeDimUnit&>& reference,
                     CArray<CStakeDimUnit, CStakeDimUnit&>& units) const;

    bool m_bJunction = false;
    double m_dEndStake = 0;
    double m_dStartStake = 0;
    int m_nScale = 1000;
    double m_dTextHeight = 2.5;
    int m_nPrec = 3;
    ZDM::CZdmZrgFile m_zrgFile;
    ZDM::CZdmSjgFile m_sjgFile;
    CString m_sIniPath;
    CString m_sXmlPath;
    PPCPointDimStr m_pointChars;
    bool m_bInit = false;
    CStakeDimSet m_set;
    CRoadStake m_roadStake;
    CString m_sStakeCode;

private:
    bool SearchStakeEnt(const wchar_t* stakeCode, const CRoadStake& road,
                        CArray<CStakeDimUnit, CStakeDimUnit&>& units);
    bool GetStakeXData(const wchar_t* stakeCode, CStakeDimUnit& unit, AcDbObjectId entity) const;
    static bool IsElementExist(const CArray<CStakeDimUnit, CStakeDimUnit&>& units, double stake);
    bool StakeDimInit();
    bool InitSjg_ZrgData();
    void InitVar();
    // The road's curved pieces, in stake order, as Set finds them: the stake
    // range and the side the curve turns to (+1 left, -1 right). A piece
    // without a stake record or direction, or one turning less than
    // road::kSameDirection, is none.
    struct CurvedPiece {
        double low = 0, high = 0;
        int side = 0;
    };
    void FindCurves();
    std::vector<CurvedPiece> m_curves;

    CString AutoApp() const;
    CString ManualApp() const;
    void LoadBrokenChain();
    // The point, element and direction of the stake on the road; false when
    // one is not found.
    bool Locate(CStakeDimUnit& unit) const;
    // The unit's side (CurveSide) and, at the road's ends, its full stake.
    void Place(CStakeDimUnit& unit) const;
    // Side, elevations, chain and drawing.
    void Draw(CStakeDimUnit& unit);
    // A located unit drawn; false when not located.
    bool DimAt(double stake, const CString& app, const CString& pointName);
};

#pragma GCC visibility pop
