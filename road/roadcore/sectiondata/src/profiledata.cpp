// The profile records and the design grade file.
#include "roadcore/sectiondata/profiledata.h"

#include "profiletext.h"

#include "roadstore/brokenchain.h"
#include "roadstore/sheetarray.h"

#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "ed/aced.h"
#include "mfc/archive.h"

#include <cmath>
#include <vector>

namespace ZDM {

IMPLEMENT_SERIAL(CBgsData, CObject, 1)
IMPLEMENT_SERIAL(CBgzData, CObject, 1)
IMPLEMENT_SERIAL(CRfdData, CObject, 1)

void CBgsData::Serialize(CArchive& ar) {
    // Both branches must list the fields in one order, because the archive holds bare values with
    // no names; a field moved in one branch alone would be read into its neighbour.
    if (ar.IsStoring())
        ar << stake << elevation << radius;
    else
        ar >> stake >> elevation >> radius;
}

void CBgzData::Serialize(CArchive& ar) {
    // elevation2 is stored whatever hasElevation2 says, so the record keeps the same four fields
    // with or without a second elevation.
    if (ar.IsStoring())
        ar << stake << elevation << elevation2 << hasElevation2;
    else
        ar >> stake >> elevation >> elevation2 >> hasElevation2;
}

void CRfdData::Serialize(CArchive& ar) {
    // The remark comes last, after two doubles; the reference point reader takes its smallest
    // record size from this layout.
    if (ar.IsStoring())
        ar << stake << elevation << remark;
    else
        ar >> stake >> elevation >> remark;
}

namespace {

constexpr const wchar_t* kGradeSheet = L"纵断面设计标高";

// Expects the lower-cased tail that Tail4 gives, so ".BGS" in a path matches as well.
bool IsGradeText(const CString& tail4) {
    return tail4 == L".bgs" || tail4 == L".zbg" || tail4 == L".ybg";
}

} // namespace

CZdmSjgFile::CZdmSjgFile(const CBgsDataArray& points) {
    gradePoints.Copy(points);
}

// The result of Read is dropped here. A file that fails leaves gradePoints empty, since Read
// clears it first and fills it last.
CZdmSjgFile::CZdmSjgFile(const CString& path, CBrokenChain* chain) {
    Read(path, chain);
}

CZdmSjgFile::CZdmSjgFile(const CZdmSjgFile& other) {
    gradePoints.Copy(other.gradePoints);
}

CZdmSjgFile& CZdmSjgFile::operator=(const CZdmSjgFile& other) {
    // Without this test a self-assignment would empty the array before copying it.
    if (this != &other) {
        gradePoints.RemoveAll();
        gradePoints.Copy(other.gradePoints);
    }
    return *this;
}

// Prints the refused lines on the command line; callers that want to show them in their own way
// use the overload below.
bool CZdmSjgFile::Read(const CString& path, CBrokenChain* chain) {
    std::vector<CBgzRefusal> refused;
    const bool read = Read(path, chain, refused);
    if (!refused.empty()) acutPrintf(L"\n%s", RefusedGradeFileText(path, refused).GetString());
    return read;
}

// Takes the whole file or nothing: the points gather in a local array, and one refused line leaves
// gradePoints empty. The loop still runs to the end, so that `refused` names each bad line at
// once.
bool CZdmSjgFile::Read(const CString& path, CBrokenChain* chain, std::vector<CBgzRefusal>& refused) {
    gradePoints.RemoveAll();
    refused.clear();
    const CString tail = profiletext::Tail4(path);
    CStringArray lines;
    std::vector<int> numbers;
    if (IsGradeText(tail)) {
        // Only kUnreadable fails. A path with nothing at it gives no lines, and so a true result
        // with an empty array.
        if (profiletext::ReadLines(path, lines, &numbers) == profiletext::TextRead::kUnreadable) return false;
    } else if (profiletext::IsWorkbook(tail)) {
        if (!profiletext::ReadSheetRows(kGradeSheet, path, lines, numbers)) return false;
    }
    if (lines.GetSize() == 0) return true;
    CBrokenChain work;
    work.InitByReference(path, chain);
    CBgsDataArray points;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        // Brackets are dropped before the split, so "100 12.5 (300)" gives the radius 300.
        line.Remove(L'(');
        line.Remove(L')');
        CStringArray fields;
        // A line with a single word is passed over without being refused.
        if (KVOLD::DisSpaceString(line, fields) < 2) continue;
        CBgzRefusal refusal;
        double values[2] = {0, 0}; // elevation, radius (0 when the line has none)
        // "100 12.5" fills values[0] with 12.5 and leaves the radius at its preset 0. The stake
        // comes back inside `refusal`, even when nothing was refused.
        if (!profiletext::ReadLineWords(&work, fields, numbers[static_cast<std::size_t>(i)], {L"高程", L"半径"},
                                        refusal, values)) {
            refused.push_back(refusal);
            continue;
        }
        points.Add(CBgsData(refusal.stake, values[0], values[1]));
    }
    if (!refused.empty()) return false;
    gradePoints.Copy(points);
    return true;
}

CString RefusedGradeFileText(const CString& path, const std::vector<CBgzRefusal>& refused) {
    CString text;
    for (const CBgzRefusal& r : refused) {
        CString line;
        line.Format(L"设计标高文件%s第%d行有错:%s", path.GetString(), r.line, r.fault.GetString());
        text += (text.IsEmpty() ? L"" : L"\n") + line;
    }
    // The closing words, that the file was not read in, stand once after all the lines, since one
    // bad line rejects the whole file.
    return text.IsEmpty() ? text : text + L"，该文件未读入。";
}

CString CBgzRefusal::Text() const {
    return KV::RowFaultText(CString(), line, fault);
}

bool CZdmSjgFile::Save(const CString& path, CBrokenChain* chain) const {
    const CString tail = profiletext::Tail4(path);
    const bool text = IsGradeText(tail);
    // An unknown extension is turned down before anything is built or written.
    if (!text && !profiletext::IsWorkbook(tail)) return false;
    CBrokenChain work;
    work.InitByReference(path, chain);
    CStringArray lines;
    for (INT_PTR i = 0; i < gradePoints.GetSize(); ++i) {
        // The radius is written even when it is 0, and both numbers are rounded to three decimals.
        const CBgsData& p = gradePoints[i];
        lines.Add(profiletext::StakeText(work, p.stake) + L" " + profiletext::Elevation3(p.elevation) + L" " +
                  profiletext::Elevation3(p.radius));
    }
    return text ? profiletext::WriteLines(path, lines)
                : DL::WriteStringArrayToExcel(kGradeSheet, path, lines);
}

void CZdmSjgFile::SortBgsArray() {
    profiletext::StableSortByStake(gradePoints);
}

// Sorts this object's own points in place, so a comparison can change their order; `other` is a
// copy and the caller's object keeps its order. Points are compared pairwise after a stable sort,
// so two points at one stake listed in opposite orders count as a difference.
bool CZdmSjgFile::IsEqual(CZdmSjgFile other) {
    SortBgsArray();
    other.SortBgsArray();
    if (gradePoints.GetSize() != other.gradePoints.GetSize()) return false;
    for (INT_PTR i = 0; i < gradePoints.GetSize(); ++i) {
        const CBgsData& a = gradePoints[i];
        const CBgsData& b = other.gradePoints[i];
        if (std::fabs(a.stake - b.stake) > kProfileEqualTol ||
            std::fabs(a.elevation - b.elevation) > kProfileEqualTol ||
            std::fabs(a.radius - b.radius) > kProfileEqualTol)
            return false;
    }
    return true;
}

} // namespace ZDM
