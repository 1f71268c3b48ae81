/*
 * Stores the road information, geology, junction, structure, road join and note lists of a road as
 * an XML file, and checks and converts the span text of structures. Writing and reading are mirror
 * images: group names come from shared constants, but the attributes of a member are read back by
 * position, so their order is part of the format. Stakes pass through a broken chain on the way
 * out and on the way in. Reading fills a temporary object and replaces the current data only after
 * the whole document has been read.
 */
#include "roadstore/zddata.h"
#include "commonkit/rowfile.h"

#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "base/crt.h"
#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "ge/planegeom.h"
#include "xml/markupio.h"

#include <climits>
#include <cmath>
#include <cwchar>

namespace ZDM {
namespace {

// The writer uses these names as element names and the reader looks for the group ones, so
// changing one makes existing files lose that group on reading.
const wchar_t kRoot[] = L"构造物数据";
const wchar_t kRoadGroup[] = L"道路信息";
const wchar_t kGeologyGroup[] = L"地质概况数据";
const wchar_t kJunctionGroup[] = L"交叉口范围";
const wchar_t kFormationGroup[] = L"沿线构造物";
const wchar_t kJoinGroup[] = L"起终点接路";
const wchar_t kNoteGroup[] = L"自定义";
const wchar_t kMember[] = L"member";

// Skew angles are radians in memory and degrees in the file and in the debug print. Writing
// multiplies by this factor and reading divides by it.
constexpr double kDegPerRad = 180 / ge::kPi;

struct TypeName {
    int type;
    const wchar_t* name;
};
// The one list of known structure types. It serves the conversions between number and name and
// decides which type numbers a file may contain, so a new type has to be entered here to be read
// back.
const TypeName kTypeNames[] = {
    {FormationData::kBridge, L"桥梁"},
    {FormationData::kOverpass, L"分离式立交(上跨)"},
    {FormationData::kUnderpass, L"分离式立交(下穿)"},
    {FormationData::kInterchangeOver, L"互通式立交(上跨)"},
    {FormationData::kInterchangeUnder, L"互通式立交(下穿)"},
    {FormationData::kBoxCulvert, L"箱涵"},
    {FormationData::kPipeCulvert, L"圆管涵"},
    {FormationData::kSlabCulvert, L"盖板涵"},
    {FormationData::kArchCulvert, L"拱涵"},
    {FormationData::kBoxPassage, L"箱型通道"},
};

// Guards the cast from a number in the file to the enumeration.
bool IsType(int type) {
    for (const TypeName& t : kTypeNames)
        if (t.type == type) return true;
    return false;
}

bool Eq(double a, double b) {
    return KV::IsDoubleEQ(a, b, -1.0);
}

// printf-formatted, then trailing zeros and a trailing point removed.
CString Trimmed(const wchar_t* format, double value) {
    CString text;
    text.Format(format, value);
    // The test for a point protects whole numbers: 100 printed without decimals would otherwise
    // shrink to 1. With a point, 2.5000 becomes 2.5 and 10.0000 becomes 10, since the zeros go
    // first and then the bare point.
    if (text.Find(L'.') >= 0) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}

// Keeps four decimals and the trailing zeros, so 12.34567 is stored as 12.3457 and reads back as
// that rounded value.
CString Fixed4(double value) {
    CString text;
    text.Format(L"%.4f", value);
    return text;
}

CString Int(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

// The number of a word by the row rule (0 when none).
double Leading(const CString& text) {
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return value;
}

// The whole number of a word by the row rule (0 when none).
int LeadingInt(const CString& text) {
    int value = 0;
    KV::ReadWholeInt(text, value);
    return value;
}

// Order matters: equal items in different positions make the arrays unequal. The element type
// supplies the comparison through its own operator.
template <class T> bool SameArrays(const CArray<T, const T&>& a, const CArray<T, const T&>& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Couples the XML writer with the chain used for stake text. The chain is held by reference and
// must outlive this object.
class Writer {
public:
    Writer(const CString& path, const CBrokenChain& chain) : m_xml(path), m_chain(chain) {}
    XmlWriter& Xml() { return m_xml; }
    CString Stake(double stake) const { return m_chain.GetBCStake(stake, false); }
    template <class T, class Fill>
    void Group(const wchar_t* name, const CArray<T, const T&>& items, Fill fill) {
        // An empty list leaves no element at all; on reading, the absent group simply leaves its
        // array empty.
        if (items.GetSize() == 0) return;
        m_xml.WriteStartElement(name);
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            m_xml.WriteStartElement(kMember, L"");
            // The callback runs while the member's start tag is still open, which is the only time
            // attributes can be added to it.
            fill(items[i]);
            m_xml.WriteEndElement();
        }
        m_xml.WriteFullEndElement();
    }
    void Attr(const wchar_t* name, const CString& value) { m_xml.WriteAttribute(name, value); }

private:
    XmlWriter m_xml;
    const CBrokenChain& m_chain;
};

} // namespace

bool DZData::operator==(const DZData& o) const {
    return this == &o ||
           (Eq(m_startStake, o.m_startStake) && Eq(m_endStake, o.m_endStake) && m_text == o.m_text);
}

bool JckData::operator==(const JckData& o) const {
    return Eq(m_centerStake, o.m_centerStake) && Eq(m_frontDist, o.m_frontDist) &&
           Eq(m_backDist, o.m_backDist) && Eq(m_leftDist, o.m_leftDist) && Eq(m_rightDist, o.m_rightDist) &&
           Eq(m_sampleStep, o.m_sampleStep) && m_mode == o.m_mode;
}

// The front distance reaches towards smaller stakes and the back distance towards larger ones:
// centre 1000, front 20 and back 30 give 980 to 1030.
void JckData::GetCrossRange(CStakeRange& range) const {
    range.Set(m_centerStake - m_frontDist, m_centerStake + m_backDist);
}

bool ZHInfo::operator==(const ZHInfo& o) const {
    return Eq(m_stake, o.m_stake) && m_remark == o.m_remark;
}

// The start and end stakes are left out of the comparison; ReadFile derives them from the centre
// stake and the spans, which are compared. The array sizes are checked first, so the loops below
// can index both sides.
bool FormationData::operator==(const FormationData& o) const {
    if (m_type != o.m_type || m_spanCounts.GetSize() != o.m_spanCounts.GetSize() ||
        m_spanLengths.GetSize() != o.m_spanLengths.GetSize() ||
        m_spanHeights.GetSize() != o.m_spanHeights.GetSize())
        return false;
    for (INT_PTR i = 0; i < m_spanCounts.GetSize(); ++i)
        if (m_spanCounts[i] != o.m_spanCounts[i]) return false;
    for (INT_PTR i = 0; i < m_spanLengths.GetSize(); ++i)
        if (!Eq(m_spanLengths[i], o.m_spanLengths[i])) return false;
    for (INT_PTR i = 0; i < m_spanHeights.GetSize(); ++i)
        if (!Eq(m_spanHeights[i], o.m_spanHeights[i])) return false;
    return Eq(m_bottomElev, o.m_bottomElev) && Eq(m_centerStake, o.m_centerStake) &&
           Eq(m_skewAngle, o.m_skewAngle) && m_label == o.m_label && m_displayParam == o.m_displayParam;
}

CString FormationData::GetStrByFmDataType(int type) {
    for (const TypeName& t : kTypeNames)
        if (t.type == type) return t.name;
    return L"";
}

// Needs an exact match with a name in the table; any other text, an empty one included, comes back
// as kBridge.
FormationData::FormationType FormationData::GetFmDataTypeByStr(const CString& text) {
    for (const TypeName& t : kTypeNames)
        if (text == t.name) return static_cast<FormationType>(t.type);
    return kBridge;
}

// Splits the text at plus signs and reads each group by its number of stars. One number is a
// length, two are length and height, three are count, length and height; a missing count or height
// becomes 1. So 2*20*1+30 gives counts 2 and 1, lengths 20 and 30, heights 1 and 1, and a total of
// 2*20 + 30 = 70. The groups are appended to the arrays, which are not emptied here, while total
// is reset.
void FormationData::SeprateStrToSpanArr(const CString& text, CArray<int, int>& counts,
                                        CArray<double, double>& lengths, CArray<double, double>& heights,
                                        double& total) {
    total = 0;
    CStringArray parts;
    KV::SeparateString(text, L'+', parts, false);
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
        const CString& part = parts[i];
        const int star1 = part.Find(L'*');
        // Without a first star no second one is looked for, so star2 is -1 in that case and the
        // branches below can test star1 first.
        const int star2 = star1 < 0 ? -1 : part.Find(L'*', star1 + 1);
        int count = 1;
        double length = 0, height = 1;
        if (star1 < 0) {
            length = Leading(part);
            total += length;
        } else if (star2 < 0) {
            // With a single star the first number is the length, not a count: 3*20 means one span
            // 3 long and 20 high.
            length = Leading(part.Left(star1));
            height = Leading(part.Mid(star1 + 1));
            total += length;
        } else {
            count = LeadingInt(part.Left(star1));
            length = Leading(part.Mid(star1 + 1, star2 - star1 - 1));
            height = Leading(part.Mid(star2 + 1));
            total += count * length;
        }
        counts.Add(count);
        lengths.Add(length);
        heights.Add(height);
    }
}

void FormationData::SeprateStrToSpanArr(const CString& text) {
    double total = 0;
    SeprateStrToSpanArr(text, m_spanCounts, m_spanLengths, m_spanHeights, total);
}

// Writes each group as count*length*height, the three-number form that SeprateStrToSpanArr reads
// without falling back on defaults. Unequal array sizes are tolerated: the shorter of counts and
// lengths sets the number of groups.
CString FormationData::CombineSpanArrToStr(const CArray<int, int>& counts,
                                           const CArray<double, double>& lengths,
                                           const CArray<double, double>& heights) {
    CString text;
    for (INT_PTR i = 0; i < counts.GetSize() && i < lengths.GetSize(); ++i) {
        if (i > 0) text += L"+";
        text += Int(counts[i]) + L"*" + Trimmed(L"%.4f", lengths[i]);
        // A height of 0 or less is written too: without it the group would
        // read back as one span of the count's length.
        if (i < heights.GetSize()) text += L"*" + Trimmed(L"%.4f", heights[i]);
    }
    return text;
}

// Checks in three stages: permitted characters, one group only for types other than bridge and
// overpass, and proportions for arch culverts. A negative row selects the wording without a table
// position; otherwise row counts from zero and is shown plus one. The message is written only when
// the result is false.
bool FormationData::CheckKuaJing(const CString& text, int type, CString& message, int row) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if ((c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'*') continue;
        const CString shown = CString(L"\" ") + c + L" \"";
        if (row < 0)
            message = L"跨径输入了非法字符：" + shown + L"。";
        else
            message.Format(
                L"第%d行第4列跨径一栏输入了非法字符：%s。\n\n输入格式请按照表头中的示例，否则输入无效。",
                row + 1, shown.GetString());
        return false;
    }
    // These two types may combine different spans, such as 2*20*1+30, so the rules below do not
    // apply to them.
    if (type == kBridge || type == kOverpass) return true;
    CArray<int, int> counts;
    CArray<double, double> lengths, heights;
    double total = 0;
    SeprateStrToSpanArr(text, counts, lengths, heights, total);
    if (counts.GetSize() > 1) {
        if (row < 0)
            message = L"跨径输入错误:当前构造物类型不能有多个不同的跨度。";
        else
            message.Format(L"第%d行第4列跨径一栏，当前构造物类型不能有多个不同的跨度。", row + 1);
        if (type == kUnderpass)
            message += L"\n此时的输入规则是： 1*跨径*桥下净空";
        else if (type == kPipeCulvert || type == kArchCulvert)
            message += L"\n此时的输入规则是：1*孔径*高度";
        else
            message += L"\n此时的输入规则是： 孔数*孔径*高度";
        return false;
    }
    // The rise above half the span must be positive. 1*4*3 gives 3 - 4/2 = 1 and passes; 1*4*2
    // gives 0 and is refused. A bare 4 takes the default height 1, gives -1 and is refused too.
    // The size test keeps the index valid when the text yields no group.
    if (type == kArchCulvert && counts.GetSize() > 0 && !(heights[0] - lengths[0] / 2 > 0)) {
        if (row < 0)
            message = L"跨径输入错误:拱涵的长度和高度不合理。";
        else
            message.Format(L"第%d行第4列跨径一栏输入的拱涵的长度和高度不合理。", row + 1);
        CString detail;
        detail.Format(L" \n当前输入的计算结果为：%.3f(高度) - %.3f(长度)/2 = %.3f", heights[0], lengths[0],
                      heights[0] - lengths[0] / 2);
        message += L"\n此处的输入规则是：高度 - 长度/2 >0。" + detail;
        return false;
    }
    return true;
}

void FormationData::Print() const {
    DebugPrintf(L"\n ---------------");
    // The temporary string lives until the end of the full statement, so its buffer is still valid
    // while the call formats it.
    DebugPrintf(L"\n 类型 = %s", GetStrByFmDataType(m_type).GetString());
    DebugPrintf(L"\n = %s", CombineSpanArrToStr(m_spanCounts, m_spanLengths, m_spanHeights).GetString());
    DebugPrintf(L"\n 涵底高程 = %f", m_bottomElev);
    DebugPrintf(L"\n 斜交角度 = %f", m_skewAngle * kDegPerRad);
    DebugPrintf(L"\n 标注文字 = %s", m_label.GetString());
    DebugPrintf(L"\n ---------------");
}

// Returns to the unset stakes and empty lists. ReadFile uses the same two unset values when a
// road's start or end stake is blank.
void CXMLReadDZGZ::ClearData() {
    m_stakeCode.Empty();
    m_roadName.Empty();
    m_startStake = kUnset;
    m_endStake = kUnsetEnd;
    m_geology.RemoveAll();
    m_junctions.RemoveAll();
    m_formations.RemoveAll();
    m_joins.RemoveAll();
    m_stakeNotes.RemoveAll();
}

// Compares the road's own stakes with kStakeTol and the lists item by item in their stored order,
// so re-sorting a list counts as a change.
bool CXMLReadDZGZ::IsEqualFileData(const CXMLReadDZGZ& o) const {
    return m_stakeCode == o.m_stakeCode && m_roadName == o.m_roadName &&
           KV::IsDoubleEQ(m_startStake, o.m_startStake, kStakeTol) &&
           KV::IsDoubleEQ(m_endStake, o.m_endStake, kStakeTol) && SameArrays(m_geology, o.m_geology) &&
           SameArrays(m_junctions, o.m_junctions) && SameArrays(m_formations, o.m_formations) &&
           SameArrays(m_joins, o.m_joins) && SameArrays(m_stakeNotes, o.m_stakeNotes);
}

bool CXMLReadDZGZ::WriteFile(const CString& path, const CBrokenChain* chain) const {
    // Without a chain from the caller, a fresh one that knows just the stake code formats the
    // stakes. A copy is used otherwise, so the caller's chain is not involved while writing.
    CBrokenChain work;
    if (chain)
        work = *chain;
    else
        work.SetStakeCode(m_stakeCode);
    // The writer is built inside the block, so an exception from opening the file is handled like
    // one from a later write.
    try {
        Writer w(path, work);
        XmlWriter& x = w.Xml();
        x.SetIndent(1);
        x.SetIndentation(4);
        x.WriteStartDocument(1);
        x.WriteStartElement(kRoot);
        x.WriteAttribute(L"ver", L"1");

        x.WriteStartElement(kRoadGroup);
        x.WriteStartElement(kMember, L"");
        // These four go out in the order in which ReadFile takes attributes 0 to 3. Inserting one
        // in the middle would shift all later values when read; the same holds for the groups
        // below.
        w.Attr(L"桩号代号", m_stakeCode);
        w.Attr(L"道路名称", m_roadName);
        w.Attr(L"起点桩号", w.Stake(m_startStake));
        w.Attr(L"终点桩号", w.Stake(m_endStake));
        x.WriteEndElement();
        // A full end tag gives the reader an end event for the group, on which it leaves the group
        // again.
        x.WriteFullEndElement();

        w.Group(kGeologyGroup, m_geology, [&](const DZData& d) {
            w.Attr(L"起点桩号", w.Stake(d.m_startStake));
            w.Attr(L"终点桩号", w.Stake(d.m_endStake));
            w.Attr(L"标注文字", d.m_text);
        });
        w.Group(kJunctionGroup, m_junctions, [&](const JckData& j) {
            w.Attr(L"中心点桩号", w.Stake(j.m_centerStake));
            w.Attr(L"前点距离", Fixed4(j.m_frontDist));
            w.Attr(L"后点距离", Fixed4(j.m_backDist));
            w.Attr(L"交叉口处理方式", Int(j.m_mode));
            w.Attr(L"左侧距离", Fixed4(j.m_leftDist));
            w.Attr(L"右侧距离", Fixed4(j.m_rightDist));
            w.Attr(L"采样间距", Fixed4(j.m_sampleStep));
        });
        w.Group(kFormationGroup, m_formations, [&](const FormationData& f) {
            w.Attr(L"结构类型", Int(f.m_type));
            w.Attr(L"中心桩号", w.Stake(f.m_centerStake));
            w.Attr(L"标注文字", f.m_label);
            w.Attr(L"跨径",
                   FormationData::CombineSpanArrToStr(f.m_spanCounts, f.m_spanLengths, f.m_spanHeights));
            // Types numbered up to kInterchangeUnder get an empty attribute instead of an
            // elevation. The attribute itself must stay, as the skew angle and display parameter
            // after it are found by position; the empty text reads back as 0.
            w.Attr(L"涵底高程",
                   f.m_type > FormationData::kInterchangeUnder ? Fixed4(f.m_bottomElev) : CString());
            w.Attr(L"斜交角度", Trimmed(L"%f", f.m_skewAngle * kDegPerRad));
            w.Attr(L"显示参数", f.m_displayParam);
        });
        w.Group(kJoinGroup, m_joins, [&](const JoinData& j) {
            w.Attr(L"接路标注", j.m_label);
            // The flag is stored inverted: 0 means the label is shown and 1 means it is not.
            w.Attr(L"是否标注", j.m_showLabel ? L"0" : L"1");
        });
        w.Group(kNoteGroup, m_stakeNotes, [&](const ZHInfo& n) {
            w.Attr(L"桩号", w.Stake(n.m_stake));
            w.Attr(L"备注", n.m_remark);
        });
        x.WriteEndElement();
        x.WriteEndDocument();
        x.Flush();
        x.Close();
    } catch (CXmlException* e) {
        DebugPrintf(L"\nUnexpect profile composite data file not written: %s", e->Message().c_str());
        // The exception arrives as a pointer that the handler owns, so it is released here, after
        // its message has been used.
        e->Delete();
        return false;
    }
    return true;
}

// Walks the XML nodes with one piece of state, the group it is in. A group's start tag sets it,
// the end tag clears it, and every other element inside is taken as a member of that group.
// Returns false for an empty path, a missing file or an XML exception caught on the way, and the
// object then keeps its former contents.
bool CXMLReadDZGZ::ReadFile(const CString& path, const CBrokenChain* chain) {
    if (path.IsEmpty() || !KV::IsExist(path)) return false;
    CBrokenChain work;
    work.InitByReference(path, chain);
    auto stake = [&](const CString& text) { return work.GetRealStake(text, false); };

    CXMLReadDZGZ data;
    XmlReader reader(path);
    try {
        const wchar_t* groups[] = {kRoadGroup,      kGeologyGroup, kJunctionGroup,
                                   kFormationGroup, kJoinGroup,    kNoteGroup};
        // Holds one of the pointers from the list above or null, so the branches below can compare
        // addresses instead of text.
        const wchar_t* group = nullptr;
        while (reader.Read()) {
            const int type = reader.NodeType();
            if (type != XmlNodeType_Element && type != XmlNodeType_EndElement) continue;
            const CString name = reader.Name();
            if (type == XmlNodeType_EndElement) {
                if (group && name.CompareNoCase(group) == 0) group = nullptr;
                continue;
            }
            // Group names match without regard to case, and the pointer kept is the constant's
            // own, not the text from the file. Testing for a new group before handling members
            // lets one group directly follow another.
            const wchar_t* starts = nullptr;
            for (const wchar_t* g : groups)
                if (name.CompareNoCase(g) == 0) starts = g;
            if (starts) {
                group = starts;
                continue;
            }
            // Skips elements outside the groups, such as the root, whose version attribute is
            // therefore not examined.
            if (!group) continue;
            auto at = [&](int i) { return reader.GetAttributeAt(i); };
            if (group == kRoadGroup) {
                data.m_stakeCode = at(0);
                data.m_roadName = at(1);
                // A blank stake means unset and must not go through the chain conversion, which is
                // meant for stake text.
                data.m_startStake = at(2).IsEmpty() ? kUnset : stake(at(2));
                data.m_endStake = at(3).IsEmpty() ? kUnsetEnd : stake(at(3));
            } else if (group == kGeologyGroup) {
                DZData d;
                d.m_startStake = stake(at(0));
                d.m_endStake = stake(at(1));
                d.m_text = at(2);
                data.m_geology.Add(d);
            } else if (group == kJunctionGroup) {
                JckData j;
                j.m_centerStake = stake(at(0));
                j.m_frontDist = Leading(at(1));
                j.m_backDist = Leading(at(2));
                j.m_mode = LeadingInt(at(3));
                j.m_leftDist = Leading(at(4));
                j.m_rightDist = Leading(at(5));
                j.m_sampleStep = Leading(at(6));
                data.m_junctions.Add(j);
            } else if (group == kFormationGroup) {
                FormationData f;
                const int kind = LeadingInt(at(0));
                // An unknown number leaves the type that a new FormationData starts with, and the
                // rest of the member is still read.
                if (IsType(kind)) f.m_type = static_cast<FormationData::FormationType>(kind);
                f.m_centerStake = stake(at(1));
                f.m_label = at(2);
                double total = 0;
                FormationData::SeprateStrToSpanArr(at(3), f.m_spanCounts, f.m_spanLengths, f.m_spanHeights,
                                                   total);
                // The extent is not stored in the file but centred on the stake: a centre of 1000
                // with a total of 70 gives 965 to 1035.
                f.m_startStake = f.m_centerStake - total / 2;
                f.m_endStake = f.m_centerStake + total / 2;
                f.m_bottomElev = at(4).IsEmpty() ? 0 : Leading(at(4));
                f.m_skewAngle = Leading(at(5)) / kDegPerRad;
                f.m_displayParam = at(6);
                data.m_formations.Add(f);
            } else if (group == kJoinGroup) {
                JoinData j;
                j.m_label = at(0);
                // Reverses the inverted flag of the writer. Text that holds no number counts as 0,
                // so the label is then shown.
                j.m_showLabel = Leading(at(1)) == 0;
                data.m_joins.Add(j);
            } else {
                data.m_stakeNotes.Add(ZHInfo(stake(at(0)), at(1)));
            }
        }
    } catch (CXmlException* e) {
        DebugPrintf(L"\nUnexpect profile composite data file not read: %s", e->Message().c_str());
        e->Delete();
        reader.Close();
        return false;
    }
    reader.Close();
    *this = data;
    return true;
}

} // namespace ZDM
