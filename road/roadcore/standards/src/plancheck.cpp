/*
 * Checks a road's horizontal alignment, held as a list of curve entries, against limits read from
 * an Access criteria database, and turns the findings into numbered lines of text. The road data
 * and the choice of checks have to be set before the limits are loaded, because they decide which
 * tables are read; the pass over the entries comes last. RealTimeCheck runs that whole order in
 * one call. During the pass m_nCurIndex marks the current entry, and the checks reach that entry
 * and its neighbours through it. A negative limit stands for one that was not loaded, and the pass
 * uses up the curve list.
 */
#include "roadcore/standards/plancheck.h"
#include "commonkit/inisetting.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/model/roadinfo.h"

#include "commonkit/strtools.h"
#include "roadstore/stkcd.h"

#include "base/crt.h"
#include "ge/circarc2d.h"
#include "ge/planegeom.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

using namespace RoadPub;

// The standards' rounding: a value counts as below, above or at a limit only
// beyond this margin (metres, km/h, degrees and ratios alike).
constexpr double kLimitTol = 0.001;
// Tighter margins the combination rules state for themselves.
constexpr double kSpiralParamTol = 0.0001;      // A2 against 200, egg spacing ratio
constexpr double kCompoundSameRadius = 0.00001; // radially joined circles of one radius
// Limits the standards give as figures rather than as table rows.
constexpr double kMaxRadius = 10000;
constexpr double kSmallDeflection = 7;   // degrees
constexpr double kLeastDeflection = 2;   // degrees, the divisor's floor
constexpr double kShiftDifference = 0.1; // metres
constexpr double kNotGiven = -1; // a limit never loaded
// Where the user's choice of switchback design speed is kept (per road
// design speed), for the check dialog and the real-time check alike.
constexpr const wchar_t* kSwitchbackSection = L"平面规范检查";
constexpr const wchar_t* kSwitchbackKey = L"回头曲线设计速度%d";

// These numbers are compared directly with the nType of the stored curve elements, so they cannot
// be renumbered here alone.
enum ElementKind { kLine = 0, kArc = 1, kSpiral = 2 };

// With a limit of 100, a value of 99.9995 still passes and 99.99 counts as below. The margin keeps
// rounding in computed lengths and radii from raising findings.
bool Less(double x, double y) {
    return x - y < -kLimitTol;
}
// The counterpart upwards: 100.0005 does not exceed a limit of 100, while 100.01 does.
bool Greater(double x, double y) {
    return x - y > kLimitTol;
}
// Reaching a limit is judged generously, so a ratio of 1.4995 already counts as at least 1.5. A
// check that reports on reaching a limit uses this one, and a check that reports only beyond it
// uses Greater.
bool AtLeast(double x, double y) {
    return x - y > -kLimitTol;
}
// A limit that loading never filled.
bool Unloaded(double limit) {
    // Zero counts as loaded. GetAllGuiFanData relies on this when it sets m_dCityNoHHMinRad to 0
    // to switch that single check off without marking the section as unchecked.
    return limit < 0;
}

// The title line for the result, chosen by the first group the grade falls into. A grade in none
// of the groups gives null, and Check then adds no title.
const wchar_t* StandardLine(int grade) {
    if (IsCityRoad(grade)) return L"设计规范：《城市道路设计规范》 CJJ 37-2012";
    if (IsHighRoad(grade) || IsRoadRamp(grade)) return L"设计规范：《公路路线设计规范》 JTG D20-2006";
    if (IsCityRamp(grade)) return L"设计规范：《城市道路交叉口设计规范》 CJJ 152-2010";
    return nullptr;
}

// Declared ahead of its body because CriterionNumber calls it first.
void ShowError(const wchar_t* text);

// A value of the design criteria database: a plain number (the row rule);
// one that is no number refuses the table, named.
bool CriterionNumber(const CString& text, const wchar_t* table, double& value) {
    if (KV::ReadPlainNumber(text, value)) return true;
    CString message;
    message.Format(L"规范数据库表%s中的值%s不是数,未作检查。", table, text.GetString());
    ShowError(message);
    return false;
}

void ShowError(const wchar_t* text) {
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// An index outside the entry gives null instead of a bad reference, so callers may ask for the
// element before the first or after the last and let IsKind turn the null into a plain "no".
const HhQx::CQxdy* Element(const HhQx::CQxData& entry, INT_PTR k) {
    if (k < 0 || k >= entry.m_qxdyArr.GetSize()) return nullptr;
    return &entry.m_qxdyArr[k];
}
// For an entry without elements the index becomes -1, which Element answers with null.
const HhQx::CQxdy* LastElement(const HhQx::CQxData& entry) {
    return Element(entry, entry.m_qxdyArr.GetSize() - 1);
}
// Null is accepted and is of no kind, which saves the callers a separate test at the ends of an
// entry.
bool IsKind(const HhQx::CQxdy* element, int kind) {
    return element != nullptr && element->nType == kind;
}

// The curve's turning in radians: the single IP's deflection, the sum of a
// double IP's two, else the angle the two leave of a half turn.
double Deflection(const HhQx::CQxData& entry) {
    if (entry.nJdType == 1) return entry.dTurnAng1;
    if (entry.nJdType == 2) return entry.dTurnAng1 + entry.dTurnAng2;
    // Angles of 60 and 90 degrees leave 180 - 60 - 90 = 30 degrees of turning. The values are in
    // radians, hence the half turn written as pi.
    return ge::kPi - entry.dTurnAng1 - entry.dTurnAng2;
}

} // namespace

// One section's findings, and whether a check in it met a limit that was
// never loaded.
struct CPMGuiFanJianCha::Findings {
    // The findings in the order they were met; Check numbers them only when it writes the section.
    CStringArray items;
    bool unloaded = false;

    // Empty text is dropped, so a check can hand over its result without first asking whether it
    // found anything.
    void Add(const CString& text) {
        if (!text.IsEmpty()) items.Add(text);
    }
    // Notes the limit when loading left it out.
    void Uses(double limit) {
        // The flag is only ever raised. One missing limit is enough to keep a section without
        // findings from being reported as fully compliant.
        if (Unloaded(limit)) unloaded = true;
    }
};

CPMGuiFanJianCha::CPMGuiFanJianCha() : m_ado(std::make_unique<CAdoForDL>()) {}

// The copy gets a database object of its own before the assignment runs, since the assignment
// leaves m_ado alone.
CPMGuiFanJianCha::CPMGuiFanJianCha(const CPMGuiFanJianCha& other) : m_ado(std::make_unique<CAdoForDL>()) {
    *this = other;
}

// Copies the curves, the settings and the loaded limits field by field, so a new field of that
// sort has to be added here too. The database object, the result lines and the current index are
// not carried over.
CPMGuiFanJianCha& CPMGuiFanJianCha::operator=(const CPMGuiFanJianCha& other) {
    // Assigning an object to itself has to stop here, because the array copy below would otherwise
    // read from the array it is writing.
    if (this == &other) return *this;
    m_qxDataArr.Copy(other.m_qxDataArr);
    m_nCount = other.m_nCount;
    m_nRoadGrade = other.m_nRoadGrade;
    m_nSpeed = other.m_nSpeed;
    m_bCircle = other.m_bCircle;
    m_bHHQX = other.m_bHHQX;
    m_bHTQX = other.m_bHTQX;
    m_bLine = other.m_bLine;
    m_bPQXLen = other.m_bPQXLen;
    m_bCombine = other.m_bCombine;
    m_nSpeedCode = other.m_nSpeedCode;
    m_dMinRadLimit = other.m_dMinRadLimit;
    m_dMinRadGeneral = other.m_dMinRadGeneral;
    m_dMinRadSnow = other.m_dMinRadSnow;
    m_dMinRadNoCG = other.m_dMinRadNoCG;
    for (int i = 0; i < 3; ++i)
        m_dMinRadCG[i] = other.m_dMinRadCG[i];
    m_dCityNoHHMinRad = other.m_dCityNoHHMinRad;
    m_dHHQXMinLen = other.m_dHHQXMinLen;
    m_dFQXMinRad = other.m_dFQXMinRad;
    m_dPQXMinLenGeneral = other.m_dPQXMinLenGeneral;
    m_dPQXMinLenLimit = other.m_dPQXMinLenLimit;
    m_dPQXAngle7Len = other.m_dPQXAngle7Len;
    m_dHTQXMinRad = other.m_dHTQXMinRad;
    m_dHTQXMinHHLen = other.m_dHTQXMinHHLen;
    m_dHXQXMinA = other.m_dHXQXMinA;
    m_dCircleMinLen = other.m_dCircleMinLen;
    m_nSlopeChoice = other.m_nSlopeChoice;
    m_nHTSpeed = other.m_nHTSpeed;
    return *this;
}

CPMGuiFanJianCha::~CPMGuiFanJianCha() = default;

// Must come before GetAllGuiFanData: the speed selects the database rows, the slope choice selects
// a radius column, and the switchback speed selects the switchback row.
void CPMGuiFanJianCha::SetRoadInfo(RoadPub::RoadGrade grade, int speed, int slopeChoice,
                                   int switchbackSpeed) {
    m_nRoadGrade = grade;
    m_nSpeed = speed;
    m_nSlopeChoice = slopeChoice;
    m_nHTSpeed = switchbackSpeed;
}

// Works on a copy, so Check can empty its list without touching the caller's. m_nCount is set
// together with the list, because the checks use it as the bound when they look at neighbouring
// entries.
void CPMGuiFanJianCha::SetCheckData(const QxDataArray& curves) {
    m_qxDataArr.Copy(curves);
    m_nCount = static_cast<int>(m_qxDataArr.GetSize());
}

// The switches are read twice, by GetAllGuiFanData to decide which limits to load and by Check to
// decide which checks to run. Turning one on after loading would run a check whose limits were not
// fetched.
void CPMGuiFanJianCha::SetCheckItem(bool line, bool curveLength, bool circle, bool spiral, bool switchback,
                                    bool combination) {
    m_bLine = line;
    m_bPQXLen = curveLength;
    m_bCircle = circle;
    m_bHHQX = spiral;
    m_bHTQX = switchback;
    m_bCombine = combination;
}

// Appends to the caller's lines and does not clear them first.
void CPMGuiFanJianCha::GetResultStrArr(CStringArray& lines) const {
    lines.Append(m_resultArr);
}

// ---------------------------------------------------------------- the pass

void CPMGuiFanJianCha::Check() {
    // One collector per section lets the single walk over the entries feed the sections in any
    // order, while the report below keeps a fixed order.
    Findings lines, circles, spirals, lengths, combinations, switchbacks;
    for (int i = 0; i < m_nCount; ++i) {
        m_nCurIndex = i;
        const HhQx::CQxData& entry = m_qxDataArr[i];
        double total = 0;
        int spiralNumber = 1;
        for (INT_PTR k = 0; k < entry.m_qxdyArr.GetSize(); ++k) {
            const HhQx::CQxdy& element = entry.m_qxdyArr[k];
            // Sums every element of the entry whatever its kind, since the curve length rule
            // measures the whole curve.
            total += element.L;
            if (element.nType == kLine) {
                if (m_bLine) lines.Add(CheckLineLen(element.L));
            } else if (element.nType == kArc) {
                if (m_bCircle) {
                    CheckCircleRad(element.R1, static_cast<int>(k), circles);
                    CheckCircleLen(element.L, circles);
                }
            } else if (element.nType == kSpiral) {
                if (m_bHHQX) CheckHHQX(static_cast<int>(k), spiralNumber, element.L, element.A, spirals);
                // Counts spirals only, from 1, so a finding names the second spiral of a curve
                // even when arcs lie between the two.
                ++spiralNumber;
            }
        }
        // An entry of type 0 is a straight and has no curve length to judge.
        if (m_bPQXLen && entry.nQxType != 0) CheckPQXLen(total, lengths);
        if (m_bHTQX && (entry.nQxType == 12 || entry.nQxType == 14)) CheckHTQX(switchbacks);
        if (m_bHHQX) {
            // Runs for every entry, straights included; the check itself returns early unless two
            // arcs of the same turning meet.
            CheckTXYQX(spirals);
            // City ramps get the S-curve check in the spiral section, where only the ratio of the
            // two parameters is judged. RealTimeCheck leaves the combination section off for them,
            // so the finding does not appear twice there.
            if (IsCityRamp(m_nRoadGrade)) CheckCurveS(spirals);
        }
        if (m_bCombine) {
            CheckCurveS(combinations);
            // The type of the entry picks the combination rule: 9 and 5 are egg curves, 2 a convex
            // curve and 8 a C-shaped curve, as the messages of the three checks name them.
            if (entry.nQxType == 9 || entry.nQxType == 5) CheckCurveL(combinations);
            if (entry.nQxType == 2) combinations.Add(CheckCurveT());
            if (entry.nQxType == 8) combinations.Add(CheckCurveC());
        }
    }
    // The list is released after the pass, so SetCheckData has to be called again before another
    // Check; without it the loop would find no entries and every section would come out empty.
    m_qxDataArr.RemoveAll();
    m_nCount = 0;

    // Ties a switch to its collector and its two fixed texts. The order of the rows below is the
    // order of the report.
    struct Section {
        bool on;
        Findings* findings;
        const wchar_t* header;
        const wchar_t* allClear;
    };
    const Section sections[] = {
        {m_bLine, &lines, L"\r\n直线部分：", L"所有直线部分完全满足规范要求。"},
        {m_bCircle, &circles, L"\r\n圆曲线部分：", L"所有圆曲线单元完全满足规范要求。"},
        {m_bHHQX, &spirals, L"\r\n缓和曲线部分：", L"所有缓和曲线单元完全满足规范要求。"},
        {m_bPQXLen, &lengths, L"\r\n平曲线长度部分：", L"所有平曲线曲线单元长度完全满足规范要求。"},
        {m_bCombine, &combinations, L"\r\n线型组合部分：", L"线型组合完全满足规范要求。"},
        {m_bHTQX, &switchbacks, L"\r\n回头曲线部分：", L"所有回头曲线指标完全满足规范要求。"},
    };
    // Sections that were switched off leave no header at all, so a reader can tell "not asked for"
    // from "nothing found".
    for (const Section& section : sections) {
        if (!section.on) continue;
        m_resultArr.Add(section.header);
        const CStringArray& items = section.findings->items;
        for (INT_PTR n = 0; n < items.GetSize(); ++n) {
            CString line;
            // Numbering restarts at 1 in every section.
            line.Format(L"%d . %s", static_cast<int>(n + 1), items[n].GetString());
            m_resultArr.Add(line);
        }
        // Without findings the section states either that everything complies or, if some check
        // met a limit that was not loaded, that the data was missing. Findings, where there are
        // any, stand by themselves.
        if (items.GetSize() == 0)
            m_resultArr.Add(section.findings->unloaded ? L"（缺少规范数据，该项未检查）" : section.allClear);
    }
    // Inserted at the front once the sections are written, so the standard's name heads the list.
    if (const wchar_t* standard = StandardLine(m_nRoadGrade)) m_resultArr.InsertAt(0, CString(standard));
}

// Goes through the complete sequence: road data, curves, switches, limits, pass. The result is one
// string; it is empty when there are no curves or the road data was not obtained, and holds only
// the failure message when loading the limits failed.
CString CPMGuiFanJianCha::RealTimeCheck(const QxDataArray& curves, const wchar_t* roadName,
                                        RoadPub::RoadGrade& grade, int& speed, int& slopeChoice) {
    if (curves.GetSize() == 0) return CString();
    CSetRoadInfo ask;
    if (!ask.GetRoadInfo(curves, roadName, grade, speed, slopeChoice)) return CString();
    // The switchback design speed the user chose in the check dialog (the
    // first one the design speed allows until then); only the third and
    // fourth class highways check switchbacks.
    const bool switchbacks = grade == kThirdClassHighway || grade == kFourthClassHighway;
    const std::vector<int> allowed = SwitchbackSpeeds(speed);
    // For grades that do not check switchbacks the stored choice is not looked up. They get the
    // first speed allowed, or 0 when the design speed has none.
    const int switchbackSpeed = switchbacks ? ChosenSwitchbackSpeed(speed) : allowed.empty() ? 0 : allowed[0];
    SetRoadInfo(grade, speed, slopeChoice, switchbackSpeed);
    SetCheckData(curves);
    // The order of the arguments is line, curve length, circle, spiral, switchback, combination.
    // Third and fourth class highways have to be tested before IsHighRoad, because that branch
    // leaves the switchback check off.
    if (IsCityRoad(grade) || IsCityRamp(grade))
        SetCheckItem(false, true, true, true, false, false);
    else if (grade == kThirdClassHighway || grade == kFourthClassHighway)
        SetCheckItem(true, true, true, true, true, true);
    else if (IsHighRoad(grade))
        SetCheckItem(true, true, true, true, false, true);
    else if (IsRoadRamp(grade))
        SetCheckItem(false, false, true, true, false, false);
    else
        SetCheckItem(false, false, false, false, false, false);
    CString message;
    // Has to follow SetCheckItem, whose switches decide what is loaded.
    if (!GetAllGuiFanData(message)) return message;
    Check();
    // The message can hold text even after successful loading, namely the note that a city road's
    // no-spiral radius was not found, so it goes in front of the findings.
    CString text = message;
    for (INT_PTR i = 0; i < m_resultArr.GetSize(); ++i)
        text += m_resultArr[i];
    return text;
}

// The switchback speeds open to each road design speed, with the default first. A design speed
// outside the three listed has none, and callers must be ready for the empty list.
std::vector<int> CPMGuiFanJianCha::SwitchbackSpeeds(int speed) {
    switch (speed) {
    case 20:
        return {20};
    case 30:
        return {25, 30};
    case 40:
        return {30, 35};
    default:
        return {};
    }
}

// Gives 0 when the design speed allows no switchback speed, and otherwise a member of the allowed
// list whatever the settings file holds.
int CPMGuiFanJianCha::ChosenSwitchbackSpeed(int speed) {
    const std::vector<int> allowed = SwitchbackSpeeds(speed);
    if (allowed.empty()) return 0;
    CString key;
    key.Format(kSwitchbackKey, speed);
    const CString text = DL::GetIniVal(key, L"", kSwitchbackSection);
    const int chosen = KV::SettingInteger(text, 0, key);
    // A stored value is used only if it is allowed for this speed. At 40 km/h a stored 35 is kept,
    // while a stored 25 or a missing entry gives 30.
    return std::find(allowed.begin(), allowed.end(), chosen) != allowed.end() ? chosen : allowed[0];
}

// Writes nothing and returns false for a speed the list does not allow, so that
// ChosenSwitchbackSpeed would find nothing it has to turn down. Both use the same key format and
// section, which must stay alike.
bool CPMGuiFanJianCha::KeepSwitchbackSpeed(int speed, int switchbackSpeed) {
    const std::vector<int> allowed = SwitchbackSpeeds(speed);
    if (std::find(allowed.begin(), allowed.end(), switchbackSpeed) == allowed.end()) return false;
    CString key, value;
    key.Format(kSwitchbackKey, speed);
    value.Format(L"%d", switchbackSpeed);
    return DL::SetIniVal(key, value, kSwitchbackSection);
}

// ---------------------------------------------------------------- straights and circles

CString CPMGuiFanJianCha::CheckLineLen(double length) const {
    const int i = m_nCurIndex;
    // The rule concerns a straight between two curves, so one at either end of the road is left
    // out. The test also keeps the two neighbour lookups below inside the list.
    if (i < 1 || i + 1 >= m_nCount) return CString();
    const HhQx::CQxData& before = m_qxDataArr[i - 1];
    const HhQx::CQxData& after = m_qxDataArr[i + 1];
    if (before.nQxType == 0 || after.nQxType == 0) return CString();
    CString text;
    // Equal k means both curves turn the same way, which asks for six times the speed; opposite
    // turns ask for twice. At 60 km/h that is 360 m and 120 m. The messages count from 1, so
    // neighbours i - 1 and i + 1 appear as i and i + 2.
    if (before.k == after.k) {
        if (Less(length, 6.0 * m_nSpeed))
            text.Format(L"提示：第%d段与第%d段平曲线为同向曲线，两曲线间的直线长度为%.3f "
                        L"m，规范规定，同向曲线间最短直线长"
                        L"度不宜小于6*V=%d m 。",
                        i, i + 2, length, 6 * m_nSpeed);
    } else if (Less(length, 2.0 * m_nSpeed)) {
        text.Format(L"提示：第%d段与第%d段平曲线为反向曲线，两曲线间的直线长度为%.3f "
                    L"m，规范规定，反向曲线间最短直线长度"
                    L"不宜小于2*V=%d m 。",
                    i, i + 2, length, 2 * m_nSpeed);
    }
    // The clause reference and the remark for low speeds belong to the highway standard, so other
    // grades get the bare finding.
    if (text.IsEmpty() || !IsHighRoad(m_nRoadGrade)) return text;
    if (m_nSpeed <= 40) text += L"当前车速小于或等于40km/h，该规定参照执行即可。";
    text += L"（规范28页 7.2.2）";
    return text;
}

// Tests the stricter finding first, so a radius under both values is reported once, as a warning.
// True means text was filled; the caller adds its clause and passes it on. Both limits are noted
// in out even when the radius passes.
bool CPMGuiFanJianCha::BelowSuperelevatedRadius(double radius, Findings& out, CString& text) const {
    const int i = m_nCurIndex;
    out.Uses(m_dMinRadLimit);
    out.Uses(m_dMinRadGeneral);
    if (Less(radius, m_dMinRadLimit))
        text.Format(L"警告：第%d段平曲线中圆曲线半径为%.3f m，小于规范中的设超高最小半径极限值%.3f m 。",
                    i + 1, radius, m_dMinRadLimit);
    else if (Less(radius, m_dMinRadGeneral))
        text.Format(L"提示：第%d段平曲线中圆曲线半径为%.3f m，小于规范中的设超高最小半径一般值%.3f m 。",
                    i + 1, radius, m_dMinRadGeneral);
    else
        return false;
    return true;
}

// Judges one arc in up to three independent steps: the largest radius, the smallest radius for the
// grade, and the need for a spiral where the arc meets a straight. A single arc can therefore add
// several findings. position is the arc's index within its entry.
void CPMGuiFanJianCha::CheckCircleRad(double radius, int position, Findings& out) const {
    const int i = m_nCurIndex;
    const int grade = m_nRoadGrade;
    const HhQx::CQxData& entry = m_qxDataArr[i];
    const int n = static_cast<int>(entry.m_qxdyArr.GetSize());
    CString text;
    if (Greater(radius, kMaxRadius)) {
        text.Format(L"警告：第%d段平曲线中圆曲线半径为%.3f m，规范规定，圆曲线最大半径不宜超过10000 m 。",
                    i + 1, radius);
        if (IsHighRoad(grade)) text += L"（规范28页 7.3.3）";
        out.Add(text);
    }

    if (IsCityRamp(grade)) {
        int cold = 0;
        DL::GetColdArea(cold);
        // The same string serves all steps, so it is cleared before each to keep an earlier
        // finding from being added again.
        text.Empty();
        // Below the ramp's limit radius is a warning and below its general
        // radius a hint, as on every road; only a radius that meets both is
        // held against the area's minimum (snowy areas, or the chosen
        // superelevation).
        const bool snowyAndFast = cold == 1 && m_nSpeed > 60;
        // In a snowy area above 60 km/h an arc is reported whatever its radius, so the comparisons
        // with radii are skipped.
        if (snowyAndFast) {
            text.Format(L"警告：第%d段平曲线中圆曲线半径为%.3f "
                        L"m，规范规定在积雪冰冻地区车速大于60km/h时不应设计圆曲线。",
                        i + 1, radius);
        } else if (!BelowSuperelevatedRadius(radius, out, text)) {
            if (cold == 1) {
                out.Uses(m_dMinRadSnow);
                if (Less(radius, m_dMinRadSnow))
                    text.Format(
                        L"提示：第%d段平曲线中圆曲线半径为%.3f m，小于规范中的积雪冰冻地区最小半径%.3f m。",
                        i + 1, radius, m_dMinRadSnow);
            } else if (m_nSlopeChoice >= 0 && m_nSlopeChoice <= 2) {
                const double minimum = m_dMinRadCG[m_nSlopeChoice];
                // Choices 0, 1 and 2 stand for a superelevation of 2, 4 and 6 percent, the same
                // order in which GetAllRadius fills m_dMinRadCG. Any other choice is not compared
                // with a minimum.
                const int percent = 2 * (m_nSlopeChoice + 1);
                out.Uses(minimum);
                if (Less(radius, minimum))
                    text.Format(L"提示：第%d段平曲线中圆曲线半径为%.3f "
                                L"m，小于规范中的超高横坡=%d%%的最小半径%.3f m。",
                                i + 1, radius, percent, minimum);
            }
        }
        if (!text.IsEmpty()) out.Add(text + L"（规范33页 表5.3.2-1）");
    } else {
        const wchar_t* clause = IsCityRoad(grade)   ? L"（规范16页 表6.2.2）"
                                : IsHighRoad(grade) ? L"（规范29页 表7.3.2）"
                                : IsRoadRamp(grade) ? L"（规范62页 表11.3.3-1）"
                                                    : L"";
        text.Empty();
        // The radius without superelevation is looked at only when the radius already meets the
        // limit and the general value, so the arc gets just the most serious of these findings.
        if (BelowSuperelevatedRadius(radius, out, text)) {
            text += clause;
        } else if (IsCityRoad(grade) || IsHighRoad(grade)) {
            out.Uses(m_dMinRadNoCG);
            if (Less(radius, m_dMinRadNoCG)) {
                text.Format(L"提示：第%d段平曲线中圆曲线半径为%.3f m，小于规范中的不设超高最小半径%.3f m 。",
                            i + 1, radius, m_dMinRadNoCG);
                text += IsCityRoad(grade) ? L"（规范16页 表6.2.2）" : L"（规范29页 表7.4.1）";
            }
        }
        out.Add(text);
    }

    // Only an entry's first or last element can adjoin a straight.
    bool adjoins = false;
    // Checks the range itself, so the first and last entries can ask for a neighbour that does not
    // exist and get false.
    auto straightEntry = [this](int at) { return at >= 0 && at < m_nCount && m_qxDataArr[at].nQxType == 0; };
    if (n == 1)
        adjoins = (i >= 2 && straightEntry(i - 1)) || straightEntry(i + 1);
    else if (position == n - 1)
        adjoins = straightEntry(i + 1);
    else if (position == 0)
        adjoins = straightEntry(i - 1);
    // The rest concerns only an arc joined directly to a straight, with no spiral between them.
    if (!adjoins) return;

    text.Empty();
    if (IsCityRoad(grade)) {
        out.Uses(m_dCityNoHHMinRad);
        // A limit of 0 means GetAllGuiFanData could not read this radius and has already told the
        // user, so the comparison is skipped.
        if (m_dCityNoHHMinRad > 0 && Less(radius, m_dCityNoHHMinRad)) {
            text.Format(L"提示：第%d段平曲线中圆曲线半径为%.3f "
                        L"m，小于规范中规定的城市道路不设缓和曲线圆曲线最小半径%.3f m,由于与直"
                        L"线径向连接，因此应该设置缓和曲线。",
                        i + 1, radius, m_dCityNoHHMinRad);
            text += L"（规范16页 表6.2.4-1以及17页 表6.2.4-2）";
        }
    } else if (IsHighRoad(grade)) {
        out.Uses(m_dMinRadNoCG);
        if (Less(radius, m_dMinRadNoCG)) {
            // The threshold is the same for all highways, but the advice differs: fourth class
            // roads are told to add a transition for superelevation and widening, the others to
            // add a spiral.
            if (grade == kFourthClassHighway)
                text.Format(L"提示：第%d段平曲线中圆曲线半径为%.3f "
                            L"m，小于规范中规定的不设超高圆曲线最小半径%.3f m,由于与直线径向连"
                            L"接，因此应设置超高、加宽过渡段。",
                            i + 1, radius, m_dMinRadNoCG);
            else
                text.Format(L"提示：第%d段平曲线中圆曲线半径为%.3f "
                            L"m，小于规范中规定的不设超高圆曲线最小半径%.3f m,由于与直线径向连"
                            L"接，因此应该设置缓和曲线。",
                            i + 1, radius, m_dMinRadNoCG);
            text += L"（规范29页 7.4.1以及 表7.4.1）";
        }
    } else if (IsCityRamp(grade)) {
        // For city ramps GetAllRadius fills m_dMinRadNoCG from another column, and here it serves
        // as the smallest radius that needs no spiral.
        out.Uses(m_dMinRadNoCG);
        if (Less(radius, m_dMinRadNoCG)) {
            text.Format(L"提示：第%d段平曲线中圆曲线半径为%.3f "
                        L"m，小于规范中规定的不设缓和曲线的圆曲线极限最小半径%.3f m,由于与直线径"
                        L"向连接，因此应该设置缓和曲线。",
                        i + 1, radius, m_dMinRadNoCG);
            text += L"（规范33页 表5.3.2-1）";
        }
    }
    out.Add(text);
}

void CPMGuiFanJianCha::CheckCircleLen(double length, Findings& out) const {
    const bool city = IsCityRoad(m_nRoadGrade);
    // The limit is loaded for city roads and city ramps only, so other grades leave before it
    // could be noted as missing.
    if (!city && !IsCityRamp(m_nRoadGrade)) return;
    out.Uses(m_dCircleMinLen);
    if (!Less(length, m_dCircleMinLen)) return;
    CString text;
    text.Format(L"警告：第%d段平曲线中圆曲线长度为%.3fm，小于规范规定的圆曲线最小长度%.3f m 。",
                m_nCurIndex + 1, length, m_dCircleMinLen);
    text += city ? L"（规范16页 表6.2.3）" : L"（规范34页 表5.3.2-4）";
    out.Add(text);
}

// ---------------------------------------------------------------- spirals, curve lengths, switchbacks

void CPMGuiFanJianCha::CheckHHQX(int position, int spiralNumber, double length, double a,
                                 Findings& out) const {
    const int i = m_nCurIndex;
    const int grade = m_nRoadGrade;
    const HhQx::CQxData& entry = m_qxDataArr[i];
    CString text;
    // The least length applies to every grade and needs only the spiral itself; the parameter
    // rules further down need the radius of an adjoining arc as well.
    out.Uses(m_dHHQXMinLen);
    if (Less(length, m_dHHQXMinLen)) {
        text.Format(L"警告：第%d段平曲线中的第%d个缓和曲线单元长度为%.3f "
                    L"m，小于规范中规定的缓和曲线最小长度%.3f m 。",
                    i + 1, spiralNumber, length, m_dHHQXMinLen);
        text += IsCityRoad(grade)   ? L"（规范16页 表6.2.4-1以及17页 表6.2.4-2）"
                : IsHighRoad(grade) ? L"（规范29页 表7.4.3）"
                : IsCityRamp(grade) ? L"（规范34页 表5.3.2-2）"
                : IsRoadRamp(grade) ? L"（规范62页 表11.3.3-2）"
                                    : L"";
        out.Add(text);
    }
    // A spiral that makes up the whole entry has no arc beside it here, so its length is all that
    // is judged.
    if (entry.m_qxdyArr.GetSize() == 1) return;
    // The arc before the spiral is preferred and the one after it is the fallback. At either end
    // of the entry Element returns null, which IsKind rejects.
    const HhQx::CQxdy* circle = Element(entry, position - 1);
    if (!IsKind(circle, kArc)) circle = Element(entry, position + 1);
    if (!IsKind(circle, kArc)) return;
    const double radius = circle->R1;

    if (IsHighRoad(grade)) {
        // Small radii want a parameter no smaller than the radius: with R = 80, an A of 70 is
        // reported.
        if (Less(radius, 100) && a < radius) {
            text.Format(L"提示：第%d段平曲线中的第%d个缓和曲线单元的回旋线参数A=%."
                        L"3f，规范规定，当R小于100m时应取A ≥ R(%.3fm)(R为与"
                        L"该缓和曲线相连接的圆曲线半径)。",
                        i + 1, spiralNumber, a, radius);
            out.Add(text + L"（规范43页 9.2.4 (2)）");
        }
        // Large radii want a parameter of at most a third of the radius: with R = 3600 the bound
        // is 1200, so an A of 1250 is reported.
        if (Greater(radius, 3000) && Greater(a, radius / 3)) {
            text.Format(L"提示：第%d段平曲线中的第%d个缓和曲线单元的回旋线参数A=%."
                        L"3f，规范规定，当R大于3000m时应取A < R/3(%.3fm)(R为"
                        L"与该缓和曲线相连接的圆曲线半径)。",
                        i + 1, spiralNumber, a, radius / 3);
            out.Add(text + L"（规范43页 9.2.4 (2)）");
        }
    } else if (IsCityRamp(grade)) {
        out.Uses(m_dHXQXMinA);
        // One finding covers both bounds, since the message states the two together. With R = 60
        // the upper bound is 90.
        if (Greater(a, 1.5 * radius) || Less(a, m_dHXQXMinA)) {
            text.Format(L"提示：第%d段平曲线中的第%d个缓和曲线单元的回旋线参数A=%.3f，规范规定，回旋曲线中A "
                        L"≤ 1.5R(%.3f)，同时A应"
                        L"不小于%.3f。",
                        i + 1, spiralNumber, a, 1.5 * radius, m_dHXQXMinA);
            out.Add(text + L"（规范33页 5.3.2 2及表5.3.2-3）");
        }
    } else if (IsRoadRamp(grade)) {
        out.Uses(m_dHXQXMinA);
        if (Less(a, m_dHXQXMinA)) {
            text.Format(L"提示：第%d段平曲线中的第%d个缓和曲线单元的回旋线参数A=%."
                        L"3f，规范规定，回旋曲线中A应不小于%.3f。",
                        i + 1, spiralNumber, a, m_dHXQXMinA);
            out.Add(text + L"（规范62页 表11.3.3-2）");
        }
    }
}

void CPMGuiFanJianCha::CheckPQXLen(double totalLength, Findings& out) const {
    const int i = m_nCurIndex;
    const int grade = m_nRoadGrade;
    const bool city = IsCityRoad(grade), high = IsHighRoad(grade);
    const wchar_t* clause = city ? L"（规范16页 表6.2.3）" : high ? L"（规范33页 表7.8.1）" : L"";
    CString text;
    out.Uses(m_dPQXMinLenLimit);
    out.Uses(m_dPQXMinLenGeneral);
    // Below the limit value is a warning, and between the limit and the general value a hint. Only
    // one of the two is added, though the small-deflection rule below can add a second finding for
    // the same curve.
    if (Less(totalLength, m_dPQXMinLenLimit)) {
        text.Format(L"警告：第%d个平曲线单元的总长度为%.3fm，小于规范规定的平曲线最小长度极限值%.3f m 。",
                    i + 1, totalLength, m_dPQXMinLenLimit);
        out.Add(text + clause);
    } else if (Less(totalLength, m_dPQXMinLenGeneral)) {
        text.Format(L"提示：第%d个平曲线单元的总长度为%.3fm，小于规范规定的平曲线最小长度一般值%.3f m 。",
                    i + 1, totalLength, m_dPQXMinLenGeneral);
        out.Add(text + (IsCityRamp(grade) ? L"（规范34页 表5.3.2-4）" : clause));
    }

    const double degrees = Deflection(m_qxDataArr[i]) * 180.0 / ge::kPi;
    // The required length grows as the angle shrinks. Holding the divisor at 2 degrees or more
    // stops that growth and avoids dividing by zero; the message still shows the real angle.
    const double divisor = Less(degrees, kLeastDeflection) ? kLeastDeflection : degrees;
    // Only highways have this rule, and it covers deflections up to 7 degrees, the margin
    // included. Leaving before Uses keeps the other grades from noting a limit they do not load.
    if (divisor - kSmallDeflection >= kLimitTol || !high) return;
    out.Uses(m_dPQXAngle7Len);
    // The table gives a numerator in metres times degrees. With 700, a curve of 5 degrees needs
    // 140 m, and one of 1.5 degrees needs 700 / 2 = 350 m.
    const double required = m_dPQXAngle7Len / divisor;
    if (!Less(totalLength, required)) return;
    text.Format(L"提示：第%d个平曲线单元转角（=%.3f度）小于7度，且总长度（=%."
                L"3fm）小于规范规定的平曲线长度一般值%.3f m 。",
                i + 1, degrees, totalLength, required);
    out.Add(text + L"（规范33页 表7.8.2）");
}

void CPMGuiFanJianCha::CheckHTQX(Findings& out) const {
    const int i = m_nCurIndex;
    const int grade = m_nRoadGrade;
    CString text;
    // On these classes the switchback itself is the finding, so its radii and spirals are not
    // measured.
    if (grade == kExpressHighway || grade == kFirstClassHighway || grade == kSecondClassHighway) {
        text.Format(L"警告：第%d个平曲线单元为回头曲线,只有在三、四级公路中才能采用回头曲线。", i + 1);
        out.Add(text + L"（规范34页 7.10.1）");
        return;
    }
    if (grade != kThirdClassHighway && grade != kFourthClassHighway) return;
    const HhQx::CQxData& entry = m_qxDataArr[i];
    int arcs = 0, spirals = 0;
    for (INT_PTR k = 0; k < entry.m_qxdyArr.GetSize(); ++k) {
        const HhQx::CQxdy& element = entry.m_qxdyArr[k];
        if (element.nType == kArc) {
            // Counted before the comparison, so the number in the message is the arc's place among
            // all arcs of the curve and not among the failing ones.
            ++arcs;
            out.Uses(m_dHTQXMinRad);
            if (!Less(element.R1, m_dHTQXMinRad)) continue;
            text.Format(L"警告：第%d个平曲线单元为回头曲线,其中的第%d个圆曲线单元半径（%.3f "
                        L"m）小于规范规定的圆曲线最小半径（%.3f "
                        L"m）。",
                        i + 1, arcs, element.R1, m_dHTQXMinRad);
            out.Add(text + L"（规范35页 表7.10.3）");
        } else if (element.nType == kSpiral) {
            ++spirals;
            out.Uses(m_dHTQXMinHHLen);
            if (!Less(element.L, m_dHTQXMinHHLen)) continue;
            text.Format(L"警告：第%d个平曲线单元为回头曲线,其中的第%d个缓和曲线单元长度（%.3f "
                        L"m）小于规范规定的缓和曲线最小长度（%."
                        L"3f m）。",
                        i + 1, spirals, element.L, m_dHTQXMinHHLen);
            out.Add(text + L"（规范35页 表7.10.3）");
        }
    }
}

// ---------------------------------------------------------------- combinations

void CPMGuiFanJianCha::CheckCurveS(Findings& out) const {
    const int i = m_nCurIndex;
    if (i + 1 >= m_nCount) return;
    const HhQx::CQxData& entry = m_qxDataArr[i];
    const HhQx::CQxData& next = m_qxDataArr[i + 1];
    // An S-curve is two spirals meeting directly between opposite turns. Entries that turn the
    // same way belong to CheckTXYQX instead.
    if (entry.k == next.k) return;
    const HhQx::CQxdy* first = LastElement(entry);
    const HhQx::CQxdy* second = Element(next, 0);
    if (!IsKind(first, kSpiral) || !IsKind(second, kSpiral)) return;
    const double a1 = first->A, a2 = second->A;

    bool haveR1 = false, haveR2 = false;
    double r1 = 0, r2 = 0;
    const INT_PTR n = entry.m_qxdyArr.GetSize();
    // The circle belonging to the first spiral lies just before it. If the entry is that spiral
    // alone, the circle is sought at the end of the previous entry; failing to find an arc there
    // drops only the comparison of radii, not that of the parameters.
    if (n >= 2) {
        const HhQx::CQxdy* circle = Element(entry, n - 2);
        if (!IsKind(circle, kArc)) return;
        haveR1 = true;
        r1 = circle->R1;
    } else {
        if (i < 1) return;
        const HhQx::CQxdy* circle = LastElement(m_qxDataArr[i - 1]);
        if (IsKind(circle, kArc)) {
            haveR1 = true;
            r1 = circle->R1;
        }
    }
    if (next.m_qxdyArr.GetSize() >= 2) {
        const HhQx::CQxdy* circle = Element(next, 1);
        if (!IsKind(circle, kArc)) return;
        haveR2 = true;
        r2 = circle->R1;
    } else {
        if (i + 2 >= m_nCount) return;
        const HhQx::CQxdy* circle = LastElement(m_qxDataArr[i + 2]);
        if (IsKind(circle, kArc)) {
            haveR2 = true;
            r2 = circle->R1;
        }
    }

    CString text;
    if (IsHighRoad(m_nRoadGrade)) {
        if (a2 > 0) { // a spiral without a parameter has no ratio
            const double q = a1 / a2;
            // With A2 up to 200 the ratio is reported from 1.5 on, otherwise only beyond 2. So
            // 270/180 = 1.5 is reported, 450/300 = 1.5 is not, and 660/300 = 2.2 is.
            if (a2 - 200 < kSpiralParamTol && AtLeast(q, 1.5)) {
                text.Format(L"提示：第%"
                            L"d个平曲线为S型曲线，相邻两个回旋线的参数宜相等。当采用不同的参数时，A1与A2之比"
                            L"应小于2.0，有条件"
                            L"时以小于1.5为宜。当A2≤200时，A1与A2之比应小于1.5。当前A1/A2=%.3f/%.3f=%.3f 。",
                            i + 1, a1, a2, q);
                out.Add(text + L"（规范43页 9.2.4 (3)）");
            } else if (Greater(q, 2)) {
                text.Format(L"提示：第%"
                            L"d个平曲线为S型曲线，相邻两个回旋线的参数宜相等。当采用不同的参数时，A1与A2之比"
                            L"应小于2.0，有条件"
                            L"时以小于1.5为宜，当前A1/A2=%.3f/%.3f=%.3f 。",
                            i + 1, a1, a2, q);
                out.Add(text + L"（规范43页 9.2.4 (3)）");
            }
        }
        // Both circles must be known. The radii are put in order first, so the ratio is at least
        // about 1 whichever curve comes first: 200 and 500 give 2.5 and are reported.
        if (haveR1 && haveR2) {
            double larger = r1, smaller = r2;
            if (r2 - r1 > kLimitTol) {
                larger = r2;
                smaller = r1;
            }
            if (smaller > 0 && Greater(larger / smaller, 2)) {
                text.Format(L"提示：第%d个平曲线为S型曲线，两圆半径之比不宜过大，以R1/R2 ≤ "
                            L"2（R2<R1）为宜，当前R1/R2=%.3f/%.3f=%.3f。",
                            i + 1, larger, smaller, larger / smaller);
                out.Add(text + L"（规范43页 9.2.4 (3)）");
            }
        }
    } else if (IsCityRamp(m_nRoadGrade)) {
        if (a2 > 0 && AtLeast(a1 / a2, 1.5)) {
            text.Format(L"提示：第%d个平曲线为S型曲线，规范中规定其参数宜相等，不相等时其比值应小于1."
                        L"5，当前A1=%.3f A2=%.3f。",
                        i + 1, a1, a2);
            out.Add(text + L"（规范34页 5.3.2 2）");
        }
    }
}

// Looks for two arcs of the same turning joined without a spiral, inside one entry or across two,
// and decides whether the standard wants a spiral between them. Ramps are judged by the ratio of
// radii alone; highways go through the exemptions and then the conditions in turn, ending with at
// most one finding.
void CPMGuiFanJianCha::CheckTXYQX(Findings& out) const {
    const int i = m_nCurIndex;
    const HhQx::CQxData& entry = m_qxDataArr[i];
    const INT_PTR n = entry.m_qxdyArr.GetSize();
    const HhQx::CQxdy* e1 = nullptr;
    const HhQx::CQxdy* e2 = nullptr;
    // Remember which entry each arc came from, because the search for the small circle's spiral
    // further down has to run in the right entry.
    int holder1 = i, holder2 = i;
    if (entry.nQxType == 4) {
        if (n < 2) return;
        e1 = Element(entry, 0);
        e2 = Element(entry, 1);
    } else if (entry.nQxType == 13) {
        if (n < 2) return;
        // Takes the first arc that has an element after it. If that element is no arc, the kind
        // test below ends the check.
        for (INT_PTR k = 0; k + 1 < n && e1 == nullptr; ++k) {
            if (!IsKind(Element(entry, k), kArc)) continue;
            e1 = Element(entry, k);
            e2 = Element(entry, k + 1);
        }
    } else {
        // For other types the joint is between this entry and the next one. A different turning is
        // no compound curve, and the last entry has no joint.
        if (i + 1 >= m_nCount || m_qxDataArr[i + 1].k != entry.k) return;
        e1 = LastElement(entry);
        e2 = Element(m_qxDataArr[i + 1], 0);
        holder2 = i + 1;
    }
    if (!IsKind(e1, kArc) || !IsKind(e2, kArc)) return;

    const double r1 = e1->R1, r2 = e2->R1;
    double small = r2, big = r1;
    int smallHolder = holder2;
    // With radii equal within the margin, the second arc is taken as the small one.
    if (r1 < r2 - kLimitTol) {
        small = r1;
        big = r2;
        smallHolder = holder1;
    }
    if (small <= 0) return; // no circle to compare with
    const double ratio = big / small;
    CString text;
    if (IsRoadRamp(m_nRoadGrade) && Greater(ratio, 1.5)) {
        text.Format(L"提示：第%d段平曲线处有同向圆曲线径相连接，其中小圆曲线半径为%.3f m，大圆曲线半径为%.3f "
                    L"m，规范中规定大小半径之比"
                    L"不应大于1.5，因此两圆曲线径相连接时应该设置缓和曲线。",
                    i + 1, small, big);
        out.Add(text + L"（规范63页 11.3.3 (5)）");
    }
    if (!IsHighRoad(m_nRoadGrade)) return; // what follows is for highways only
    out.Uses(m_dMinRadNoCG);
    // Two arcs of the same radius need no transition, and neither does a small circle that already
    // reaches the radius without superelevation. If that radius was not loaded, its negative value
    // ends the check here too, after Uses has noted it.
    if (KV::IsDoubleEQ(small, big, kCompoundSameRadius) || small - m_dMinRadNoCG > -kLimitTol) return;

    AcGePoint3d c1, c2;
    if (!GetCircleCenter(e1->spt, e1->ept, r1, e1->L, entry.k, c1)) return;
    if (!GetCircleCenter(e2->spt, e2->ept, r2, e2->L, entry.k, c2)) return;
    // The clearance between the circles when the small one lies inside the large one. Radii of 600
    // and 300 with centres 299.8 apart leave 0.2; circles that touch from inside leave 0.
    const double gap = big - std::hypot(c2.x - c1.x, c2.y - c1.y) - small;

    // The critical radius is not loaded for fourth class highways, so it is not noted as missing
    // for them.
    if (m_nRoadGrade != kFourthClassHighway) out.Uses(m_dFQXMinRad);
    // A small circle at or under the critical radius needs the spiral whatever the other
    // conditions say, so the check stops with this finding.
    if (small - m_dFQXMinRad <= kLimitTol) {
        text.Format(L"提示：第%d段平曲线处有半径不同的同向圆曲线径向连接，其中小圆半径(=%.3f)"
                    L"小于或等于规范中规定的复曲线中小圆临界曲线半"
                    L"径(=%.3f),因此两圆曲线径向连接时应该设置缓和曲线。",
                    i + 1, small, m_dFQXMinRad);
        out.Add(text + L"（规范29页 7.4.2）");
        return;
    }
    // The small circle's own spiral, when it has one beside an arc past the
    // curve's first element.
    const HhQx::CQxData& smallCurve = m_qxDataArr[smallHolder];
    const HhQx::CQxdy* spiral = nullptr;
    for (INT_PTR p = 1; p < smallCurve.m_qxdyArr.GetSize() && spiral == nullptr; ++p) {
        if (!IsKind(Element(smallCurve, p), kArc)) continue;
        if (IsKind(Element(smallCurve, p - 1), kSpiral))
            spiral = Element(smallCurve, p - 1);
        else if (IsKind(Element(smallCurve, p + 1), kSpiral))
            spiral = Element(smallCurve, p + 1);
    }
    if (spiral != nullptr) out.Uses(m_dHHQXMinLen);
    // Needs a spiral at least as long as the minimum as well as a clearance of 0.1 m. When either
    // fails, the ratio of the radii decides below.
    if (spiral != nullptr && AtLeast(spiral->L, m_dHHQXMinLen) && AtLeast(gap, kShiftDifference)) {
        text.Format(L"提示：第%"
                    L"d段平曲线处有半径不同的同向圆曲线径向连接，小圆按最小回旋线长度设置回旋线时，大圆与小圆"
                    L"的内移值之差大于或"
                    L"等于0.10m，其中的两个圆曲线径向连接时应该设置缓和曲线。",
                    i + 1);
    } else if (m_nSpeed >= 80 && AtLeast(ratio, 1.5)) {
        // The allowed ratio depends on the speed. Radii of 540 and 300, a ratio of 1.8, are
        // reported at 80 km/h but not at 60, where the ratio has to reach 2.
        text.Format(L"提示：第%d段平曲线处有半径不同的同向圆曲线径向连接，设计速度(%dkm/h)>=80km/"
                    L"h时,大圆与小圆半径之比（=%.3f）大于"
                    L"1.5,其中的两个圆曲线径向连接时应该设置缓和曲线。",
                    i + 1, m_nSpeed, ratio);
    } else if (m_nSpeed < 80 && AtLeast(ratio, 2)) {
        text.Format(L"提示：第%d段平曲线处有半径不同的同向圆曲线径向连接，设计速度(%dkm/h)<80km/"
                    L"h时,大圆与小圆半径之比（=%.3f）大于"
                    L"2,其中的两个圆曲线径向连接时应该设置缓和曲线。",
                    i + 1, m_nSpeed, ratio);
    } else {
        return;
    }
    out.Add(text + L"（规范29页 7.4.2）");
}

void CPMGuiFanJianCha::CheckCurveL(Findings& out) const {
    const int i = m_nCurIndex;
    if (!IsHighRoad(m_nRoadGrade)) return;
    const HhQx::CQxData& entry = m_qxDataArr[i];
    const INT_PTR n = entry.m_qxdyArr.GetSize();
    if (n < 1 || i >= m_nCount - 1) return;
    const HhQx::CQxdy* spiral = nullptr;
    const HhQx::CQxdy* circle1 = nullptr;
    const HhQx::CQxdy* circle2 = nullptr;
    // Each circle needs its own turning to find its centre. Within one entry both share the
    // entry's; for type 9 they are replaced by the neighbours' values.
    int turn1 = entry.k, turn2 = entry.k;
    // Type 9 is an entry whose spiral joins the last arc of the previous entry to the first arc of
    // the next, so both neighbours must exist.
    if (entry.nQxType == 9) {
        if (i < 1) return;
        spiral = Element(entry, 0);
        circle1 = LastElement(m_qxDataArr[i - 1]);
        circle2 = Element(m_qxDataArr[i + 1], 0);
        turn1 = m_qxDataArr[i - 1].k;
        turn2 = m_qxDataArr[i + 1].k;
        if (!IsKind(circle1, kArc) || !IsKind(circle2, kArc)) return;
    } else if (entry.nQxType == 5) {
        // Type 5 holds the whole egg curve in one entry. The search starts at index 2 and takes
        // the first spiral with an arc on each side, which skips the spirals leading in and out.
        for (INT_PTR p = 2; p + 1 < n && spiral == nullptr; ++p) {
            if (!IsKind(Element(entry, p), kSpiral)) continue;
            if (!IsKind(Element(entry, p - 1), kArc) || !IsKind(Element(entry, p + 1), kArc)) continue;
            spiral = Element(entry, p);
            circle1 = Element(entry, p - 1);
            circle2 = Element(entry, p + 1);
        }
        if (spiral == nullptr) return;
    } else {
        return;
    }

    double r1 = circle1->R1, r2 = circle2->R1;
    // From here r1 is the larger radius and r2 the smaller. The circle pointers are not swapped
    // with them, so the centres below must be computed from the radii in circle1 and circle2, not
    // from r1 and r2.
    if (r2 - r1 > kLimitTol) std::swap(r1, r2);
    if (r1 <= 0 || r2 <= 0) return; // no circles to compare
    const double a = spiral->A;
    CString text;
    // With a small circle of 200 m the parameter should lie between 100 and 200.
    if (Less(a, r2 / 2) || Greater(a, r2)) {
        text.Format(L"提示：第%d个平曲线为卵型曲线，回旋线参数A宜在一定的界限之内：（R2/2 = %.3f）<= A <= "
                    L"（R2 = %.3f）,R2为小圆半径,"
                    L"当前A=%.3f。",
                    i + 1, r2 / 2, r2, a);
        out.Add(text + L"（规范43页 9.2.4 (4)）");
    }
    const double ratio = r2 / r1;
    // Radii of 200 and 500 give 0.4 and pass; 450 and 500 give 0.9 and are reported. All three
    // tests of this method are independent, so one curve can collect three findings.
    if (Less(ratio, 0.2) || Greater(ratio, 0.8)) {
        text.Format(L"提示：第%d个平曲线为卵型曲线，两圆曲线半径之比宜在一定的界限之内：0.2<= R2/R1<= "
                    L"0.8,R2为小圆半径,当前R2/R1=%."
                    L"3f/%.3f=%.3f。",
                    i + 1, r2, r1, ratio);
        out.Add(text + L"（规范43页 9.2.4 (4)）");
    }
    AcGePoint3d c1, c2;
    if (!GetCircleCenter(circle1->spt, circle1->ept, circle1->R1, circle1->L, turn1, c1)) return;
    if (!GetCircleCenter(circle2->spt, circle2->ept, circle2->R1, circle2->L, turn2, c2)) return;
    // The distance between centres does not depend on their order, so the swapped radii do no harm
    // here. Radii of 500 and 200 with centres 298 apart leave 2, and 2 / 200 = 0.01 lies within
    // the bounds.
    const double gap = r1 - std::hypot(c2.x - c1.x, c2.y - c1.y) - r2;
    const double u = gap / r2;
    // The gap of an egg curve's circles over the smaller radius lies within these.
    constexpr double kEggLeastGap = 0.003, kEggMostGap = 0.03;
    // The usual margin of 0.001 would be a third of the lower bound of 0.003, so the tighter one
    // is used.
    if (u - kEggLeastGap < -kSpiralParamTol || u - kEggMostGap > kSpiralParamTol) {
        text.Format(L"提示：第%d个平曲线为卵型曲线，两圆曲线间距宜在一定的界限之内：0.003<= D/R2<= "
                    L"0.03,R2为小圆半径，当前D/R2=%.3f/%."
                    L"3f=%.3f。",
                    i + 1, gap, r2, u);
        out.Add(text + L"（规范43页 9.2.4 (4)）");
    }
}

// Nothing is measured: the type of the entry alone brings this advice, for highways only.
CString CPMGuiFanJianCha::CheckCurveT() const {
    CString text;
    if (!IsHighRoad(m_nRoadGrade)) return text;
    text.Format(L"提示：第%d段平曲线为凸形曲线，凸形曲线只有在路线严格受地形限制,"
                L"且对接点的曲率半径相当大时方可采用。",
                m_nCurIndex + 1);
    return text + L"（规范43页 9.2.4 (5)）";
}

// As with the convex curve, the type alone is enough and other grades get empty text, which
// Findings drops.
CString CPMGuiFanJianCha::CheckCurveC() const {
    CString text;
    if (!IsHighRoad(m_nRoadGrade)) return text;
    text.Format(L"提示：第%d段平曲线为C形曲线，C形曲线仅限于地形条件特殊困难，路线严格受限制时方可使用。",
                m_nCurIndex + 1);
    return text + L"（规范43页 9.2.4 (7)）";
}

// Finds an arc's centre from its end points, radius and length. It returns false without touching
// center when the input is unusable or the geometry library rejects the arc; on success only x and
// y are set.
bool CPMGuiFanJianCha::GetCircleCenter(const AcGePoint3d& start, const AcGePoint3d& end, double radius,
                                       double length, int turn, AcGePoint3d& center) {
    // Written as a negation so that a radius that is not a number is refused along with zero and
    // negative ones.
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(length)) return false;
    // A bulge is the tangent of a quarter of the included angle, and that angle is length /
    // radius. R = 100 and L = 157.08 give a right angle and a bulge of about 0.414.
    const double bulge = std::tan(length / (4 * radius));
    const AcGePoint2d a(start.x, start.y), b(end.x, end.y);
    AcGeCircArc2d arc;
    AcGe::ErrorCondition error = AcGe::kOk;
    // A positive bulge runs counterclockwise from the first point to the second, so the end points
    // are exchanged for the other turning. Without this the centre would land on the wrong side of
    // the chord.
    if (turn == -1)
        arc.set(a, b, bulge, true, error);
    else
        arc.set(b, a, bulge, true, error);
    if (error != AcGe::kOk) return false;
    center.x = arc.center().x;
    center.y = arc.center().y;
    return true;
}

// ---------------------------------------------------------------- the criteria database

bool CPMGuiFanJianCha::CntToCriterion() {
    if (g_pVorlAppInfo == nullptr) return false;
    const CString settings = g_pVorlAppInfo->UserSettingsDir();
    const CString install = g_pVorlAppInfo->Location();
    if (settings.IsEmpty()) return false;
    CString working;
    working.Format(L"%s\\criterion.mdb", settings.GetString());
    // The database is used from the user's settings folder. It is copied there from the
    // installation only when it is absent, so a copy already present is used as it stands.
    if (!DL::CoreIsExist(working)) {
        if (install.IsEmpty()) return false;
        CString system;
        system.Format(L"%s\\Sys\\criterion.mdb", install.GetString());
        if (!DL::CoreIsExist(system)) return false;
        CreateDirectory(settings, nullptr); // the copy below says whether it worked
        if (!CopyFile(system, working, FALSE)) return false;
    }
    return m_ado->OpenAccess(working) == 1;
}

// Returns the number of rows, or a negative number after telling the user that the query failed.
// An empty result is no error here; callers judge it themselves.
int CPMGuiFanJianCha::Query(const CString& sql, CStringArray& values) {
    m_strSQL = sql;
    const int rows = m_ado->GetRecordFromDB(sql, values);
    if (rows < 0) ShowError(L"查询数据库失败，请重试。");
    return rows;
}

// Delivers the first cell of the result. A null notFound makes an empty result silent, for a
// caller that can carry on without the value; a failed query is still shown by Query.
bool CPMGuiFanJianCha::QueryValue(const CString& sql, const wchar_t* notFound, CString& value) {
    CStringArray values;
    if (Query(sql, values) < 0) return false;
    if (values.GetSize() == 0) {
        if (notFound != nullptr) ShowError(notFound);
        return false;
    }
    value = values[0];
    return true;
}

// Translates the design speed into the code that keys most of the limit tables, so it must succeed
// before they are read. The speed comes from m_nSpeed and not from a parameter.
bool CPMGuiFanJianCha::GetSpeedID(RoadPub::RoadGrade grade, int& speedCode) {
    CString sql, value;
    sql.Format(L"select Speed_Code from Speed where Road_Grade=%d and Speed=%d", static_cast<int>(grade),
               m_nSpeed);
    if (!QueryValue(sql, L"指定的车速在《各级公路计算行车速度》规范中不存在！", value)) return false;
    double code = 0;
    if (!CriterionNumber(value, L"Speed", code)) return false;
    speedCode = static_cast<int>(code);
    return true;
}

// Besides the three radii it returns, it fills m_dMinRadSnow and m_dMinRadCG for city ramps. The
// query selects all columns, so the numbers passed to column depend on the order of columns in the
// table.
bool CPMGuiFanJianCha::GetAllRadius(int speedCode, double& limitRadius, double& generalRadius,
                                    double& noSuperRadius) {
    constexpr int kColumns = 10;
    CString sql;
    sql.Format(L"select * from Road_Min_Rad where Speed_Code=%d", speedCode);
    CStringArray values;
    if (Query(sql, values) < 0) return false;
    if (values.GetSize() != kColumns) { // no row, several rows, or a row of another shape
        ShowError(L"指定的车速在《各级公路圆曲线最小半径》规范中不存在！");
        return false;
    }
    // An empty cell is a radius the standard does not give for the speed:
    // left unloaded, so that the check says it did not judge it.
    bool read = true;
    // Takes column numbers counted from 1. Once one cell has proved unreadable the rest are not
    // parsed, so the user sees a single message; read then makes the whole method fail.
    auto column = [&values, &read](int number) {
        const CString& text = values[number - 1];
        double value = kNotGiven;
        if (!text.IsEmpty()) read = read && CriterionNumber(text, L"Road_Min_Rad", value);
        return value;
    };
    const int grade = m_nRoadGrade;
    limitRadius = column(2);
    generalRadius = column(3);
    // The same fields are filled from different columns by grade. City ramps use column 7 as the
    // radius without a spiral, highways use 5 for a slope choice other than 0, and the remaining
    // cases use 4.
    if (IsCityRamp(grade)) {
        noSuperRadius = column(7);
        m_dMinRadSnow = column(6);
        for (int k = 0; k < 3; ++k)
            m_dMinRadCG[k] = column(8 + k);
    } else if (IsHighRoad(grade) && m_nSlopeChoice != 0) {
        noSuperRadius = column(5);
    } else {
        noSuperRadius = column(4);
    }
    return read;
}

bool CPMGuiFanJianCha::GetHHQXLen(int speedCode, double& length) {
    CString sql, value;
    sql.Format(L"select Min_Len from Road_HHQX_MinLen where Speed_Code=%d", speedCode);
    if (!QueryValue(sql, L"指定的车速在《各级公路缓和曲线最小长度》规范中不存在！", value)) return false;
    return CriterionNumber(value, L"Road_HHQX_MinLen", length);
}

bool CPMGuiFanJianCha::GetFQXRad(int speedCode, double& radius) {
    CString sql, value;
    sql.Format(L"select MinRad from FQX_MinRad where Speed_Code=%d", speedCode);
    if (!QueryValue(sql, L"指定的车速在《复曲线中的小圆临界曲线半径》规范中不存在！", value)) return false;
    return CriterionNumber(value, L"FQX_MinRad", radius);
}

bool CPMGuiFanJianCha::GetPQXLen(int speedCode, double& generalLength, double& limitLength) {
    constexpr int kColumns = 3;
    CString sql;
    sql.Format(L"select * from Road_PQX_MinLen where Speed_Code=%d", speedCode);
    CStringArray values;
    if (Query(sql, values) < 0) return false;
    if (values.GetSize() != kColumns) {
        ShowError(L"指定的车速在《各级公路平曲线最小长度》规范中不存在！");
        return false;
    }
    // The row holds the speed code, then the general length, then the limit. An unreadable general
    // length stops the evaluation, leaving limitLength unset.
    return CriterionNumber(values[1], L"Road_PQX_MinLen", generalLength) &&
           CriterionNumber(values[2], L"Road_PQX_MinLen", limitLength);
}

// The value is not a length yet: CheckPQXLen divides it by the deflection in degrees.
bool CPMGuiFanJianCha::GetPQXLenAngel7(int speedCode, double& numerator) {
    CString sql, value;
    sql.Format(L"select MinLen from Road_PQX_SA_MinLen where Speed_Code=%d", speedCode);
    if (!QueryValue(sql, L"指定的车速在《公路转角小于等于7度时的平曲线长度》规范中不存在！", value))
        return false;
    return CriterionNumber(value, L"Road_PQX_SA_MinLen", numerator);
}

// This table is keyed by the two speeds themselves, not by the speed code.
bool CPMGuiFanJianCha::GetHTQXData(int speed, int switchbackSpeed, double& radius, double& spiralLength) {
    constexpr int kColumns = 7;
    CString sql;
    sql.Format(L"select * from Road_HTQX_ZhiBiao where Speed=%d and DesignSpeed=%d", speed, switchbackSpeed);
    CStringArray values;
    if (Query(sql, values) < 0) return false;
    if (values.GetSize() != kColumns) return true; // the limits stay as they were
    return CriterionNumber(values[2], L"Road_HTQX_ZhiBiao", radius) &&
           CriterionNumber(values[3], L"Road_HTQX_ZhiBiao", spiralLength);
}

// Stays quiet when there is no row, since the caller goes on without this limit.
bool CPMGuiFanJianCha::GetCity_NoHHQX_MinRad(int speedCode, double& radius) {
    CString sql, value;
    sql.Format(L"select MinRad from City_NoHHQX_MinRad where Speed_Code=%d", speedCode);
    if (!QueryValue(sql, nullptr, value)) return false;
    return CriterionNumber(value, L"City_NoHHQX_MinRad", radius);
}

bool CPMGuiFanJianCha::GetHXQX_A(int speedCode, double& a) {
    CString sql, value;
    sql.Format(L"select A_Value from Road_HXQX_A where Speed_Code=%d", speedCode);
    if (!QueryValue(sql, L"指定的车速在《匝道回旋曲线参数》规范中不存在!", value)) return false;
    return CriterionNumber(value, L"Road_HXQX_A", a);
}

bool CPMGuiFanJianCha::GetCircle_MinLen(int speedCode, double& length) {
    CString sql, value;
    sql.Format(L"select Min_Len from Road_Circle_MinLen where Speed_Code=%d", speedCode);
    if (!QueryValue(sql, L"指定的车速在《圆曲线最小长度》规范中不存在!", value)) return false;
    return CriterionNumber(value, L"Road_Circle_MinLen", length);
}

// Reads the limits that the grade and the switched-on checks call for, stopping at the first
// failure with its reason in message. True does not mean message is empty, as the city road case
// below shows.
bool CPMGuiFanJianCha::GetAllGuiFanData(CString& message) {
    const int grade = m_nRoadGrade;
    if (!CntToCriterion()) {
        message = L"提示：连接数据库失败.";
        return false;
    }
    if (!GetSpeedID(m_nRoadGrade, m_nSpeedCode)) {
        message = L"提示：从数据库中查询车速时失败.";
        return false;
    }
    if (!GetAllRadius(m_nSpeedCode, m_dMinRadLimit, m_dMinRadGeneral, m_dMinRadNoCG)) {
        message = L"提示：从数据库中查询圆曲线半径时失败.";
        return false;
    }
    if ((IsCityRoad(grade) || IsCityRamp(grade)) && !GetCircle_MinLen(m_nSpeedCode, m_dCircleMinLen)) {
        message = L"提示：从数据库中查询圆曲线最小长度时失败.";
        return false;
    }
    if (IsCityRoad(grade) && !GetCity_NoHHQX_MinRad(m_nSpeedCode, m_dCityNoHHMinRad)) {
        // This failure is not fatal: the message tells the user that the check is left out, and
        // the 0 makes CheckCircleRad skip it.
        message = L"提示：从数据库中查询城市道路不设缓和曲线最小半径时失败,将不检查是否应设置缓和曲线.";
        m_dCityNoHHMinRad = 0;
    }
    if (m_bHHQX) {
        if (!GetHHQXLen(m_nSpeedCode, m_dHHQXMinLen)) {
            message = L"提示：从数据库中查询缓和曲线最小长度时失败.";
            return false;
        }
        // The range test relies on the highway classes from kExpressHighway to kThirdClassHighway
        // having consecutive values. Fourth class roads have no critical radius loaded, which
        // CheckTXYQX takes into account.
        if (grade >= kExpressHighway && grade <= kThirdClassHighway &&
            !GetFQXRad(m_nSpeedCode, m_dFQXMinRad)) {
            message = L"提示：从数据库中查询复曲线中的小圆临界曲线半径时失败.";
            return false;
        }
        if ((IsCityRamp(grade) || IsRoadRamp(grade)) && !GetHXQX_A(m_nSpeedCode, m_dHXQXMinA)) {
            message = L"提示：从数据库查询回旋曲线参数时失败.";
            return false;
        }
    }
    if (m_bPQXLen) {
        if (!GetPQXLen(m_nSpeedCode, m_dPQXMinLenGeneral, m_dPQXMinLenLimit)) {
            message = L"提示：从数据库中查询平曲线最小长度时失败.";
            return false;
        }
        // Only the highways' rule measures a small deflection's curve length.
        if (IsHighRoad(grade) && !GetPQXLenAngel7(m_nSpeedCode, m_dPQXAngle7Len)) {
            message = L"提示：从数据库中查询公路转角小于或等于7度时的平曲线长度时失败.";
            return false;
        }
    }
    // Needed only for the two classes whose switchbacks are measured; on higher classes CheckHTQX
    // reports the curve without any limit.
    if (m_bHTQX && (grade == kThirdClassHighway || grade == kFourthClassHighway) &&
        !GetHTQXData(m_nSpeed, m_nHTSpeed, m_dHTQXMinRad, m_dHTQXMinHHLen)) {
        message = L"提示：从数据库中查询回头曲线极限指标时失败.";
        return false;
    }
    return true;
}
