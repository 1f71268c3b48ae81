// Curve parameter label styles and the interchange dimension helpers.
#include "roadcore/curvetools/labelstyles.h"
#include "commonkit/inisetting.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "base/winconst.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "db/dbsymtb.h"
#include "dbframe/appxdata.h"
#include "dbframe/messages.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "ed/aced.h"
#include "editorkit/edutil.h"
#include "ge/planegeom.h"
#include "ge/point3d.h"
#include "mfc/exceptions.h"
#include "modulekit/rbchain.h"
#include "win/files.h"
#include "xml/markupio.h"

#include "roadcore/model/stakemodel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <new>

namespace YUXDimPub {

namespace {

constexpr const wchar_t* kRoot = L"平曲线标注样式";
constexpr const wchar_t* kStakeLabelLayer = L"VR-ZH-DIM";
constexpr std::size_t kNameChars = 256;

// The application name of a label by its kind, completed with an element's handle or a road's code
// or name. DimLayer has to know the same kinds, since the search by centre line needs both; an
// unknown kind gives null.
const wchar_t* AppFormat(int kind) {
    switch (kind) {
    case DimPCCPoint:
        return L"DimPCCPoint_%s";
    case DimSpiralParam:
        return L"DimSpiralParam_%s";
    case DimTangentInterPt:
        return L"DimTangentInterPt_%s";
    case CrossWireDim:
        return L"CrossWireDim_%s";
    default:
        return nullptr;
    }
}

// The name into the caller's buffer of kNameChars, cut to fit.
void CopyName(const CString& text, wchar_t* name) {
    // name must have room for kNameChars characters. A text of 300 is cut to 255, which leaves the
    // last place for the terminator.
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), kNameChars - 1);
    std::wmemcpy(name, text.GetString(), length);
    name[length] = L'\0';
}

bool Exists(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Every entity of the drawing on the layer carrying extended data of an
// application the pattern matches; appended to `ids`.
bool Select(const CString& pattern, const wchar_t* layer, AcDbObjectIdArray& ids) {
    modulekit::RbList filter;
    // Layer and application name both have to match. The name is read with the host's wildcards,
    // so an exact one has to be escaped before it gets here.
    filter.Add(acutBuildList(8, layer, -3, 1001, pattern.GetString(), 0));
    ads_name set;
    if (acedSSGet(L"X", nullptr, nullptr, filter.Head(), set) != RTNORM) return false;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.append(id);
    }
    acedSSFree(set);
    return !ids.isEmpty();
}

} // namespace

const wchar_t* DimLayer(int kind) {
    switch (kind) {
    case DimPCCPoint:
        return L"互通式立交标注_平曲线特征点";
    case DimSpiralParam:
        return L"互通式立交标注_平曲线参数";
    case DimTangentInterPt:
        return L"互通式立交标注_单元切交点";
    case CrossWireDim:
        return L"互通式立交标注_十字坐标";
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------------------
// The style file.

bool ReadFromXmlFile(const wchar_t* path, std::vector<PCCParamStyle>& styles) {
    // Appends to styles without clearing it. Styles read before a format error stay in the vector
    // even though false is returned.
    if (path == nullptr || !Exists(path)) return false;
    try {
        XmlReader reader(path);
        while (reader.Read()) {
            // The root element is at depth 0 and its name isn't checked; only Style elements below
            // it count.
            if (reader.NodeType() != XmlNodeType_Element || reader.Depth() < 1 || reader.Name() != L"Style")
                continue;
            PCCParamStyle style;
            style.name = reader.GetAttribute(L"Name");
            int row = 0, cell = 0;
            bool open = true;
            while (open && reader.Read()) {
                const int type = reader.NodeType();
                const CString name = reader.Name();
                // A new Style start while one is still open means that the open one had no end tag
                // of its own, as with an empty element. It is stored before the new name is taken
                // over, or it would be lost.
                if (type == XmlNodeType_Element && name == L"Style" && reader.Depth() == 1) {
                    styles.push_back(style);
                    style.name = reader.GetAttribute(L"Name");
                } else if (type == XmlNodeType_EndElement && name == L"Style") {
                    open = false;
                } else if (type == XmlNodeType_EndElement && name == L"Row") {
                    ++row;
                    cell = 0;
                } else if (type == XmlNodeType_Element && name == L"Cell") {
                    CString text;
                    // The cell's text is the node after its start, unless it
                    // is empty.
                    if (!reader.IsEmptyElement() && reader.Read() && reader.NodeType() == XmlNodeType_Text)
                        text = reader.Value();
                    // Texts beyond the kSize grid are read but dropped. The counters still go on,
                    // so surplus cells are ignored and don't land in a wrong place.
                    if (row < PCCParamStyle::kSize && cell < PCCParamStyle::kSize)
                        style.cells[row][cell] = text;
                    ++cell;
                }
            }
            styles.push_back(style);
        }
    } catch (CXmlException* e) {
        // MFC exceptions are thrown by pointer, and the handler that ends one has to free it with
        // Delete.
        e->Delete();
        KV::ShowMessage(L"读取文件失败，请检查文件格式是否正确!", L"");
        return false;
    }
    return true;
}

bool SaveToXmlFile(const wchar_t* path, const std::vector<PCCParamStyle>& styles) {
    if (path == nullptr) return false;
    try {
        XmlWriter writer(path);
        writer.SetIndent(1);
        writer.SetIndentation(4);
        writer.WriteStartDocument();
        writer.WriteStartElement(kRoot);
        writer.WriteAttribute(L"version", L"1");
        for (const PCCParamStyle& style : styles) {
            writer.WriteStartElement(L"Style");
            writer.WriteAttribute(L"Name", style.name);
            // An empty first cell ends the style and an empty cell ends its row, so the cells have
            // to be packed from the top left. A row holding A, an empty cell and C is saved as A
            // alone.
            for (int row = 0; row < PCCParamStyle::kSize && !style.cells[row][0].IsEmpty(); ++row) {
                writer.WriteStartElement(L"Row");
                for (int cell = 0; cell < PCCParamStyle::kSize && !style.cells[row][cell].IsEmpty(); ++cell)
                    writer.WriteElementString(L"Cell", style.cells[row][cell]);
                writer.WriteEndElement();
            }
            writer.WriteEndElement();
        }
        writer.WriteEndElement();
        writer.WriteEndDocument();
        writer.Flush();
        writer.Close();
    } catch (CXmlException* e) {
        e->Delete();
        return false;
    }
    return true;
}

// The first match wins, without regard to case, and a null name is treated as an empty one. No
// match gives styles.end(), which the caller must test for. The iterator holds only until the
// vector is next added to or shortened.
std::vector<PCCParamStyle>::const_iterator GetStyle(const std::vector<PCCParamStyle>& styles,
                                                    const wchar_t* name) {
    for (auto it = styles.begin(); it != styles.end(); ++it)
        if (it->name.CompareNoCase(name != nullptr ? name : L"") == 0) return it;
    return styles.end();
}

std::vector<PCCParamStyle>::iterator GetStyle(std::vector<PCCParamStyle>& styles, const wchar_t* name) {
    for (auto it = styles.begin(); it != styles.end(); ++it)
        if (it->name.CompareNoCase(name != nullptr ? name : L"") == 0) return it;
    return styles.end();
}

// ---------------------------------------------------------------------------
// Settings and drawing values.

double Read3PointPrec() {
    constexpr const wchar_t* section = L"自动定线";
    const double degrees = KV::SettingInteger(DL::GetIniVal(L"度", L"0", section), 0, L"[自动定线]度");
    const double minutes = KV::SettingInteger(DL::GetIniVal(L"分", L"3", section), 3, L"[自动定线]分");
    const double seconds = KV::SettingInteger(DL::GetIniVal(L"秒", L"0", section), 0, L"[自动定线]秒");
    // The parts are doubles, so minutes and seconds are divided without truncation. The defaults
    // 0, 3 and 0 give 0.05 degrees, about 0.00087 radians, which CheckInterPts uses as its
    // tolerance for a straight run.
    return (degrees + minutes / 60 + seconds / 3600) * ge::kPi / 180;
}

// id is the sign of success: it is null after a failure, and Dim tests it before linking the line.
// The result of setLayer isn't looked at, so the layer has to exist beforehand; Dim makes it
// first.
void CreateLine(const AcGePoint3d& start, const AcGePoint3d& end, const wchar_t* layer, AcDbObjectId& id) {
    id = AcDbObjectId::kNull;
    auto* line = new (std::nothrow) AcDbLine(start, end);
    if (line == nullptr) {
        KV::MsgBox(nullptr, L"内存不足，无法继续绘图。", MB_OK | MB_ICONERROR);
        return;
    }
    line->setLayer(layer);
    if (DL::postToDatabase(line, true, id) != Acad::eOk) {
        delete line;
        id = AcDbObjectId::kNull;
    }
}

void GetDimParam(double& textHeight, int& precision, double& positionA, double& positionC, double& positionB,
                 CString& textStyle, int) {
    DL::GetTextStyle(textStyle);
    int scale = 1000;
    DL::GetDrawingScale(scale);
    // Height and positions are meant for a scale of 1000 and multiplied up: at 2000 the factor is
    // 2, so a height of 2.5 becomes 5 and a position of 0.5 becomes 1. The precision is not a
    // length and isn't scaled.
    const double factor = scale / 1000.0;
    textHeight = 0;
    DL::GetTextHeight(textHeight);
    textHeight *= factor;
    precision = 3;
    DL::GetDimPrec(precision);
    const CString settings =
        DL::GetIniVal(L"标注设置", L"1.5 0.25 1.5 0.15 2.0 0.25 0.5 0.5 0.5 1.0 1.0", L"系统标注设置");
    constexpr const wchar_t* where = L"[系统标注设置]标注设置";
    // Fields 6, 7 and 8 go to positionA, positionC and positionB, in the order of the parameter
    // list, not of the letters.
    positionA = KV::SettingNumber(KV::Nth(settings, 6, false), 0.5, where) * factor;
    positionC = KV::SettingNumber(KV::Nth(settings, 7, false), 0.5, where) * factor;
    positionB = KV::SettingNumber(KV::Nth(settings, 8, false), 0.5, where) * factor;
}

// ---------------------------------------------------------------------------
// Application names and searches.

void WriteXData(AcDbObjectId id, const wchar_t* appName) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    Tarvel::CAppXdata data(appName, entity->database());
    // The stored value is the application name itself, and Select goes by the application name
    // alone. An entity that can't be opened is left unmarked without a report.
    data.attach(acutBuildList(1000, appName, 0));
    data.setXdata(entity);
    entity->close();
}

// Names a label after the handle of the first element with a valid id, whereas
// CDimPCurveInterPoint takes a curve's last one. Kind DimPCCPoint and handle 2F give
// "DimPCCPoint_2F". name must hold kNameChars characters.
bool GetAppName(int kind, const HhQx::CQxData& curve, wchar_t* name) {
    const wchar_t* format = AppFormat(kind);
    if (format == nullptr || name == nullptr || curve.m_qxdyArr.GetSize() == 0) return false;
    CString handle;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = curve.m_qxdyArr[i].entId;
        if (id.isNull() || !id.isValid()) continue;
        handle = Tarvel::objIdToHandleStr(id);
        if (handle.IsEmpty()) return false;
        break;
    }
    CString text;
    text.Format(format, handle.GetString());
    CopyName(text, name);
    return true;
}

bool GetAppName(int kind, AcDbObjectId centreLine, wchar_t* name, bool) {
    const wchar_t* format = AppFormat(kind);
    if (format == nullptr || name == nullptr) return false;
    CString road;
    // The stake code comes first, and the road name is used only when there is no code. Pieces
    // with one code therefore share a name, and a road that gains a code later gets another name
    // than before.
    if (!DL::GetRoadStakeCode(centreLine, road) || road.IsEmpty())
        if (!DL::GetRoadName(centreLine, road) || road.IsEmpty()) return false;
    CString text;
    text.Format(format, road.GetString());
    CopyName(text, name);
    return true;
}

bool SearchDimEntity(int kind, AcDbObjectId centreLine, AcDbObjectIdArray& ids) {
    const wchar_t* layer = DimLayer(kind);
    wchar_t first[kNameChars] = {}, last[kNameChars] = {};
    if (layer == nullptr || !GetAppName(kind, centreLine, first, false) ||
        !GetAppName(kind, centreLine, last, true))
        return false;
    SearchDimEntity(first, layer, ids);
    SearchDimEntity(last, layer, ids);
    return !ids.isEmpty();
}

bool SearchDimEntity(const wchar_t* stakeCode, AcDbObjectIdArray& ids) {
    if (stakeCode == nullptr || *stakeCode == L'\0') return false;
    // The text from StakeLabelApps goes in as a pattern and isn't escaped, unlike an exact
    // application name, which takes the overload below.
    return Select(DL::StakeLabelApps(stakeCode), kStakeLabelLayer, ids);
}

bool SearchDimEntity(const wchar_t* appName, const wchar_t* layer, AcDbObjectIdArray& ids) {
    if (appName == nullptr || layer == nullptr) return false;
    // A name can contain the host's wildcard characters: unescaped, the # in "DimPCCPoint_K#"
    // would match a digit and not itself.
    return Select(stakemodel::EscapeWildcards(appName), layer, ids);
}

namespace {

constexpr const wchar_t* kCentreLineLayer = L"Axis";
constexpr short kEnterErrno = 52;

// A centre line the user may pick: a line, an arc or a polyline on "Axis".
bool IsCentreLine(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return false;
    const bool curve = entity->isKindOf(AcDbLine::desc()) || entity->isKindOf(AcDbArc::desc()) ||
                       entity->isKindOf(AcDbPolyline::desc()) || entity->isKindOf(AcDb2dPolyline::desc()) ||
                       entity->isKindOf(AcDb3dPolyline::desc());
    const CString layer(entity->layer().kwszPtr());
    return curve && layer.CompareNoCase(kCentreLineLayer) == 0;
}

// enter means that the user leaves this road out, which is allowed; refused ends the whole
// selection.
enum class Pick { picked, enter, refused };

Pick PickCentreLine(const wchar_t* prompt, AcDbObjectId& id) {
    ads_name name;
    ads_point point;
    switch (acedEntSel(prompt, name, point)) {
    case RTNORM:
        if (acdbGetObjectId(id, name) == Acad::eOk && IsCentreLine(id)) return Pick::picked;
        return Pick::refused;
    case RTERROR: {
        // Enter leaves the host's error number 52; a pick that hits nothing
        // leaves another.
        short error = 0;
        const bool enter = Tarvel::getSysVar(L"ERRNO", error) == Tarvel::kSysVarOk && error == kEnterErrno;
        return enter ? Pick::enter : Pick::refused;
    }
    default:
        return Pick::refused;
    }
}

// Two pieces of one road: the same entity, or one stake code.
bool IsSameRoad(AcDbObjectId a, AcDbObjectId b) {
    if (a == b) return true;
    // Two different entities count as one road only when both have a code and the codes agree;
    // empty codes never match each other.
    CString codeA, codeB;
    return DL::GetRoadStakeCode(a, codeA) && DL::GetRoadStakeCode(b, codeB) && !codeA.IsEmpty() &&
           codeA.CompareNoCase(codeB) == 0;
}

void Light(AcDbObjectId id, bool on) {
    // A road left out has a null id; ignoring it here lets cancel treat both roads alike.
    if (id.isNull()) return;
    if (on)
        KV::Highlight(id, AcDbFullSubentPath(), 0);
    else
        KV::Unhighlight(id, AcDbFullSubentPath(), 0);
}

} // namespace

// Asks for two roads, the crossing point, the label point and the direction, then derives stakes
// and angle. Outputs are filled step by step: a false return can leave road1 or road2 already set,
// and after true the codes, stakes and crossAngle are set only where they could be found, so the
// caller has to initialise them.
bool SelInterRoads(CString& road1, CString& road2, double& stake1, double& stake2, double& crossAngle,
                   double& labelDirection, AcGePoint3d& crossPoint, AcGePoint3d& labelPoint,
                   CString& stakeCode1, CString& stakeCode2) {
    // "cmdecho" is 0 while the roads are picked and put back after.
    const CKvSysVar echo(L"CMDECHO", 0);
    AcDbObjectId piece1, piece2;
    switch (PickCentreLine(L"\n回车不选/请选择第一条道路中心线：", piece1)) {
    case Pick::picked:
        DL::GetRoadName(piece1, road1);
        Light(piece1, true);
        break;
    case Pick::enter:
        break;
    case Pick::refused:
        return false;
    }
    for (;;) {
        const Pick pick = PickCentreLine(L"\n回车不选/请选择第二条道路中心线：", piece2);
        if (pick == Pick::enter) {
            piece2 = AcDbObjectId::kNull;
            break;
        }
        if (pick == Pick::refused) {
            Light(piece1, false);
            return false;
        }
        // Picking the same road twice is the one case that asks again; another unsuitable pick
        // ends the selection. The first road stays highlighted meanwhile.
        if (!piece1.isNull() && IsSameRoad(piece1, piece2)) {
            acutPrintf(L"\n提示：所选的两条中心线属于同一条道路，请重新选择。");
            piece2 = AcDbObjectId::kNull;
            continue;
        }
        DL::GetRoadName(piece2, road2);
        Light(piece2, true);
        break;
    }

    auto cancel = [&] {
        Light(piece1, false);
        Light(piece2, false);
        return false;
    };
    ads_point cross, label;
    if (acedGetPoint(nullptr, L"\n请选择交叉点", cross) != RTNORM) return cancel();
    if (acedGetPoint(cross, L"\n请选择标注点", label) != RTNORM) return cancel();
    double direction = 0;
    const int rc = acedGetAngle(label, L"\n请输入或指定标注方向", &direction);
    // Enter alone means direction 0; any other result without an angle cancels.
    if (rc == RTNONE)
        direction = 0;
    else if (rc != RTNORM)
        return cancel();
    Light(piece1, false);
    Light(piece2, false);
    crossPoint = AcGePoint3d(cross[0], cross[1], cross[2]);
    labelPoint = AcGePoint3d(label[0], label[1], label[2]);
    labelDirection = direction;

    // Each staked road: its code, the crossing point's stake and the piece
    // holding it.
    CRoadStake model1, model2;
    // False for a road left out, for one without stakes and for a crossing point that gets no
    // stake on it. The code may be set all the same, but stake is written only on success.
    auto stakeOf = [&crossPoint](AcDbObjectId& piece, CRoadStake& model, CString& code, double& stake) {
        if (piece.isNull() || !CRoadStake::isDefineStake(piece, false)) return false;
        DL::GetRoadStakeCode(piece, code);
        double at = 0;
        AcDbObjectId on;
        if (!model.Set(piece, false) || !model.Pt_GetZh(crossPoint, at, on)) return false;
        stake = at;
        // The crossing can lie on another piece of the road than the one picked, so piece is moved
        // to it; the curve tests and the angle below need that piece.
        piece = on;
        return true;
    };
    const bool staked1 = stakeOf(piece1, model1, stakeCode1, stake1);
    const bool staked2 = stakeOf(piece2, model2, stakeCode2, stake2);
    // The angle needs both roads staked and the point on both curves; otherwise crossAngle keeps
    // the caller's value. From 350 to 20 degrees the difference is -330, which becomes 30 within
    // one turn.
    if (staked1 && staked2 && CurvePub::IsPtOnCurve(crossPoint, piece1) &&
        CurvePub::IsPtOnCurve(crossPoint, piece2)) {
        double angle1 = 0, angle2 = 0;
        if (model1.GetRoadAng(piece1, crossPoint, angle1) && model2.GetRoadAng(piece2, crossPoint, angle2))
            crossAngle = KV::MakeAngleIn2PI(angle2 - angle1);
    }
    // Also reached when both roads were left out; then only the two points and the direction are
    // filled in.
    return true;
}

bool GetAllTextStyle(CStringArray& names, AcDbDatabase* db) {
    // A null db means the working database. The names are appended, so a list that is already
    // filled keeps its entries.
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return false;
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbTextStyleTableIterator* it = nullptr;
    if (table->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbTextStyleTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
            const wchar_t* name = nullptr;
            // name can point into the record, so it is copied before the record is closed. Records
            // without a name, as used for shape files, are left out.
            if (record->getName(name) == Acad::eOk && name != nullptr && *name != L'\0') names.Add(name);
            record->close();
        }
        // The iterator belongs to the caller of newIterator and is deleted before its table is
        // closed.
        delete it;
    }
    table->close();
    return true;
}

} // namespace YUXDimPub
