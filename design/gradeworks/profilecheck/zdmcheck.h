// The profile standards check: a design line's grades, grade lengths and
// vertical curves against the criteria of the road's kind and design speed,
// read from the criteria database "criterion.mdb" of the user settings
// folder (copied there from the installation's Sys folder when missing;
// never written). The findings are numbered hints ("提示：") and warnings
// ("警告：") in three sections under the applied standard's line.
//
// Use: SetRoadInfo, SetCheckItem, SetCheckData (and the chain), Check,
// GetResultStrArr; or CheckProfile for the design dialog's real-time check.
// Every key value goes into the queries as a bound parameter. A limit never
// loaded disables its rules; a switched-on section that found nothing
// with such a limit says so in place of its all-clear line.
#pragma once
#pragma GCC visibility push(default)

#include "commonkit/adoforvc.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <memory>
#include <vector>

class CAdoForDL;
class CBrokenChain;
class CStakeDimBaseSet;

namespace ZDM {
class CZdmSjgFile;
}

class CZDMGuiFanJianCha {
public:
    CZDMGuiFanJianCha();
    virtual ~CZDMGuiFanJianCha();
    CZDMGuiFanJianCha(const CZDMGuiFanJianCha&) = delete;
    CZDMGuiFanJianCha& operator=(const CZDMGuiFanJianCha&) = delete;

    // Grade (RoadPub::RoadGrade), design speed (km/h), plateau and cold
    // area flags, altitude (m) and, for highway interchange ramps, the ramp
    // kind (0 exit, 1 entrance).
    void SetRoadInfo(int grade, int speed, bool plateau, bool cold, double altitude, int rampKind);
    void SetCheckItem(bool grade, bool length, bool curve);
    // The grade points (not owned; kept while checking).
    void SetCheckData(ZDM::CZdmSjgFile* grades) { m_pSjgFile = grades; }
    // Converts stakes into chained stake texts; may stay null.
    CBrokenChain* m_pBrokenChain = nullptr;

    // Opens the database, loads the criteria and builds the results; false
    // (results empty) when the database cannot be opened or the speed code
    // or a criterion the items need is missing.
    bool Check();
    // Appends the result lines of the last check.
    void GetResultStrArr(CStringArray& lines) const;
    // Appends the errors of the last check (a criterion missing from the
    // database, a failed query), in the order met; the check shows none,
    // its command shows each with the error icon.
    void GetErrorStrArr(CStringArray& errors) const;

    // The design dialog's check: the road information asked when grade or
    // speed is −1 (written back), the items by road kind, the result lines
    // joined without separators. Empty when the question is cancelled or
    // the check fails. Its errors as GetErrorStrArr gives them.
    CString CheckProfile(ZDM::CZdmSjgFile* grades, int& grade, int& speed, int& rampKind, bool plateau, bool cold,
                         double altitude, CBrokenChain* chain);

protected:
    // One query with its bound values; the rows' values flattened, or −1
    // (its error kept) when it fails.
    virtual int Query(const wchar_t* sql, const DbParams& parameters, CStringArray& values);

private:
    void ZdmCheckError(const wchar_t* text);
    // A value of the criteria database read by the row rule (an empty cell
    // 0); false, and the value named with its query as an error, when it is
    // no number.
    bool CriterionNumber(const CString& text, double& value);
    bool CriterionNumber(const CString& text, int& value);
    bool OpenCriterionDb();
    bool GetAllGuiFanData();
    bool GetSpeedCode();
    bool GetRoadMaxGrade();
    bool GetCityMaxGrade();
    bool GetMinGradeLength();
    bool GetMinVCurveLength();
    bool GetVCurveMinRadius();
    bool GetMaxLengthGrades();
    bool GetMaxGradeLength(double grade, double& length);
    void CheckGrade(double grade, CStringArray& messages);
    void CheckGradeLength(double length, double grade, CStringArray& messages);
    void CheckVCurve(bool crest, double radius, double length, CStringArray& messages);
    // The range text of two stakes, and one stake's chain prefix and text.
    CString RangeText(const CStakeDimBaseSet& dims, double from, double to) const;
    void StakeText(const CStakeDimBaseSet& dims, double stake, CString& prefix, CString& text) const;
    bool PlateauReduces() const;
    void AddSection(const wchar_t* heading, const wchar_t* allClear, const CStringArray& messages, bool unloaded,
                    const wchar_t* first);

    bool m_bGrade = false;
    bool m_bLength = false;
    bool m_bCurve = false;
    int m_nRoadGrade = 0;
    int m_nSpeed = 0;
    int m_nCurIndex = -1;
    bool m_bPlateau = false;
    bool m_bCold = false;
    double m_dAltitude = 0;
    ZDM::CZdmSjgFile* m_pSjgFile = nullptr;
    CString m_strSQL;
    std::unique_ptr<CAdoForDL> m_ado;
    CStringArray m_resultArr;
    CStringArray m_errorArr;
    int m_nRampKind = 0;
    int m_nSpeedCode = -1;
    int m_nRoadMaxGrade = 0;
    double m_dCityMaxGrade = 0;
    double m_dCityLimitGrade = 0;
    double m_dMinGradeLen = -1;
    double m_dCurveLenGeneral = -1;
    double m_dCurveLenMin = -1;
    double m_dCrestRadGeneral = -1;
    double m_dCrestRadLimit = -1;
    double m_dSagRadGeneral = -1;
    double m_dSagRadLimit = -1;
    CStringArray m_lengthGrades;
    double m_dRampMaxGrade[4] = {0, 0, 0, 0};
    CString m_strRange;
    // Whether the maximum grade and minimum length rows were found.
    bool m_bMaxGradeLoaded = false;
    bool m_bMinLengthLoaded = false;
};

// The road kind (1070) and design speed (1040) of the road information of
// the first line, arc or polyline on "Axis" of the road of `stakeCode`
// ("DOZI_" + code, matched literally) that has both, neither negative;
// false (both unchanged) without one.
bool ReadCentreLineRoad(const CString& stakeCode, int& roadKind, double& designSpeed);

#pragma GCC visibility pop
