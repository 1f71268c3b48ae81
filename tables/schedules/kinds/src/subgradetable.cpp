// The subgrade design table: data object with the strip data, column
// items, default style, the table of one page with its curve sub-columns,
// the three strips, the paths of its files and the further pages.
#include "schedules/kinds/subgradetable.h"

#include "kindtables.h"

#include "schedules/kinds/curvemapstream.h"

#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "roadstore/projmanager.h"

#include "dbframe/stream.h"

#include "db/dbfiler.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

// --- data object ------------------------------------------------------------

ACRX_DXF_DEFINE_MEMBERS(CSubgradeTblData, CTblDataObject, 23, 3, 0, SUBGRADETBLDATA,
                        "\"schedules\"\nThe rows, curves, vertical curves and grade points of a subgrade design "
                        "table.")

namespace {

// The self-check has to come first: with target and source the same array, RemoveAll would empty
// the source before Append could read it. An empty source leaves the target empty.
template <class Array> void SubgradeReplace(Array& target, const Array& source) {
    if (&target == &source) return;
    target.RemoveAll();
    target.Append(source);
}

// Adds to what the target already holds and does not clear it, so a caller that wants just these
// records must pass an empty array. Handing in the source itself changes nothing, where a plain
// Append would double it.
template <class Array> void SubgradeAppend(const Array& source, Array& target) {
    if (&target != &source) target.Append(source);
}

} // namespace

// The base is default-constructed and the assignment operator then fills the lists, so a list
// added to the class needs its copy written in that operator alone.
CSubgradeTblData::CSubgradeTblData(const CSubgradeTblData& other) : CTblDataObject() {
    *this = other;
}

// Copies the four lists through their setters and does not call the base class's assignment. A new
// data member has to be added here by hand, or CopyData and CreateNew will drop it without notice.
CSubgradeTblData& CSubgradeTblData::operator=(const CSubgradeTblData& other) {
    if (this != &other) {
        SetData(other.m_rows);
        SetQxData(other.m_curves);
        SetSqxData(other.m_sqx);
        SetBpdData(other.m_bpd);
    }
    return *this;
}

Acad::ErrorStatus CSubgradeTblData::SetData(const LJSJBArray& rows) {
    SubgradeReplace(m_rows, rows);
    return Acad::eOk;
}

// The getters of this class append to the caller's array, while the setters replace what is
// stored. Calling a getter twice on one array therefore yields the rows twice.
void CSubgradeTblData::GetData(LJSJBArray& rows) const {
    SubgradeAppend(m_rows, rows);
}

void CSubgradeTblData::SetQxData(const HhQx::QxDataArray& curves) {
    SubgradeReplace(m_curves, curves);
}

void CSubgradeTblData::GetQxData(HhQx::QxDataArray& curves) const {
    SubgradeAppend(m_curves, curves);
}

void CSubgradeTblData::SetSqxData(const SqxDataArray& curves) {
    SubgradeReplace(m_sqx, curves);
}

void CSubgradeTblData::GetSqxData(SqxDataArray& curves) const {
    SubgradeAppend(m_sqx, curves);
}

void CSubgradeTblData::SetBpdData(const BpdDataArray& points) {
    SubgradeReplace(m_bpd, points);
}

void CSubgradeTblData::GetBpdData(BpdDataArray& points) const {
    SubgradeAppend(m_bpd, points);
}

// The cast gives null for a null source as well as for an object of another class. In both cases
// the function reports false and the present data stays as it was.
bool CSubgradeTblData::CopyData(const CTblDataObject* source) {
    const CSubgradeTblData* record = cast(source);
    if (record == nullptr) return false;
    *this = *record;
    return true;
}

// The result is a filled copy of this object, not an empty one. No pointer to it is kept here, so
// it belongs to the caller.
CTblDataObject* CSubgradeTblData::CreateNew() const {
    return new CSubgradeTblData(*this);
}

// The order is the file format: version, text rows, plan curves, vertical curves, grade points,
// the last three each led by their count. dwgInFields has to read exactly the same sequence, so a
// change here needs its twin there and a new version number.
Acad::ErrorStatus CSubgradeTblData::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CTblDataObject::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    schedules::kinds::WriteTextRows(filer, m_rows);
    filer->writeInt32(static_cast<Adesk::Int32>(m_curves.GetSize()));
    for (INT_PTR i = 0; i < m_curves.GetSize(); ++i) CSubgradeTblEnt::DwgOutQxData(filer, m_curves[i]);
    filer->writeInt32(static_cast<Adesk::Int32>(m_sqx.GetSize()));
    for (INT_PTR i = 0; i < m_sqx.GetSize(); ++i) CSubgradeTblEnt::DwgOutSqx(filer, m_sqx[i]);
    filer->writeInt32(static_cast<Adesk::Int32>(m_bpd.GetSize()));
    for (INT_PTR i = 0; i < m_bpd.GetSize(); ++i) CSubgradeTblEnt::DwgOutBpd(filer, m_bpd[i]);
    // The results of the single writes are not looked at above. A filer keeps its error state, so
    // this one status stands for the whole sequence.
    return filer->filerStatus();
}

namespace {

// Reads a count and that many records (never allocated from the count).
template <class Array, class Read>
Acad::ErrorStatus SubgradeReadList(AcDbDwgFiler* filer, Array& target, Read read) {
    // The list is emptied before anything is read, so after a failure it holds the records read up
    // to that point and nothing from before the call.
    target.RemoveAll();
    Adesk::Int32 count = 0;
    if (Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk) return es;
    // A count of zero or below skips the loop and yields an empty list with eOk. A count larger
    // than the data ends at the first read that reports an error, having added just the records
    // that were there.
    for (Adesk::Int32 i = 0; i < count; ++i) {
        // Indexing the array yields a reference, and the reference and const have to be stripped
        // to get a type that can be declared. A new item for each pass keeps values of one record
        // out of the next.
        typename std::remove_cvref_t<decltype(target[0])> item;
        if (Acad::ErrorStatus es = read(item); es != Acad::eOk) return es;
        target.Add(item);
    }
    return Acad::eOk;
}

} // namespace

// Mirrors dwgOutFields step by step. Each list is read completely before the next one starts, and
// the first error ends the function, since a filer that has lost its place would give wrong values
// to everything after it.
Acad::ErrorStatus CSubgradeTblData::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CTblDataObject::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // Data written by a newer class version has a layout this code does not know. With
    // eMakeMeProxy AutoCAD keeps the object as a proxy instead of having it misread. Versions up
    // to the current one are all read with the same layout.
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    if (Acad::ErrorStatus es = schedules::kinds::ReadTextRows(filer, m_rows); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = SubgradeReadList(filer, m_curves,
                                                [filer](HhQx::CQxData& c) { return CSubgradeTblEnt::DwgInQxData(c, filer); });
        es != Acad::eOk)
        return es;
    if (Acad::ErrorStatus es =
            SubgradeReadList(filer, m_sqx, [filer](sqxData& c) { return CSubgradeTblEnt::DwgInSqx(c, filer); });
        es != Acad::eOk)
        return es;
    if (Acad::ErrorStatus es =
            SubgradeReadList(filer, m_bpd, [filer](bpdData& p) { return CSubgradeTblEnt::DwgInBpd(p, filer); });
        es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// --- strip data filing --------------------------------------------------------

namespace {

// Stored as a count followed by the points, the form SubgradeReadPoints expects. An empty array is
// just a zero.
void SubgradeWritePoints(AcDbDwgFiler* filer, const AcGePoint3dArray& points) {
    filer->writeInt32(points.length());
    for (int i = 0; i < points.length(); ++i) filer->writePoint3d(points[i]);
}

Acad::ErrorStatus SubgradeReadPoints(AcDbDwgFiler* filer, AcGePoint3dArray& points) {
    // Setting the logical length to zero drops old points, so reading into a curve that is already
    // filled does not mix two sets.
    points.setLogicalLength(0);
    Adesk::Int32 count = 0;
    if (Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk) return es;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        AcGePoint3d point;
        if (Acad::ErrorStatus es = filer->readPoint3d(&point); es != Acad::eOk) return es;
        points.append(point);
    }
    return Acad::eOk;
}

// Reads through a local of the filer's own integer type and assigns on success, so after a failed
// read the value keeps what it had. Most callers ignore the result and rely on the filer status
// they return at the end.
Acad::ErrorStatus SubgradeReadInt(AcDbDwgFiler* filer, int& value) {
    Adesk::Int32 read = 0;
    const Acad::ErrorStatus es = filer->readInt32(&read);
    if (es == Acad::eOk) value = read;
    return es;
}

} // namespace

// Writes one plan curve: two integers, five points, the traverse points, four angles and stakes,
// the nested elements and last nQxType. DwgInQxData depends on this order, including the type
// coming after the elements.
Acad::ErrorStatus CSubgradeTblEnt::DwgOutQxData(AcDbDwgFiler* filer, const HhQx::CQxData& curve) {
    filer->writeInt32(curve.k);
    filer->writeInt32(curve.nJdType);
    // The braces hold addresses, so the points are written in a fixed order without copying them.
    // The reader runs over the same five members in the same order.
    for (const AcGePoint3d* point : {&curve.m_spt, &curve.m_ept, &curve.m_jd, &curve.m_jd1, &curve.m_jd2})
        filer->writePoint3d(*point);
    SubgradeWritePoints(filer, curve.m_traversePts);
    for (double value : {curve.dAng0, curve.dStartStk, curve.dTurnAng1, curve.dTurnAng2}) filer->writeDouble(value);
    filer->writeInt32(static_cast<Adesk::Int32>(curve.m_qxdyArr.GetSize()));
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) DwgOutQxdy(filer, curve.m_qxdyArr[i]);
    filer->writeInt32(curve.nQxType);
    return filer->filerStatus();
}

Acad::ErrorStatus CSubgradeTblEnt::DwgInQxData(HhQx::CQxData& curve, AcDbDwgFiler* filer) {
    SubgradeReadInt(filer, curve.k);
    SubgradeReadInt(filer, curve.nJdType);
    for (AcGePoint3d* point : {&curve.m_spt, &curve.m_ept, &curve.m_jd, &curve.m_jd1, &curve.m_jd2})
        filer->readPoint3d(point);
    // This result is checked at once, unlike the plain reads above it, because a count follows in
    // the data and reading on after an error would take it from the wrong place.
    if (Acad::ErrorStatus es = SubgradeReadPoints(filer, curve.m_traversePts); es != Acad::eOk) return es;
    for (double* value : {&curve.dAng0, &curve.dStartStk, &curve.dTurnAng1, &curve.dTurnAng2}) filer->readDouble(value);
    // The elements are nested records with a count of their own. The lambda swaps the arguments,
    // as DwgInQxdy takes the target first and the filer second.
    if (Acad::ErrorStatus es = SubgradeReadList(filer, curve.m_qxdyArr,
                                                [filer](HhQx::CQxdy& e) { return DwgInQxdy(e, filer); });
        es != Acad::eOk)
        return es;
    SubgradeReadInt(filer, curve.nQxType);
    return filer->filerStatus();
}

Acad::ErrorStatus CSubgradeTblEnt::DwgOutQxdy(AcDbDwgFiler* filer, const HhQx::CQxdy& element) {
    filer->writeInt32(element.nIndex);
    filer->writeInt32(element.nType);
    for (double value : {element.R1, element.R2, element.L, element.A}) filer->writeDouble(value);
    filer->writePoint3d(element.spt);
    filer->writePoint3d(element.ept);
    // The entity is filed as a soft pointer, so AutoCAD translates the id when the drawing is
    // loaded or cloned. The reference neither owns the entity nor protects it from being purged.
    filer->writeSoftPointerId(element.entId);
    SubgradeWritePoints(filer, element.arrowPts);
    return filer->filerStatus();
}

Acad::ErrorStatus CSubgradeTblEnt::DwgInQxdy(HhQx::CQxdy& element, AcDbDwgFiler* filer) {
    SubgradeReadInt(filer, element.nIndex);
    SubgradeReadInt(filer, element.nType);
    for (double* value : {&element.R1, &element.R2, &element.L, &element.A}) filer->readDouble(value);
    filer->readPoint3d(&element.spt);
    filer->readPoint3d(&element.ept);
    // The filer reads into its own soft pointer type, which is then assigned to the plain id of
    // the element. It must be read as the same kind of reference DwgOutQxdy wrote.
    AcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    element.entId = id;
    if (Acad::ErrorStatus es = SubgradeReadPoints(filer, element.arrowPts); es != Acad::eOk) return es;
    return filer->filerStatus();
}

// The text of the start stake stands between the start stake and the other numbers, so the doubles
// cannot be gathered into one loop. The sign of m_k is stored as it is; drawing uses it to choose
// the side.
Acad::ErrorStatus CSubgradeTblEnt::DwgOutSqx(AcDbDwgFiler* filer, const sqxData& curve) {
    filer->writeDouble(curve.m_startStake);
    filer->writeString(static_cast<const wchar_t*>(curve.m_startText));
    for (double value : {curve.m_radius, curve.m_external, curve.m_tangent, curve.m_k, curve.m_endStake})
        filer->writeDouble(value);
    return filer->filerStatus();
}

// Follows DwgOutSqx member for member. Errors of the single reads show up in the returned filer
// status, which makes SubgradeReadList drop the record and stop.
Acad::ErrorStatus CSubgradeTblEnt::DwgInSqx(sqxData& curve, AcDbDwgFiler* filer) {
    filer->readDouble(&curve.m_startStake);
    schedules::kinds::ReadRowText(filer, curve.m_startText);
    for (double* value : {&curve.m_radius, &curve.m_external, &curve.m_tangent, &curve.m_k, &curve.m_endStake})
        filer->readDouble(value);
    return filer->filerStatus();
}

Acad::ErrorStatus CSubgradeTblEnt::DwgOutBpd(AcDbDwgFiler* filer, const bpdData& point) {
    filer->writeDouble(point.m_stake);
    filer->writeString(static_cast<const wchar_t*>(point.m_stakeText));
    for (double value : {point.m_elevation, point.m_grade, point.m_length}) filer->writeDouble(value);
    return filer->filerStatus();
}

// Takes the stake, its text, then elevation, grade and length, as DwgOutBpd wrote them. A failed
// status keeps the half-read point out of the list.
Acad::ErrorStatus CSubgradeTblEnt::DwgInBpd(bpdData& point, AcDbDwgFiler* filer) {
    filer->readDouble(&point.m_stake);
    schedules::kinds::ReadRowText(filer, point.m_stakeText);
    for (double* value : {&point.m_elevation, &point.m_grade, &point.m_length}) filer->readDouble(value);
    return filer->filerStatus();
}

// --- column items ---------------------------------------------------------

namespace {

// The header is what stands in the table's heading and may carry line breaks; the list name tells
// the kinds apart where headers repeat, such as the many columns headed 左 or 右. The width is the
// starting width of a new column.
struct SubgradeColumnKind {
    const wchar_t* header;
    const wchar_t* listName;
    double width;
};

// The data type is the index into this array, so position matters: type 2 is the stake, type 9 the
// － column, type 34 the remarks. Inserting or moving an entry shifts each type after it, and with
// it the numbers in SubgradeTextOf and the default style.
const SubgradeColumnKind kSubgradeColumnKinds[] = {
    {L"表头名称", L"空数据", 25},
    {L"序号", L"行序号", 8},
    {L"桩\n号", L"桩号", 20},
    {L"平曲线", L"平曲线", 16},
    {L"纵坡\n(%)\n及坡长\n(米)", L"纵坡及坡长", 16},
    {L"竖曲线", L"竖曲线", 16},
    {L"地\n面\n高\n程", L"地面高程", 12},
    {L"未计\n竖曲线\n设计高", L"未计竖曲线设计高", 12},
    {L"改正后\n的\n设计高", L"改正后的设计高", 12},
    {L"－", L"凸形竖曲线校正值", 10},
    {L"＋", L"凹形竖曲线校正值", 10},
    {L"填", L"填高", 10},
    {L"挖", L"挖深", 10},
    {L"左", L"左侧路基宽", 10},
    {L"右", L"右侧路基宽", 10},
    {L"左", L"左侧路边与设计高之差", 10},
    {L"中桩", L"中桩与设计高之差", 10},
    {L"右", L"右侧路边与设计高之差", 10},
    {L"填", L"施工时中桩填高", 10},
    {L"挖", L"施工时中桩挖深", 10},
    {L"左", L"左侧边坡坡度", 10},
    {L"右", L"右侧边坡坡度", 10},
    {L"左", L"左侧护坡道宽", 10},
    {L"右", L"右侧护坡道宽", 10},
    {L"左", L"左侧护坡道坡度", 10},
    {L"右", L"右侧护坡道坡度", 10},
    {L"左", L"左侧边沟坡度", 10},
    {L"右", L"右侧边沟坡度", 10},
    {L"形\n状", L"边沟形状", 10},
    {L"底\n宽", L"边沟底宽", 10},
    {L"沟\n深", L"边沟沟深", 10},
    {L"内\n坡", L"边沟内坡", 10},
    {L"左", L"左侧坡脚至中桩距离", 10},
    {L"右", L"右侧坡脚至中桩距离", 10},
    {L"备注", L"备注", 25},
};

// Types outside the table, negative ones included, give null, so callers need a fallback of their
// own.
const SubgradeColumnKind* SubgradeColumnKindOf(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kSubgradeColumnKinds)) ? &kSubgradeColumnKinds[type]
                                                                                  : nullptr;
}

// The row text a data type shows (m_text index); -1 for none.
int SubgradeTextOf(int type) {
    switch (type) {
    case CSubgradeItem::kStake: return 0;
    case 6: return 1;  // field 3
    case 7: return 2;  // field 4
    case 8: return 5;  // field 7
    case 9: return 4;  // field 6
    case 10: return 3; // field 5
    default: return type >= 11 && type <= CSubgradeItem::kRemarks ? type - 5 : -1; // fields 8 to 31
    }
}

} // namespace

IMPLEMENT_DYNCREATE(CSubgradeItem, CTableItem)

CSubgradeItem::CSubgradeItem(int dataType) {
    m_type = dataType;
    // The name starts as the header text of the type. SubgradeGroup and SubgradeStrip overwrite it
    // afterwards for items whose heading is not in the table.
    m_name = GetStringByDataType(dataType, true);
    const SubgradeColumnKind* kind = SubgradeColumnKindOf(dataType);
    // A type from the table brings its own width. For one outside it the width is 8 for a strip's
    // sub-column and 10 for anything else.
    m_width = kind != nullptr ? kind->width : dataType == kSubColumn ? 8 : 10;
    if (dataType == kSubColumn) m_mergeCol = 1;
}

void CSubgradeItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CSubgradeItem::GetStringByDataType(int type, bool header) const {
    const SubgradeColumnKind* kind = SubgradeColumnKindOf(type);
    // An unknown type gets the header of entry 0 whichever of the two texts was asked for, so the
    // result is not empty.
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->listName;
}

// Forces the merge flag from the type: 1 for the three strips and their sub-columns, 0 for the
// other columns. Groups and remarks return early and keep the flag they have, so the 1 the default
// style gives the remarks survives.
void CSubgradeItem::AdjustMergeCol() {
    if (m_type == kGroup || m_type == kRemarks) return;
    const bool strip = m_type == kCurveStrip || m_type == kGradeStrip || m_type == kVCurveStrip || m_type == kSubColumn;
    m_mergeCol = strip ? 1 : 0;
}

// --- default style --------------------------------------------------------

namespace {

CSubgradeItem* SubgradeGroup(const wchar_t* name, std::initializer_list<CTableItem*> children) {
    // A heading over several columns is made as type 0. The constructor fills in the name of entry
    // 0, which the next line replaces.
    auto* group = new CSubgradeItem(0);
    group->m_name = name;
    for (CTableItem* child : children) group->AddChild(child);
    return group;
}

CSubgradeItem* SubgradeLeaf(int type) {
    return new CSubgradeItem(type);
}

// A strip's header over its two sub-columns.
CSubgradeItem* SubgradeStrip(int type, const wchar_t* left, const wchar_t* right) {
    auto* strip = new CSubgradeItem(type);
    for (const wchar_t* name : {left, right}) {
        auto* sub = new CSubgradeItem(CSubgradeItem::kSubColumn);
        sub->m_name = name;
        strip->AddChild(sub);
    }
    return strip;
}

} // namespace

// Builds the heading tree, whose leaves from left to right are the table's columns, 34 in all. The
// order of the AddChild calls is thus the column order. Types 1 and 6 are in the kind table but
// have no column here.
CSubgradeTableStyle::CSubgradeTableStyle() {
    SetTitle(L"路 基 设 计 表");
    SetShowColumIndex(1);
    auto* root = new CTableItem;
    root->AddChild(SubgradeLeaf(CSubgradeItem::kStake));
    root->AddChild(SubgradeStrip(CSubgradeItem::kCurveStrip, L"左", L"右"));
    root->AddChild(SubgradeLeaf(CSubgradeItem::kGradeStrip));
    root->AddChild(SubgradeStrip(CSubgradeItem::kVCurveStrip, L"凸", L"凹"));
    // The numbers are indices into the kind table. The ＋ column, type 10, stands before the －
    // column, type 9, so the leaves run 7, 10, 9, 8 and not in rising order.
    root->AddChild(SubgradeGroup(L"设计高", {SubgradeLeaf(7), SubgradeGroup(L"改正值", {SubgradeLeaf(10), SubgradeLeaf(9)}),
                                             SubgradeLeaf(8)}));
    root->AddChild(SubgradeGroup(L"填挖高度\n(米)", {SubgradeLeaf(11), SubgradeLeaf(12)}));
    root->AddChild(SubgradeGroup(L"路基宽\n(米)", {SubgradeLeaf(13), SubgradeLeaf(14)}));
    root->AddChild(SubgradeGroup(L"路边及中桩与\n设计高之差(米)", {SubgradeLeaf(15), SubgradeLeaf(16), SubgradeLeaf(17)}));
    root->AddChild(SubgradeGroup(L"施工时中桩\n(米)", {SubgradeLeaf(18), SubgradeLeaf(19)}));
    root->AddChild(SubgradeGroup(L"边坡\n1 : n", {SubgradeLeaf(20), SubgradeLeaf(21)}));
    root->AddChild(SubgradeGroup(L"护坡道", {SubgradeGroup(L"护坡道宽(米)", {SubgradeLeaf(22), SubgradeLeaf(23)}),
                                             SubgradeGroup(L"边坡1:m", {SubgradeLeaf(24), SubgradeLeaf(25)})}));
    root->AddChild(SubgradeGroup(L"边  沟", {SubgradeGroup(L"坡度(%)", {SubgradeLeaf(26), SubgradeLeaf(27)}),
                                             SubgradeLeaf(28), SubgradeLeaf(29), SubgradeLeaf(30), SubgradeLeaf(31)}));
    root->AddChild(SubgradeGroup(L"坡脚坡口\n至\n中桩距离", {SubgradeLeaf(32), SubgradeLeaf(33)}));
    CSubgradeItem* remarks = SubgradeLeaf(CSubgradeItem::kRemarks);
    // The constructor sets the merge flag for sub-columns alone, so the remarks column has to get
    // it by hand.
    remarks->m_mergeCol = 1;
    root->AddChild(remarks);
    SetData(root);
}

CSubgradeTableStyle::~CSubgradeTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSubgradeTblEnt, CBaseTableEntity)

CSubgradeTblEnt::CSubgradeTblEnt() {
    SetTableType(kSubgradeTable);
}

CSubgradeTblEnt::~CSubgradeTblEnt() = default;

CString CSubgradeTblEnt::AppName() const {
    return GetAppName();
}

CString CSubgradeTblEnt::SubEntityAppName() const {
    return L"classCSubgradeTblEntSubEntity";
}

// The name is static so that it can be had without a table; AppName returns the same text for an
// instance.
CString CSubgradeTblEnt::GetAppName() {
    return L"classCSubgradeTblEnt";
}

// Joins the literals of GetAppName and SubEntityAppName with a comma. The three texts are written
// out separately and have to be changed together.
CString CSubgradeTblEnt::GetFullAppName() {
    return L"classCSubgradeTblEnt,classCSubgradeTblEntSubEntity";
}

Acad::ErrorStatus CSubgradeTblEnt::SetData(const LJSJBArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

// As in the data object, the getters of the page append, so the caller's array should be empty
// when the page's data alone is wanted.
void CSubgradeTblEnt::GetData(LJSJBArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

void CSubgradeTblEnt::SetQxData(const HhQx::QxDataArray& curves) {
    SubgradeReplace(m_curves, curves);
}

void CSubgradeTblEnt::GetQxData(HhQx::QxDataArray& curves) const {
    SubgradeAppend(m_curves, curves);
}

void CSubgradeTblEnt::SetSqxData(const SqxDataArray& curves) {
    SubgradeReplace(m_sqx, curves);
}

void CSubgradeTblEnt::GetSqxData(SqxDataArray& curves) const {
    SubgradeAppend(m_sqx, curves);
}

void CSubgradeTblEnt::SetBpdData(const BpdDataArray& points) {
    SubgradeReplace(m_bpd, points);
}

void CSubgradeTblEnt::GetBpdData(BpdDataArray& points) const {
    SubgradeAppend(m_bpd, points);
}

// File types are single bits, and the slot is the number of that bit: type 4 gives slot 2. Zero, a
// combination such as 3, or a bit beyond the last slot gives -1.
int CSubgradeTblEnt::FileSlot(int type) {
    for (int slot = 0; slot < kFileTypes; ++slot)
        if (type == 1 << slot) return slot;
    return -1;
}

// A null path clears the slot to an empty text. A type without a slot is ignored, so nothing is
// written outside the array.
void CSubgradeTblEnt::SetFile(FileType type, const wchar_t* path) {
    if (const int slot = FileSlot(type); slot >= 0) m_files[slot] = path != nullptr ? path : L"";
}

CString CSubgradeTblEnt::GetFile(FileType type) const {
    const int slot = FileSlot(type);
    return slot >= 0 ? m_files[slot] : CString();
}

// Adds the absolute paths to the caller's list in this fixed order and skips those that come out
// empty. The list is not cleared first, and a new file type must be named here to be included.
void CSubgradeTblEnt::GetAllFilePath(CStringArray& paths) const {
    for (FileType type : {kSectionFile, kGroundFile, kDesignFile, kSlopeFile, kSuperFile, kWidenFile, kJdFile}) {
        const CString path = CProjManager::ConvertToAbsolutePath(GetFile(type), true);
        if (!path.IsEmpty()) paths.Add(path);
    }
}

// Gives the corner from which the strips are drawn to the right and downwards. A null table, a
// failed query or an empty result gives the world origin instead.
AcGePoint3d CSubgradeTblEnt::GetInsertPt(CTableEntity* table, int row, int column) {
    AcGePoint3dArray corners;
    if (table == nullptr || table->getCellExtents(row, column, true, corners) != Acad::eOk || corners.isEmpty())
        return AcGePoint3d::kOrigin;
    return corners[0];
}

// The stakes must be in rising order, because the first and last are taken as the range. A stake
// outside it, or an empty list, gives -1, which callers read as not on this page. The row counts
// from the start of the list passed in, so the same stake has another row in a page's list than in
// the full one.
int CSubgradeTblEnt::StakeRow(const AcGeDoubleArray& stakes, double stake) {
    if (stakes.isEmpty() || stake < stakes[0] || stake > stakes[stakes.length() - 1]) return -1;
    int row = -1;
    return TablePub::FindPosition(stakes, stake, row) ? row : -1;
}

CString CSubgradeTblEnt::VCurveText(const sqxData& curve, int decimals) {
    // The external distance and the tangent as lengths: a sag curve keeps
    // them negative, its column tells it.
    CString text;
    // Format takes its arguments through an ellipsis, so the strings are passed as plain pointers.
    // The temporaries behind them live until the end of the statement, which is long enough. An
    // external distance of -1.2 is formatted as 1.2.
    text.Format(L"R=%s E=%s T=%s", TablePub::FormatString(curve.m_radius, decimals, false).GetString(),
                TablePub::FormatString(std::fabs(curve.m_external), decimals, false).GetString(),
                TablePub::FormatString(std::fabs(curve.m_tangent), decimals, false).GetString());
    return text;
}

// Used for the drawn strip and for the cells made by SubgradeStrips alike, as are the next two
// functions, so both show the same numbers.
CString CSubgradeTblEnt::GradePointElevation(const bpdData& point, int decimals) {
    return TablePub::FormatString(point.m_elevation, decimals, false);
}

CString CSubgradeTblEnt::GradeText(const bpdData& point, int decimals) {
    return TablePub::FormatString(point.m_grade, decimals, false);
}

CString CSubgradeTblEnt::GradeLengthText(const bpdData& point, int decimals) {
    return TablePub::FormatString(point.m_length, decimals, false);
}

// Draws the plan curves by handing them, the stakes of this page and the strip's size to the band
// object. The point given is the line between the two sub-columns and the width covers both of
// them, as DrawTableEnt passes it.
void CSubgradeTblEnt::DrawOneTablePqx(Tarvel::CStreamAcad* stream, const AcGeDoubleArray& stakes, const AcGePoint3d& at,
                                      double width, double rowHeight) const {
    HhQx::CDrawCurveMapStream band;
    band.SetStreamDraw(true);
    band.SetStream(stream);
    band.SetQxData(m_curves);
    band.SetBasePoint(at);
    const CTableStyle* style = GetStyle();
    // The text height is the style's data height in drawing scale, the measure the other two
    // strips use as well. Without a style it is 0.0.
    band.SetTextHeigt(style != nullptr ? style->DataTextH() * GetDrawScale() : 0.0);
    // The band takes its own array type, so the stakes are copied over one by one. Their number is
    // passed below as the row count, so the two have to agree.
    HhQx::DoubleArray rowStakes;
    for (int i = 0; i < stakes.length(); ++i) rowStakes.Add(stakes[i]);
    band.SetLJSJBDrawStkArr(rowStakes);
    band.SetLJSJBDrawData(width, rowHeight, stakes.length());
    // The drawing goes to the stream set above; this list is there because the call needs one, and
    // nothing reads it here.
    AcArray<AcDbObjectId> ids;
    band.DrawCurvatureMap(ids);
}

// Draws the grade points down the middle of the column: a cross line at each point with its stake
// above and elevation below, and between points a vertical line with the grade to its left and the
// length to its right. The points are expected in stake order, since each segment begins where the
// last one ended.
void CSubgradeTblEnt::DrawOneTablePdPc(Tarvel::CStreamAcad* stream, const AcGeDoubleArray& stakes,
                                       const AcGePoint3d& at, double width, double rowHeight) const {
    const CTableStyle* style = GetStyle();
    if (style == nullptr || stakes.isEmpty()) return;
    const double t = style->DataTextH() * GetDrawScale();
    const int decimals = style->GetDataPrec();
    const double x0 = at.x, y0 = at.y, xm = x0 + width / 2;
    // Holds the height at which the next vertical line starts. At first this is the top of the
    // strip, so a grade that began on an earlier page runs in from the upper edge.
    double prev = y0;
    for (INT_PTR p = 0; p < m_bpd.GetSize(); ++p) {
        const bpdData& point = m_bpd[p];
        const int row = StakeRow(stakes, point.m_stake);
        // A point of another page is passed over without moving prev, so the first point on this
        // page still gets its line from the top.
        if (row < 0) continue;
        // Half a row is added to reach the middle of the row, and y falls as rows go down. With y0
        // = 0, a row height of 8 and row 2, the line lies at -20.
        const double yc = y0 - (row + 0.5) * rowHeight;
        stream->Line(AcGePoint3d(x0, yc, at.z), AcGePoint3d(x0 + width, yc, at.z));
        TablePub::DrawTextW(stream, point.m_stakeText, AcGePoint3d(xm, yc + t, at.z), t, 4, 0.0);
        TablePub::DrawTextW(stream, GradePointElevation(point, decimals), AcGePoint3d(xm, yc - t, at.z), t, 4,
                            0.0);
        // The line stops two text heights above the cross line to leave room for the stake text.
        // With yc = -20 and t = 3 it runs from 0 to -14, the grade texts centre on -7, and prev
        // becomes -26.
        stream->Line(AcGePoint3d(xm, prev, at.z), AcGePoint3d(xm, yc + 2 * t, at.z));
        const double middle = (prev + yc + 2 * t) / 2;
        TablePub::DrawTextW(stream, GradeText(point, decimals), AcGePoint3d(xm - t, middle, at.z), t, 4,
                            std::numbers::pi / 2);
        TablePub::DrawTextW(stream, GradeLengthText(point, decimals), AcGePoint3d(xm + t, middle, at.z), t, 4,
                            std::numbers::pi / 2);
        prev = yc - 2 * t;
    }
    const double bottom = y0 - stakes.length() * rowHeight;
    // Carries the line from the last point to the lower edge, or over the full height if no point
    // lies on this page. It is left out when the last point's text already reaches the edge.
    if (bottom < prev) stream->Line(AcGePoint3d(xm, prev, at.z), AcGePoint3d(xm, bottom, at.z));
}

// Draws each vertical curve as a line at its start row, a line at its end row and its text between
// them. Width is here that of one sub-column, not of the pair.
void CSubgradeTblEnt::DrawOneTableSqx(Tarvel::CStreamAcad* stream, const AcGeDoubleArray& stakes, const AcGePoint3d& at,
                                      double width, double rowHeight) const {
    const CTableStyle* style = GetStyle();
    if (style == nullptr || stakes.isEmpty()) return;
    const double t = style->DataTextH() * GetDrawScale();
    const int decimals = style->GetDataPrec();
    for (INT_PTR c = 0; c < m_sqx.GetSize(); ++c) {
        const sqxData& curve = m_sqx[c];
        // The sign of m_k chooses the side: negative goes to the second sub-column, zero or
        // positive to the first. SubgradeStrips makes the same choice, and the two have to stay
        // alike.
        const double x1 = curve.m_k < 0 ? at.x + width : at.x;
        // A curve that starts outside this page has no start row, so its text is centred between
        // the top of the strip and its end.
        double top = at.y;
        if (const int row = StakeRow(stakes, curve.m_startStake); row >= 0) {
            const double ys = at.y - (row + 0.5) * rowHeight;
            stream->Line(AcGePoint3d(x1, ys, at.z), AcGePoint3d(x1 + width, ys, at.z));
            top = ys;
        }
        // The text goes with the end of the curve, so a curve running on to a later page shows
        // just its start line here. With at.y = 0, a row height of 8, start row 1 and end row 4,
        // the lines lie at -12 and -36 and the text at -24.
        if (const int row = StakeRow(stakes, curve.m_endStake); row >= 0) {
            const double ye = at.y - (row + 0.5) * rowHeight;
            stream->Line(AcGePoint3d(x1, ye, at.z), AcGePoint3d(x1 + width, ye, at.z));
            TablePub::DrawTextW(stream, VCurveText(curve, decimals),
                                AcGePoint3d(x1 + width / 2, (top + ye) / 2, at.z), t, 4,
                                std::numbers::pi / 2);
        }
    }
}

// Builds one page as a temporary table, fills its texts, sends it to the stream and then draws the
// strips over it. False means that nothing was sent to the stream.
bool CSubgradeTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    CTableStyle* style = GetStyle();
    AcGeDoubleArray stakes;
    GetStakeArr(stakes);
    const int count = GetDataCount();
    // Stakes and rows are used side by side with one index below, so their numbers must match. An
    // empty table or a style without columns is refused here too.
    if (style == nullptr || count <= 0 || count != stakes.length() || style->GetColumns() < 1) return false;
    int first = 0, last = -1;
    if (!GetTableItemRange(table, first, last)) return false;
    // The range may reach past the data on the last page. Cutting it here keeps m_rows and stakes
    // within bounds in the loops below.
    last = std::min(last, count - 1);
    const int columns = style->GetColumns();
    const int header = style->GetHeaderRows();
    const int rows = GetTableRows(table, perTable);
    CTableEntity entity(rows, columns);
    ModifyTblEntByStyle(&entity, rows, columns);
    entity.setPosition(at);
    // A plan curve sub-column followed by its pair: one cell a row over both.
    const auto curvePair = [](const CTableItem* leaf, int parentType) {
        if (leaf == nullptr || leaf->m_type != CSubgradeItem::kSubColumn) return false;
        const CTableItem* parent = leaf->GetParent();
        const CTableItem* next = leaf->GetNextItem();
        return parent != nullptr && parent->m_type == parentType && next != nullptr &&
               next->m_type == CSubgradeItem::kSubColumn;
    };
    // Merging is done before the texts are set, because the text loop asks which cells are
    // covered. It starts below the header, so the two headings of the strip stay apart.
    for (int column = 0; column + 1 < columns; ++column)
        if (curvePair(style->GetColumnData(column), CSubgradeItem::kCurveStrip))
            for (int row = header; row < rows; ++row) entity.mergeCells(row, row, column, column + 1);
    for (int column = 0; column < columns; ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr) continue;
        const int text = SubgradeTextOf(leaf->m_type);
        for (int j = header; j < rows; ++j) {
            // The row of the page is e and the row of the data is m. On a page with first = 20,
            // the third data row has e = 2 and m = 22.
            const int e = j - header, m = first + e;
            // Alignment is set before the skip below, so empty rows at the end of a page and
            // covered cells get it too.
            entity.setTextAlign(j, column, static_cast<CTableCell::TextAlign>(leaf->m_dataAlign));
            // A cell merged into an earlier one keeps that one's text.
            int firstRow = 0, firstColumn = 0;
            // A merged area reports its first cell as its origin. That cell is not counted as
            // inside, so it still gets its text, while the others are left alone.
            const bool inside = entity.isMergedCell(j, column, &firstRow, nullptr, &firstColumn) &&
                                (firstRow != j || firstColumn != column);
            if (m > last || inside) continue;
            // The number comes from the row on the page, so it begins again at 1 on each page.
            if (leaf->m_type == CSubgradeItem::kNumber) entity.setTextString(j, column, TablePub::FormatString(e + 1.0, 0, false));
            else if (text >= 0) entity.setTextString(j, column, m_rows[m].m_text[text]);
        }
    }
    // The table is sent first so that the strips come after it. The entity is still needed below
    // for its cell corners and row height.
    stream->Entity(&entity, true);
    // The strips over the table's rows.
    AcGeDoubleArray tableStakes;
    for (int i = first; i <= last; ++i) tableStakes.append(stakes[i]);
    // The height of the first data row stands for all rows, so the strips match the table as long
    // as the data rows are equally high. 8.0 is used when the table has no data row.
    const double rowHeight = header >= 0 && header < rows ? entity.rowHeight(header) : 8.0;
    for (int column = 0; column < columns; ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr) continue;
        const double width = leaf->GetWidth() * GetDrawScale();
        if (leaf->m_type == CSubgradeItem::kGradeStrip) {
            DrawOneTablePdPc(stream, tableStakes, GetInsertPt(&entity, header, column), width, rowHeight);
        } else if (curvePair(leaf, CSubgradeItem::kCurveStrip)) {
            // The base point is moved one sub-column to the right, onto the line between the pair,
            // and the width is doubled to span both. This takes the left sub-column's width for
            // the right one as well.
            DrawOneTablePqx(stream, tableStakes, GetInsertPt(&entity, header, column) + AcGeVector3d(width, 0, 0),
                            2 * width, rowHeight);
        } else if (curvePair(leaf, CSubgradeItem::kVCurveStrip)) {
            DrawOneTableSqx(stream, tableStakes, GetInsertPt(&entity, header, column), width, rowHeight);
        }
    }
    return true;
}

// Both indices have to lie within the rows, otherwise the text is empty; with no rows this is true
// of any index. The range is made from the stake texts, not from the numbers.
CString CSubgradeTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    return schedules::kinds::StakeRangeText(m_rows[first].m_text[0], m_rows[last].m_text[0]);
}

// Makes a further page with the data and settings of this one. Members are copied one by one, so a
// new setting has to be added here or further pages fall back to their defaults. Without a style
// the result is a null id.
AcDbObjectId CSubgradeTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CSubgradeTblEnt;
    // The new page gets a style object of its own, copied from this one, so the two pages do not
    // share a pointer.
    added->SetDefStyle(new CSubgradeTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    // The whole list is copied, not just the rows of the page; DrawTableEnt later picks the page's
    // own range from it.
    added->SetData(m_rows);
    for (int slot = 0; slot < kFileTypes; ++slot) added->m_files[slot] = m_files[slot];
    added->SetQxData(m_curves);
    added->SetSqxData(m_sqx);
    added->SetBpdData(m_bpd);
    added->SetTick(m_tick);
    added->SetIsTotalAxis(m_isTotalAxis);
    added->SetCheckFileGet(m_checkFileGet);
    added->SetByPqxFile(m_isByPqxFile);
    added->SetSkipSupFile(m_skipSupFile);
    added->SetSkipWidenFile(m_skipWidenFile);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}

// Writes the base data, the version, the settings, the file paths and last the data record.
// DwgInFields relies on this order, so a new field needs a higher version and a matching branch
// there.
Acad::ErrorStatus CSubgradeTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersion); es != Acad::eOk) return es;
    filer->writeInt32(m_skipSupFile);
    filer->writeInt32(m_skipWidenFile);
    filer->writeBool(m_isTotalAxis);
    filer->writeBool(m_isByPqxFile);
    filer->writeBool(m_checkFileGet);
    filer->writeDouble(m_tick);
    // The number of paths is not stored, so it is part of the format: adding a file slot changes
    // the layout for the reader.
    for (const CString& path : m_files) filer->writeString(static_cast<const wchar_t*>(path));
    if (Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk) return es;
    // The lists are gathered in a data object, which StoreRows then files. They are not written
    // field by field here, so their own format is that of CSubgradeTblData.
    CSubgradeTblData record;
    record.SetData(m_rows);
    record.SetQxData(m_curves);
    record.SetSqxData(m_sqx);
    record.SetBpdData(m_bpd);
    StoreRows(record, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CSubgradeTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    // Version 3 put the two skip settings in front and version 2 the total axis flag. Data of
    // version 1 therefore begins with m_isByPqxFile, and data of version 2 with m_isTotalAxis.
    // Settings the data lacks keep the value they have.
    if (version >= 3) {
        SubgradeReadInt(filer, m_skipSupFile);
        SubgradeReadInt(filer, m_skipWidenFile);
    }
    if (version >= 2) filer->readBool(&m_isTotalAxis);
    filer->readBool(&m_isByPqxFile);
    filer->readBool(&m_checkFileGet);
    filer->readDouble(&m_tick);
    for (CString& path : m_files)
        if (Acad::ErrorStatus es = ReadString(filer, path); es != Acad::eOk) return es;
    CSubgradeTblData record;
    // When no record can be loaded, the lists of the page stay as they are and the filer status
    // alone decides the result.
    if (LoadRows(record, filer)) {
        // The getters append, so each list is fetched into a new, empty array and then set as a
        // whole.
        LJSJBArray rows;
        record.GetData(rows);
        SetData(rows);
        HhQx::QxDataArray curves;
        record.GetQxData(curves);
        SetQxData(curves);
        SqxDataArray vertical;
        record.GetSqxData(vertical);
        SetSqxData(vertical);
        BpdDataArray grades;
        record.GetBpdData(grades);
        SetBpdData(grades);
    }
    return filer->filerStatus();
}

namespace schedules {

// Turns the three strips into text cells, each covering the rows from first to last, both
// included, counted over all stakes given. The result holds the plan curves by row, then the
// grades, then the convex and finally the concave curves.
std::vector<SubgradeStripCell> SubgradeStrips(const AcGeDoubleArray& stakes, const HhQx::QxDataArray& curves,
                                              const SqxDataArray& vertical, const BpdDataArray& points,
                                              int decimals) {
    std::vector<SubgradeStripCell> cells;
    const int rows = stakes.length();
    if (rows < 1) return cells;
    // The plan curves: the band's texts by the row they stand in.
    HhQx::DoubleArray rowStakes;
    for (int i = 0; i < rows; ++i)
        rowStakes.Add(stakes[i]);
    HhQx::CDrawCurveMapStream band;
    band.SetQxData(curves);
    for (const auto& placed : band.RowTexts(rowStakes)) {
        const int row = placed.first;
        CString text = placed.second;
        // %%d is AutoCAD's control code for the degree sign in drawn text. These cells hold plain
        // text, so the sign itself is put in, for both spellings.
        text.Replace(L"%%d", L"°");
        text.Replace(L"%%D", L"°");
        // Texts that stand in the same row are joined into one cell, one below the other.
        // Comparing the row alone is enough, as there are just plan curve cells in the list so
        // far.
        const auto same = std::find_if(cells.begin(), cells.end(),
                                       [row](const SubgradeStripCell& cell) { return cell.first == row; });
        if (same != cells.end())
            same->text += L"\n" + text;
        else
            cells.push_back({SubgradeStripCell::kCurves, row, row, text});
    }
    // This must run before the other strips are added, because it orders the whole list by row and
    // would otherwise mix the strips.
    std::sort(cells.begin(), cells.end(),
              [](const SubgradeStripCell& a, const SubgradeStripCell& b) { return a.first < b.first; });
    // The grades: a segment from the row after the point before it.
    int previous = -1;
    for (INT_PTR p = 0; p < points.GetSize(); ++p) {
        const bpdData& point = points[p];
        const int row = CSubgradeTblEnt::StakeRow(stakes, point.m_stake);
        // Besides points outside the stakes this drops a point in the row of the one before it or
        // higher up, whose cell would have its start below its end.
        if (row < 0 || row <= previous) continue;
        cells.push_back({SubgradeStripCell::kGrades, previous + 1, row,
                         CSubgradeTblEnt::GradeText(point, decimals) + L"\n" +
                             CSubgradeTblEnt::GradeLengthText(point, decimals) + L"\n" + point.m_stakeText +
                             L"\n" + CSubgradeTblEnt::GradePointElevation(point, decimals)});
        previous = row;
    }
    // The vertical curves that end on a row, each side on rows of its own.
    int lastOf[2] = {-1, -1};
    std::vector<SubgradeStripCell> sides[2];
    for (INT_PTR c = 0; c < vertical.GetSize(); ++c) {
        const sqxData& curve = vertical[c];
        const int end = CSubgradeTblEnt::StakeRow(stakes, curve.m_endStake);
        if (end < 0) continue;
        const int side = curve.m_k < 0 ? 1 : 0;
        const CString text = CSubgradeTblEnt::VCurveText(curve, decimals);
        // A curve ending in rows already taken has no room for its own cell, so its text joins the
        // last one. That cell exists: end is at least 0 here, and lastOf rises from -1 just when a
        // cell is added.
        if (end <= lastOf[side]) {
            sides[side].back().text += L"\n" + text;
            continue;
        }
        // A start outside the stakes comes back as -1 and is raised to row 0, and the cell then
        // begins no earlier than the row after the last one on its side. If a curve took rows 2 to
        // 6, one from row 5 to 9 gets 7 to 9.
        const int start =
            std::max(std::max(CSubgradeTblEnt::StakeRow(stakes, curve.m_startStake), 0), lastOf[side] + 1);
        sides[side].push_back(
            {side == 0 ? SubgradeStripCell::kConvex : SubgradeStripCell::kConcave, start, end, text});
        lastOf[side] = end;
    }
    for (const auto& side : sides)
        cells.insert(cells.end(), side.begin(), side.end());
    return cells;
}

// Places the strip cells on the page that shows rows first to last, both included. The key is the
// row counted from the top of the page, together with the strip.
std::map<std::pair<int, int>, CString> SubgradeStripPageTexts(const std::vector<SubgradeStripCell>& cells, int first,
                                                               int last) {
    std::map<std::pair<int, int>, CString> texts;
    for (const SubgradeStripCell& cell : cells) {
        // Cuts the cell to the page. One that spans a page break gets its text on both pages, and
        // one that lies wholly outside is skipped.
        const int top = std::max(cell.first, first), bottom = std::min(cell.last, last);
        if (top > bottom) continue;
        // The text goes to the middle of the visible part. A cell of rows 5 to 14 on a page of
        // rows 10 to 19 is cut to 10 to 14 and lands in row 12 - 10 = 2. With an even number of
        // rows, the division picks the upper of the two middle ones.
        CString& text = texts[{(top + bottom) / 2 - first, cell.strip}];
        // Indexing the map makes an empty text for a new key. If the place is already taken, the
        // next text goes on a new line instead of replacing it.
        text += (text.IsEmpty() ? L"" : L"\n") + cell.text;
    }
    return texts;
}

} // namespace schedules
