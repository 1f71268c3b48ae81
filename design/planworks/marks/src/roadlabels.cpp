// Border-line legends and board names across a road (roadlabels.h).
#include "planworks/marks/roadlabels.h"
#include "planworks/boards/planhost.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/edgesel.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/defaultblock.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/dltools.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "drafting/cadvar.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "roadstore/roadtol.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planworks {

using Tarvel::CAcUiPrBase;
using Tarvel::CAcUiPrEntity;
using Tarvel::CAcUiPrPoint;

// Labels what lies across a road at one point of its centreline, in two forms. CRoadBorderLineDim
// dots the borders of the boards on one side and lists configured names for them; CRoadwayDim dots
// the middles of the boards and lists their kinds. Both find the road's direction at the point,
// let SideOf tell which side the user clicked, step outwards by the board widths and end in
// LabelBlock, which draws the texts and the leader. CDimRoadBorderLineDlg edits the names and the
// dot radius, which the legend reads back by the keys below. In either class Prepare must run
// before drawing, as it sets the sizes and makes the layer.
const wchar_t* const kBorderLineKeys[10] = {
    L"中心线文字",       L"快车道内侧绿化带", L"快车道外侧绿化带", L"慢车道内侧绿化带", L"慢车道外侧绿化带",
    L"人行道内侧绿化带", L"人行道外侧绿化带", L"快车道边线",       L"慢车道边线",       L"人行道边线"};

namespace {

constexpr double kRoadLabelPi = std::numbers::pi;
// Directions strictly between these read right to left.
constexpr double kReadsBackFrom = 1.5717963267948964;
// Both limits lie 0.001 rad inside the quarter turns, so a road at 90 or 270 degrees is not
// flipped back and forth by rounding.
constexpr double kReadsBackTo = 4.711388980384689;
constexpr double kDefaultDotRadiusValue = 0.25;
constexpr double kRoadwayDotRadius = 0.25;
constexpr double kRoadLabelDefaultHeight = 2.5;
constexpr double kRoadLabelDefaultScale = 1000.0;

using platform::dialogstyle::kChild;

// The frame control marks the rectangle over which OnInitDialog lays the property grid, so
// resizing the grid means changing the frame here.
const platform::ResourceRegistration kRoadLabelResources({
    .dialogs =
        {{.id = CDimRoadBorderLineDlg::IDD,
          .caption = L"道路边线标注",
          .style = platform::dialogstyle::kModal,
          .rect = {0, 0, 220, 220},
          .fontName = L"MS Shell Dlg",
          .fontSize = 9,
          .controls =
              {{CDimRoadBorderLineDlg::IDC_FRAME, L"Static", L"", kChild | SS_BLACKFRAME, {6, 6, 208, 186}},
               {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {100, 200, 54, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {160, 200, 54, 14}}}}},
});

void SizesOf(double& scale, double& height) {
    int s = 0;
    // The scale is relative to 1:1000, so a drawing at 1:500 gives 0.5 and turns a text height of
    // 2.5 into 1.25. The fallback is a double, which makes the whole choice a double and keeps 500
    // / 1000 from becoming 0. A missing or non-positive setting counts as 1000.
    scale = (DL::GetDrawingScale(s) && s > 0 ? s : kRoadLabelDefaultScale) / 1000.0;
    double h = 0;
    height = (DL::GetTextHeight(h) && h > 0 ? h : kRoadLabelDefaultHeight) * scale;
}

AcDbObjectId Post(AcDbEntity* entity, const CString& layer) {
    // Set by name, so the layer has to exist already; Prepare makes it in both classes.
    entity->setLayer(layer);
    AcDbObjectId id;
    if (DL::postToDatabase(entity, true, id) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}

// A filled disc of outer radius `size` at the point.
void Dot(const AcGePoint3d& at, double size, const CString& layer) {
    // Two vertices with bulge 1 make two half circles of radius size / 2, and the width of size
    // fills from the middle out to the edge. For size 0.25 the path runs at radius 0.125 and the
    // ink covers 0 to 0.25.
    auto* disc = new AcDbPolyline();
    disc->addVertexAt(0, AcGePoint2d(at.x - size / 2, at.y), 1.0, size, size);
    disc->addVertexAt(1, AcGePoint2d(at.x + size / 2, at.y), 1.0, size, size);
    disc->setClosed(true);
    disc->setConstantWidth(size);
    Post(disc, layer);
}

// The stacked texts with their underlines from the projection p outwards
// along the side direction a, and the leader from the centre point.
void LabelBlock(const AcGePoint3d& centre, double h, double a, const AcGePoint3d& p,
                const CStringArray& texts, double textHeight, double scale, const CString& layer) {
    double widest = 0;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        double width = 0;
        // A text that cannot be measured adds nothing to the width, but is still drawn.
        if (DL::GetTextWidth(texts[i], textHeight, width)) widest = std::max(widest, width);
    }
    // All rows share the widest text's length; the extra scale leaves half a unit free at each
    // end, matching the scale / 2 offset of the text below.
    const double underline = widest + scale;
    const double direction = LabelTextDirection(h);
    AcGePoint3d start = p;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        Post(new AcDbLine(start, ge::polar(start, direction, underline)), layer);
        const AcGePoint3d at =
            ge::polar(ge::polar(start, direction, scale / 2), direction + kRoadLabelPi / 2, scale / 2);
        DL::Text(texts[i].GetString(), at, textHeight, DL::kBottomLeft, direction, layer);
        // Rows go outwards, the first text nearest the road. With height 2.5 and scale 1 a row
        // takes 3.5, so the third starts 7 beyond p. There is no step after the last row, so that
        // the leader drawn below ends on its underline.
        if (i + 1 < texts.GetSize()) start = ge::polar(start, a, textHeight + scale);
    }
    // p and the row starts lie on one line through the centre along a, so this single line joins
    // the row starts as well.
    Post(new AcDbLine(centre, start), layer);
}

// The side of the label point across the road at the centre point: the
// direction from the centre to the label's projection, and that projection;
// false when it is neither a quarter turn left nor right (a point on the
// centre line).
bool SideOf(const AcGePoint3d& centre, double h, const AcGePoint3d& label, double& side,
            AcGePoint3d& projection) {
    // Unit vector to the left of the road. Projecting on it drops the label's position along the
    // road: for h = 0 and the centre at the origin, a label at (8, -5) projects to (0, -5), the
    // right side.
    const AcGeVector3d across(std::cos(h + kRoadLabelPi / 2), std::sin(h + kRoadLabelPi / 2), 0.0);
    AcGeVector3d offset = label - centre;
    // Heights are ignored, since the side is a matter of the plan view.
    offset.z = 0;
    projection = centre + across * offset.dotProduct(across);
    const double towards = ge::planAngle(centre, projection);
    if (ge::planDistance(centre, projection) > 0) {
        for (const double candidate : {h + kRoadLabelPi / 2, h - kRoadLabelPi / 2}) {
            // The two angles can differ by a full turn, so the difference is wrapped into -pi to
            // pi before comparing. With h at 300 degrees the left side is 390, and a measured 30
            // still matches it.
            const double turn = std::remainder(towards - candidate, 2 * kRoadLabelPi);
            if (std::fabs(turn) < road::kSameDirection) {
                side = candidate;
                return true;
            }
        }
    }
    DebugPrintf(L"\n 判断标注点在道路的左侧还是右侧失败!");
    return false;
}

// Expects a direction returned by SideOf for the same h; the wrap makes whole turns between them
// harmless.
bool IsLeftSide(double side, double h) {
    return std::fabs(std::remainder(side - (h + kRoadLabelPi / 2), 2 * kRoadLabelPi)) < road::kSameDirection;
}

} // namespace

double LabelTextDirection(double h) {
    // Turns texts that would read from right to left by half a turn: h = pi becomes 0, while h =
    // pi / 2 stays. h is compared as given, without wrapping it into one turn first.
    return h > kReadsBackFrom && h < kReadsBackTo ? h - kRoadLabelPi : h;
}

CString BorderBoardCode(int type) {
    switch (type) {
    case HDM::kSlowLane:
        return L"M";
    case HDM::kGreenBelt:
        return L"L";
    case HDM::kSidewalk:
        return L"R";
    // Any type not named above counts as a motor lane, the lane number 0 in BorderLineTexts.
    default:
        return L"K";
    }
}

void BorderLineTexts(const CStringArray& codes, const CString (&settings)[10], CStringArray& texts) {
    texts.RemoveAll();
    auto add = [&](int key) {
        CString text = settings[key];
        // A blank setting drops its row from the legend.
        text.Trim();
        if (!text.IsEmpty()) texts.Add(text);
    };
    // The centreline name comes first, even when there are no boards.
    add(0);
    for (INT_PTR i = 0; i < codes.GetSize(); ++i) {
        const CString& code = codes[i];
        // A green belt has no name of its own; its two borders are named by the boards beside it.
        if (code == L"L") continue;
        const int lane = code == L"M" ? 1 : code == L"R" ? 2 : 0; // motor, non-motor, sidewalk
        const bool greenInside = i > 0 && codes[i - 1] == L"L";
        const bool greenOutside = i + 1 < codes.GetSize() && codes[i + 1] == L"L";
        // The sums rest on the order of kBorderLineKeys: 0 is the centreline, 1 to 6 the inner and
        // outer belt names by lane, 7 to 9 the plain edges by lane. Codes K, L, M, R from the
        // centre outwards give keys 0, 2, 3, 8, 9, five names for the five dots of DrawLegend.
        // Reordering the keys would mix up the names.
        if (greenInside) add(1 + 2 * lane);
        if (greenOutside)
            add(2 + 2 * lane);
        else
            add(7 + lane);
    }
}

CString BoardKindName(int kind, int index) {
    switch (kind) {
    case 1:
        // Boards are counted from the centre outwards, so a divider at index 0 is the one in the
        // middle of the road.
        return index == 0 ? L"中央分隔带" : L"分隔带";
    case 2:
        return L"人行道";
    case 4:
        return L"非机动车道";
    case 0:
    case 3:
        return L"机动车道";
    default:
        return CString();
    }
}

// ---- the border-line legend ----------------------------------------------------------------

void CRoadBorderLineDim::Prepare() {
    // DrawLegend multiplies by this scale, so it relies on LabelOnce having called Prepare first.
    SizesOf(m_dScale, m_dTextHeight);
    MakePlanLayer(m_layer, true);
    DL::CheckKvvrcfgIni(m_settingsFile);
}

void CRoadBorderLineDim::GetLineNames(const CStringArray& codes, CStringArray& texts) const {
    CString settings[10];
    // The centreline has a default text that differs from its key; the other nine default to the
    // key itself. OnInitDialog uses the same defaults, and the two have to stay alike.
    for (int i = 0; i < 10; ++i)
        settings[i] = DL::GetIniVal(kBorderLineKeys[i], i == 0 ? L"设计道路中心线" : kBorderLineKeys[i],
                                    kBorderLineSection);
    BorderLineTexts(codes, settings, texts);
}

bool CRoadBorderLineDim::LabelOnce() {
    Prepare();
    // The chain found here is kept in m_chain, where the snap below and DrawLegend look for the
    // nearest piece.
    if (!CurvePub::CurveSearch(m_road, m_chain, false, CString()) || m_chain.IsEmpty()) {
        DebugPrintf(L"\n CurveSearch:Error!");
        return false;
    }
    CAcUiPrPoint first(L"\n指定中心线上起点", nullptr);
    if (first.go() != CAcUiPrBase::kNormal) return false;
    AcDbObjectId piece;
    AcGePoint3d centre;
    // The click need not hit the line; centre receives the point on the nearest piece, and the
    // rest is measured from there.
    if (CurvePub::GetClosestObj_Pt(m_chain, first.value(), piece, centre) < 0) {
        DebugPrintf(L"\n GetClosestObj_Pt() return -1!");
        return false;
    }
    CAcUiPrPoint second(L"\n指定标注点", nullptr, centre);
    if (second.go() != CAcUiPrBase::kNormal) return false;
    return DrawLegend(centre, second.value());
}

// The legend's dot radius of the settings file.
double BorderDotRadius() {
    return KV::SettingNumber(DL::GetIniVal(kBorderDotKey, L"", kBorderLineSection), kDefaultDotRadiusValue,
                             KV::SettingPlace(L"kvvrcfg.ini", kBorderLineSection, kBorderDotKey));
}

bool CRoadBorderLineDim::DrawLegend(const AcGePoint3d& centre, const AcGePoint3d& label) {
    const double dot = BorderDotRadius() * m_dScale;
    double h = 0;
    CString code;
    // A road with a stake code takes its direction from the stationing at the centre point; one
    // without takes it from the nearest piece of the chain.
    if (DL::GetRoadStakeCode(m_road, code)) {
        CRoadStake stake;
        double at = 0;
        if (!stake.Set(m_road, false) || !stake.Pt_GetZh(centre, at) || !stake.GetRoadAng(at, h))
            return false;
    } else {
        AcDbObjectId piece;
        AcGePoint3d nearest;
        if (CurvePub::GetClosestObj_Pt(m_chain, centre, piece, nearest) < 0 ||
            !CurvePub::GetAngAtPt(piece, centre, h)) {
            DebugPrintf(L"\n bFind = false!");
            return false;
        }
    }
    double side = 0;
    AcGePoint3d projection;
    if (!SideOf(centre, h, label, side, projection)) return false;

    ads_name name = {0, 0};
    if (acdbGetAdsName(name, m_road) != Acad::eOk) return false;
    Road road;
    if (!road.GetRoadEnt(name, centre, true, -1.0, -1.0)) return false;
    CRdSesData layout;
    if (!RoadPub::GetRdSesData(road, layout)) return false;
    CDefaultBlockSet defaults;
    defaults.CheckInitStatus();
    HDM::CSesData section;
    // The road's own layout is turned into section data with the help of the defaults; the boards
    // of both sides are then read from that section.
    if (!defaults.TransByDefaultValue(layout, section)) return false;
    const HDM::CBlkDataArray& boards = IsLeftSide(side, h) ? section.m_LeftBlkArr : section.m_RightBlkArr;

    CStringArray codes;
    Dot(centre, dot, m_layer);
    AcGePoint3d edge = centre;
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        // The widths add up from the centre, so each dot sits on a board's outer border: widths
        // 3.5 and 2 put dots at 3.5 and 5.5. The codes are gathered in the same outward order,
        // which BorderLineTexts needs to tell inner from outer neighbours.
        edge = ge::polar(edge, side, boards[i].m_dWidth);
        Dot(edge, dot, m_layer);
        codes.Add(BorderBoardCode(boards[i].m_nType));
    }
    CStringArray texts;
    GetLineNames(codes, texts);
    if (texts.IsEmpty()) {
        DebugPrintf(L"\n 标注内容为空!");
        return false;
    }
    LabelBlock(centre, h, side, projection, texts, m_dTextHeight, m_dScale, m_layer);
    return true;
}

// ---- the board names -----------------------------------------------------------------------

void CRoadwayDim::Prepare() {
    // Read before MakePlanLayer, so that it holds the layer that was current when the command
    // began; Run puts it back when the centreline pick ends.
    m_previousLayer = KV::GetCADStrVar(L"CLAYER");
    SizesOf(m_dScale, m_dTextHeight);
    MakePlanLayer(m_layer, true);
}

void CRoadwayDim::GetBoardNames(const CArray<BkEnt, BkEnt&>& boards, CStringArray& names,
                                CArray<double, double>& widths) {
    names.RemoveAll();
    widths.RemoveAll();
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        // An unknown kind still adds an empty name, which keeps names and widths the same length
        // and index for index.
        names.Add(BoardKindName(boards[i].bklx, static_cast<int>(i)));
        widths.Add(boards[i].width);
    }
}

int CRoadwayDim::DrawNames(const AcGePoint3d& centre, const AcGePoint3d& label) {
    double h = 0;
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, m_road, AcDb::kForRead) != Acad::eOk) {
            DebugPrintf(L"\n pCurve.openStatus() != Acad::eOk  return");
            return RTERROR;
        }
        const AcDbCurve* curve = AcDbCurve::cast(entity);
        AcGeVector3d d;
        double param = 0;
        // getParamAtPoint needs a point that lies on the curve; Run makes sure of it by passing a
        // closest point or an intersection.
        const bool read = curve != nullptr && curve->getParamAtPoint(centre, param) == Acad::eOk &&
                          curve->getFirstDeriv(param, d) == Acad::eOk;
        entity->close();
        if (!read) {
            DebugPrintf(L"\n pCurve.openStatus() != Acad::eOk  return");
            return RTERROR;
        }
        h = ge::planAngle(d);
    }
    double side = 0;
    AcGePoint3d projection;
    if (!SideOf(centre, h, label, side, projection)) return RTERROR;
    ads_name name = {0, 0};
    Road road;
    CArray<BkEnt, BkEnt&> left, right;
    // The order matters: the entity name is filled first, the road is read through it, and the
    // boards are read from both.
    if (acdbGetAdsName(name, m_road) != Acad::eOk || !road.GetRoadEnt(name, centre, true, -1.0, -1.0) ||
        !RoadPub::GetBkEntArr(name, road, left, right)) {
        DebugPrintf(L"\n GetRoadEnt  GetBkEntArr  return!");
        return RTERROR;
    }
    CStringArray names;
    CArray<double, double> widths;
    GetBoardNames(IsLeftSide(side, h) ? left : right, names, widths);
    const double dot = kRoadwayDotRadius * m_dScale;
    Dot(centre, dot, m_layer);
    AcGePoint3d at = centre;
    for (INT_PTR i = 1; i < widths.GetSize(); ++i) {
        // Dots from the second board on mark the middles. The first step crosses the whole first
        // board and half of the second, later ones go from middle to middle: widths 2, 7 and 3
        // give dots at 5.5 and 10.5. The first board gets no dot of its own, so with the centre
        // dot there are as many dots as names.
        const double step = i == 1 ? widths[0] + widths[1] / 2 : (widths[i - 1] + widths[i]) / 2;
        at = ge::polar(at, side, step);
        Dot(at, dot, m_layer);
    }
    LabelBlock(centre, h, side, projection, names, m_dTextHeight, m_dScale, m_layer);
    return RTNORM;
}

int CRoadwayDim::Run() {
    Prepare();
    // The number of undo marks at the start is the floor for the undo keyword. If it is 2 and
    // three labels raise it to 5, three undos lead back to 2 and a fourth is refused, so work done
    // before the command is not undone.
    const int marks = KV::GetCADIntVar(L"UNDOMARKS");
    // The wildcard lets both POLYLINE and LWPOLYLINE through.
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"axis", 0));
    bool fence = false;
    for (;;) {
        AcGePoint3d centre;
        if (fence) {
            CAcUiPrPoint from(L"\n点取篱笆线的起始点或 [回车返回]", nullptr);
            from.setAllowNone(true);
            const CAcUiPrBase::Status a = from.go();
            if (a == CAcUiPrBase::kCancel) return RTERROR;
            // Enter leaves the fence mode and returns to picking a centreline; Esc ends the
            // command.
            if (a == CAcUiPrBase::kNone) {
                fence = false;
                continue;
            }
            CAcUiPrPoint to(L"\n点取篱笆线的结束点或 [回车返回]", nullptr, from.value());
            to.setAllowNone(true);
            const CAcUiPrBase::Status b = to.go();
            if (b == CAcUiPrBase::kCancel) return RTERROR;
            if (b == CAcUiPrBase::kNone) {
                fence = false;
                continue;
            }
            AcGePoint3dArray line;
            line.append(from.value());
            line.append(to.value());
            Tarvel::CAcSelSet crossed;
            AcDbObjectIdArray ids;
            if (crossed.fenceSelect(line, filter.get()) == Tarvel::CAcSelSet::kSelected) crossed.asArray(ids);
            AcGePoint3dArray meets;
            AcDbEntity* entity = nullptr;
            // Exactly one crossed centreline is accepted, as with several it would be unclear
            // which road is meant. The temporary line is in no drawing and goes away with the
            // block.
            if (ids.length() == 1 && acdbOpenObject(entity, ids[0], AcDb::kForRead) == Acad::eOk) {
                AcDbLine fenceLine(from.value(), to.value());
                entity->intersectWith(&fenceLine, AcDb::kOnBothOperands, meets);
                entity->close();
            }
            if (ids.length() != 1 || meets.isEmpty()) {
                acutPrintf(L"\n选择错误,请继续选择!");
                continue;
            }
            m_road = ids[0];
            // If the fence cuts the same curve more than once, the first intersection reported is
            // used.
            centre = meets[0];
        } else {
            CAcUiPrEntity pick(L"\n选择道路中心线引出标注点或 [回车退出 /回退(U) /栏选标注(F)]", L"U F",
                               filter.get());
            const CAcUiPrBase::Status status = pick.go();
            if (status == CAcUiPrBase::kKeyWord) {
                if (pick.isKeyWordPicked(L"F")) {
                    fence = true;
                } else if (KV::GetCADIntVar(L"UNDOMARKS") > marks) {
                    KV::UndoB();
                } else {
                    acutPrintf(L"\n 已全部回退!");
                }
                continue;
            }
            if (status != CAcUiPrBase::kNormal) {
                // Enter and Esc at this prompt are the normal way out; DimRoadwayFn turns RTCAN
                // into success.
                KV::SetCADVar(L"CLAYER", m_previousLayer.GetString());
                return RTCAN;
            }
            m_road = pick.objectId();
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, m_road, AcDb::kForRead) != Acad::eOk) continue;
            const AcDbCurve* curve = AcDbCurve::cast(entity);
            // The pick may lie beside the curve within the pick box, so it is moved onto the curve
            // for DrawNames.
            const bool found =
                curve != nullptr && curve->getClosestPointTo(pick.pickPoint(), centre) == Acad::eOk;
            entity->close();
            if (!found) continue;
        }
        // The mark is set before anything of the label is drawn, so one undo takes back its dots,
        // texts and lines together.
        KV::UndoM();
        CAcUiPrPoint place(L"\n点示标注位置", nullptr, centre);
        if (place.go() != CAcUiPrBase::kNormal) return RTERROR;
        const int rc = DrawNames(centre, place.value());
        if (rc != RTNORM) return rc;
    }
}

// ---- the settings dialog -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDimRoadBorderLineDlg, CAcUiDialog)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CDimRoadBorderLineDlg::OnGridNotify)
END_MESSAGE_MAP()

CDimRoadBorderLineDlg::CDimRoadBorderLineDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {}

BOOL CDimRoadBorderLineDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    CString path;
    DL::CheckKvvrcfgIni(path);
    for (int i = 0; i < 10; ++i) {
        m_texts[i] = DL::GetIniVal(kBorderLineKeys[i], i == 0 ? L"设计道路中心线" : kBorderLineKeys[i],
                                   kBorderLineSection);
        m_texts[i].Trim();
    }
    m_dDotRadius = BorderDotRadius();
    CRect frame;
    // The frame's rectangle comes in screen coordinates and is converted, since the grid is
    // created as a child of the dialog.
    if (CWnd* holder = GetDlgItem(IDC_FRAME)) {
        holder->GetWindowRect(&frame);
        ScreenToClient(&frame);
    }
    m_grid.Create(frame, this, IDC_GRID);
    CXTPPropertyGridItem* texts = m_grid.AddCategory(L"标注文字");
    for (int i = 0; i < 10; ++i)
        texts->AddChildItem(new CXTPPropertyGridItem(kBorderLineKeys[i], m_texts[i]));
    texts->Expand();
    CXTPPropertyGridItem* other = m_grid.AddCategory(L"其他设置");
    other->AddChildItem(new CXTPPropertyGridItem(kBorderDotKey, DL::TrimRight0(m_dDotRadius).GetString()));
    other->Expand();
    return TRUE;
}

LRESULT CDimRoadBorderLineDlg::OnGridNotify(WPARAM code, LPARAM item) {
    // Edits are only gathered in the members here; nothing reaches the settings file before OnOK,
    // so Cancel drops them.
    if (code != XTP_PGN_ITEMVALUE_CHANGED || item == 0) return 0;
    const auto* changed = reinterpret_cast<CXTPPropertyGridItem*>(item);
    const CString caption = changed->GetCaption();
    if (caption == kBorderDotKey) {
        // A typed radius that is no number is refused and the last one shown.
        double typed = 0;
        if (ui::TypedNumber(nullptr, changed->GetValue(), typed))
            m_dDotRadius = typed;
        else
            const_cast<CXTPPropertyGridItem*>(changed)->SetValue(DL::TrimRight0(m_dDotRadius));
        return 0;
    }
    for (int i = 0; i < 10; ++i)
        if (caption == kBorderLineKeys[i]) m_texts[i] = changed->GetValue();
    return 0;
}

void CDimRoadBorderLineDlg::OnOK() {
    CAcUiDialog::OnOK();
    // Written from the members and not from the grid, so it does not matter that the base class
    // has already ended the dialog.
    for (int i = 0; i < 10; ++i) {
        CString text = m_texts[i];
        text.Trim();
        DL::SetIniVal(kBorderLineKeys[i], text, kBorderLineSection);
    }
    CString radius;
    // Three decimals are kept, so a typed 0.12345 is stored as 0.123, and trailing zeros are then
    // left to TrimRight0.
    radius.Format(L"%.3f", m_dDotRadius);
    DL::SetIniVal(kBorderDotKey, DL::TrimRight0(radius), kBorderLineSection);
}

// ---- the LISP functions --------------------------------------------------------------------

int DimBorderLineFn() {
    acedGetArgs(); // read and ignored
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", 0));
    for (;;) {
        CAcUiPrEntity pick(L"\n选择道路中心线 或[标注设置(S)]:", L"S", filter.get());
        const CAcUiPrBase::Status status = pick.go();
        if (status == CAcUiPrBase::kKeyWord) {
            // The override lives in this block alone, so the next prompt runs with the previous
            // resources again.
            CAcModuleResourceOverride resources;
            CDimRoadBorderLineDlg dialog;
            dialog.DoModal();
            continue;
        }
        if (status != CAcUiPrBase::kNormal) break;
        // A new object for each pick, so the settings are read again and changes made in the
        // dialog show in the next legend.
        CRoadBorderLineDim legend;
        legend.SetRoad(pick.objectId());
        if (!legend.LabelOnce()) break;
    }
    acedRetVoid();
    return RTNORM;
}

int DimRoadwayFn() {
    acedGetArgs(); // read and ignored
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"axis", 0));
    Tarvel::CAcSelSet roads;
    // A check before any prompt: without a curve on the axis layer there is nothing to pick. The
    // set itself is not used further.
    if (roads.allSelect(filter.get()) != Tarvel::CAcSelSet::kSelected || roads.length() == 0) {
        acutPrintf(L"\n图中没有道路!");
        acedRetVoid();
        return RTNORM;
    }
    CRoadwayDim names;
    const int rc = names.Run();
    acedRetVoid();
    // RTCAN means the user ended the centreline pick, which is no error for the caller; other
    // codes pass through.
    return rc == RTCAN ? RTNORM : rc;
}

} // namespace planworks
