// The plan alignment standards check: a road's horizontal curves checked
// against the design standard its grade selects (city roads, highways, city
// and highway interchange ramps), with the limits read from the design
// criteria database "criterion.mdb" of the user settings folder (copied
// there from the installation's Sys folder when missing). The findings are
// Chinese texts grouped in sections (straights, circles, spirals, curve
// lengths, combinations, switchbacks) under the standard's line.
//
// Use: SetRoadInfo, SetCheckData, SetCheckItem, GetAllGuiFanData, Check,
// GetResultStrArr; or RealTimeCheck on a fresh checker while curves are
// dragged. A limit never loaded stays −1 and its comparison never fires; a
// switched-on section that met such a limit and found nothing says so in
// place of its all-clear line.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"
#include "roadcore/model/roadgrade.h"

#include <memory>
#include <vector>

class CAdoForDL;

class CPMGuiFanJianCha {
public:
    using QxDataArray = CArray<HhQx::CQxData, HhQx::CQxData&>;

    // All switches off, speed code and every limit −1, cross-slope choice 0,
    // switchback design speed 20.
    CPMGuiFanJianCha();
    // Copies the curves, grade, speeds, switches, speed code, limits and
    // choices; not the result lines, the last statement or the connection.
    CPMGuiFanJianCha(const CPMGuiFanJianCha& other);
    CPMGuiFanJianCha& operator=(const CPMGuiFanJianCha& other);
    virtual ~CPMGuiFanJianCha();

    // Grade, design speed (km/h), cross-slope choice (highways: crown slope
    // 0 "坡度≤2%", 1 "坡度＞2%"; city ramps: superelevation 0, 1, 2 for 2 %,
    // 4 %, 6 %) and the switchback design speed.
    void SetRoadInfo(RoadPub::RoadGrade grade, int speed, int slopeChoice, int switchbackSpeed);
    // The entries to check, copied, in road order.
    void SetCheckData(const QxDataArray& curves);
    void SetCheckItem(bool line, bool curveLength, bool circle, bool spiral, bool switchback,
                      bool combination);

    // Loads the limits the grade and the switches need; false with the
    // failure's text in `message`. True may leave a warning there.
    bool GetAllGuiFanData(CString& message);
    // Checks the entries, appends the sections and puts the standard's line
    // in front of all result lines. The entries are dropped afterwards.
    void Check();
    // Appends the result lines (the caller's array is not emptied).
    void GetResultStrArr(CStringArray& lines) const;
    // The whole sequence for a dragged alignment: road information asked
    // when grade or speed is −1 (written back), switches by grade, limits,
    // check. "" for no curves or a cancelled question; the loading failure's
    // text when loading fails.
    CString RealTimeCheck(const QxDataArray& curves, const wchar_t* roadName, RoadPub::RoadGrade& grade,
                          int& speed, int& slopeChoice);

    // Single limits from the criteria database; true when found, the outputs
    // written only then. A missing row shows its message box (none for the
    // switchback and the city no-spiral rows), a failed query the box
    // "查询数据库失败，请重试。".
    bool GetSpeedID(RoadPub::RoadGrade grade, int& speedCode);
    bool GetAllRadius(int speedCode, double& limitRadius, double& generalRadius, double& noSuperRadius);
    bool GetHHQXLen(int speedCode, double& length);
    bool GetFQXRad(int speedCode, double& radius);
    bool GetPQXLen(int speedCode, double& generalLength, double& limitLength);
    bool GetPQXLenAngel7(int speedCode, double& numerator);
    // True without a row for the speed pair; the outputs then unchanged.
    bool GetHTQXData(int speed, int switchbackSpeed, double& radius, double& spiralLength);
    bool GetCity_NoHHQX_MinRad(int speedCode, double& radius);
    bool GetHXQX_A(int speedCode, double& a);
    bool GetCircle_MinLen(int speedCode, double& length);

    // The switchback design speeds (km/h) a road's design speed allows,
    // the usual one first; none for a speed without switchbacks.
    static std::vector<int> SwitchbackSpeeds(int speed);
    // The one the user chose for the design speed in the check dialog
    // (kept in the project's settings), else the usual one; 0 when none.
    static int ChosenSwitchbackSpeed(int speed);
    // Keeps the choice; false for a speed the design speed does not allow
    // or when the settings cannot be written.
    static bool KeepSwitchbackSpeed(int speed, int switchbackSpeed);

    // The switches.
    bool m_bCircle = false;
    bool m_bHHQX = false;
    bool m_bHTQX = false;
    bool m_bLine = false;
    bool m_bPQXLen = false;
    bool m_bCombine = false;
    RoadPub::RoadGrade m_nRoadGrade = RoadPub::kMainRoad;
    int m_nSpeed = 0; // km/h
    int m_nCount = 0;
    QxDataArray m_qxDataArr;
    CStringArray m_resultArr;
    int m_nSpeedCode = -1;
    // The limits (metres), −1 until loaded.
    double m_dMinRadLimit = -1;           // with superelevation, limit value
    double m_dMinRadGeneral = -1;         // with superelevation, general value
    double m_dMinRadSnow = -1;            // snowy and icy areas (city ramps)
    double m_dMinRadNoCG = -1;            // without superelevation (city ramps: without spiral, limit)
    double m_dMinRadCG[3] = {-1, -1, -1}; // at superelevation 2 %, 4 %, 6 % (city ramps)
    double m_dCityNoHHMinRad = -1;        // city roads without spiral
    double m_dHHQXMinLen = -1;            // spiral length
    double m_dFQXMinRad = -1;             // critical small circle of compound curves
    double m_dPQXMinLenGeneral = -1;
    double m_dPQXMinLenLimit = -1;
    double m_dPQXAngle7Len = -1; // numerator for deflections up to 7°
    double m_dHTQXMinRad = -1;   // switchbacks
    double m_dHTQXMinHHLen = -1;
    double m_dHXQXMinA = -1;     // ramps' spiral parameter
    double m_dCircleMinLen = -1; // arc length
    CString m_strSQL;            // the last statement
    int m_nSlopeChoice = 0;
    int m_nHTSpeed = 20;
    int m_nCurIndex = 0;

private:
    struct Findings;

    bool CntToCriterion();
    // Runs the statement; −1 (after the failure's box) when it fails.
    int Query(const CString& sql, CStringArray& values);
    // The first value of a one-column query; a missing row shows `notFound`
    // when it is not null.
    bool QueryValue(const CString& sql, const wchar_t* notFound, CString& value);

    CString CheckLineLen(double length) const;
    void CheckCircleRad(double radius, int position, Findings& out) const;
    // The circle's radius held against the minimum radii with
    // superelevation: below the limit a warning, below the general value a
    // hint, written to `text` (true); false, `text` kept, when it meets both.
    bool BelowSuperelevatedRadius(double radius, Findings& out, CString& text) const;
    void CheckCircleLen(double length, Findings& out) const;
    void CheckHHQX(int position, int spiralNumber, double length, double a, Findings& out) const;
    void CheckPQXLen(double totalLength, Findings& out) const;
    void CheckHTQX(Findings& out) const;
    void CheckCurveS(Findings& out) const;
    void CheckTXYQX(Findings& out) const;
    void CheckCurveL(Findings& out) const;
    CString CheckCurveT() const;
    CString CheckCurveC() const;
    // The centre of an arc element from its end points, radius, length and
    // turn direction (−1 counter-clockwise); x and y written, z kept. False,
    // the point unchanged, for an arc without a centre.
    static bool GetCircleCenter(const AcGePoint3d& start, const AcGePoint3d& end, double radius,
                                double length, int turn, AcGePoint3d& center);

    std::unique_ptr<CAdoForDL> m_ado;

    friend class PlanCheckProbe; // the tests' access to the geometry
};

#pragma GCC visibility pop
