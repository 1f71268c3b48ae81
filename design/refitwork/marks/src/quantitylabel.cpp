/*
 * Draws, replaces and erases the quantity labels of objects tagged as area, curve or unit. A label
 * is a leader polyline and an anonymous block with a shoulder line and its texts; both are
 * grouped, and the group's handle in the object's extended data leads back to them. LabelSelection
 * finds the points and passes them to LabelObject, which erases a former label before Draw makes
 * the new one; Relabel takes the points from the old label instead. Prepare must run before Draw,
 * as it fills the settings path, scale and layer used there.
 */
#include "refitwork/marks/quantitylabel.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/curveunits/curvedef.h"
#include "refitwork/objects/rebuildtags.h"

#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "drafting/oxdata.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadstore/stkcd.h"

#include "base/winconst.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "win/msgbox.h"

#include <cwchar>

namespace refitwork {
namespace {

// The automatic label offset up and to the right at 1:1000 (drawing units).
constexpr double kAutoOffset = 50.0;
// The label's parts in text heights: the gap before the text and under it,
// the type line's base.
constexpr double kTextGap = 0.2;
// The gap under the quantity text, its own height and one more gap: 0.2 + 1 + 0.2. At a height of
// 2.5 the type line's base is 3.5 above the shoulder.
constexpr double kTypeLineBase = 1.4;
// Colour index 0 makes the parts inside the block take the colour of the block reference.
constexpr Adesk::UInt16 kByBlock = 0;

// Returns the constant itself, not the string found, because the callers compare the result by
// pointer. An object with several tags counts as the first in this order; null means it has none.
const wchar_t* AppOf(AcDbObjectId object) {
    for (const wchar_t* app : {kAreaApp, kCurveApp, kUnitApp}) {
        CString found = app;
        if (KV::GetEntAppName(object, found)) return app;
    }
    return nullptr;
}

// Compares pointers, so pass what AppOf returned: an equal string at another address, or null,
// would fall through to the units' section.
const wchar_t* TypeSectionOf(const wchar_t* app) {
    if (app == kAreaApp) return kAreaTypes;
    if (app == kCurveApp) return kCurveTypes;
    return kUnitTypes;
}

const wchar_t* LabelSectionOf(const wchar_t* app) {
    if (app == kAreaApp) return kAreaLabel;
    if (app == kCurveApp) return kCurveLabel;
    return kUnitLabel;
}

// The object an existing handle text names (null when it names none or an
// erased one).
AcDbObjectId Resolve(AcDbObjectId near, const CString& handle) {
    AcDbDatabase* db = near.database();
    AcDbObjectId id;
    // Trim changes the string in place, so it works on a copy. The false keeps the database from
    // creating an entry for a handle it doesn't know.
    if (db == nullptr || CString(handle).Trim().IsEmpty() ||
        db->getAcDbObjectId(id, false, AcDbHandle(handle.GetString())) != Acad::eOk)
        return {};
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return {};
    object->close();
    return id;
}

// The label group of the object (1005 #1 when the tag has it), null when
// it has none.
AcDbObjectId LabelGroupHandle(AcDbObjectId object, const wchar_t* app) {
    CString handle;
    OxData data(object);
    // Index 1 is the second handle in the tag. The first belongs to an area's hatch and must not
    // be taken for a label.
    if (data.GetxData(app, kHandleCode, handle, 1) != 1) return {};
    return Resolve(object, handle);
}

// The members of a label group when it has the label's shape (a curve, the
// leader, then a block reference); false for anything else.
bool LabelMembers(AcDbObjectId group, AcDbObjectId& leader, AcDbObjectId& block) {
    AcDbGroup* opened = nullptr;
    if (acdbOpenObject(opened, group, AcDb::kForRead) != Acad::eOk) return false;
    AcDbObjectIdArray ids;
    opened->allEntityIds(ids);
    opened->close();
    // The order matters as much as the count: Draw puts the leader in first and the block
    // reference second. Opening both below also rejects a group with an erased member, and the out
    // parameters are set only after every check has passed.
    if (ids.length() != 2) return false;
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, ids[0], AcDb::kForRead) != Acad::eOk) return false;
    curve->close();
    AcDbBlockReference* insert = nullptr;
    if (acdbOpenObject(insert, ids[1], AcDb::kForRead) != Acad::eOk) return false;
    insert->close();
    leader = ids[0];
    block = ids[1];
    return true;
}

// Erasing a group leaves its members in the drawing, so they are erased one by one. The object's
// tag isn't touched; its old handle no longer opens in Resolve and so counts as no label.
void EraseLabel(AcDbObjectId group, AcDbObjectId leader, AcDbObjectId block) {
    KV::Erase(leader);
    KV::Erase(block);
    AcDbObject* opened = nullptr;
    if (acdbOpenObject(opened, group, AcDb::kForWrite) == Acad::eOk) {
        opened->erase();
        opened->close();
    }
}

// Prefers the catalogue's name for the key stored as text #1, so a renamed type shows its new
// name. When the key is empty or not in the catalogue, the name stored as text #0 is used, which
// may be empty.
CString TypeNameOf(AcDbObjectId object, const wchar_t* app, const CTinyXmlFile& catalogue) {
    OxData data(object);
    CString key, name;
    if (data.GetxData(app, kTextCode, key, 1) == 1 && !key.IsEmpty() &&
        catalogue.GetItemValue(name, key, L"Name", TypeSectionOf(app)) == 1)
        return name;
    data.GetxData(app, kTextCode, name, 0);
    return name;
}

// Takes over the entity: it is closed once the block owns it and deleted when the append fails, so
// the caller must not use the pointer afterwards.
AcDbObjectId AddToBlock(AcDbBlockTableRecord* block, AcDbEntity* entity) {
    AcDbObjectId id;
    if (block->appendAcDbEntity(id, entity) != Acad::eOk) {
        delete entity;
        return {};
    }
    entity->close();
    return id;
}

// The text returned isn't in the database yet; the caller owns it until AddToBlock takes it. A
// null style or an empty layer leaves the default in place.
AcDbMText* LabelText(const CString& text, const AcGePoint3d& at, double height, AcDbObjectId style, bool left,
                     const CString& layer) {
    auto* mtext = new AcDbMText;
    mtext->setContents(text);
    mtext->setLocation(at);
    mtext->setTextHeight(height);
    if (!style.isNull()) mtext->setTextStyle(style);
    // The attachment point is the corner nearest the leader, so the text grows away from it on
    // either side.
    mtext->setAttachment(left ? AcDbMText::kBottomRight : AcDbMText::kBottomLeft);
    mtext->setColorIndex(kByBlock);
    if (!layer.IsEmpty()) mtext->setLayer(layer);
    return mtext;
}

} // namespace

CRRProjectLabel::CRRProjectLabel() = default;
CRRProjectLabel::~CRRProjectLabel() = default;

// Does its work once per instance; later calls return the first result, so a changed drawing scale
// needs a new instance. A missing settings file prevents labelling, while trouble with the layer
// database merely leaves m_layer empty.
bool CRRProjectLabel::Prepare() {
    if (m_prepared) return m_ready;
    m_prepared = true;
    m_scale = DrawingScaleFactor();
    if (!LocateSettingsFile(kSettingsFileName, m_settingsPath)) {
        ShowBrokenInstallMessage();
        return m_ready = false;
    }
    m_ready = true;
    CString database;
    if (!LocateSettingsFile(L"setupdesk.mdb", database)) {
        ShowBrokenInstallMessage();
        return true;
    }
    CAdoForDL db;
    db.AllowShowCntErr(false);
    if (db.OpenAccess(database) == 0) return true;
    CStringArray parameters, values;
    parameters.Add(kLabelLayerName);
    if (db.GetRecordFromDB(L"SELECT [图层名] FROM [PELVALayer] WHERE [图层名] = ?", parameters, values) < 0) {
        MessageBox(nullptr, L"取图层失败!", kMessageCaption, MB_OK | MB_ICONINFORMATION);
        return true;
    }
    // The layer is used only when the query gave exactly one row and the layer could be made.
    // Otherwise Draw sees an empty name and assigns no layer.
    if (values.GetSize() == 1 && DL::MakeLayer(values[0], true)) m_layer = values[0];
    return true;
}

bool CRRProjectLabel::AnchorOf(AcDbObjectId object, AcGePoint3d& anchor) {
    const wchar_t* app = AppOf(object);
    if (app == nullptr) return false;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, object, AcDb::kForRead) != Acad::eOk) return false;
    bool found = false;
    if (app == kAreaApp) {
        AcDbExtents extents;
        if (entity->getGeomExtents(extents) == Acad::eOk) {
            // The centre of the bounding box, put at height 0. For a concave area it can lie
            // outside the boundary.
            anchor.set((extents.minPoint().x + extents.maxPoint().x) / 2,
                       (extents.minPoint().y + extents.maxPoint().y) / 2, 0);
            found = true;
        }
    } else if (app == kCurveApp) {
        // Halfway in parameter, not in length: on a polyline with uneven segments this isn't the
        // middle of the run.
        double start = 0, end = 0;
        if (auto* curve = AcDbCurve::cast(entity))
            found = curve->getStartParam(start) == Acad::eOk && curve->getEndParam(end) == Acad::eOk &&
                    curve->getPointAtParam((start + end) / 2, anchor) == Acad::eOk;
    } else if (auto* insert = AcDbBlockReference::cast(entity)) {
        anchor = insert->position();
        found = true;
    }
    entity->close();
    return found;
}

void CRRProjectLabel::LabelSelection(const std::vector<AcDbObjectId>& objects) {
    if (objects.empty() || !Prepare()) return;
    if (objects.size() == 1) {
        AcGePoint3d anchor;
        if (!AnchorOf(objects[0], anchor)) return;
        const double from[3] = {anchor.x, anchor.y, anchor.z};
        ads_point at = {0, 0, 0};
        // Cancelling here leaves an existing label as it was, since nothing is erased before
        // LabelObject.
        if (acedGetPoint(from, L"请选择标注的位置:", at) != RTNORM) return;
        LabelObject(objects[0], anchor, AcGePoint3d(at[0], at[1], at[2]));
        return;
    }
    // Read after Prepare, which sets the scale. At 1:500 the factor is 0.5, so the label goes 25
    // units right of and 25 above the anchor.
    const double offset = kAutoOffset * m_scale;
    for (AcDbObjectId object : objects) {
        AcGePoint3d anchor;
        if (!AnchorOf(object, anchor)) continue;
        LabelObject(object, anchor, AcGePoint3d(anchor.x + offset, anchor.y + offset, 0));
    }
}

// Redraws a label at its old place with the current quantity and settings. The anchor is the old
// leader's start, not a fresh AnchorOf. An object without a whole label is left alone.
void CRRProjectLabel::Relabel(AcDbObjectId object) {
    const wchar_t* app = AppOf(object);
    if (app == nullptr || !Prepare()) return;
    const AcDbObjectId group = LabelGroupHandle(object, app);
    AcDbObjectId leader, block;
    if (group.isNull() || !LabelMembers(group, leader, block)) return;
    AcGePoint3d anchor, label;
    {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, leader, AcDb::kForRead) != Acad::eOk) return;
        curve->getStartPoint(anchor);
        curve->close();
        AcDbBlockReference* insert = nullptr;
        if (acdbOpenObject(insert, block, AcDb::kForRead) != Acad::eOk) return;
        label = insert->position();
        insert->close();
    }
    // Both points must have been read by now, as they exist nowhere but in the entities erased
    // here.
    EraseLabel(group, leader, block);
    Draw(object, anchor, label);
}

bool CRRProjectLabel::LabelObject(AcDbObjectId object, const AcGePoint3d& anchor, const AcGePoint3d& label) {
    const wchar_t* app = AppOf(object);
    if (app == nullptr || !Prepare()) return false;
    const AcDbObjectId group = LabelGroupHandle(object, app);
    if (!group.isNull()) {
        AcDbObjectId leader, block;
        // A group of another shape is nobody's label to replace.
        if (!LabelMembers(group, leader, block)) return false;
        EraseLabel(group, leader, block);
    }
    return Draw(object, anchor, label);
}

// Expects any former label to be gone already, because it writes the new group's handle over the
// old one.
bool CRRProjectLabel::Draw(AcDbObjectId object, const AcGePoint3d& anchor, const AcGePoint3d& label) {
    const wchar_t* app = AppOf(object);
    if (app == nullptr) return false;
    const CTinyXmlFile catalogue(m_settingsPath);
    const CString typeName = TypeNameOf(object, app, catalogue);
    CString prefix, precision, styleName, heightText, dimStyle;
    const wchar_t* section = LabelSectionOf(app);
    catalogue.GetSectionValue(prefix, section, L"Prefix");
    catalogue.GetSectionValue(precision, section, L"Precision");
    catalogue.GetSectionValue(styleName, section, L"TextStyleName");
    catalogue.GetSectionValue(heightText, section, L"TextHeight");
    catalogue.GetSectionValue(dimStyle, section, L"IsDimStyle");
    if (!m_layer.IsEmpty()) layerInfo(m_layer).SetCurLayer();

    AcGePoint3dArray points;
    points.append(anchor);
    // The anchor has to be the first vertex, since Relabel reads it back as the leader's start
    // point.
    points.append(label);
    AcDbObjectId leader;
    if (!KV::Create3dPline(AcDb::k3dSimplePoly, points, leader, 0)) return false;
    if (!m_layer.IsEmpty()) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, leader, AcDb::kForWrite) == Acad::eOk) {
            entity->setLayer(m_layer);
            entity->close();
        }
    }

    const double h = refitwork::CatalogueNumber(heightText) * m_scale;
    CString quantity;
    if (app == kUnitApp) {
        quantity = typeName;
    } else {
        double value = 0;
        OxData(object).GetxData(app, kQuantityCode, value, 0);
        // The precision is a pattern such as 0.00: its length less the leading digit and the point
        // gives the decimals, here 4 - 2 = 2 and the format %0.2f. Both "0" and an empty pattern
        // give none.
        const int decimals = precision.GetLength() > 1 ? precision.GetLength() - 2 : 0;
        CString format;
        format.Format(L"%%0.%df", decimals);
        quantity.Format(format, value);
    }
    const CString text = prefix + quantity;
    // A label straight above or below its anchor counts as right-hand. The sign s mirrors the x
    // offsets in the block.
    const bool left = label.x < anchor.x;
    const double s = left ? -1.0 : 1.0;
    // Any setting but "0", even an empty one, turns the type line on. A unit's quantity text is
    // already its type name, so it gets no second line.
    const bool typeLine = app != kUnitApp && dimStyle != L"0" && !typeName.IsEmpty();

    AcDbObjectId style;
    double widthFactor = 1;
    {
        AcDbTextStyleTable* styles = nullptr;
        if (acdbCurDwg()->getTextStyleTable(styles, AcDb::kForRead) == Acad::eOk) {
            AcDbTextStyleTableRecord* record = nullptr;
            if (!styleName.IsEmpty() && styles->getAt(styleName, record, AcDb::kForRead) == Acad::eOk) {
                style = record->objectId();
                if (record->xScale() > 0) widthFactor = record->xScale();
                record->close();
            }
            styles->close();
        }
    }
    double w = 0;
    // The width factor of the style goes into the measurement, so that the shoulder fits the text
    // as drawn. With no style found the factor stays 1 and no name is passed.
    DL::GetTextWidth(text, h, w, &widthFactor, style.isNull() ? nullptr : styleName.GetString());

    AcDbObjectId blockId;
    {
        AcDbBlockTable* table = nullptr;
        if (acdbCurDwg()->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return false;
        auto* block = new AcDbBlockTableRecord;
        // The name *U asks for an anonymous block, which the block table gives a unique name of
        // its own.
        block->setName(L"*U");
        block->setOrigin(AcGePoint3d::kOrigin);
        if (table->add(blockId, block) != Acad::eOk) {
            delete block;
            table->close();
            return false;
        }
        table->close();
        auto* shoulder = new AcDbPolyline;
        shoulder->addVertexAt(0, AcGePoint2d(0, 0));
        // As long as the text with a gap at both ends. With h = 2.5 and w = 17 that is 2 * 0.2 *
        // 2.5 + 17 = 18, negative for a left-hand label.
        shoulder->addVertexAt(1, AcGePoint2d(s * (2 * kTextGap * h + w), 0));
        shoulder->setColorIndex(kByBlock);
        if (!m_layer.IsEmpty()) shoulder->setLayer(m_layer);
        AddToBlock(block, shoulder);
        AddToBlock(block, LabelText(text, AcGePoint3d(s * kTextGap * h, kTextGap * h, 0), h, style, left, m_layer));
        if (typeLine)
            AddToBlock(block,
                       LabelText(typeName, AcGePoint3d(s * kTextGap * h, kTypeLineBase * h, 0), h, style, left, m_layer));
        block->close();
    }
    // The block is drawn around its origin, so inserting it at the label point joins the shoulder
    // to the leader's end.
    auto* insert = new AcDbBlockReference(label, blockId);
    if (!m_layer.IsEmpty()) insert->setLayer(m_layer);
    AcDbObjectId reference;
    if (KV::Append(insert, reference) != Acad::eOk) {
        delete insert;
        return false;
    }
    insert->close();

    AcDbObjectIdArray members;
    // Leader first, then the reference: LabelMembers recognises a label by this order.
    members.append(leader);
    members.append(reference);
    AcDbObjectId group;
    if (!DL::CreateGroup(members, nullptr, group)) return true; // the label stays ungrouped
    // Written at index 1 so that a hatch handle at index 0 survives.
    OxData(object).SetxData(app, kHandleCode, HandleText(group).GetString(), 1);
    return true;
}

// Erases a whole label and its group; a group of another shape stays. It needs no settings, so it
// works without Prepare.
void RemoveQuantityLabel(AcDbObjectId object) {
    const wchar_t* app = AppOf(object);
    if (app == nullptr) return;
    const AcDbObjectId group = LabelGroupHandle(object, app);
    AcDbObjectId leader, block;
    if (group.isNull() || !LabelMembers(group, leader, block)) return;
    EraseLabel(group, leader, block);
}

} // namespace refitwork
