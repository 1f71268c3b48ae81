// The road's plan curves for the sketch: read from the IP file or taken from
// the centre line in the drawing, and their arcs and spirals over the
// sketch's stakes.
#include "gradeworks/sketch/sketchmap.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curveelement.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/htmlview.h"

#include "commonkit/strtools.h"
#include "editorkit/selset.h"
#include "makerlibs/corelib.h"
#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <utility>

namespace gradeworks::sketch {

namespace {

constexpr const wchar_t* kPlanCurveTipTitle = L"操作提示";
constexpr UINT kPlanCurveTipIcon = 64;
constexpr int kPlanCurveTipMilliseconds = 20000;
// The curves' length may differ from the range by this many stake precisions.
constexpr double kPlanCurveLengthPrecisions = 2;

// The balloon over the middle of the command line.
void ShowPlanCurveTip(const CString& text) {
    // The docked command line is tried before the text window's; if neither exists, the text goes
    // to the command output instead, so the message is not lost.
    CWnd* commandLine = acedGetAcadDockCmdLine();
    if (commandLine == nullptr) commandLine = acedGetAcadTextCmdLine();
    if (commandLine != nullptr)
        DL::ShowToolTip(commandLine, kPlanCurveTipTitle, text, kPlanCurveTipIcon, kPlanCurveTipMilliseconds);
    else
        acutPrintf(L"%s", text.GetString());
}

// The road's centre line pieces: lines, arcs and polylines on "Axis" that
// carry the road's application (its code matched literally).
modulekit::RbChain CentreLineFilter(const CString& stakeCode) {
    // Selection filters read strings as wildcard patterns, so a code such as "K#" would also match
    // "K1" if it were not escaped.
    const CString app = L"DOZI_" + DL::EscapeWildcards(stakeCode);
    // Group 0 gives the entity types, where *POLYLINE takes in both LWPOLYLINE and POLYLINE; 8 is
    // the layer, and -3 with 1001 asks for extended data of the application.
    return modulekit::RbChain(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, app.GetString(), 0));
}

} // namespace

bool CVSectionSketchMap::HoldsCentreLine() const {
    modulekit::RbChain filter = CentreLineFilter(m_param.m_wcStakeCode);
    Tarvel::CAcSelSet pieces;
    // An empty selection and a rejected one both count as no centre line here; ReadPlanCurves
    // tells the two apart.
    return pieces.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected;
}

// The same test picks the source in ReadPlanCurves, so true here means the curves come from the
// file and not from the drawing.
bool CVSectionSketchMap::HasIpFile() const {
    return !m_strJdPath.IsEmpty() && corelib::FileExists(m_strJdPath);
}

// An existing file is the sole source: if it can't be read, the drawing is not tried. The failure
// text is filled only when the selection fails, so false with an empty text means that reading the
// file or the found pieces failed.
bool ReadPlanCurves(const CString& jdPath, const CString& stakeCode,
                    CArray<HhQx::CQxData, const HhQx::CQxData&>& curves, CString& failure) {
    curves.RemoveAll();
    failure.Empty();
    if (!jdPath.IsEmpty() && corelib::FileExists(jdPath)) {
        CString code;
        if (HhQx::ReadJdFile(jdPath, curves, true, code)) return true;
        // Drops whatever the reader added before it failed, so false comes with an empty array.
        curves.RemoveAll();
        return false;
    }
    modulekit::RbChain filter = CentreLineFilter(stakeCode);
    Tarvel::CAcSelSet pieces;
    const Tarvel::CAcSelSet::SelSetStatus status = pieces.allSelect(filter.get());
    if (status != Tarvel::CAcSelSet::kSelected) {
        failure = L"\n提示:当前图形中无法提取平曲线信息，将导致无法绘制直线和平曲线栏";
        if (status == Tarvel::CAcSelSet::kEmpty) {
            CString reason;
            reason.Format(L"\n原因:请确认当前图形中存在桩号代号为 %s 的道路.", stakeCode.GetString());
            failure += reason;
            failure += L"\n建议:为当前图形中存在的道路定义主桩号。使用菜单中的：平面->桩号->定义主桩号 命令。";
        } else if (status == Tarvel::CAcSelSet::kRejected) {
            failure += L"\n失败原因:CAD拒绝执行当前命令,请重新打开对话框.";
        }
        return false;
    }
    AcDbObjectIdArray ids;
    pieces.asArray(ids);
    // Here the application name is passed as it stands, without the escapes that the selection
    // filter needs.
    if (HhQx::GetQxDataArr_DefineZh(ids, curves, L"DOZI_" + stakeCode)) return true;
    curves.RemoveAll();
    return false;
}

bool CVSectionSketchMap::LoadPlanCurves() {
    CString failure;
    const bool read = ReadPlanCurves(m_strJdPath, m_param.m_wcStakeCode, m_arrQxData, failure);
    // Only a failed selection brings a text, so an unreadable file shows no balloon.
    if (!failure.IsEmpty()) ShowPlanCurveTip(failure);
    if (!read) return false;
    // The element stakes are worked out from the start stake, so ReadDataFiles, which sets it from
    // the ground, must run first.
    ZDM::CurveElementStakes(m_arrQxData, m_param.m_dStartStake, m_arrEntStake);
    return true;
}

// Exchange sort in place: after pass i the smallest remaining start stake stands at i. From 30,
// 10, 20 the first pass gives 10, 30, 20 and the second 10, 20, 30.
bool CVSectionSketchMap::SortEntStakes() {
    for (INT_PTR i = 0; i < m_arrEntStake.GetSize(); ++i)
        for (INT_PTR j = i; j < m_arrEntStake.GetSize(); ++j)
            if (m_arrEntStake[j].m_dStartStake < m_arrEntStake[i].m_dStartStake)
                std::swap(m_arrEntStake[i], m_arrEntStake[j]);
    return true;
}

bool CVSectionSketchMap::CheckPlanCurveLength() const {
    // No curves means nothing to compare, which passes.
    if (m_arrQxData.GetSize() == 0) return true;
    const HhQx::CQxData& last = m_arrQxData[m_arrQxData.GetSize() - 1];
    // Takes the curves to be in stake order, since the length runs from the first one's start to
    // the last one's end. With a precision of 0.001, a range of 500 accepts lengths within about
    // 0.002 of it.
    const double length = last.GetEndStake() - m_arrQxData[0].dStartStk;
    return KV::IsDoubleEQ(length, m_param.m_dEndStake - m_param.m_dStartStake,
                          kPlanCurveLengthPrecisions * DL::GetDoublePrec(-1));
}

} // namespace gradeworks::sketch
