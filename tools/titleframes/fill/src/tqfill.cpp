// The title-block fill: the reference, its cells, the automatic texts and
// the sheet record.
#include "titleframes/fill/tqfill.h"
#include "commonkit/strtools.h"

#include "titleframes/env/softrel.h"
#include "titleframes/frames/tkdraw.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "drafting/cadvar.h"
#include "drafting/cadview.h"
#include "drafting/curves.h"
#include "drafting/hztk.h"
#include "drafting/ucs.h"
#include "modulekit/rbchain.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "mfc/collections.h"
#include "win/time.h"

#include <cmath>
#include <cwchar>

namespace titleframes {

namespace {

// The drawing scale that counts as a factor of 1.
constexpr double kUnitScale = 1000.0;
// Object snap while corners are picked: endpoint, intersection and
// apparent intersection.
constexpr int kCornerSnap = 2081;
// The window right of the title block's insertion point that the frame's
// outer border crosses: this long (times the scale factor) and this high.
constexpr double kFrameReach = 15.0;
constexpr double kFrameWindowHeight = 1.0;

struct Alignment {
    const wchar_t* name;
    const wchar_t* code;
    int column; // -1 left, 0 middle, 1 right
    int row;    // 1 top, 0 middle, -1 bottom
};

constexpr Alignment kAlignments[] = {
    {L"左上TL", L"TL", -1, 1}, {L"左中ML", L"ML", -1, 0}, {L"左下BL", L"BL", -1, -1},
    {L"中上TC", L"TC", 0, 1},  {L"中中MC", L"MC", 0, 0},  {L"中下BC", L"BC", 0, -1},
    {L"右上TR", L"TR", 1, 1},  {L"右中MR", L"MR", 1, 0},  {L"右下BR", L"BR", 1, -1},
};
constexpr int kMiddleCentre = 4;

// "x,y": split at the first comma.
AcGePoint2d PairOf(const CString& text) {
    const int comma = text.Find(L',');
    const CString x = comma < 0 ? text : text.Left(comma);
    const CString y = comma < 0 ? CString() : text.Mid(comma + 1);
    double px = 0, py = 0; // the fill file's items were read by the row rule
    KV::ReadPlainNumber(x, px);
    KV::ReadPlainNumber(y, py);
    return AcGePoint2d(px, py);
}

CString PairText(double x, double y) {
    CString text;
    text.Format(L"%.2f,%.2f", x, y);
    return text;
}

AcGePoint3d Ucs(const AcGePoint3d& world) {
    return KV::wcs2ucsPt3(world);
}

// Restores a system variable set for a while.
class HeldVar {
public:
    HeldVar(const wchar_t* name, int value) : m_name(name) {
        KV::GetCADVar(name, m_saved);
        KV::SetCADVar(name, value);
    }
    ~HeldVar() { KV::SetCADVar(m_name, m_saved); }
    HeldVar(const HeldVar&) = delete;
    HeldVar& operator=(const HeldVar&) = delete;

private:
    const wchar_t* m_name;
    int m_saved = 0;
};

// KV::Set0 now, KV::Set1 on every way out.
class Neutral {
public:
    Neutral() { KV::Set0(); }
    ~Neutral() { KV::Set1(); }
    Neutral(const Neutral&) = delete;
    Neutral& operator=(const Neutral&) = delete;
};

// A selection set freed at the end.
class SelectionSet {
public:
    SelectionSet() = default;
    ~SelectionSet() {
        if (m_has) acedSSFree(m_name);
    }
    SelectionSet(const SelectionSet&) = delete;
    SelectionSet& operator=(const SelectionSet&) = delete;
    int Get(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter) {
        if (m_has) acedSSFree(m_name);
        const int rc = acedSSGet(mode, p1, p2, filter, m_name);
        m_has = rc == RTNORM;
        return rc;
    }
    int Length() const {
        std::int32_t n = 0;
        if (m_has) acedSSLength(m_name, &n);
        return static_cast<int>(n);
    }
    bool Member(int i, AcDbObjectId& id) const {
        ads_name one;
        return m_has && acedSSName(m_name, i, one) == RTNORM && acdbGetObjectId(id, one) == Acad::eOk;
    }
    const ads_name& Name() const { return m_name; }

private:
    ads_name m_name = {0, 0};
    bool m_has = false;
};

double SheetArea(const CString& size) {
    // Only the upper-case names count here; GetStandardSheetSize gives them.
    const std::vector<SheetSizeEntry>& sheets = SheetTable();
    for (size_t i = 0; i < sheets.size(); ++i) {
        CString name;
        name.Format(L"A%d", static_cast<int>(i));
        if (size == name) return sheets[i].length * sheets[i].width;
    }
    return 0.0;
}

} // namespace

CString SqueezedName(const CString& name) {
    CString text = name;
    text.Remove(L' ');
    text.Remove(L'\t');
    return text;
}

const std::vector<CString>& AlignmentNames() {
    static const std::vector<CString> names = [] {
        std::vector<CString> all;
        for (const Alignment& a : kAlignments) all.emplace_back(a.name);
        return all;
    }();
    return names;
}

TqTextPlace TextPlace(const TqItem& item) {
    const Alignment* chosen = &kAlignments[kMiddleCentre];
    for (const Alignment& a : kAlignments)
        if (item.align == a.name) chosen = &a;
    const AcGePoint2d ul = PairOf(item.upperLeft);
    const AcGePoint2d lr = PairOf(item.lowerRight);
    const AcGePoint2d offset = PairOf(item.offset);
    const double dx = std::fabs(offset.x);
    const double dy = std::fabs(offset.y);
    const double x = chosen->column < 0 ? ul.x + dx : chosen->column > 0 ? lr.x - dx : (ul.x + lr.x) / 2;
    const double y = chosen->row > 0 ? ul.y - dy : chosen->row < 0 ? lr.y + dy : (ul.y + lr.y) / 2;
    return {chosen->code, AcGePoint2d(x, y)};
}

bool SelectTitleBlock(bool anyKind, int kind, AcDbObjectId& id) {
    const CString name = anyKind ? CString(L"vrtq_*") : CKvHztk::get_tq_name(kind, false);
    modulekit::RbChain filter(acutBuildList(0, L"insert", 2, static_cast<const wchar_t*>(name), 0));
    SelectionSet all;
    if (all.Get(L"X", nullptr, nullptr, filter.get()) != RTNORM || all.Length() == 0) {
        KV::MsgOk(nullptr, L"抱歉：当前图面没有指定图签对象, 请先绘制图签!");
        return false;
    }
    SelectionSet single;
    const SelectionSet* chosen = &all;
    if (all.Length() > 1) {
        acutPrintf(L"请选择要填写的图签对象：");
        const int rc = single.Get(L":S", nullptr, nullptr, filter.get());
        acedRedraw(nullptr, 1);
        if (rc != RTNORM || single.Length() == 0) {
            KV::MsgOk(nullptr, L"没有选中图签对象或选中了无法识别的图签对象!");
            return false;
        }
        chosen = &single;
    }
    if (!chosen->Member(0, id)) {
        acutPrintf(L"SelectTuQian(): 取对象ID失败!");
        return false;
    }
    return true;
}

CString BlockNameOf(AcDbObjectId id) {
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) return CString();
    const AcDbObjectId recordId = reference->blockTableRecord();
    reference->close();
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, recordId, AcDb::kForRead) != Acad::eOk) return CString();
    const wchar_t* name = nullptr;
    CString out;
    if (record->getName(name) == Acad::eOk && name != nullptr) out = name;
    record->close();
    return out;
}

bool GetBlockCornerAndScale(AcDbObjectId id, AcGePoint2d& corner, double& sx, double& sy) {
    double low[3] = {0, 0, 0};
    double high[3] = {0, 0, 0};
    if (KV::GetEntBound(id, low, high) == 0) return false;
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) return false;
    const AcGeScale3d scale = reference->scaleFactors();
    reference->close();
    corner = AcGePoint2d(low[0], low[1]);
    sx = scale.sx;
    sy = scale.sy;
    return true;
}

bool GetBlockPosition(AcDbObjectId id, AcGePoint3d& position) {
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) return false;
    position = reference->position();
    reference->close();
    return true;
}

CString GetStandardSheetSize() {
    CStringArray keys;
    CStringArray values;
    keys.Add(L"TuZhiSize");
    const CString file = GetUsingDir() + L"kvzulpz.ini";
    KV::ReadIni(L"Table-All", keys, values, file);
    CString size = values.GetSize() > 0 ? values[0] : CString();
    size.Trim();
    size.MakeUpper();
    return SheetArea(size) > 0.0 ? size : CString(L"A1");
}

bool MeasureEquivalentSheets(const AcGePoint3d& point, double& count) {
    const double s = GetScaleFactor();
    const AcGePoint3d reach = point + AcGeVector3d(kFrameReach * s, kFrameWindowHeight, 0.0);
    const CCadView view(point, reach, 1);
    modulekit::RbChain filter(acutBuildList(-4, L"<OR", 0, L"polyline", 0, L"lwpolyline", -4, L"OR>", 70, 1, 0));
    const AcGePoint3d a = Ucs(point);
    const AcGePoint3d b = Ucs(reach);
    const double p1[3] = {a.x, a.y, a.z};
    const double p2[3] = {b.x, b.y, b.z};
    SelectionSet frames;
    if (frames.Get(L"C", p1, p2, filter.get()) != RTNORM || frames.Length() == 0) {
        acutPrintf(L"\n KV提示: 没有选到外框!");
        return false;
    }
    double largest = -1.0;
    for (int i = 0; i < frames.Length(); ++i) {
        AcDbObjectId id;
        AcDbPolyline* outline = nullptr;
        if (!frames.Member(i, id) || acdbOpenObject(outline, id, AcDb::kForRead) != Acad::eOk) continue;
        double area = 0.0;
        if (outline->getArea(area) == Acad::eOk && area > largest) largest = area;
        outline->close();
    }
    const double sheet = SheetArea(GetStandardSheetSize());
    if (largest < 0.0 || sheet <= 0.0 || s <= 0.0) return false;
    count = largest / (s * s) / sheet;
    return true;
}

bool PickItemCorners(int kind, const std::vector<CString>& names, std::vector<TqPickedCorners>& picked) {
    picked.assign(names.size(), {});
    const Neutral neutral;
    AcDbObjectId id;
    AcGePoint2d corner;
    double sx = 1.0;
    double sy = 1.0;
    if (!SelectTitleBlock(false, kind, id) || !GetBlockCornerAndScale(id, corner, sx, sy) || sx == 0.0) return false;
    const HeldVar snap(L"OSMODE", kCornerSnap);
    for (size_t i = 0; i < names.size(); ++i) {
        ads_point first;
        ads_point second;
        const CString upper = L"\n 点取<" + names[i] + L">左上角点: ";
        if (acedGetPoint(nullptr, upper, first) != RTNORM) continue;
        const CString lower = L"\n 点取<" + names[i] + L">右下角点: ";
        acedInitGet(7, nullptr);
        if (acedGetCorner(first, lower, second) != RTNORM) continue;
        const AcGePoint3d p = KV::ucs2wcsPt3(first);
        const AcGePoint3d q = KV::ucs2wcsPt3(second);
        picked[i].given = true;
        picked[i].upperLeft = PairText((p.x - corner.x) / sx, (p.y - corner.y) / sx);
        picked[i].lowerRight = PairText((q.x - corner.x) / sx, (q.y - corner.y) / sx);
    }
    return true;
}

CString SheetRecordLine(const CString& number, const CString& name, double count) {
    CString line;
    line.Format(L"(%s %s %.2f)", static_cast<const wchar_t*>(QuoteEscaped(number)),
                static_cast<const wchar_t*>(QuoteEscaped(name)), count);
    return line;
}

bool AppendSheetRecord(const CString& number, const CString& name, double count) {
    const CString path = ProjectFile(L"tzml.rec");
    if (path.IsEmpty()) {
        acutPrintf(L"\n没有设置工程名, 图纸目录不能记录!");
        return false;
    }
    CStringArray lines;
    if (KV::IsExist(path) && KV::ReadTextFileToStringArray(path, lines, true, nullptr, nullptr) != KV::FO_OK) {
        acutPrintf(L"\n不能读取文件%s!", static_cast<const wchar_t*>(path));
        return false;
    }
    lines.Add(SheetRecordLine(number, name, count));
    if (KV::WriteStringArrayToTextFile(path, lines, false) == KV::FO_OK) return true;
    acutPrintf(L"\n不能写入文件%s!", static_cast<const wchar_t*>(path));
    return false;
}

bool FillTitleBlock(int kind, const std::vector<TqItem>& items) {
    const double factor = GetScaleFactor();
    const Neutral neutral;
    AcDbObjectId id;
    if (!SelectTitleBlock(false, kind, id)) return false;
    {
        AcDbEntity* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) return false;
        AcDbExtents extents;
        const bool measured = reference->getGeomExtents(extents) == Acad::eOk;
        reference->close();
        if (!measured) return false;
        const AcGePoint3d low = extents.minPoint();
        const AcGePoint3d high = extents.maxPoint();
        const AcGePoint3d wideLow = low - (high - low) / 8.0;
        const AcGePoint3d wideHigh = high + (high - wideLow) / 8.0;
        const AcGePoint3d a = Ucs(wideLow);
        const AcGePoint3d b = Ucs(wideHigh);
        const double z1[3] = {a.x, a.y, a.z};
        const double z2[3] = {b.x, b.y, b.z};
        acedCommand(RTSTR, L".zoom", RT3DPOINT, z1, RT3DPOINT, z2, RTNONE);
    }
    AcGePoint2d corner;
    double sx = 1.0;
    double sy = 1.0;
    AcGePoint3d position;
    if (!GetBlockCornerAndScale(id, corner, sx, sy) || !GetBlockPosition(id, position)) return false;
    double count = 0.0;
    if (!MeasureEquivalentSheets(position, count)) {
        acutPrintf(L"\n KV提示: 读标准折合图幅失败!");
        return false;
    }
    CString countText;
    countText.Format(L"%.2f", count);
    const CString countName = L"折合图幅" + GetStandardSheetSize();
    const auto world = [&](const AcGePoint2d& p) {
        return AcGePoint3d(corner.x + sx * p.x, corner.y + sy * p.y, 0.0);
    };
    CString number;
    CString sheetName;
    for (const TqItem& item : items) {
        const CString name = SqueezedName(item.name);
        CString text = item.text == L"*" ? CString() : item.text;
        if (name == L"图纸编号" || name == L"图号") number = text;
        else if (name == L"图纸名称") sheetName = text;
        if (text.IsEmpty()) {
            if (name == L"日期") {
                SYSTEMTIME today{};
                GetLocalTime(&today);
                text.Format(L"%d.%d.%d", today.wYear, today.wMonth, today.wDay);
            } else if (name == L"比例") {
                text.Format(L"1 : %ld", std::lround(factor * kUnitScale));
            } else if (name == countName) {
                text = countText;
            }
        }
        if (text.IsEmpty()) continue;
        const AcGePoint3d from = Ucs(world(PairOf(item.upperLeft)));
        const AcGePoint3d to = Ucs(world(PairOf(item.lowerRight)));
        const double w1[3] = {from.x, from.y, from.z};
        const double w2[3] = {to.x, to.y, to.z};
        {
            SelectionSet inside;
            if (inside.Get(L"W", w1, w2, nullptr) == RTNORM && inside.Length() > 0)
                acedCommand(RTSTR, L".erase", RTPICKS, inside.Name(), RTSTR, L"", RTNONE);
        }
        const TqTextPlace place = TextPlace(item);
        const AcGePoint3d at = Ucs(world(place.point));
        const double p[3] = {at.x, at.y, at.z};
        acedCommand(RTSTR, L".text", RTSTR, L"j", RTSTR, static_cast<const wchar_t*>(place.code), RT3DPOINT, p, RTREAL,
                    item.height * sx, RTREAL, KV::ucsAngleXZ(0.0), RTSTR, static_cast<const wchar_t*>(text), RTNONE);
        ads_name last;
        AcDbObjectId textId;
        AcDbEntity* written = nullptr;
        if (acdbEntLast(last) == RTNORM && acdbGetObjectId(textId, last) == Acad::eOk &&
            acdbOpenObject(written, textId, AcDb::kForWrite) == Acad::eOk) {
            written->setColorIndex(static_cast<Adesk::UInt16>(item.color));
            written->close();
        }
    }
    AppendSheetRecord(number, sheetName, count);
    return true;
}

} // namespace titleframes
