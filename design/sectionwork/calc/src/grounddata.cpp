/*
 * Turns ground files into cross sections, gathers the stakes at which road data exists, and builds
 * stepped polylines from step records. Ground comes in either directly, through the section
 * reader, or from a profile whose points are each widened into a level section. The stake
 * collectors append to one shared list and leave its earlier entries in place, so several sources
 * can be chained before a single sort. Results go back through reference arguments, and the bool
 * tells whether there is something to use.
 */
#include "sectionwork/calc/grounddata.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/sectiondata/elevbasis.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"

#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/point2d.h"
#include "hostui/hostwnd.h"

#include <cmath>

namespace {

constexpr const wchar_t* kGroundDrawSection = L"横断面绘制参数";

// The text after the last '.', the whole text without one.
CString ExtensionOf(const wchar_t* path) {
    // A null path becomes empty text here, so it yields an empty extension and matches no file
    // type.
    const CString text(path ? path : L"");
    const int dot = text.ReverseFind(L'.');
    return dot < 0 ? text : text.Mid(dot + 1);
}

} // namespace

// Appends with z = 0 and does not clear the output, so points already there stay in front.
void ToPoint3dArray(const CArray<DL::Point2d, const DL::Point2d&>& points, AcGePoint3dArray& out) {
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        out.append(AcGePoint3d(points[i].x, points[i].y, 0));
}

// Matching ignores case. The spreadsheet extensions report eBghn here, although LoadGroundData
// also accepts them as profile ground.
int GetGroundFileType(const wchar_t* path) {
    const CString extension = ExtensionOf(path);
    for (const wchar_t* sectionExt : {L"bghn", L"bgh", L"xls", L"xlsx"})
        if (extension.CompareNoCase(sectionExt) == 0) return CProjManager::eBghn;
    if (extension.CompareNoCase(L"bgz") == 0) return CProjManager::eBgz;
    return CProjManager::eNotProjectFile;
}

bool ReadSectionGround(const wchar_t* path, Bghn::BghArray& sections, CBrokenChain* chain) {
    CStringArray problems;
    // Problems are printed whether or not the read succeeds; the return value is the reader's
    // result alone, so a true result can still come with messages.
    const bool read = Bghn::ReadBghnFile(path, sections, chain, &problems);
    for (INT_PTR i = 0; i < problems.GetSize(); ++i)
        acutPrintf(L"\n横断面自然标高文件%s%s。", path, problems[i].GetString());
    return read;
}

// Each check that can fail comes before the sections are cleared, so on false the caller's array
// is as it was. On success it holds one section per profile point, in file order.
bool LoadGroundData(const wchar_t* path, Bghn::BghArray& sections, CBrokenChain* chain) {
    if (!DL::CoreIsExist(path)) return false;
    // The profile ground's forms, as GetGroundFileType names them.
    const CString extension = ExtensionOf(path);
    if (extension.CompareNoCase(L"bgz") != 0 && extension.CompareNoCase(L"xls") != 0 &&
        extension.CompareNoCase(L"xlsx") != 0)
        return false;
    ZDM::CZdmZrgFile ground;
    // A file that reads well but holds no points counts as a failure, which keeps the existing
    // sections from being replaced by nothing.
    if (!ground.Read(path, chain) || ground.groundPoints.GetSize() == 0) return false;

    CString iniPath;
    if (!DL::CheckKvvrcfgIni(iniPath)) {
        KV::MsgOk(adsw_acadMainWnd(), L"软件安装破坏，找不到系统工程配置文件!");
        return false;
    }
    INISetting ini;
    ini.SetFilePath(iniPath);
    const double left = KV::GetSettingNumber(ini, L"左侧地形宽", 1, kGroundDrawSection);
    const double right = KV::GetSettingNumber(ini, L"右侧地形宽", 1, kGroundDrawSection);

    sections.RemoveAll();
    for (INT_PTR i = 0; i < ground.groundPoints.GetSize(); ++i) {
        const ZDM::CBgzData& point = ground.groundPoints[i];
        // The same elevation is written at the centre and at both edges, giving level ground.
        // Stake 100 at elevation 52.5 with widths 20 and 30 gives "100 52.5 -20 52.5 30 52.5"; the
        // left width is negated because offsets left of the centre are negative.
        const CString e = DL::TrimRight0(point.elevation);
        const CString line = DL::TrimRight0(point.stake) + L" " + e + L" " + DL::TrimRight0(-left) + L" " + e +
                             L" " + DL::TrimRight0(right) + L" " + e;
        Bghn::OneHDMData text;
        text.InitBghnOneLine(line, nullptr);
        Bghn::CBghData section;
        text.ToBgh(section);
        section.Sort();
        sections.Add(section);
    }
    return true;
}

// All or nothing: sections are gathered in a local array, and one stake without ground returns
// false with the model unchanged. An empty stake list succeeds and leaves the model with no ground
// sections.
bool GetBghDataAtStakes(CRoadElevTotal& model, const StakeList& stakes) {
    Bghn::BghArray found;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        Bghn::CBghData section;
        if (!model.GetBgnData(stakes[i], section)) return false;
        found.Add(section);
    }
    model.m_groundSections.RemoveAll();
    model.m_groundSections.Append(found);
    return true;
}

bool ParseStakeList(const wchar_t* path, StakeList& stakes, CBrokenChain* chain) {
    CStringArray lines;
    if (!DL::CoreReadLines(path, lines)) return false;
    // Stands in for a null chain, so the row rule below can work through one reference. It must
    // outlive the layout, whose lambda captures that reference.
    CBrokenChain noBreaks;
    const CBrokenChain& breaks = chain ? *chain : noBreaks;
    // One word a line by the plain row rule: a stake of the chains' form
    // whose number is plain, that a chain carries.
    KV::RowLayout layout;
    layout.words = {{L"桩号", [&breaks](const CString& word, double& stake) {
                         double plain = 0;
                         // Both tests must pass. The number from the first is thrown away; the
                         // stake that is stored comes from GetRealStake.
                         return breaks.ReadRowStake(word, plain, false) && breaks.GetRealStake(word, stake, false);
                     }}};
    layout.least = 1;
    // Tracks rows accepted in this call, so stakes already in the list do not make the result
    // true. Lines that fail the row rule are skipped without ending the read.
    bool any = false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        KV::RowRead row;
        if (!KV::ReadRow(lines[i], layout, row)) continue;
        stakes.Add(row.values[0]);
        any = true;
    }
    return any;
}

// Stakes are added unsorted and with duplicates kept. The result tests the whole output list, so
// it is also true when the caller passed in a list that already had entries.
bool CollectDataStakes(const Bghn::BghArray& ground, const HDM::CSesDataArray& sections,
                       const HDM::CNewRoadSpd& slopes,
                       const CArray<ZDM::FormationData, const ZDM::FormationData&>& structures,
                       const CArray<ZDM::JckData, const ZDM::JckData&>& junctions, StakeList& out) {
    for (INT_PTR i = 0; i < ground.GetSize(); ++i)
        out.Add(ground[i].m_dZh);
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
        out.Add(sections[i].m_dStake);
    for (const HDM::CNewSpdArray* side : {&slopes.m_left, &slopes.m_right})
        for (INT_PTR i = 0; i < side->GetSize(); ++i) {
            out.Add((*side)[i].m_dStartStake);
            out.Add((*side)[i].m_dEndStake);
        }
    for (INT_PTR i = 0; i < structures.GetSize(); ++i) {
        out.Add(structures[i].m_startStake);
        out.Add(structures[i].m_endStake);
    }
    for (INT_PTR i = 0; i < junctions.GetSize(); ++i) {
        const ZDM::JckData& junction = junctions[i];
        // The distances are measured from the centre: centre 500, front 20 and back 30 give 480,
        // 500 and 530.
        out.Add(junction.m_centerStake - junction.m_frontDist);
        out.Add(junction.m_centerStake);
        out.Add(junction.m_centerStake + junction.m_backDist);
    }
    return out.GetSize() > 0;
}

bool CollectSuperStakes(const CgJk::RoadSuperArray& blocks, StakeList& out) {
    for (INT_PTR i = 0; i < blocks.GetSize(); ++i)
        for (INT_PTR j = 0; j < blocks[i].m_rows.GetSize(); ++j)
            out.Add(blocks[i].m_rows[j].m_stake);
    return out.GetSize() > 0;
}

bool CollectWidenStakes(const CgJk::RoadWidenArray& blocks, StakeList& out) {
    for (INT_PTR i = 0; i < blocks.GetSize(); ++i)
        for (INT_PTR j = 0; j < blocks[i].m_rows.GetSize(); ++j)
            out.Add(blocks[i].m_rows[j].m_stake);
    return out.GetSize() > 0;
}

bool CollectSoilStakes(const HDM::CHthnDataArray& records, StakeList& out) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        out.Add(records[i].m_dStartStake);
        out.Add(records[i].m_dEndStake);
    }
    return out.GetSize() > 0;
}

bool CollectAllDataStakes(const CRoadElevTotal& model, const HDM::CNewRoadSpd& slopes,
                          const CArray<ZDM::FormationData, const ZDM::FormationData&>& structures,
                          const CArray<ZDM::JckData, const ZDM::JckData&>& junctions,
                          const HDM::CHthnDataArray& soil, StakeList& out) {
    // The collectors' results are ignored because an empty source is no error, and only the final
    // list decides the outcome.
    CollectDataStakes(model.m_groundSections, model.m_designSections, slopes, structures, junctions, out);
    CollectSuperStakes(model.m_superelevation, out);
    CollectWidenStakes(model.m_widening, out);
    CollectSoilStakes(soil, out);
    // Sorting waits until the last source is in, since each collector appends in its own order.
    // Entries the caller had in the list are sorted too.
    DL::SortDoubleArray(out, -1);
    return out.GetSize() > 0;
}

// The array owns its polylines: the old ones are deleted here, so nothing else may own or still
// use them, and the caller takes over the new ones. A null record returns before that and keeps
// the old set.
bool CreateStepPlines(AcArray<AcDbPolyline*>& polylines, const HDM::StakeStep* record, double xFactor,
                      double yFactor, double datum, const AcGePoint3d& base) {
    if (record == nullptr) return false;
    for (int i = 0; i < polylines.length(); ++i)
        delete polylines[i];
    // Drops the pointers just deleted, so that the appends below start from an empty array.
    polylines.setLogicalLength(0);

    AcArray<void*> curves;
    for (INT_PTR i = 0; i < record->m_units.GetSize(); ++i) {
        const HDM::DistElevArray& points = record->m_units[i].m_points;
        // A line needs two points, so shorter units add nothing; if no unit is long enough, the
        // result is false and the array is empty.
        if (points.GetSize() <= 1) continue;
        auto* polyline = new AcDbPolyline();
        for (INT_PTR j = 0; j < points.GetSize(); ++j) {
            const double x = base.x + points[j].m_dDist * xFactor;
            // Each point has two elevations at one distance, which draws a vertical step. With
            // base (100, 200), factors 2 and 10 and datum 50, distance 3 with elevations 51 and
            // 50.5 gives (106, 210) and (106, 205).
            const AcGePoint2d first(x, base.y + (points[j].m_dElev - datum) * yFactor);
            const AcGePoint2d second(x, base.y + (points[j].m_dElev2 - datum) * yFactor);
            polyline->addVertexAt(polyline->numVerts(), first);
            // Where the two elevations draw to the same place, the second vertex is left out to
            // avoid a zero-length segment.
            if (first.distanceTo(second) > road::kSamePoint) polyline->addVertexAt(polyline->numVerts(), second);
        }
        // The cast to AcDbObject* must come before the conversion to void*, because the loop below
        // casts back to exactly that type.
        curves.append(static_cast<AcDbObject*>(polyline));
    }
    CurvePub::CurvesCompositeToMulti(curves, road::kJoinedEnds);
    // Reads the array as the joining call leaves it, so the count may differ from the number of
    // units.
    for (int i = 0; i < curves.length(); ++i) {
        auto* object = static_cast<AcDbObject*>(curves[i]);
        // The cast gives null for an object that is not a polyline; it is deleted, as the returned
        // array has no place for it.
        if (AcDbPolyline* polyline = AcDbPolyline::cast(object))
            polylines.append(polyline);
        else
            delete object;
    }
    return polylines.length() > 0;
}
