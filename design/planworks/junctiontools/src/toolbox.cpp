// The junction designs' toolbox (toolbox.h).
#include "planworks/junctiontools/toolbox.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/kerbs/edgetools.h"
#include "roadcore/kerbs/entfillet.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/dltools.h"
#include "roadstore/stkcd.h"

#include "commonkit/adoforvc.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "drafting/fillet.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"
#include "mfc/exceptions.h"
#include "roadstore/roadtol.h"

#include <cmath>
#include <cwchar>
#include <memory>
#include <numbers>

namespace planworks {
namespace {

constexpr double kToolboxPi = std::numbers::pi;
// Corner crossings are looked for this far from both curves.
constexpr double kCornerReach = 1000;
// A line's start farther than this from the chain does not run along it.
constexpr double kAlongReach = 50;
// How far along the line its direction is taken.
constexpr double kAlongStep = 5;
// Chain pieces are joined, and lengths compared, within this.
constexpr double kChainTol = 0.01;
// The sense of a line and of the chain may differ by this.
constexpr double kAlongAngle = 10 * kToolboxPi / 180;

const wchar_t* const kNormTable = L"PM_Editor_NormData";

// Whole-field numbers of a range line; false for any other field count.
bool RangeLineFields(const CString& line, int count, double* values) {
    // The exact count keeps the two list formats apart: "2,100,250" is read with count 3 and
    // refused with count 2. On false, values may be partly filled, so callers drop the line.
    CStringArray fields;
    if (KV::SeparateString(line, L',', fields, false) != count || fields.GetSize() != count) return false;
    for (int i = 0; i < count; ++i) {
        if (!KV::ReadPlainNumber(fields[i].Trim(), values[i])) return false;
    }
    return true;
}

// The lines after the list's first line; false when the file is missing,
// empty or of another list.
bool ReadRangeListLines(const CString& path, const CString& listName, CStringArray& lines) {
    if (!KV::IsExist(path)) return false;
    if (KV::ReadTextFileToStringArray2(path, lines, false, nullptr, nullptr) != KV::FO_OK) return false;
    // The first line must equal the tag followed by the list name, just as WriteChangedRangeFile
    // writes it.
    return lines.GetSize() > 0 && lines[0] == CString(kRangeListTag) + listName;
}

// Adds widths from the first board up to the first sidewalk and ignores what lies beyond it.
// Boards of 2 and 7.5 followed by a sidewalk of 3 give 9.5, or 12.5 with the sidewalk. A side
// without a sidewalk gives its whole width.
double BoardsToSidewalk(const HDM::CBlkDataArray& boards, bool withSidewalk) {
    double width = 0;
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        if (boards[i].m_nType == HDM::kSidewalk) {
            if (withSidewalk) width += boards[i].m_dWidth;
            break;
        }
        width += boards[i].m_dWidth;
    }
    return width;
}

// The crossing of a construction line square to the direction at `at` with
// the curve extended, nearest `at`.
bool SquareCrossing(const AcDbCurve* curve, const AcGePoint3d& at, const AcGeVector3d& direction,
                    AcGePoint3d& crossing) {
    AcDbXline square;
    square.setBasePoint(at);
    // Turning (x, y) into (-y, x) gives the square direction in plan; any height in the direction
    // is dropped.
    square.setUnitDir(AcGeVector3d(-direction.y, direction.x, 0).normal());
    AcGePoint3dArray points;
    // The construction line is endless by itself, so only the curve, the argument of the call, has
    // to be extended.
    if (square.intersectWith(curve, AcDb::kExtendArg, points) != Acad::eOk || points.length() == 0) return false;
    // An extended or bent curve can be crossed several times, so the crossing closest to the base
    // point is kept.
    crossing = points[0];
    for (int i = 1; i < points.length(); ++i)
        if (points[i].distanceTo(at) < crossing.distanceTo(at)) crossing = points[i];
    return true;
}

} // namespace

// The index counts from 0. A negative index, or one past the end of the chain, gives null. The
// node returned is still part of the caller's chain and must not be released on its own.
resbuf* GetRbAt(resbuf* chain, short index) {
    for (short i = 0; chain != nullptr && i < index; ++i)
        chain = chain->rbnext;
    return index < 0 ? nullptr : chain;
}

// Gives the first match from the given node on; to look for a further one, pass the rbnext of the
// last hit.
resbuf* GetRbByType(resbuf* chain, short type) {
    for (; chain != nullptr; chain = chain->rbnext)
        if (chain->restype == type) return chain;
    return nullptr;
}

bool GetLineTextAngles(double direction, double& normal, double& text) {
    DL::Cal_LR_Ang(direction, normal, text);
    return true;
}

bool GetMaxFilletRadius(const ads_name one, AcGePoint3d pickOne, const ads_name two, AcGePoint3d pickTwo,
                        double& radius) {
    double first[3] = {pickOne.x, pickOne.y, pickOne.z};
    double second[3] = {pickTwo.x, pickTwo.y, pickTwo.z};
    return KV::js_f_max(one, first, two, second, radius);
}

bool GetMaxFilletRadius(AcDbObjectId one, AcGePoint3d pickOne, AcDbObjectId two, AcGePoint3d pickTwo,
                        double& radius) {
    // The ids are turned into entity names so that both overloads end in the same calculation; an
    // id without a name gives false and leaves radius as it was.
    ads_name first = {0, 0}, second = {0, 0};
    if (acdbGetAdsName(first, one) != Acad::eOk || acdbGetAdsName(second, two) != Acad::eOk) return false;
    return GetMaxFilletRadius(first, pickOne, second, pickTwo, radius);
}

bool FilletOrTrimCorner(AcDbObjectId& arc, AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo, AcDbObjectId one,
                        AcDbObjectId two, double radius, AcGePoint3d pickOne, AcGePoint3d pickTwo) {
    AcGePoint3dArray crossings;
    if (!CurvePub::GetCurveIntersect(one, two, crossings, kCornerReach) || crossings.length() == 0) {
        acutPrintf(L"\n 提示：求交点失败!");
        return false;
    }
    const AcGePoint3d corner = crossings[0];
    // A radius of practically zero means a sharp corner: both curves are cut at the crossing and
    // no arc is made. The arc and tangent point arguments then keep the values the caller gave
    // them, even though the result is true.
    if (std::fabs(radius) <= AcGeContext::gTol.equalPoint()) {
        const AcDbObjectId curves[2] = {one, two};
        const AcGePoint3d picks[2] = {pickOne, pickTwo};
        for (int i = 0; i < 2; ++i) {
            const AcGeVector3d away = corner - picks[i];
            // The second point lies one unit past the corner, on the side away from the pick: pick
            // (0,0) and corner (10,0) give (11,0). A pick on the corner itself has no direction to
            // normalise, so the corner is used.
            const AcGePoint3d beyond = away.isZeroLength() ? corner : corner + away.normal();
            if (!JckPub::CutEnt(curves[i], corner, beyond)) {
                acutPrintf(L"\n 提示：裁剪缓和段失败!");
                return false;
            }
        }
        return true;
    }
    // The results are collected in locals and handed over only after the fillet has succeeded, so
    // a failure leaves the caller's arguments unchanged.
    AcDbObjectId made;
    AcGePoint3d first, second;
    if (!JckPub::EntDjCopy(one, two, radius, corner, made, first, second, pickOne, pickTwo)) {
        acutPrintf(L"\n 提示：倒角失败!");
        return false;
    }
    arc = made;
    tangentOne = first;
    tangentTwo = second;
    return true;
}

bool MarkCurveExtractEnd(AcDbObjectId curve, bool usePoint, AcGePoint3d point) {
    AcGePoint3d start, end, middle;
    if (!CurvePub::GetCurvePt(curve, start, end, middle)) return false;
    CurvePub::ExtractType kind = CurvePub::kExtractBothPoints;
    // Without a point both ends are marked. With one, the end it coincides with is marked, and a
    // point at neither end selects kExtractNoPoint. The start is tested first, so on a closed
    // curve the shared point counts as the start.
    if (usePoint) {
        if (point.distanceTo(start) <= road::kSamePoint)
            kind = CurvePub::kExtractStartPoint;
        else if (point.distanceTo(end) <= road::kSamePoint)
            kind = CurvePub::kExtractEndPoint;
        else
            kind = CurvePub::kExtractNoPoint;
    }
    return CurvePub::MarkExtractPoint(curve, kind);
}

bool MarkCurveExtractEnd(const ads_name curve, bool usePoint, AcGePoint3d point) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, curve) != Acad::eOk) return false;
    return MarkCurveExtractEnd(id, usePoint, point);
}

void RemoveDuplicatePoints(AcGePoint3dArray& points, double tolerance) {
    // Of two points within the tolerance the later one stays: A, B, A, C becomes B, A, C. Both
    // loops run backwards so that a removal does not disturb the indexes still to be visited.
    for (int j = points.length() - 1; j >= 1; --j) {
        for (int i = j - 1; i >= 0; --i) {
            if (points[i].distanceTo(points[j]) <= tolerance) {
                points.removeAt(i);
                // Removing an earlier point moves points[j] down by one place; j follows it so
                // that the comparison goes on with the same point.
                --j;
            }
        }
    }
}

// Joins copies of the chain into one curve, drops a square from the line's start and from a point
// kAlongStep further on, and compares the direction between the two crossings with that of the
// line. A failure on the way counts as not along.
bool IsLineAlongCurves(AcDbObjectIdArray chain, AcDbObjectId lineId) {
    CArray<SptIdEpt, SptIdEpt&> pieces;
    if (chain.length() == 0 || !CRoadStake::SortSptEntEptArr(chain, pieces, false, false, false)) return false;
    // The chain is refilled in sorted order for the joining below. It was passed by value, so the
    // caller's array keeps its order.
    chain.setLogicalLength(0);
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        chain.append(pieces[i].id);

    AcGePoint3d start, ahead;
    AcGeVector3d startDir, aheadDir;
    {
        AcDbCurve* line = nullptr;
        if (acdbOpenObject(line, lineId, AcDb::kForRead) != Acad::eOk) return false;
        // A line shorter than kAlongStep has no point at that distance and is refused here. The
        // result is held in read so that the line is closed before any return.
        const bool read = line->getStartPoint(start) == Acad::eOk && line->getFirstDeriv(start, startDir) == Acad::eOk &&
                          line->getPointAtDist(kAlongStep, ahead) == Acad::eOk &&
                          line->getFirstDeriv(ahead, aheadDir) == Acad::eOk;
        line->close();
        if (!read || startDir.isZeroLength() || aheadDir.isZeroLength()) return false;
    }

    AcArray<void*> clones;
    double sum = 0;
    for (int i = 0; i < chain.length(); ++i) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, chain[i], AcDb::kForRead) != Acad::eOk) continue;
        // The joining works on copies outside the drawing, so the chain's own curves stay as they
        // are and can be closed at once.
        auto* copy = AcDbCurve::cast(curve->clone());
        curve->close();
        if (copy == nullptr) continue;
        double endParam = 0, length = 0;
        if (copy->getEndParam(endParam) == Acad::eOk && copy->getDistAtParam(endParam, length) == Acad::eOk)
            sum += length;
        clones.append(copy);
    }
    // The copies still belong to this method after the joining and are deleted here, before the
    // first return that follows; the joined curve is released by its pointer.
    std::unique_ptr<AcDbCurve> joined(CurvePub::CurvesComposite(clones, false, kChainTol));
    for (int i = 0; i < clones.length(); ++i)
        delete static_cast<AcDbCurve*>(clones[i]);
    if (!joined) return false;
    double endParam = 0, length = 0;
    // The joined length must match the sum of the pieces: pieces of 30 and 20 have to give 50
    // within kChainTol. A larger difference means that the joined curve does not represent the
    // whole chain.
    if (joined->getEndParam(endParam) != Acad::eOk || joined->getDistAtParam(endParam, length) != Acad::eOk ||
        std::fabs(length - sum) >= kChainTol)
        return false;

    AcGePoint3d first, second;
    if (!SquareCrossing(joined.get(), start, startDir, first) || !SquareCrossing(joined.get(), ahead, aheadDir, second))
        return false;
    // Nearness is checked at the line's start alone; the second crossing serves just for the
    // direction.
    if (start.distanceTo(first) > kAlongReach) return false;
    const AcGeVector3d lineDir = ahead - start;
    const AcGeVector3d chainDir = second - first;
    if (chainDir.isZeroLength()) return false;
    if (lineDir.isParallelTo(chainDir, AcGeTol(road::kSameDirection, road::kSameDirection))) return true;
    // The angle is measured about the Z axis and runs from 0 to a full turn, so a small turn the
    // other way appears near 360 degrees. Both 5 and 355 degrees pass, while 20 does not.
    const double turn = lineDir.angleTo(chainDir, AcGeVector3d::kZAxis);
    return turn <= kAlongAngle || turn >= 2 * kToolboxPi - kAlongAngle;
}

bool FindLinesNotAlongCurves(const AcDbObjectIdArray& chain, const AcDbObjectIdArray& lines,
                             AcDbObjectIdArray& failing) {
    // The loop does not stop at the first failure, so the caller gets the full set. Since failing
    // is added to and not cleared, it must come in empty for the result to speak of these lines
    // alone.
    for (int i = 0; i < lines.length(); ++i)
        if (!IsLineAlongCurves(chain, lines[i])) failing.append(lines[i]);
    return failing.length() == 0;
}

bool SplitPathName(const CString& path, CString& folder, CString& name) {
    const int slash = path.ReverseFind(L'\\');
    if (slash < 0) return false;
    folder = path.Left(slash + 1);
    name = path.Mid(slash + 1);
    return true;
}

bool WriteChangedRangeFile(const CString& path, const CString& listName, ChangedStakeRangeArray entries) {
    CString folder, name;
    // The folder is created first, because a project may not have its Temp folder yet when the
    // first list is written.
    if (SplitPathName(path, folder, name) && !KV::IsExist(folder)) KV::MkMDir(folder);
    CStringArray lines;
    lines.Add(CString(kRangeListTag) + listName);
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        CString line;
        // The three fields are in the order ReadChangedRangeFile expects. Kind 2 from 100 to 250.5
        // becomes "2,100.000000,250.500000", so stakes are kept to six decimals.
        line.Format(L"%d,%f,%f", entries[i].kind, entries[i].range.m_start, entries[i].range.m_end);
        lines.Add(line);
    }
    if (KV::WriteStringArrayToTextFile(path, lines, false) == KV::FO_OK) return true;
    // The exception object is used just to show the standard message and is not thrown; callers
    // see false.
    CFileException error(CFileException::genericException, -1, path);
    error.ReportError();
    return false;
}

// Rows are added after those already in entries. False means that the list could not be read or
// belongs to another name; a list with no usable rows still gives true.
bool ReadChangedRangeFile(const CString& path, const CString& listName, ChangedStakeRangeArray& entries) {
    CStringArray lines;
    if (!ReadRangeListLines(path, listName, lines)) return false;
    for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
        double values[3] = {0, 0, 0};
        // A line that does not parse is passed over, and the lines after it are still read.
        if (!RangeLineFields(lines[i], 3, values)) continue;
        ChangedStakeRange entry;
        entry.kind = static_cast<int>(values[0]);
        entry.range.m_start = values[1];
        entry.range.m_end = values[2];
        entries.Add(entry);
    }
    return true;
}

// Reads the list form without a kind, start and end alone, and adds to the ranges already held.
bool ReadStakeRangeFile(const CString& path, const CString& listName, CDynUpdateStakeRange& ranges) {
    CStringArray lines;
    if (!ReadRangeListLines(path, listName, lines)) return false;
    for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
        double values[2] = {0, 0};
        if (!RangeLineFields(lines[i], 2, values)) continue;
        CStakeRange range;
        range.m_start = values[0];
        range.m_end = values[1];
        ranges.m_ranges.append(range);
    }
    return true;
}

void GetGreenBeltFlags(HDM::CSesData section, bool& central, bool& side) {
    central = side = false;
    for (const HDM::CBlkDataArray* boards : {&section.m_LeftBlkArr, &section.m_RightBlkArr}) {
        for (INT_PTR i = 0; i < boards->GetSize(); ++i) {
            // The position decides which flag is set: a green belt that is the first board of
            // either side is central, and one further out is a side belt.
            if ((*boards)[i].GetStrBkType() != L"绿化带") continue;
            (i == 0 ? central : side) = true;
        }
    }
}

bool GetWidthToSidewalk(HDM::CSesData section, double& left, double& right, bool withSidewalk) {
    // The widths are added to what the caller passes in, so both should start at zero for a plain
    // measurement. For a symmetric section the right board array is not read, and right takes over
    // the left total.
    left += BoardsToSidewalk(section.m_LeftBlkArr, withSidewalk);
    if (section.m_nSymmetric != 0)
        right = left;
    else
        right += BoardsToSidewalk(section.m_RightBlkArr, withSidewalk);
    return true;
}

// Sorts in place by ascending stake, swapping whole sections. Sections with equal stakes may
// change their order: 2a, 2b, 1 becomes 1, 2b, 2a.
void SortSectionsByStake(HDM::CSesDataArray& sections) {
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        for (INT_PTR j = i + 1; j < sections.GetSize(); ++j) {
            if (sections[j].m_dStake >= sections[i].m_dStake) continue;
            HDM::CSesData held = sections[i];
            sections[i] = sections[j];
            sections[j] = held;
        }
    }
}

bool ReadNormTable(PMEditParam::CPMEditParamArray& rows, CAdoForDL& db) {
    // Without the table no design is checked against its norms: the user
    // hears of it rather than taking the values for checked.
    if (!RoadPub::CntToCriterion(db) || !db.IsTableExist(kNormTable)) {
        acutPrintf(L"\n提示：设计标准库中没有平面设计规范表%s，设计参数不作规范检查。", kNormTable);
        return false;
    }
    const wchar_t* const columns[6] = {L"PM_Type", L"Param", L"InOut_Type", L"Road_Grade", L"Min_Value",
                                       L"Max_Value"};
    CStringArray values[6];
    for (int c = 0; c < 6; ++c) {
        CString query;
        query.Format(L"select %s from %s order by PM_Type", columns[c], kNormTable);
        if (db.GetRecordFromDB(query, values[c]) < 0) return false;
        // The columns are fetched one by one and put together by index below, so their lengths
        // must agree.
        if (values[c].GetSize() != values[0].GetSize()) return false;
    }
    for (INT_PTR i = 0; i < values[0].GetSize(); ++i) {
        // The table's cells by the row rule; a cell that is no number
        // refuses the table (the parameters then go unchecked).
        PMEditParam::CPMEditParamUnit row;
        double type = 0, inOut = 0, grade = 0;
        if (!KV::ReadPlainNumber(values[0][i], type) || !KV::ReadPlainNumber(values[2][i], inOut) ||
            !KV::ReadPlainNumber(values[3][i], grade) || !KV::ReadPlainNumber(values[4][i], row.Min_Value) ||
            !KV::ReadPlainNumber(values[5][i], row.Max_Value)) {
            acutPrintf(L"\n提示：设计标准库的平面设计规范表%s第%d行有不是数的值，设计参数不作规范检查。", kNormTable,
                       static_cast<int>(i) + 1);
            // Rows already added are dropped, so that a caller does not go on with half a table;
            // this also clears what rows held before the call.
            rows.RemoveAll();
            return false;
        }
        row.PM_Type = static_cast<int>(type);
        row.Param = values[1][i];
        row.InOut_Type = static_cast<int>(inOut);
        row.Road_Grade = static_cast<int>(grade);
        rows.Add(row);
    }
    return true;
}

// The key is both question and answer: its type, parameter, lane and grade select the row, and its
// limits are overwritten on success. On false they stay as they were.
bool FindNormValue(const PMEditParam::CPMEditParamArray& rows, PMEditParam::CPMEditParamUnit& key) {
    const PMEditParam::CPMEditParamUnit* eitherLane = nullptr;
    const PMEditParam::CPMEditParamUnit* anyGrade = nullptr;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const PMEditParam::CPMEditParamUnit& row = rows[i];
        if (row.PM_Type != key.PM_Type || row.Param != key.Param) continue;
        if (row.InOut_Type == key.InOut_Type && row.Road_Grade == key.Road_Grade) {
            // An exact match on lane and grade sets both candidates, which overrides what earlier
            // rows left there, and ends the search.
            eitherLane = anyGrade = &row;
            break;
        }
        // A row for either lane answers only for the key's grade or any grade.
        if (row.InOut_Type == -1 && (row.Road_Grade == key.Road_Grade || row.Road_Grade == -1)) eitherLane = &row;
        if (row.InOut_Type == key.InOut_Type && row.Road_Grade == -1) anyGrade = &row;
    }
    // Without an exact row, one for either lane goes before one for any grade. For lane 1 and
    // grade 3, a row with -1 and -1 is preferred to a row with lane 1 and grade -1.
    const PMEditParam::CPMEditParamUnit* best = eitherLane != nullptr ? eitherLane : anyGrade;
    if (best == nullptr) return false;
    key.Min_Value = best->Min_Value;
    key.Max_Value = best->Max_Value;
    return true;
}

} // namespace planworks
