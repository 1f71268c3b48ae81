#include "roadcore/curves/landxmlfile.h"

#include "roadcore/curves/alignchoice.h"
#include "roadcore/curves/curveformulas.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "ge/planpoint.h"
#include "ge/vector2d.h"
#include "makerlibs/corelib.h"
#include "xml/msxml.h"

#include <cmath>
#include <vector>

namespace HhQx {

namespace {

const wchar_t kBadRoot[] = L"无效的LandXML文件!";
const wchar_t kBadNode[] = L"读取节点错误，%d";
const wchar_t kNoIntersection[] = L"读取landxml文件发生错误，错误原因：求取曲线交点错误\n请检查。";

using Curves = CArray<CQxData, const CQxData&>;

struct ImportAxisData {
    Curves curves;
    CString name;
};

bool IsElement(const MSXML2::IXMLDOMNodePtr& node) {
    return node && node->GetnodeType() == MSXML2::NODE_ELEMENT;
}

// The first element child at or after `node`.
MSXML2::IXMLDOMNodePtr NextElement(MSXML2::IXMLDOMNodePtr node) {
    while (node && !IsElement(node))
        node = node->GetnextSibling();
    return node;
}

// The text of what `selection` picks of `node` ("@name" an attribute, a name
// a child element), trimmed and without CR, LF and TAB; false (text empty)
// when the node is missing or nothing is picked.
bool GetChildText(const MSXML2::IXMLDOMNodePtr& node, const wchar_t* selection, CString& text) {
    text.Empty();
    if (!node) return false;
    MSXML2::IXMLDOMNodePtr picked = node->selectSingleNode(selection);
    if (!picked) return false;
    text = CString(static_cast<const wchar_t*>(picked->Gettext()));
    text.Remove(L'\r');
    text.Remove(L'\n');
    text.Remove(L'\t');
    text.Trim();
    return true;
}

// A finite number written as a number.
bool ToNumber(const CString& text, double& value) {
    if (!corelib::IsRealNumber(text)) return false;
    value = std::wcstod(text, nullptr);
    return std::isfinite(value);
}

// "northing easting" of a child as a drawing point; the number of values
// found (2 when the point was read).
int ReadPoint(const MSXML2::IXMLDOMNodePtr& node, const wchar_t* child, AcGePoint3d& point) {
    CString text;
    GetChildText(node, child, text);
    CStringArray values;
    const int n = corelib::SplitText(text, L' ', values);
    if (n != 2) return n;
    double north = 0, east = 0;
    if (!ToNumber(values[0], north) || !ToNumber(values[1], east)) return 0;
    point.set(east, north, 0);
    return 2;
}

// A spiral's radius: "INF" or a text that is no number is infinite.
double ReadRadius(const MSXML2::IXMLDOMNodePtr& node, const wchar_t* attribute) {
    CString text;
    GetChildText(node, attribute, text);
    double r = 0;
    return ToNumber(text, r) ? r : kInfiniteRadius;
}

// One CoordGeom element: a record for each of its lines, spirals and arcs.
bool ReadCoordGeom(const MSXML2::IXMLDOMNodePtr& geom, Curves& curves) {
    if (!geom || CString(static_cast<const wchar_t*>(geom->GetnodeName())).CompareNoCase(L"CoordGeom") != 0)
        return false;
    bool havePrevious = false;
    double previousEnd = 0;
    for (MSXML2::IXMLDOMNodePtr child = NextElement(geom->GetfirstChild()); child;
         child = NextElement(child->GetnextSibling())) {
        CQxData record;
        CQxdy element;
        const CString name(static_cast<const wchar_t*>(child->GetnodeName()));
        CString text;
        GetChildText(child, L"@length", text);
        double length = 0;
        if (!ToNumber(text, length) || length < 0) {
            DebugPrintf(L"%s:%s", static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(text));
            return false;
        }
        AcGePoint3d start, end, pi;
        if (const int n = ReadPoint(child, L"Start", start); n != 2) {
            DebugPrintf(L"%s_S:%d", static_cast<const wchar_t*>(name), n);
            return false;
        }
        if (const int n = ReadPoint(child, L"End", end); n != 2) {
            DebugPrintf(L"%s_E:%d", static_cast<const wchar_t*>(name), n);
            return false;
        }
        int turn = -1;
        double direction = previousEnd;
        const bool hasPi = static_cast<bool>(child->selectSingleNode(L"PI"));
        if (hasPi) {
            if (const int n = ReadPoint(child, L"PI", pi); n != 2) {
                DebugPrintf(L"%s_E:%d", static_cast<const wchar_t*>(name), n);
                return false;
            }
            direction = ge::planAngle(start, pi);
        }
        const bool line = name.CompareNoCase(L"Line") == 0;
        if (!line) {
            // A spiral or arc without its PI goes on in the direction the
            // element before it ended in; the first element has none.
            if (!hasPi && !havePrevious) {
                DebugPrintf(L"%s_PI", static_cast<const wchar_t*>(name));
                return false;
            }
            if (!KV::IsDirectAngles(direction, ge::planAngle(start, end))) turn = 1;
        }
        if (line) {
            GetChildText(child, L"@dir", text);
            double degrees = 0;
            if (!text.IsEmpty() && !ToNumber(text, degrees)) {
                DebugPrintf(L"%s:%s", static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(text));
                return false;
            }
            direction = degrees * ge::kPi / 180;
            element.SetValue(-1, 0, kInfiniteRadius, kInfiniteRadius, length, Length);
            record.nQxType = 0;
        } else if (name.CompareNoCase(L"Spiral") == 0) {
            GetChildText(child, L"@spiType", text);
            if (text.CompareNoCase(L"clothoid") != 0) {
                DebugPrintf(L"%s:%s", static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(text));
                return false;
            }
            element.SetValue(-1, 2, ReadRadius(child, L"@radiusStart"), ReadRadius(child, L"@radiusEnd"),
                             length, Length);
            record.nQxType = 10;
        } else if (name.CompareNoCase(L"Curve") == 0) {
            GetChildText(child, L"@crvType", text);
            if (text.CompareNoCase(L"arc") != 0) {
                DebugPrintf(L"%s:%s", static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(text));
                return false;
            }
            GetChildText(child, L"@radius", text);
            double radius = 0;
            if (!ToNumber(text, radius)) {
                DebugPrintf(L"%s:%s", static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(text));
                return false;
            }
            AcGePoint3d center;
            if (const int n = ReadPoint(child, L"Center", center); n != 2) {
                DebugPrintf(L"%s_C:%d", static_cast<const wchar_t*>(name), n);
                return false;
            }
            element.SetValue(-1, 1, radius, radius, length, Length);
            record.nQxType = 10;
        } else {
            // Other geometry (chains, polylines, irregular lines) is not read.
            DebugPrintf(L"%s", static_cast<const wchar_t*>(name));
            return false;
        }
        const double endDirection = element.CalcEndPt(start, direction, turn);
        record.dAng0 = direction;
        record.k = turn;
        record.nJdType = 0;
        record.m_spt = start;
        record.m_ept = element.ept;
        record.m_qxdyArr.Add(element);
        if (record.nQxType == 10) {
            record.nJdType = 1;
            const AcGePoint3d a = element.spt, b = element.ept;
            const AcGePoint3d a1(a.x + std::cos(direction), a.y + std::sin(direction), 0);
            const AcGePoint3d b1(b.x + std::cos(endDirection), b.y + std::sin(endDirection), 0);
            AcGePoint3d ip;
            if (!GetJd(a, a1, b, b1, ip)) {
                KV::ShowMessage(kNoIntersection, L"");
                return false;
            }
            record.m_traversePts.append(a);
            record.m_traversePts.append(ip);
            record.m_traversePts.append(ip);
            record.m_traversePts.append(b);
            record.CalcJd();
        }
        curves.Add(record);
        havePrevious = true;
        previousEnd = endDirection;
    }
    if (curves.GetSize() == 0) {
        DebugPrintf(L"曲线错误，%d", static_cast<int>(curves.GetSize()));
        return false;
    }
    return true;
}

} // namespace

bool ReadLandXmlFile(CString path, Curves& curves) {
    MSXML2::IXMLDOMDocumentPtr doc;
    if (FAILED(doc.CreateInstance(L"Msxml.DOMDocument")) || !doc) {
        KV::ShowMessage(L"无法创建XML文档。", L"");
        return false;
    }
    doc->Putasync(VARIANT_FALSE);
    doc->PutvalidateOnParse(VARIANT_FALSE);
    doc->PutresolveExternals(VARIANT_FALSE);
    if (doc->load(_variant_t(static_cast<const wchar_t*>(path))) != VARIANT_TRUE) return false;
    MSXML2::IXMLDOMElementPtr root = doc->GetdocumentElement();
    if (!root || CString(static_cast<const wchar_t*>(root->GetbaseName())).CompareNoCase(L"LandXML") != 0) {
        KV::ShowMessage(kBadRoot, L"");
        return false;
    }
    std::vector<ImportAxisData> axes;
    MSXML2::IXMLDOMNodePtr alignments = root->selectSingleNode(L"Alignments");
    int number = 0;
    for (MSXML2::IXMLDOMNodePtr a = alignments ? NextElement(alignments->GetfirstChild()) : nullptr; a;
         a = NextElement(a->GetnextSibling())) {
        ++number;
        ImportAxisData axis;
        CString stake;
        GetChildText(a, L"@name", axis.name);
        GetChildText(a, L"@staStart", stake);
        double startStake = 0;
        if (!ReadCoordGeom(a->selectSingleNode(L"CoordGeom"), axis.curves) ||
            (!stake.IsEmpty() && !ToNumber(stake, startStake))) {
            CString message;
            message.Format(kBadNode, number);
            KV::ShowMessage(message, L"");
            return false;
        }
        for (INT_PTR i = 0; i < axis.curves.GetSize(); ++i) {
            axis.curves[i].dStartStk = i == 0 ? startStake : axis.curves[i - 1].GetEndStake();
        }
        axes.push_back(std::move(axis));
    }
    if (axes.empty()) return false;
    std::size_t chosen = 0;
    if (axes.size() > 1) {
        CStringArray names;
        for (const ImportAxisData& axis : axes)
            names.Add(axis.name);
        const int index = ChooseAlignment(names);
        if (index < 0) return false;
        chosen = static_cast<std::size_t>(index);
    }
    curves.Append(axes[chosen].curves);
    return true;
}

} // namespace HhQx
