// dlhdm_dtqpmlmdraw: the retaining-wall plan and elevation sheets of a road
// side, from its wall elevation result and its intersection points.
#include "wallsheets.h"
#include "dialogs.h"
#include "shell.h"
#include "walls.h"

#include "sectionwork/wallelev/selleftrightdlg.h"

#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/wallelevation.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "roadstore/roadtol.h"

#include <cmath>
#include <cwchar>

namespace sectionwork::shell {
namespace {

// The layers of the sheets, made in this order.
constexpr const wchar_t* kWallSheetLayers[] = {L"DTQ-ZRX", L"DTQ-SSF", L"DTQ-SJX", L"DTQ-LM",
                                               L"DTQ-PM",  L"DTQ-BZ",  L"DTQ-BT",  L"DTQ-AXIS"};
// Section name for the keys that ReadWallSheetSettings reads. The key strings there and this name
// must match the settings file exactly; a mismatch raises no error, the defaults are simply used.
constexpr const wchar_t* kWallSheetSection = L"挡土墙平立面出图";
// Without a text height or a drawing scale.
constexpr double kWallSheetTextHeight = 2.5;
constexpr int kWallSheetDrawingScale = 1000;

// The bands of the profile view, in order.
const WallSheetBand kWallSheetBands[] = {
    {L"桩号", 0, false},     {L"设计高程", 4, false}, {L"地面高程", 4, true}, {L"墙高", 1, false},
    {L"墙顶高程", 2, false}, {L"墙底高程", 3, false}, {L"长度", 5, false},
};

WallSheetDrawer g_wallSheetDrawer = nullptr;

// The start dialog in its wall-sheet mode.
int WallSheetChooserDialog(const CString& mainStakeCode, int& side, CString& resultPath, CString& ipPath) {
    CSelLeftRightDlg dialog(CWnd::FromHandle(MainWindow()));
    // The mode and the stake code go in before DoModal runs the dialog; the side and the two paths
    // are read back only after OK.
    dialog.m_nMode = 2;
    dialog.m_strStakeCode = mainStakeCode;
    const int answer = static_cast<int>(dialog.DoModal());
    // On any answer but IDOK the three output arguments keep the caller's values, so the caller
    // must test the answer before using them.
    if (answer != IDOK) return answer;
    side = dialog.m_nSide;
    resultPath = dialog.m_strDtqLMFile;
    ipPath = dialog.m_strJdFile;
    return answer;
}
WallSheetChooser g_wallSheetChooser = nullptr;

// A whole positive number of the settings (written with or without
// decimals); the default for anything else, so that no sheet length,
// scale or count of 0 or less reaches the sheet model.
int WallSheetCount(const INISetting& ini, const wchar_t* key, int fallback) {
    const double value = KV::GetSettingNumber(ini, key, fallback, kWallSheetSection);
    // Tested on the double, before the cast: 0.5 gives the fallback instead of truncating to 0,
    // and a value too large for an int never reaches the cast. A fraction above 1 is cut off, so
    // 2.9 becomes 2.
    if (value < 1 || value > 1e9) return fallback;
    return static_cast<int>(value);
}

// Starts from the defaults of WallSheetSettings and passes each one as the fallback of its own
// key. A missing settings file, a missing key or an unusable number therefore leaves that default
// in place, and the function has no failure to report.
WallSheetSettings ReadWallSheetSettings() {
    WallSheetSettings settings;
    CString path;
    if (!DL::CheckKvvrcfgIni(path)) return settings;
    INISetting ini;
    if (!ini.SetFilePath(path)) return settings;
    settings.sheetLength = WallSheetCount(ini, L"分图长度", settings.sheetLength);
    settings.horizontalScale = WallSheetCount(ini, L"横向比例", settings.horizontalScale);
    settings.verticalScale = WallSheetCount(ini, L"竖向比例", settings.verticalScale);
    const double width = KV::GetSettingNumber(ini, L"伸缩缝宽度", settings.jointWidth, kWallSheetSection);
    // Unlike the counts, a joint width of 0 is accepted; only a negative one keeps the default.
    if (width >= 0) settings.jointWidth = width;
    const CString arrangement = ini.GetSetting(L"排列方式", L"横排", kWallSheetSection);
    // 1 stands for "横排", which is also what a missing key gives; any other text selects 2.
    settings.arrangement = arrangement.CompareNoCase(L"横排") == 0 ? 1 : 2;
    settings.firstGap = WallSheetCount(ini, L"行间距", settings.firstGap);
    settings.sheetsPerRow = WallSheetCount(ini, L"每行幅数", settings.sheetsPerRow);
    settings.sheetsPerColumn = WallSheetCount(ini, L"每列幅数", settings.sheetsPerColumn);
    return settings;
}

// Keeps the order and number of the vertices and drops only z.
std::vector<AcGePoint2d> WallLinePoints(const AcGePoint3dArray& line) {
    std::vector<AcGePoint2d> points;
    for (int i = 0; i < line.length(); ++i)
        points.emplace_back(line[i].x, line[i].y);
    return points;
}

// The runs that can be drawn: not empty (start and end apart by the drawing
// precision) and of a wall type the sheets know.
void KeepDrawableRuns(Dtq::CLiMianResult& result) {
    const double precision = DL::GetDoublePrec(-1);
    // Walks from the last run to the first because RemoveAt moves the later runs down: the indices
    // still to be visited stay valid. The index is signed, so an empty list starts at -1 and the
    // loop does not run.
    for (INT_PTR i = result.m_arrLiMian.GetSize() - 1; i >= 0; --i) {
        const Dtq::CLiMianData& run = result.m_arrLiMian[i];
        if (std::fabs(run.m_dSZh - run.m_dEZh) < precision) {
            result.m_arrLiMian.RemoveAt(i);
        } else if (run.m_StartDtq.m_nType < Dtq::kYXS || run.m_StartDtq.m_nType > Dtq::kCustom) {
            // Traced before the removal, since `run` refers into the array and no longer names
            // this run after RemoveAt.
            DebugPrintf(L"\nUnexpect wall type %d of the run %f-%f, skipped",
                        static_cast<int>(run.m_StartDtq.m_nType), run.m_dSZh, run.m_dEZh);
            result.m_arrLiMian.RemoveAt(i);
        }
    }
}

// The road is looked up from the path of the result file. When the lookup fails the code is empty
// and the sheets are still drawn.
CString WallAxisStakeCode(const CString& resultPath) {
    CString stakeCode;
    if (!CProjManager::GetStakeCode(resultPath, stakeCode)) stakeCode.Empty();
    return stakeCode;
}

} // namespace

// Turns a wall section into named integer and real parameters. `type` decides which rows are
// written and is given separately from the section, so that both ends of a run can be made with
// the same set of rows.
WallSubassembly WallSubassemblyOf(const Dtq::CDtq& section, int type, bool left) {
    WallSubassembly sub;
    sub.type = type;
    const Dtq::DtqSize& size = section.m_size;
    sub.ints.emplace_back(L"Side", left ? -1 : 1);
    sub.ints.emplace_back(L"FillCut", section.m_bFill ? 1 : -1);
    auto real = [&sub](const wchar_t* name, double value) { sub.reals.emplace_back(name, value); };
    real(L"TopDepth", size.h);
    // The base depth has three sources. A section that is not fill keeps m_nMaiShen. A fill
    // section of a standard type takes its connection distance. Any other fill section is placed
    // by ratio or by distance according to m_nDingWeiMode: in mode 1 a ratio of 0.5 with b1 = 1.2
    // gives 0.6, in other modes m_dDingWeiDist is used as it is.
    double baseDepth = static_cast<double>(section.m_nMaiShen);
    if (section.m_bFill && type >= Dtq::kYXS && type <= Dtq::kHZS) {
        // Where the section places the wall.
        baseDepth = section.StandardConnectionDistance();
    } else if (section.m_bFill) {
        baseDepth = section.m_nDingWeiMode == 1 ? section.m_dDingWeiRatio * size.b1 : section.m_dDingWeiDist;
    }
    real(L"BaseDepth", baseDepth);
    if (type >= Dtq::kYXS && type <= Dtq::kZLS) {
        real(L"MiddleDepth", size.h1);
        real(L"BottomDepth", size.h2);
        real(L"BottomWidth", size.b);
        real(L"TopWidth", size.b1);
        real(L"MiddleWidth", size.b2);
        // Slopes are stored as ratios and passed on as percentages: N0 = 0.2 becomes 20. The same
        // factor applies to the other slope rows.
        real(L"TopSlope", size.N0 * 100);
        real(L"Slope", (section.m_nType == Dtq::kFXS ? size.N2 : size.N1) * 100);
    } else if (type == Dtq::kHZS) {
        real(L"BottomWidth", size.b);
        real(L"TopSlope", size.N0 * 100);
        real(L"Width1", size.b1);
        // The numbers in the row names are not those of the size fields: Width2 is b4 and Depth2
        // is h4, while Slope1 and Slope2 are N2 and N3.
        real(L"Width2", size.b4);
        real(L"Depth1", size.h1);
        real(L"Depth2", size.h4);
        real(L"Slope1", size.N2 * 100);
        real(L"Slope2", size.N3 * 100);
    } else if (type == Dtq::kCustom) {
        // Holds the number of outline points, and so the number of X and Y pairs that follow,
        // indexed from 0.
        sub.ints.emplace_back(L"LinkCount", static_cast<int>(section.m_ptArr.GetSize()));
        // At the wall's height, as the wall's own outline is drawn.
        const double scale = section.CustomOutlineScale();
        for (INT_PTR i = 0; i < section.m_ptArr.GetSize(); ++i) {
            const CString index = DL::TrimRight0(static_cast<double>(i));
            real(CString(L"X" + index).GetString(), section.m_ptArr[i].x * scale);
            real(CString(L"Y" + index).GetString(), section.m_ptArr[i].y * scale);
        }
    }
    return sub;
}

// Works in two passes: the elements of each record are first turned into curves with their points,
// then each curve is reduced to the points its kind needs.
std::vector<WallAxisElement> WallAxisOf(const CArray<HhQx::CQxData, const HhQx::CQxData&>& records) {
    Dtq::CAxisCurveGroup group;
    for (INT_PTR r = 0; r < records.GetSize(); ++r) {
        const HhQx::CQxData& record = records[r];
        // Each record starts again from its own point and direction; nothing is carried over from
        // the record before it.
        AcGePoint2d point(record.m_spt.x, record.m_spt.y);
        double direction = record.dAng0;
        for (INT_PTR e = 0; e < record.m_qxdyArr.GetSize(); ++e) {
            HhQx::CQxdy element = record.m_qxdyArr[e];
            if (std::fabs(element.L) < road::kSameLength) continue;
            Dtq::CAxisCurve curve;
            curve.SetType(element.nType);
            // The returned direction is the starting direction of the next element. Nothing else
            // in this loop moves `point`, so the next element begins wherever this call leaves it.
            direction = element.GetCurvePointArray(point, direction, record.k, curve.PtArr(), true, nullptr);
            group.Group().Add(curve);
            curve.PrintData();
        }
    }
    std::vector<WallAxisElement> axis;
    for (INT_PTR i = 0; i < group.Group().GetSize(); ++i) {
        Dtq::CAxisCurve& curve = group.Group()[i];
        const AcGePoint2dArray& points = curve.PtArr();
        WallAxisElement element;
        element.kind = curve.Type();
        // Kind 0 keeps the first two points, kind 1 the first three and kind 2 all of them; a kind
        // 0 curve with five points still gives two.
        if (element.kind == 0 && points.length() >= 2) {
            element.points = {points[0], points[1]};
        } else if (element.kind == 1 && points.length() >= 3) {
            element.points = {points[0], points[1], points[2]};
        } else if (element.kind == 2 && points.length() >= 2) {
            for (int p = 0; p < points.length(); ++p)
                element.points.push_back(points[p]);
        } else {
            // A curve with too few points or another kind is left out without a message, so the
            // axis can have fewer elements than the group.
            continue;
        }
        axis.push_back(element);
    }
    return axis;
}

WallSheetDrawer SetWallSheetDrawer(WallSheetDrawer drawer) {
    return ReplaceHook(g_wallSheetDrawer, drawer);
}

WallSheetChooser SetWallSheetChooser(WallSheetChooser chooser) {
    return ReplaceHook(g_wallSheetChooser, chooser);
}

} // namespace sectionwork::shell

// Prepares the drawing, asks for the side and files, reads and filters the runs, asks for the
// insertion point, then builds the model and draws it. It returns RTNORM on each path, also after
// a cancel or a message, so the result does not tell whether sheets were drawn.
int DtqPmLmDrawFn() {
    using namespace sectionwork::shell;
    CString mainCode;
    {
        // Lives only in this block and is destroyed before the dialog opens. The style and the
        // layers are made here, ahead of the dialog, so they stay in the drawing even when the
        // user cancels.
        const NeutralDraftingScope vars;
        if (!DL::GetMainStake(mainCode)) mainCode.Empty();
        EnsureDtqDimStyle();
        for (const wchar_t* layer : kWallSheetLayers)
            DL::MakeLayer(layer, true);
    }
    WallSheetModel model;
    model.settings = ReadWallSheetSettings();
    // Set before the call because the result of GetDrawingScale is not tested; 1000 stands when it
    // writes nothing.
    model.drawingScale = kWallSheetDrawingScale;
    DL::GetDrawingScale(model.drawingScale);

    int side = 0;
    CString resultPath, ipPath;
    if ((g_wallSheetChooser != nullptr ? g_wallSheetChooser
                                       : WallSheetChooserDialog)(mainCode, side, resultPath, ipPath) != IDOK)
        return RTNORM;
    if (!KV::IsExist(resultPath)) {
        acutPrintf(L"\n没有发现立面设计结果文件:%s", resultPath.GetString());
        return RTNORM;
    }
    model.left = side == 0;
    Dtq::CLiMianResult result;
    Dtq::ReadDtqLiMianFile(resultPath, result, model.left, true);
    KeepDrawableRuns(result);
    // Covers both a file that gave no runs for the chosen side and one whose runs were all dropped
    // by KeepDrawableRuns.
    if (result.m_arrLiMian.IsEmpty()) {
        acutPrintf(L"\n立面设计结果文件中没有可绘制的挡土墙:%s", resultPath.GetString());
        return RTNORM;
    }

    CArray<HhQx::CQxData, const HhQx::CQxData&> records;
    CString ipCode;
    // The intersection-point file is optional: without a readable one the axis stays empty and the
    // command goes on.
    if (!ipPath.IsEmpty() && KV::IsExist(ipPath) && HhQx::ReadJdFile(ipPath, records, true, ipCode))
        model.axis = WallAxisOf(records);
    model.alignmentStart = result.GetSZh();
    for (int i = 0; i < result.m_arrZhDist.length(); ++i)
        model.baseline.push_back(result.m_arrZhDist[i]);

    ads_point at;
    // Asked only once there is something to draw, so the user does not pick a point for nothing; a
    // cancel here ends the command with nothing drawn.
    if (acedGetPoint(nullptr, L"\n请点取第一幅图的左下角:", at) != RTNORM) return RTNORM;
    model.origin = AcGePoint3d(at[0], at[1], at[2]);
    model.ground = WallLinePoints(result.GetLine2());
    model.design = WallLinePoints(result.GetLine1());
    for (INT_PTR i = 0; i < result.m_arrLiMian.GetSize(); ++i) {
        const Dtq::CLiMianData& data = result.m_arrLiMian[i];
        WallSheetRun run;
        run.start = data.m_dSZh;
        run.end = data.m_dEZh;
        // The start section's type serves both ends, so the two subassemblies of a run have the
        // same class even when the end section stores another type.
        const int type = data.m_StartDtq.m_nType;
        run.first = WallSubassemblyOf(data.m_StartDtq, type, model.left);
        run.second = WallSubassemblyOf(data.m_EndDtq, type, model.left);
        run.joints.assign(data.m_arrSSFZh.GetData(), data.m_arrSSFZh.GetData() + data.m_arrSSFZh.GetSize());
        model.runs.push_back(run);
    }
    model.bands.assign(std::begin(kWallSheetBands), std::end(kWallSheetBands));
    model.textHeight = kWallSheetTextHeight;
    // The height is reset after a failed call as well as after a value of 0 or less, because the
    // call may have overwritten the default set above.
    if (!DL::GetTextHeight(model.textHeight) || model.textHeight <= 0)
        model.textHeight = kWallSheetTextHeight;
    // Taken from the chosen result file and not from mainCode, which only goes to the chooser: the
    // user may have picked a file of another road.
    model.stakeCode = WallAxisStakeCode(resultPath);
    if (g_wallSheetDrawer != nullptr)
        g_wallSheetDrawer(model);
    else
        sectionwork::walls::DrawWallSheets(model);
    return RTNORM;
}
