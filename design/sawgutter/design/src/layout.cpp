// The layout of a gutter segment (layout.h).
#include "sawgutter/design/layout.h"
#include "sawgutter/sketch/gutterops.h"
#include "sawgutter/sketch/sketchentity.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"
#include "dbframe/messages.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>

namespace sawgutter {

namespace {

// Vertices of the kerb top line this close in height are level.
constexpr double kLevel = road::kSameElevation;

double Exposure(const CZZCSegData& segment, bool gully) {
    return gully ? segment.m_dGullyOutH : segment.m_dShedOutH;
}

bool KerbAt(CZZCSketchMap& sketch, double stake, double& elevation) {
    AcDbObjectId line;
    return sketch.KerbElevationAtStake(stake, elevation, line);
}

ZDM::GullyOrShed Point(double stake, double elevation, bool gully) {
    ZDM::GullyOrShed point;
    point.stake = stake;
    point.second = elevation;
    point.gully = gully;
    point.fourth = 0;
    return point;
}

// The point of a stored segment at the stake.
bool OtherPointAt(CZZCSketchMap& sketch, double stake, ZDM::GullyOrShed& point) {
    AcDbObjectId symbol;
    int kind = 0;
    AcGePoint3d at;
    if (!sketch.FindPointSymbolAtStake(stake, symbol, kind, at)) return false;
    point = Point(sketch.XToStake(at), sketch.YToElevation(at), kind == kGully);
    return true;
}

void Tell(const CString& text) {
    ::MessageBox(adsw_acadMainWnd(), text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
}

double Step(const CZZCSegData& segment) {
    return segment.m_bIsHaveShed ? segment.m_dGullySpace / 2 : segment.m_dGullySpace;
}

} // namespace

bool FindAnchorPoints(CZZCSketchMap& sketch, double a, double b, const CZZCSegData& segment, GutterPoints& anchors) {
    anchors.clear();
    AcDbObjectIdArray lines;
    if (!sketch.FindKerbLines(lines)) {
        Tell(L"\n没有搜索到缘石顶线，请检查草图中的缘石顶线是否存在以及曲线类型是否正确。\n\n提示：缘石顶线类型必须为多段线，"
             L"不能是二维多段线、三维多段线等其他类型。");
        return false;
    }
    AcGePoint3dArray vertices;
    for (int i = 0; i < lines.length(); ++i) {
        AcDbPolyline* line = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(line, lines[i], AcDb::kForRead);
        if (es != Acad::eOk) {
            CString text;
            if (es == Acad::eNotThatKindOfClass)
                text.Format(L"\n第%d段缘石顶线不是多段线（或者是二维、三维多段线），不能处理。", i + 1);
            else
                text.Format(L"\n打开第%d段缘石顶线失败，错误代码：%d", i + 1, static_cast<int>(es));
            Tell(text);
            return false;
        }
        for (unsigned int v = 0; v < line->numVerts(); ++v) {
            AcGePoint3d point;
            if (line->getPointAt(v, point) == Acad::eOk) vertices.append(point);
        }
        line->close();
    }
    SortPointsByX(vertices);
    double ka = 0, kb = 0;
    if (!KerbAt(sketch, a, ka) || !KerbAt(sketch, b, kb)) return false;
    const double p = StakeTolerance();
    anchors.push_back(Point(a, ka - segment.m_dGullyOutH, true));
    for (int i = 1; i + 1 < vertices.length(); ++i) {
        const double s = sketch.XToStake(vertices[i]);
        if (s < a + p || s > b - p) continue;
        const double y = vertices[i].y;
        const double before = vertices[i - 1].y;
        const double after = vertices[i + 1].y;
        bool gully = false;
        if (y > before - kLevel && y > after + kLevel)
            gully = false;
        else if (y < before + kLevel && y < after - kLevel)
            gully = true;
        else
            continue;
        double kerb = 0;
        if (!KerbAt(sketch, s, kerb)) continue;
        anchors.push_back(Point(s, kerb - Exposure(segment, gully), gully));
    }
    anchors.push_back(Point(b, kb - segment.m_dGullyOutH, true));
    return true;
}

void LayoutForward(CZZCSketchMap& sketch, GutterPoints& points, double a, double b, const CZZCSegData& segment,
                   bool firstGully) {
    GutterPoints anchors;
    if (!FindAnchorPoints(sketch, a, b, segment, anchors)) return;
    double ka = 0, kb = 0;
    if (!KerbAt(sketch, a, ka) || !KerbAt(sketch, b, kb)) return;
    const bool sheds = segment.m_bIsHaveShed;
    const double step = Step(segment);
    const double p = StakeTolerance();
    anchors.front().gully = firstGully;
    ZDM::GullyOrShed other;
    if (OtherPointAt(sketch, a, other)) {
        // The point drawn there already: its kind (with watersheds) and its
        // elevation.
        anchors.front().gully = sheds ? other.gully : true;
        anchors.front().second = other.second;
    }
    for (std::size_t k = 0; k + 1 < anchors.size(); ++k) {
        const ZDM::GullyOrShed& from = anchors[k];
        const ZDM::GullyOrShed& to = anchors[k + 1];
        points.push_back(from);
        bool nextGully = sheds ? !from.gully : true;
        for (double x = from.stake + step; x < to.stake - p; x += step) {
            double kerb = 0;
            if (!KerbAt(sketch, x, kerb)) continue;
            if (to.stake - x < step + p && !nextGully && !to.gully) break;
            if (std::fabs(to.stake - x) < p) break;
            points.push_back(Point(x, kerb - Exposure(segment, nextGully), nextGully));
            if (sheds) nextGully = !nextGully;
        }
    }
    bool lastGully = sheds && !points.empty() ? !points.back().gully : true;
    // The water of the last stretch runs to an end below the point before it:
    // a gully takes it there.
    if (!lastGully && !points.empty() && kb - Exposure(segment, false) < points.back().second - kLevel) lastGully = true;
    points.push_back(Point(b, kb - Exposure(segment, lastGully), lastGully));
    if (sheds && OtherPointAt(sketch, b, other)) {
        points.back().second = other.second;
        points.back().gully = other.gully;
        if (!other.gully && points.size() >= 2) {
            ZDM::GullyOrShed& before = points[points.size() - 2];
            double kerb = 0;
            if (!before.gully && KerbAt(sketch, before.stake, kerb)) before.second = kerb - segment.m_dGullyOutH;
            before.gully = true;
        }
    }
}

void LayoutBackward(CZZCSketchMap& sketch, GutterPoints& points, double a, double b, const CZZCSegData& segment,
                    bool lastGully) {
    GutterPoints anchors;
    if (!FindAnchorPoints(sketch, a, b, segment, anchors)) return;
    double ka = 0, kb = 0;
    if (!KerbAt(sketch, a, ka) || !KerbAt(sketch, b, kb)) return;
    const bool sheds = segment.m_bIsHaveShed;
    const double step = Step(segment);
    const double p = StakeTolerance();
    anchors.back().gully = lastGully;
    GutterPoints walked;
    for (std::size_t k = anchors.size() - 1; k >= 1; --k) {
        const ZDM::GullyOrShed& from = anchors[k];
        const ZDM::GullyOrShed& to = anchors[k - 1];
        walked.push_back(from);
        bool nextGully = sheds ? !from.gully : true;
        for (double x = from.stake - step; x > to.stake + p; x -= step) {
            double kerb = 0;
            if (!KerbAt(sketch, x, kerb)) continue;
            if (x - to.stake < step + p && !nextGully && !to.gully) break;
            if (std::fabs(x - to.stake) < p) break;
            walked.push_back(Point(x, kerb - Exposure(segment, nextGully), nextGully));
            if (sheds) nextGully = !nextGully;
        }
    }
    ZDM::GullyOrShed other;
    if (OtherPointAt(sketch, a, other)) {
        if (!other.gully && !walked.empty() && !walked.back().gully) walked.pop_back();
        walked.push_back(Point(a, other.second, other.gully));
    } else {
        bool startGully = sheds && !walked.empty() ? !walked.back().gully : true;
        // A start below the point after it gathers the first stretch's water.
        if (!startGully && !walked.empty() && ka - Exposure(segment, false) < walked.back().second - kLevel)
            startGully = true;
        walked.push_back(Point(a, ka - Exposure(segment, startGully), startGully));
    }
    std::reverse(walked.begin(), walked.end());
    if (OtherPointAt(sketch, b, other) && !walked.empty()) {
        if (!other.gully && walked.size() >= 2) {
            ZDM::GullyOrShed& before = walked[walked.size() - 2];
            double kerb = 0;
            if (!before.gully && KerbAt(sketch, before.stake, kerb)) before.second = kerb - segment.m_dGullyOutH;
            before.gully = true;
        }
        walked.back() = Point(b, other.second, other.gully);
    }
    points.insert(points.end(), walked.begin(), walked.end());
}

void LayoutFromLowest(CZZCSketchMap& sketch, GutterPoints& points, double a, double b, const CZZCSegData& segment,
                      bool gully) {
    double ka = 0, kb = 0;
    if (!KerbAt(sketch, a, ka) || !KerbAt(sketch, b, kb)) return;
    GutterPoints anchors;
    if (!FindAnchorPoints(sketch, a, b, segment, anchors)) return;
    double lowestStake = a;
    bool lowestGully = anchors.front().gully;
    double lowest = ka;
    for (const ZDM::GullyOrShed& anchor : anchors)
        if (anchor.second + kLevel < lowest) {
            lowest = anchor.second;
            lowestStake = anchor.stake;
            lowestGully = anchor.gully;
        }
    (void)gully;
    if (KV::IsDoubleEQ(lowestStake, a)) {
        LayoutForward(sketch, points, a, b, segment, lowestGully);
    } else if (KV::IsDoubleEQ(lowestStake, b)) {
        LayoutBackward(sketch, points, a, b, segment, lowestGully);
    } else if (a + road::kSameStake < lowestStake && lowestStake < b - road::kSameStake) {
        LayoutBackward(sketch, points, a, lowestStake, segment, lowestGully);
        if (!points.empty()) points.pop_back();
        LayoutForward(sketch, points, lowestStake, b, segment, lowestGully);
    }
}

void LayoutSegment(CZZCSketchMap& sketch, const CZZCSegData& segment) {
    ZDM::CZZCSegMent points;
    points.startStake = segment.m_dStartStk;
    points.endStake = segment.m_dEndStk;
    GutterPoints laid;
    switch (segment.m_nPartitionType) {
    case 0: LayoutFromLowest(sketch, laid, segment.m_dStartStk, segment.m_dEndStk, segment, true); break;
    case 1: LayoutForward(sketch, laid, segment.m_dStartStk, segment.m_dEndStk, segment, true); break;
    default: LayoutBackward(sketch, laid, segment.m_dStartStk, segment.m_dEndStk, segment, true); break;
    }
    points.points = laid;
    SegDataArray stored;
    sketch.LoadSegments(stored);
    SegDataArray kept;
    for (const CZZCSegData& old : stored) {
        const bool before = KV::IsDoubleEQ(old.m_dEndStk, points.startStake);
        const bool after = !before && KV::IsDoubleEQ(old.m_dStartStk, points.endStake);
        if (!before && !after) {
            kept.push_back(old);
            continue;
        }
        ZDM::CZZCSegMent oldPoints;
        sketch.ReadSegmentPoints(old, oldPoints);
        oldPoints.SortDataArr();
        sketch.EraseSegmentEntities(old);
        if (oldPoints.points.empty()) continue;
        if (before) {
            points.startStake = old.m_dStartStk;
            points.points.insert(points.points.end(), oldPoints.points.begin(), oldPoints.points.end() - 1);
        } else {
            points.endStake = old.m_dEndStk;
            points.points.insert(points.points.end(), oldPoints.points.begin() + 1, oldPoints.points.end());
        }
    }
    sketch.Segments() = kept;
    points.SortDataArr();
    CZZCSegData drawn = segment;
    drawn.m_arrPointIds.setLogicalLength(0);
    drawn.m_arrOtherIds.setLogicalLength(0);
    sketch.DrawSegment(points, drawn);
    sketch.Segments().push_back(drawn);
    sketch.SaveSegments();
}

} // namespace sawgutter
