// A new sketch's data files and its initial grade line.
#include "gradeworks/sketch/sketchmap.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/rfdfile.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/layerslide.h"

#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "base/winconst.h"
#include "win/msgbox.h"

#include <cmath>
#include <vector>

namespace gradeworks::sketch {

namespace {

// Two grades of the ground (percent) are one grade within this: the point
// between them makes no grade change.
constexpr double kSameGroundGradePercent = 0.001;

void TellDataFault(const wchar_t* text) {
    ::MessageBox(adsw_acadMainWnd(), text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

void NameUnreadFile(const CString& path) { acutPrintf(L"\n读取文件失败，按无数据处理：%s", path.GetString()); }

// The ground's end elevation: the second one where the point has it.
double EndElevation(const ZDM::CBgzData& point) { return point.hasElevation2 != 0 ? point.elevation2 : point.elevation; }

} // namespace

// The ground comes first because it gives the stake range used for the design. Only a bad ground
// file or a refused design file ends in false; other unreadable files are named on the command
// line and count as having no data.
bool CVSectionSketchMap::ReadDataFiles() {
    m_zrgFile.RemoveAll();
    if (!m_zrgFile.Read(m_strZrgPath, &m_brokenChain)) {
        TellDataFault(L"读取自然标高文件错误!");
        return false;
    }
    // The range below is taken from the first and last points, which holds only once they are
    // sorted.
    m_zrgFile.SortBgzArray();
    const ZDM::CBgzDataArray& ground = m_zrgFile.groundPoints;
    if (ground.GetSize() < 2) {
        TellDataFault(L"自然标高数据不完整，请重新输入!");
        return false;
    }
    m_param.m_dStartStake = ground[0].stake;
    m_param.m_dEndStake = ground[ground.GetSize() - 1].stake;

    m_sjgFile.RemoveAll();
    if (!m_strSjgPath.IsEmpty()) {
        // A design file its reader refuses (a word that is no number) is not
        // designed anew from the ground: the sketch's save would write that
        // over it.
        std::vector<ZDM::CBgzRefusal> refused;
        if (!m_sjgFile.Read(m_strSjgPath, &m_brokenChain, refused)) {
            // Refusals tell a file with bad words from one that could not be read at all: the
            // first stops the sketch, the second goes on with an empty design.
            if (!refused.empty()) {
                TellDataFault(ZDM::RefusedGradeFileText(m_strSjgPath, refused));
                return false;
            }
            NameUnreadFile(m_strSjgPath);
            m_sjgFile.RemoveAll();
        }
        m_sjgFile.SortBgsArray();
        ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
        // A design of two points is stretched to the ground's range with its elevations kept: over
        // ground from 0 to 500, points at 0 and 480 move to 0 and 500. Longer designs keep their
        // stakes. Fewer than two points are dropped, so that InitSketchData builds a new line.
        if (points.GetSize() == 2) {
            points[0].stake = m_param.m_dStartStake;
            points[1].stake = m_param.m_dEndStake;
        } else if (points.GetSize() < 2) {
            m_sjgFile.RemoveAll();
        }
    }

    m_arrOtherSjg.RemoveAll();
    // Starts at 1, so the first path in the list is not read into m_arrOtherSjg.
    for (int i = 1; i < m_arrSjgPath.GetSize(); ++i) {
        ZDM::CZdmSjgFile other;
        if (!other.Read(m_arrSjgPath[i], &m_brokenChain)) {
            NameUnreadFile(m_arrSjgPath[i]);
            continue;
        }
        other.SortBgsArray();
        // One point makes no line, so such a file is left out without a message.
        if (other.gradePoints.GetSize() > 1) m_arrOtherSjg.Add(other);
    }

    m_arrRfd.RemoveAll();
    // Reference points are optional; having no path is a success.
    if (m_strRfdPath.IsEmpty()) return true;
    if (!ZDM::ZdmGetRfd(m_strRfdPath, m_arrRfd, &m_brokenChain)) {
        NameUnreadFile(m_strRfdPath);
        m_arrRfd.RemoveAll();
    }
    ZDM::SortRfdArray(m_arrRfd);
    return true;
}

// Works on what ReadDataFiles left in the members: a design of two or more points is kept,
// otherwise one is built from the ground. It also sets the elevation range that the ruler and the
// reference tables are measured by, and the text style of the vertical labels.
bool CVSectionSketchMap::InitSketchData() {
    if (m_sjgFile.gradePoints.GetSize() < 2) {
        if (m_dlgData.m_bFollowGround != 0)
            BuildGradeFromGround();
        else
            BuildStraightGrade();
    }
    if (!GetGroundElevationRange(m_zrgFile, m_param.m_nMinElev, m_param.m_nMaxElev)) return false;
    m_idTextStyle = DL::GetTextStyleID();
    for (const SketchLayer& layer : kSketchLayers)
        KV::CreateLayer(layer.name, L"CONTINUOUS", layer.colour, false);
    return true;
}

// Joins the ground's two ends with one grade. The points are appended, so the design should come
// in empty.
void BuildStraightGrade(const ZDM::CZdmZrgFile& groundFile, ZDM::CZdmSjgFile& design) {
    const ZDM::CBgzDataArray& ground = groundFile.groundPoints;
    if (ground.GetSize() < 2) return;
    const ZDM::CBgzData& last = ground[ground.GetSize() - 1];
    design.gradePoints.Add(ZDM::CBgsData(ground[0].stake, ground[0].elevation, 0));
    design.gradePoints.Add(ZDM::CBgsData(last.stake, EndElevation(last), 0));
}

// Walks the inner ground points and keeps one where it lies at least minLength past the last kept
// point and the grade changes there. With ground (0, 10), (50, 11), (100, 13), (200, 13) and
// minLength 60, stake 50 is too near; at 100 the grade goes from 3 to 0 percent, so the design
// gets stakes 0, 100 and 200.
void BuildGradeFromGround(const ZDM::CZdmZrgFile& groundFile, double minLength, ZDM::CZdmSjgFile& design) {
    const ZDM::CBgzDataArray& ground = groundFile.groundPoints;
    const int n = static_cast<int>(ground.GetSize());
    if (n < 2) return;
    const double stakePrecision = DL::GetDoublePrec(-1);
    design.gradePoints.Add(ZDM::CBgsData(ground[0].stake, ground[0].elevation, 0));
    double lastStake = ground[0].stake;
    double lastElevation = ground[0].elevation;
    for (int i = 1; i <= n - 2; ++i) {
        const double s = ground[i].stake, e = ground[i].elevation;
        const double next = ground[i + 1].stake, nextElevation = ground[i + 1].elevation;
        // Measured from the last kept point, not from the previous ground point; a length short by
        // no more than kSameLength still passes.
        if ((s - lastStake) - minLength < -road::kSameLength) continue;
        // A next point at practically the same stake would make the division for the grade after
        // it meaningless.
        if (next - s < stakePrecision) continue;
        // The grade before runs from the last kept point and so spans the skipped ones, while the
        // grade after looks only to the next ground point.
        const double before = (e - lastElevation) * 100 / (s - lastStake);
        const double after = (nextElevation - e) * 100 / (next - s);
        if (KV::IsDoubleEQ(before, after, kSameGroundGradePercent)) {
            DebugPrintf(L"\npd相等[%.3f,%.3f]", before, after);
            continue;
        }
        design.gradePoints.Add(ZDM::CBgsData(s, e, 0));
        lastStake = s;
        lastElevation = e;
    }
    // The end point is added without the length test, because the design must reach the end of the
    // range; the last grade may therefore be shorter than minLength.
    const ZDM::CBgzData& last = ground[n - 1];
    design.gradePoints.Add(ZDM::CBgsData(last.stake, EndElevation(last), 0));
}

// The namespace qualifier is needed: inside the member, the plain name would find the member
// itself and not the free function.
void CVSectionSketchMap::BuildStraightGrade() { sketch::BuildStraightGrade(m_zrgFile, m_sjgFile); }

void CVSectionSketchMap::BuildGradeFromGround() {
    sketch::BuildGradeFromGround(m_zrgFile, m_dlgData.m_dRRMinPC, m_sjgFile);
}

} // namespace gradeworks::sketch
