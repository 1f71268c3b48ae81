/*
 * Ties the drawing's coordinates to survey coordinates and keeps the result as a record in the
 * drawing. Two pages offer the two ways in: two points known in both systems, or one such point
 * and a north angle. Each page reads the record when it opens, and on confirmation computes a base
 * point and north angle, writes the record and closes the dialog around it. Survey pairs are held
 * as (X, Y) where X runs along the drawing's y, so the axes are swapped wherever the two systems
 * meet.
 */
#include "setupdesk/settings/coordrelation.h"
#include "commonkit/strtools.h"
#include "commonkit/inisetting.h"

#include "commonkit/message.h"
#include "drafting/arxutil.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/settingsfile.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/vector2d.h"

#include <cmath>
#include <cstdlib>

namespace setupdesk {
namespace {

// Both pages read and write under these names, and drawings already saved carry them, so a changed
// name loses the stored relation. Items in the record go by position: 1 marker, 2 base point as
// (b1, b2, 0), 3 north in degrees, 4 and 5 first drawing and survey point, 6 and 7 the second
// pair, which the two-point page alone writes.
constexpr const wchar_t* kDictionary = L"KV_VR_DATA_DICT";
constexpr const wchar_t* kRecord = L"KVVR_COORD_XY";
constexpr const wchar_t* kMarker = L"KV_PDXY";
// Two points closer than this define no direction.
constexpr AcGeTol kRelationPointTol{1e-6, ge::kRelTol};
// A second picked point must lie farther than this from the first.
constexpr double kMinPickDistance = 0.5;
constexpr const wchar_t* kTooClose = L"两点距离过近，无法确定坐标关系!";
constexpr const wchar_t* kNotStored = L"坐标关系无法保存到当前图形!";

double Degrees(double radians) {
    return radians * 180.0 / ge::kPi;
}
double Radians(double degrees) {
    return degrees / 180.0 * ge::kPi;
}

// The value cut to six decimals, as the pages show picked and stored values.
double SixDecimals(double value) {
    CString text;
    text.Format(L"%.6f", value);
    double cut = value; // not finite: "%.6f" gives no number
    // The printed text is read back, so the member equals what the edit box shows; "%.6f" rounds,
    // so 1.2345678 becomes 1.234568.
    KV::ReadPlainNumber(text, cut);
    return cut;
}

// The base point: the drawing point minus the survey point turned back into
// the drawing (y, x) order.
CoordRelationValues BaseFrom(const AcGePoint2d& drawing, const AcGeVector2d& survey, double theta,
                             double north) {
    // rotateBy turns the vector in place, hence the copy of the const argument.
    const AcGeVector2d back = AcGeVector2d(survey).rotateBy(-theta);
    CoordRelationValues values;
    values.north = north;
    // b1 lies along the drawing's y and b2 along its x. With theta 0, drawing point (10, 20) and
    // survey point (20, 10), back is (20, 10) and both bases come out 0. The base point is thus
    // where the survey origin falls in the drawing.
    values.b1 = drawing.y - back.x;
    values.b2 = drawing.x - back.y;
    return values;
}

// The drawing dictionary's record, or null.
modulekit::RbChain ReadRecord() {
    resbuf* data = nullptr;
    // A missing dictionary or record gives an empty chain; Item then returns null, so callers need
    // no separate test for it.
    if (!KV::GetXRecord(kDictionary, kRecord, data)) return nullptr;
    return modulekit::RbChain(data);
}

// The n-th item (from 1) of the chain, or null.
const resbuf* Item(const resbuf* chain, int n) {
    // The result points into the chain itself, not to a copy. A chain shorter than n and a null
    // chain both end in null.
    for (int i = 1; chain != nullptr; chain = chain->rbnext, ++i)
        if (i == n) return chain;
    return nullptr;
}

// Accepts null, so a result of Item can be passed straight in. The pages write points with group
// code 10; the two RT codes are accepted as well.
bool IsPointItem(const resbuf* item) {
    return item != nullptr && (item->restype == 10 || item->restype == RTPOINT || item->restype == RT3DPOINT);
}

// Takes over the list the caller has just built. A list that could not be built is null and counts
// as a failed save, and only a result of 1 from SetXRecord counts as success.
bool Store(resbuf* items) {
    modulekit::RbChain chain(items);
    return chain != nullptr && KV::SetXRecord(kDictionary, kRecord, chain.get()) == 1;
}

// The way up from a page is page, sheet, then the sheet's parent window. Null comes back when
// there is no sheet or the parent is not a CAdUiBaseDialog, and callers must test for it.
CAdUiBaseDialog* OwningDialog(CPropertyPage* page) {
    CPropertySheet* sheet = page->GetSheet();
    return sheet != nullptr ? dynamic_cast<CAdUiBaseDialog*>(sheet->m_pParentWnd) : nullptr;
}

// The confirm and cancel buttons sit on the pages, so ending a page does not end the dialog around
// it; this message does. SendMessage returns only after the dialog has handled it, so callers make
// this their last step.
void CloseOwningDialog(CPropertyPage* page) {
    if (CAdUiBaseDialog* dialog = OwningDialog(page); dialog != nullptr && dialog->GetSafeHwnd() != nullptr)
        dialog->SendMessage(WM_CLOSE);
}

// Steps the dialog aside while the user picks, and back afterwards.
class PickScope {
public:
    explicit PickScope(CPropertyPage* page) : m_dialog(OwningDialog(page)) {
        if (m_dialog != nullptr) m_dialog->BeginEditorCommand();
    }
    // Running in the destructor brings the dialog back on whichever path leaves the block,
    // including a cancelled pick.
    ~PickScope() {
        if (m_dialog != nullptr) m_dialog->CompleteEditorCommand(TRUE);
    }
    // A copy would complete the same editor command twice.
    PickScope(const PickScope&) = delete;
    PickScope& operator=(const PickScope&) = delete;

private:
    CAdUiBaseDialog* m_dialog;
};

} // namespace

// Fails, leaving out untouched, when either pair of points coincides within the tolerance. The
// first pair alone fixes the base point; the second is used just for the direction, so a
// difference in length between the two systems does not show here and has to be checked by the
// caller.
bool RelationFromTwoPoints(const double drawing1[2], const double survey1[2], const double drawing2[2],
                           const double survey2[2], CoordRelationValues& out) {
    const AcGePoint2d d1(drawing1[0], drawing1[1]), d2(drawing2[0], drawing2[1]);
    const AcGePoint2d s1(survey1[0], survey1[1]), s2(survey2[0], survey2[1]);
    if (d1.isEqualTo(d2, kRelationPointTol) || s1.isEqualTo(s2, kRelationPointTol)) return false;
    // The drawing's direction in survey order (y, x) turned onto the survey's.
    const AcGeVector2d drawingDir(d1.y - d2.y, d1.x - d2.x);
    // Both directions run from the second point to the first; reversing just one of them would
    // turn the result by 180 degrees.
    const AcGeVector2d surveyDir = s1 - s2;
    const double theta = drawingDir.angleTo(surveyDir);
    // North is the turn plus 90 degrees. For drawing points (10, 20), (110, 20) and survey points
    // (20, 10), (20, 110) both directions are (0, -100), theta is 0 and north is 90.
    const double north = std::fmod(Degrees(theta) + 90.0, 360.0);
    // The turn is taken back out of north, so the base point agrees with the angle that is stored
    // beside it.
    out = BaseFrom(d1, s1.asVector(), Radians(north - 90.0), north);
    return true;
}

CoordRelationValues RelationFromPointAndNorth(const double drawing[2], const double survey[2], double north) {
    // Only the turn uses the reduced angle; the relation keeps north as given. For 450 the
    // remainder is 90 and the turn 0, while 450 is what gets stored.
    const double theta = Radians(std::fmod(north, 360.0) - 90.0);
    return BaseFrom(AcGePoint2d(drawing[0], drawing[1]), AcGeVector2d(survey[0], survey[1]), theta, north);
}

} // namespace setupdesk

using setupdesk::CoordRelationValues;

namespace {

using platform::dialogstyle::kButton;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kModal;
using platform::dialogstyle::kPage;

// Captions share the id -1 because no code looks them up.
platform::DialogControlTemplate Label(const wchar_t* text, short x, short y) {
    return {static_cast<UINT>(-1), L"Static", text, kChild, {x, y, 60, 8}};
}

// A namespace-scope object, so the templates are registered when the module is loaded, ahead of
// any dialog shown later. The outer dialog holds just a frame that marks where the sheet goes; the
// confirm and cancel buttons belong to each page.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CCoordRelation::IDD,
          .caption = L"坐标关系",
          .style = kModal,
          .rect = {0, 0, 274, 235},
          .fontName = L"新宋体",
          .fontSize = 9,
          .controls =
              {{CCoordRelation::IDC_SHEET_FRAME, L"Button", L"", kGroup, {4, 4, 266, 227}}}},
         {.id = CDefCoord2PPage::IDD,
          .caption = L"两点坐标",
          .style = kPage | DS_CONTROL,
          .rect = {0, 0, 260, 200},
          .fontName = L"新宋体",
          .fontSize = 9,
          .controls = {Label(L"第一点 图中 x:", 8, 10),
                       {CDefCoord2PPage::IDC_X1, L"Edit", L"", kEdit, {70, 8, 60, 12}},
                       Label(L"y:", 136, 10),
                       {CDefCoord2PPage::IDC_Y1, L"Edit", L"", kEdit, {150, 8, 60, 12}},
                       Label(L"测量 X:", 8, 26),
                       {CDefCoord2PPage::IDC_SURVEY_X1, L"Edit", L"", kEdit, {70, 24, 60, 12}},
                       Label(L"Y:", 136, 26),
                       {CDefCoord2PPage::IDC_SURVEY_Y1, L"Edit", L"", kEdit, {150, 24, 60, 12}},
                       Label(L"第二点 图中 x:", 8, 46),
                       {CDefCoord2PPage::IDC_X2, L"Edit", L"", kEdit, {70, 44, 60, 12}},
                       Label(L"y:", 136, 46),
                       {CDefCoord2PPage::IDC_Y2, L"Edit", L"", kEdit, {150, 44, 60, 12}},
                       Label(L"测量 X:", 8, 62),
                       {CDefCoord2PPage::IDC_SURVEY_X2, L"Edit", L"", kEdit, {70, 60, 60, 12}},
                       Label(L"Y:", 136, 62),
                       {CDefCoord2PPage::IDC_SURVEY_Y2, L"Edit", L"", kEdit, {150, 60, 60, 12}},
                       {CDefCoord2PPage::IDC_ERROR_TEXT, L"Static", L"", kChild, {8, 80, 244, 60}},
                       {CDefCoord2PPage::IDC_PICK, L"Button", L"图中点取", kButton, {8, 176, 50, 14}},
                       {CDefCoord2PPage::IDC_CORRECT, L"Button", L"校正坐标", kButton, {66, 176, 50, 14}},
                       {IDOK, L"Button", L"确    认", kButton | BS_DEFPUSHBUTTON, {136, 176, 50, 14}},
                       {IDCANCEL, L"Button", L"取    消", kButton, {194, 176, 50, 14}}}},
         {.id = CDefCoordPDPage::IDD,
          .caption = L"点方向定坐标系",
          .style = kPage | DS_CONTROL,
          .rect = {0, 0, 260, 200},
          .fontName = L"新宋体",
          .fontSize = 9,
          .controls = {Label(L"北方向(度):", 8, 10),
                       {CDefCoordPDPage::IDC_NORTH, L"Edit", L"", kEdit, {70, 8, 60, 12}},
                       Label(L"图中 x:", 8, 30),
                       {CDefCoordPDPage::IDC_X, L"Edit", L"", kEdit, {70, 28, 60, 12}},
                       Label(L"y:", 136, 30),
                       {CDefCoordPDPage::IDC_Y, L"Edit", L"", kEdit, {150, 28, 60, 12}},
                       Label(L"测量 X:", 8, 46),
                       {CDefCoordPDPage::IDC_SURVEY_X, L"Edit", L"", kEdit, {70, 44, 60, 12}},
                       Label(L"Y:", 136, 46),
                       {CDefCoordPDPage::IDC_SURVEY_Y, L"Edit", L"", kEdit, {150, 44, 60, 12}},
                       {CDefCoordPDPage::IDC_PICK, L"Button", L"图中点取", kButton, {8, 176, 50, 14}},
                       {IDOK, L"Button", L"确    认", kButton | BS_DEFPUSHBUTTON, {136, 176, 50, 14}},
                       {IDCANCEL, L"Button", L"取    消", kButton, {194, 176, 50, 14}}}}},
});

} // namespace

// ---------------------------------------------------------------------------
// CDefCoord2PPage

BEGIN_MESSAGE_MAP(CDefCoord2PPage, CPropertyPage)
ON_BN_CLICKED(CDefCoord2PPage::IDC_PICK, &CDefCoord2PPage::OnPickPoints)
ON_BN_CLICKED(CDefCoord2PPage::IDC_CORRECT, &CDefCoord2PPage::OnCorrect)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDefCoord2PPage::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDefCoord2PPage::CDefCoord2PPage() : CPropertyPage(IDD) {}

// Fills the fields from the record when its marker matches. The base class call has already sent
// the members to the controls once, so the loaded values need the second UpdateData(FALSE).
BOOL CDefCoord2PPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const modulekit::RbChain record = setupdesk::ReadRecord();
    const resbuf* marker = setupdesk::Item(record.get(), 1);
    if (marker != nullptr && marker->restype == 1 && marker->resval.rstring != nullptr &&
        CString(marker->resval.rstring) == setupdesk::kMarker) {
        // This order must match the point items written by StoreRelation: drawing 1, survey 1,
        // drawing 2, survey 2, which are items 4 to 7.
        double* targets[4][2] = {
            {&m_x1, &m_y1}, {&m_surveyX1, &m_surveyY1}, {&m_x2, &m_y2}, {&m_surveyX2, &m_surveyY2}};
        for (int i = 0; i < 4; ++i) {
            const resbuf* item = setupdesk::Item(record.get(), 4 + i);
            // A record from the point-and-north page ends after item 5, so the first pair is
            // loaded, item 6 is null and the second pair keeps its initial values.
            if (!setupdesk::IsPointItem(item)) break;
            *targets[i][0] = item->resval.rpoint[0];
            *targets[i][1] = item->resval.rpoint[1];
        }
    }
    UpdateData(FALSE);
    return TRUE;
}

void CDefCoord2PPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_X1, m_x1);
    DDX_Text(dx, IDC_X2, m_x2);
    DDX_Text(dx, IDC_Y1, m_y1);
    DDX_Text(dx, IDC_Y2, m_y2);
    DDX_Text(dx, IDC_SURVEY_X1, m_surveyX1);
    DDX_Text(dx, IDC_SURVEY_X2, m_surveyX2);
    DDX_Text(dx, IDC_SURVEY_Y1, m_surveyY1);
    DDX_Text(dx, IDC_SURVEY_Y2, m_surveyY2);
    // Part of the exchange so that OnCorrect can clear the shown message with the same call that
    // shows the moved point.
    DDX_Text(dx, IDC_ERROR_TEXT, m_errorText);
}

// Works from the members, so the controls must have been read before. OnOK has by then refused
// coinciding points with the same tolerance, so a false result there means the drawing did not
// take the record.
bool CDefCoord2PPage::StoreRelation() {
    const double d1[2] = {m_x1, m_y1}, d2[2] = {m_x2, m_y2};
    const double s1[2] = {m_surveyX1, m_surveyY1}, s2[2] = {m_surveyX2, m_surveyY2};
    CoordRelationValues relation;
    if (!setupdesk::RelationFromTwoPoints(d1, s1, d2, s2, relation)) return false;
    const double base[3] = {relation.b1, relation.b2, 0};
    const double p1[3] = {m_x1, m_y1, 0}, q1[3] = {m_surveyX1, m_surveyY1, 0};
    const double p2[3] = {m_x2, m_y2, 0}, q2[3] = {m_surveyX2, m_surveyY2, 0};
    // Readers find the items by position, so a new item belongs at the end, before the 0 that
    // closes the argument list. North must be passed as a double, since group code 50 takes a
    // real.
    return setupdesk::Store(acutBuildList(1, setupdesk::kMarker, 10, base, 50, relation.north, 10, p1, 10, q1,
                                          10, p2, 10, q2, 0));
}

// Saves only when the distance between the points agrees in both systems to within the project
// precision. Otherwise it shows the difference, opens the way for OnCorrect and leaves the dialog
// up.
void CDefCoord2PPage::OnOK() {
    UpdateData(TRUE);
    const AcGePoint2d d1(m_x1, m_y1), d2(m_x2, m_y2);
    const AcGePoint2d s1(m_surveyX1, m_surveyY1), s2(m_surveyX2, m_surveyY2);
    if (d1.isEqualTo(d2, setupdesk::kRelationPointTol) || s1.isEqualTo(s2, setupdesk::kRelationPointTol)) {
        KV::MsgOk(GetSafeHwnd(), setupdesk::kTooClose);
        return;
    }
    const double drawingDistance = d1.distanceTo(d2);
    // Kept in a member because OnCorrect needs this length after the handler has returned.
    m_surveyDistance = s1.distanceTo(s2);
    const double error = m_surveyDistance - drawingDistance;
    const CString precisionText = DL::GetIniVal(L"工程精度", L"1", L"全局出图设置");
    // The setting is in millimetres and the coordinates are in metres, so a setting of 1 becomes
    // 0.001.
    const double precision = KV::SettingNumber(precisionText, 1.0, L"[全局出图设置]工程精度") / 1000.0;
    // The lengths come from coordinates of up to survey magnitude: an error
    // equal to the precision within their rounding is refused.
    const double magnitude =
        std::fmax(std::fmax(std::fabs(m_x1), std::fabs(m_y1)),
                  std::fmax(std::fmax(std::fabs(m_x2), std::fabs(m_y2)),
                            std::fmax(std::fmax(std::fabs(m_surveyX1), std::fabs(m_surveyY1)),
                                      std::fmax(std::fabs(m_surveyX2), std::fabs(m_surveyY2)))));
    // For lengths 100 and 100.002 with a precision of 1 mm, the error of 0.002 exceeds 0.001 and
    // the save is held back. The tolerance lowers the limit a little, so an exact 1 mm that
    // computes as slightly less is still caught.
    if (std::fabs(error) >= precision - ge::pointTol(AcGeContext::gTol, magnitude)) {
        CString errorText;
        errorText.Format(L"%.6f", error);
        m_errorText = L"\n当前的工程精度为 " + precisionText + L" (mm)\n\n" +
                      L"测量坐标与计算机坐标的长度误差为 " + errorText + L"(m)";
        SetDlgItemText(IDC_ERROR_TEXT, m_errorText);
        // Set only after a failed length check, which has left valid points and a survey length
        // for OnCorrect to use.
        m_correctionAllowed = true;
        KV::MsgOk(GetSafeHwnd(), L"\n经过计算,测量坐标与计算机坐标的误差超过了工程精度,"
                                 L"\n\n请察看对话框中的误差信息并选择是否校正!");
        return;
    }
    // A relation the drawing did not take is told; the dialog stays with the values.
    if (!StoreRelation()) {
        KV::MsgOk(GetSafeHwnd(), setupdesk::kNotStored);
        return;
    }
    CPropertyPage::OnOK();
    setupdesk::CloseOwningDialog(this);
}

void CDefCoord2PPage::OnCancel() {
    CPropertyPage::OnCancel();
    setupdesk::CloseOwningDialog(this);
}

void CDefCoord2PPage::OnCorrect() {
    if (!m_correctionAllowed) return;
    const AcGePoint2d first(m_x1, m_y1), second(m_x2, m_y2);
    const AcGeVector2d direction = (second - first).normal(setupdesk::kRelationPointTol);
    const AcGePoint2d moved = first + direction * m_surveyDistance;
    m_x2 = moved.x;
    m_y2 = moved.y;
    // Each failed check permits one correction; another click does nothing until OnOK finds a new
    // difference.
    m_correctionAllowed = false;
    m_errorText.Empty();
    UpdateData(FALSE);
}

void CDefCoord2PPage::OnPickPoints() {
    ads_point first = {0, 0, 0}, second = {0, 0, 0};
    bool picked = false;
    {
        // The inner block ends the scope before the fields are filled, so the dialog is back on
        // screen by then.
        setupdesk::PickScope scope(this);
        if (acedGetPoint(nullptr, L"\n回车返回 / 点取测量坐标已知的第一点:", first) == RTNORM) {
            for (;;) {
                // Anything but a point, such as Enter or Escape, leaves picked false, and the
                // fields keep their values. Passing first draws the rubber band from it.
                if (acedGetPoint(first, L"\n点取测量坐标已知的第二点:", second) != RTNORM) break;
                // Measured in plan, so points that differ only in height count as too close and
                // the second is asked for again.
                if (AcGePoint2d(first[0], first[1]).distanceTo(AcGePoint2d(second[0], second[1])) >
                    setupdesk::kMinPickDistance) {
                    picked = true;
                    break;
                }
                acutPrintf(L"\n第二点与第一点之间的距离太近,请重选第二点!");
            }
        }
    }
    if (!picked) return;
    m_x1 = setupdesk::SixDecimals(first[0]);
    m_y1 = setupdesk::SixDecimals(first[1]);
    m_x2 = setupdesk::SixDecimals(second[0]);
    m_y2 = setupdesk::SixDecimals(second[1]);
    // Suggests survey values equal to the drawing's with the axes swapped. Confirmed unchanged,
    // they give north 90 and base (0, 0), so the user needs to overtype only what differs.
    m_surveyY1 = m_x1;
    m_surveyX1 = m_y1;
    m_surveyY2 = m_x2;
    m_surveyX2 = m_y2;
    UpdateData(FALSE);
}

LRESULT CDefCoord2PPage::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE keeps the keyboard focus in the dialog when the cursor moves over the drawing window.
    return TRUE;
}

// ---------------------------------------------------------------------------
// CDefCoordPDPage

BEGIN_MESSAGE_MAP(CDefCoordPDPage, CPropertyPage)
ON_BN_CLICKED(CDefCoordPDPage::IDC_PICK, &CDefCoordPDPage::OnPickPoint)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDefCoordPDPage::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDefCoordPDPage::CDefCoordPDPage() : CPropertyPage(IDD) {}

BOOL CDefCoordPDPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const modulekit::RbChain record = setupdesk::ReadRecord();
    const resbuf* base = setupdesk::Item(record.get(), 2);
    const resbuf* north = setupdesk::Item(record.get(), 3);
    if (setupdesk::IsPointItem(base)) {
        // The base point is stored as (y, x), hence the swapped indexes. It is the place of the
        // survey origin, so confirming it with survey values 0, 0 and the same north gives the
        // same base again.
        m_x = setupdesk::SixDecimals(base->resval.rpoint[1]);
        m_y = setupdesk::SixDecimals(base->resval.rpoint[0]);
    }
    if (north != nullptr && (north->restype == 50 || north->restype == RTREAL))
        m_north = setupdesk::SixDecimals(north->resval.rreal);
    UpdateData(FALSE);
    return TRUE;
}

void CDefCoordPDPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_NORTH, m_north);
    DDX_Text(dx, IDC_X, m_x);
    DDX_Text(dx, IDC_Y, m_y);
    DDX_Text(dx, IDC_SURVEY_X, m_surveyX);
    DDX_Text(dx, IDC_SURVEY_Y, m_surveyY);
}

// One point and an angle define a relation whatever their values, so there is no distance check as
// on the two-point page; only a failed save keeps the dialog open.
void CDefCoordPDPage::OnOK() {
    UpdateData(TRUE);
    const double drawing[2] = {m_x, m_y}, survey[2] = {m_surveyX, m_surveyY};
    const CoordRelationValues relation = setupdesk::RelationFromPointAndNorth(drawing, survey, m_north);
    const double base[3] = {relation.b1, relation.b2, 0};
    const double p[3] = {m_x, m_y, 0}, q[3] = {m_surveyX, m_surveyY, 0};
    // The same first five items as the two-point page writes, so either page can read the other's
    // record.
    if (!setupdesk::Store(
            acutBuildList(1, setupdesk::kMarker, 10, base, 50, relation.north, 10, p, 10, q, 0))) {
        KV::MsgOk(GetSafeHwnd(), setupdesk::kNotStored);
        return;
    }
    CPropertyPage::OnOK();
    setupdesk::CloseOwningDialog(this);
}

void CDefCoordPDPage::OnCancel() {
    CPropertyPage::OnCancel();
    setupdesk::CloseOwningDialog(this);
}

void CDefCoordPDPage::OnPickPoint() {
    ads_point point = {0, 0, 0};
    // Declared outside the block because the result is tested after the dialog has come back.
    int rc = RTNONE;
    {
        setupdesk::PickScope scope(this);
        rc = acedGetPoint(nullptr, L"\n回车返回 / 点取测量坐标已知的点:", point);
    }
    if (rc != RTNORM) return;
    m_x = point[0];
    m_y = point[1];
    UpdateData(FALSE);
}

LRESULT CDefCoordPDPage::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// ---------------------------------------------------------------------------
// CCoordRelation

CCoordRelation::CCoordRelation(CWnd* parent, HINSTANCE resources) : CAdUiDialog(IDD, parent, resources) {}

BOOL CCoordRelation::OnInitDialog() {
    CAdUiDialog::OnInitDialog();
    // The pages' templates come from the same resources as the dialog's.
    platform::ResourceModuleScope scope(m_hResourceModule != nullptr ? m_hResourceModule
                                                                     : platform::CurrentResourceModule());
    m_sheet.AddPage(&m_twoPoints);
    m_sheet.AddPage(&m_pointDirection);
    // A page's window is created when it first becomes active. Starting on page 1 and switching to
    // page 0 at the end creates both, and leaves the two-point page in front. The resource scope
    // above must therefore last until that final switch.
    m_sheet.SetActivePage(1);
    // WS_EX_CONTROLPARENT lets Tab move into the controls of the embedded sheet.
    if (!m_sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT)) return TRUE;
    if (CWnd* frame = GetDlgItem(IDC_SHEET_FRAME)) {
        CRect area;
        frame->GetWindowRect(&area);
        // The sheet is a child window, so it is placed in client coordinates, while GetWindowRect
        // gives screen ones.
        ScreenToClient(&area);
        m_sheet.MoveWindow(&area);
    }
    m_sheet.SetActivePage(0);
    return TRUE;
}
