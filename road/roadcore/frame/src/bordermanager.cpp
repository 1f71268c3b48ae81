#include "roadcore/frame/bordermanager.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "modulekit/modelspacebatch.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/matrix3d.h"
#include "ge/scale3d.h"
#include "hostui/automation.h"
#include "hostui/hostwnd.h"
#include "office/automation.h"
#include "win/msgbox.h"

#include "safename.h"

#include <memory>

namespace {

constexpr const wchar_t* kBorderMgrCaption = L"Tarvel提示";
constexpr const wchar_t* kDataDict = L"KV_VR_DATA_DICT";
constexpr const wchar_t* kParamKey = L"BORDER_PARAM";
constexpr const wchar_t* kBorderMgrLayer = L"PP-PM-TK";
constexpr int kBorderMgrDefaultScale = 1000;
constexpr double kDefaultTextHeight = 2.5;

// The host status of a write-out that meets a proxy entity.
constexpr int kBorderMgrProxyStatus = 303;
// Extents are joined with the border's own step.
constexpr double kExtentsStep = 0.0001;
constexpr double kNoExtent = 1e30;

void BorderMgrWarn(const CString& text, UINT icon = MB_ICONERROR) {
    MessageBox(acedGetAcadFrame() ? adsw_acadMainWnd() : nullptr, text.GetString(), kBorderMgrCaption, MB_OK | icon);
}

void Join(const AcDbExtents& box, AcGePoint3d& min, AcGePoint3d& max) {
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    if (lo.x < min.x + kExtentsStep) min.x = lo.x;
    if (lo.y < min.y + kExtentsStep) min.y = lo.y;
    if (hi.x > max.x - kExtentsStep) max.x = hi.x;
    if (hi.y > max.y - kExtentsStep) max.y = hi.y;
}

// The parts of a block reference that explodes, each joined into the extents;
// false when it is no reference or does not explode (nothing made).
bool ExplodeReference(const AcDbEntity* entity, AcDbVoidPtrArray& parts, AcGePoint3d& min, AcGePoint3d& max) {
    const auto* reference = AcDbBlockReference::cast(entity);
    if (!reference || reference->explode(parts) != Acad::eOk) {
        for (int i = 0; i < parts.length(); ++i)
            delete static_cast<AcDbEntity*>(parts[i]);
        parts.setLogicalLength(0);
        return false;
    }
    for (int i = 0; i < parts.length(); ++i) {
        AcDbExtents box;
        if (static_cast<AcDbEntity*>(parts[i])->getGeomExtents(box) == Acad::eOk) Join(box, min, max);
    }
    return true;
}

bool SameFile(const wchar_t* a, const wchar_t* b) {
    return a && b && *a && CString(a).CompareNoCase(b) == 0;
}

AcApDocument* FindDocument(const wchar_t* path) {
    std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
    for (; it && !it->done(); it->step())
        if (SameFile(it->document()->fileName(), path)) return it->document();
    return nullptr;
}

void SaveFailed(const CString& path, Acad::ErrorStatus es) {
    CString text;
    text.Format(L"\n 保存文件%s失败，失败原因：%d", path.GetString(), static_cast<int>(es));
    BorderMgrWarn(text, MB_ICONWARNING);
}

} // namespace

CBorderManager::CBorderManager() {
    CString location = g_pVorlAppInfo ? g_pVorlAppInfo->Location() : L"";
    m_strDatDir.Format(L"%s\\Commres\\Dat\\", location.GetString());
    m_strUsingDir.Format(L"%s\\Using\\", location.GetString());
    int scale = kBorderMgrDefaultScale;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kBorderMgrDefaultScale;
    m_dScale = scale / 1000.0;
    double height = kDefaultTextHeight;
    if (!DL::GetTextHeight(height)) height = kDefaultTextHeight;
    m_dTextHeight = height * m_dScale;
}

CBorderManager::~CBorderManager() = default;

bool CBorderManager::ReadInfo(AcDbDatabase* db) {
    if (!db) return false;
    AcDbDictionary* root = nullptr;
    Acad::ErrorStatus es = db->getNamedObjectsDictionary(root, AcDb::kForRead);
    if (es != Acad::eOk) {
        acutPrintf(L"\n 打开目标数据库的命名对象词典失败，错误原因：%d。", static_cast<int>(es));
        return false;
    }
    AcDbObjectId dictId;
    const bool found = root->getAt(kDataDict, dictId) == Acad::eOk;
    root->close();
    if (!found) {
        acutPrintf(L"\n 找不到名称为%s的命名对象词典。", kDataDict);
        return false;
    }
    AcDbDictionary* dict = nullptr;
    if ((es = acdbOpenObject(dict, dictId, AcDb::kForRead)) != Acad::eOk) {
        acutPrintf(L"\n 打开命名对象词典失败，错误原因：%d。", static_cast<int>(es));
        return false;
    }
    AcDbObject* object = nullptr;
    es = dict->getAt(kParamKey, object, AcDb::kForRead);
    dict->close();
    AcDbXrecord* record = object ? AcDbXrecord::cast(object) : nullptr;
    if (es != Acad::eOk || !record) {
        if (object) object->close();
        acutPrintf(L"\n 打开命名对象词典扩展记录失败，错误原因：%d。", static_cast<int>(es));
        return false;
    }
    resbuf* data = nullptr;
    record->rbChain(&data);
    record->close();
    modulekit::RbChain chain(data);
    struct Field {
        AcGePoint3d CBorderManager::*point;
        const wchar_t* name;
    };
    static constexpr Field kFields[] = {{&CBorderManager::m_ptTopLeft, L"m_ptTopLeft"},
                                        {&CBorderManager::m_ptRightBottom, L"m_ptRightBottom"},
                                        {&CBorderManager::m_ptTotalPage, L"m_ptTotalPage"},
                                        {&CBorderManager::m_ptPageIndex, L"m_ptPageIndex"},
                                        {&CBorderManager::m_ptStkRange, L"m_ptStkRange"},
                                        {&CBorderManager::m_ptMin, L"m_ptMin"},
                                        {&CBorderManager::m_ptMax, L"m_ptMax"}};
    const resbuf* item = chain.get();
    for (const Field& field : kFields) {
        if (!item || item->restype != 10) {
            acutPrintf(L"\n 读取 %s 失败。", field.name);
            return false;
        }
        this->*field.point =
            AcGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
        item = item->rbnext;
    }
    // The stand-in database keeps no insertion base of its own: the origin.
    m_ptInsBase = AcGePoint3d::kOrigin;
    return true;
}

bool CBorderManager::SaveInfo(AcDbDatabase* db) {
    if (!db) return false;
    AcDbDictionary* root = nullptr;
    Acad::ErrorStatus es = db->getNamedObjectsDictionary(root, AcDb::kForWrite);
    if (es != Acad::eOk) {
        acutPrintf(L"\n 打开目标数据库的命名对象词典失败，错误原因：%d。", static_cast<int>(es));
        return false;
    }
    AcDbDictionary* dict = nullptr;
    AcDbObjectId dictId;
    if (root->getAt(kDataDict, dictId) != Acad::eOk) {
        dict = new AcDbDictionary;
        if (root->setAt(kDataDict, dict, dictId) != Acad::eOk) {
            delete dict;
            root->close();
            return false;
        }
    } else if ((es = acdbOpenObject(dict, dictId, AcDb::kForWrite)) != Acad::eOk) {
        root->close();
        acutPrintf(L"\n 打开命名对象词典失败，错误原因：%d。", static_cast<int>(es));
        return false;
    }
    root->close();
    auto* record = new AcDbXrecord;
    AcDbObjectId recordId;
    if (dict->setAt(kParamKey, record, recordId) != Acad::eOk) {
        delete record;
        dict->close();
        return false;
    }
    dict->close();
    const AcGePoint3d* points[] = {&m_ptTopLeft,  &m_ptRightBottom, &m_ptTotalPage, &m_ptPageIndex,
                                   &m_ptStkRange, &m_ptMin,         &m_ptMax};
    double xyz[7][3];
    for (int i = 0; i < 7; ++i) {
        xyz[i][0] = points[i]->x;
        xyz[i][1] = points[i]->y;
        xyz[i][2] = points[i]->z;
    }
    const double* p[7] = {xyz[0], xyz[1], xyz[2], xyz[3], xyz[4], xyz[5], xyz[6]};
    modulekit::RbChain data(
        acutBuildList(10, p[0], 10, p[1], 10, p[2], 10, p[3], 10, p[4], 10, p[5], 10, p[6], 0));
    es = data ? record->setFromRbChain(*data) : Acad::eInvalidInput;
    record->close();
    return es == Acad::eOk;
}

bool CBorderManager::Load(const BORDER_ITEM& item, bool insert, bool keepExisting) {
    CString path, block;
    path.Format(L"%s\\图框\\A%d\\%s", m_strUsingDir.GetString(), static_cast<int>(m_nBorderType),
                item.DwgFileName);
    block.Format(L"%s%d", item.Name, static_cast<int>(m_nBorderType));
    if (!KV::IsExist(path.GetString())) {
        BorderMgrWarn(L"找不到文件：" + path + L"。\n\n请重新安装软件。");
        return false;
    }
    auto side = std::make_unique<AcDbDatabase>(false, true);
    Acad::ErrorStatus es = side->readDwgFile(path.GetString());
    if (es != Acad::eOk) {
        CString text;
        text.Format(L"读取图框文件：%s失败，错误代码：%d。\n\n请重新定义该图框。", path.GetString(),
                    static_cast<int>(es));
        BorderMgrWarn(text);
        return false;
    }
    if (!ReadInfo(side.get())) {
        BorderMgrWarn(L"图框文件：" + path + L"格式不正确，无法读取必要的数据。\n\n请重新定义该图框。");
        return false;
    }
    if (!insert) return true;
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    if (!working) return false;
    AcAxDocLock lock;
    AcDbBlockTable* table = nullptr;
    bool exists = false;
    if (working->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        AcDbObjectId existing;
        if (table->getAt(block.GetString(), existing) == Acad::eOk) {
            m_idBlkRec = existing;
            exists = true;
        }
        table->close();
    }
    if (exists && keepExisting) return true;
    // An existing block is redefined in place (its references show the new
    // geometry); inserting it again under its name is refused.
    es = exists ? BlockPub::InsertBlockRecord(path.GetString(), block.GetString(), m_idBlkRec, working)
                : working->insert(m_idBlkRec, block.GetString(), side.get(), true);
    if (es != Acad::eOk) {
        acutPrintf(L"\n插入图框失败，失败原因：%d", static_cast<int>(es));
        return false;
    }
    return true;
}

bool CBorderManager::SetBorderType(BorderType type, bool insert, const wchar_t* name) {
    m_nBorderType = type;
    const BORDER_ITEM* found = BorderPub::GetUsingBorder(type, name);
    if (!found) return false;
    const BORDER_ITEM item = *found;
    return Load(item, insert, false);
}

bool CBorderManager::InitPreview(BorderType type, int index, bool redefine) {
    m_nBorderType = type;
    BorderPageArray pages;
    if (!BorderPub::LoadConfFile(pages)) return false;
    BORDER_ITEM item;
    bool found = type >= 0 && type < pages.GetSize() && index >= 0 && index < pages[type]->Items.GetSize();
    if (found) item = *pages[type]->Items[index];
    BorderPub::FreeConfFile(pages);
    return found && Load(item, true, !redefine);
}

AcGePoint3d CBorderManager::Anchor(int kind, bool& known) const {
    known = true;
    switch (kind) {
    case 0:
    case 1:
        return AcGePoint3d((m_ptTopLeft.x + m_ptRightBottom.x) / 2, (m_ptRightBottom.y + m_ptTopLeft.y) / 2,
                           0);
    case 2:
        return AcGePoint3d(m_ptTopLeft.x, m_ptRightBottom.y, 0);
    case 3:
        return AcGePoint3d((m_ptTopLeft.x + m_ptRightBottom.x) / 2, m_ptTopLeft.y, 0);
    default:
        known = false;
        return AcGePoint3d::kOrigin;
    }
}

AcGePoint3d CBorderManager::GetCenterPt(const AcGePoint3d& base) const {
    bool known = false;
    return base + (Anchor(0, known) - m_ptMin) * m_dScale;
}

AcGePoint3d CBorderManager::GetMaxPt(const AcGePoint3d& base) const {
    return base + (m_ptMax - m_ptMin) * m_dScale;
}

AcDbExtents CBorderManager::GetDrawArea(const AcGePoint3d& base) const {
    AcDbExtents extents;
    extents.addPoint(base + (m_ptTopLeft - m_ptMin) * m_dScale);
    extents.addPoint(base + (m_ptRightBottom - m_ptMin) * m_dScale);
    return extents;
}

AcGeVector3d CBorderManager::GetCenterVec(int kind) const {
    bool known = false;
    AcGePoint3d anchor = Anchor(kind, known);
    return known ? (anchor - m_ptMin) * m_dScale : AcGeVector3d::kIdentity;
}

AcGePoint3d CBorderManager::GetReDrawInsertPt(const AcGePoint3d& point, int kind) const {
    bool known = false;
    AcGePoint3d anchor = Anchor(kind, known);
    return known ? point - (anchor - m_ptMin) * m_dScale : AcGePoint3d::kOrigin;
}

void CBorderManager::GetCornerMarksPt(const AcGePoint3d& base, AcGePoint3d& pageIndex, AcGePoint3d& totalPage,
                                      AcGePoint3d& stakeRange) const {
    pageIndex = base + (m_ptPageIndex - m_ptInsBase) * m_dScale;
    totalPage = base + (m_ptTotalPage - m_ptInsBase) * m_dScale;
    stakeRange = base + (m_ptStkRange - m_ptInsBase) * m_dScale;
}

AcDbObjectId CBorderManager::DrawBorder(const AcGePoint3d& base) {
    AcAxDocLock lock;
    DL::MakeLayer(kBorderMgrLayer, true);
    auto* reference = new AcDbBlockReference;
    Acad::ErrorStatus es = reference->setBlockTableRecord(m_idBlkRec);
    if (es != Acad::eOk || m_idBlkRec.isNull()) {
        delete reference;
        acutPrintf(L"\n设置图框块表记录失败，失败原因：%d",
                   static_cast<int>(es == Acad::eOk ? Acad::eNullObjectId : es));
        return AcDbObjectId::kNull;
    }
    reference->setScaleFactors(AcGeScale3d(m_dScale, m_dScale, m_dScale));
    reference->setPosition(base);
    reference->setLayer(kBorderMgrLayer);
    AcDbObjectId id;
    es = Tarvel::addToCurrentSpaceAndClose(reference, id);
    if (es != Acad::eOk) {
        acutPrintf(L"\n向数据库添加图框失败，失败原因：%d", static_cast<int>(es));
        return AcDbObjectId::kNull;
    }
    return id;
}

void CBorderManager::DrawCornerMarks(const AcGePoint3d& base, const wchar_t* app, AcDbObjectIdArray& ids) {
    AcAxDocLock lock;
    AcGePoint3d pageIndex, totalPage, stakeRange;
    GetCornerMarksPt(base, pageIndex, totalPage, stakeRange);
    // The sheet's range with the kilometre of each stake (a title is read
    // alone, without the stakes before it).
    CString stakes;
    const double step = DL::GetDoublePrec(-1);
    if (!(KV::IsDoubleEQ(m_dStkStart, 0, step) && KV::IsDoubleEQ(m_dStkEnd, 0, step)))
        stakes.Format(L" (%s)", DL::StakeRangeStr(m_dStkStart, m_dStkEnd).GetString());
    CString count, page;
    count.Format(L"共 %d 页", m_nTotalPage);
    page.Format(L"第 %d 页", m_nPageIndex);
    const struct {
        CString text;
        AcGePoint3d at;
        int tag;
    } marks[] = {{count, totalPage, 2}, {page, pageIndex, 3}, {m_strRoadName + stakes, stakeRange, 1}};
    for (const auto& mark : marks) {
        AcDbObjectId id =
            DL::Text(mark.text.GetString(), mark.at, m_dTextHeight, DL::kMidCenter, 0, kBorderMgrLayer);
        if (id.isNull()) continue;
        BorderPub::SetMyBorderTextData(id, app, mark.tag);
        ids.append(id);
    }
}

void CBorderManager::DrawCornerMarks(const AcGePoint3d& base, AcDbObjectId border, AcDbObjectIdArray& ids) {
    CString handle;
    KV::GetHandle(border, handle);
    DrawCornerMarks(base, handle.GetString(), ids);
}

bool CBorderManager::CreateBorderPtr(const AcGePoint3d& point, AcDbBlockReference*& reference,
                                     bool unscaled) {
    if (m_idBlkRec.isNull()) return false;
    reference = new AcDbBlockReference(point, m_idBlkRec);
    if (!unscaled && !KV::IsDoubleEQ(m_dScale, 1.0)) {
        AcGeMatrix3d scaling;
        scaling.setToScaling(m_dScale, point);
        reference->transformBy(scaling);
    }
    return true;
}

bool CBorderManager::GetBorderFilePath(CString& path) {
    path.Format(L"%sBorderA%d.dwg", m_strUsingDir.GetString(), static_cast<int>(m_nBorderType));
    if (KV::IsExist(path.GetString())) return true;
    path.Format(L"%sBorderA%d.dwg", m_strDatDir.GetString(), static_cast<int>(m_nBorderType));
    if (KV::IsExist(path.GetString())) return true;
    BorderMgrWarn(L"找不到文件：" + path + L"。\n\n请重新安装软件。");
    return false;
}

bool CBorderManager::GetEntArrMinMaxPt(AcDbObjectIdArray& ids, AcGePoint3d& min, AcGePoint3d& max,
                                       AcDbObjectIdArray& added) {
    min.set(kNoExtent, kNoExtent, 0);
    max.set(-kNoExtent, -kNoExtent, 0);
    AcDbObjectIdArray kept;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk) {
            kept.append(ids[i]);
            continue;
        }
        AcDbVoidPtrArray parts;
        if (ExplodeReference(entity, parts, min, max)) {
            entity->close();
            for (int k = 0; k < parts.length(); ++k) {
                AcDbObjectId id;
                if (Tarvel::addToCurrentSpaceAndClose(static_cast<AcDbEntity*>(parts[k]), id) == Acad::eOk)
                    added.append(id);
                else
                    delete static_cast<AcDbEntity*>(parts[k]);
            }
            continue;
        }
        AcDbExtents box;
        if (entity->getGeomExtents(box) == Acad::eOk) Join(box, min, max);
        entity->close();
        kept.append(ids[i]);
    }
    ids = kept;
    ids.append(added);
    return true;
}

bool CBorderManager::MakeBorder(const AcDbObjectIdArray& selected) {
    // The name becomes the file's: checked before anything is written.
    if (!roadframe::IsSafeFileName(m_strBorderName)) return false;
    CString path;
    path.Format(L"%s图框\\A%d\\%s.dwg", m_strUsingDir.GetString(), static_cast<int>(m_nBorderType),
                m_strBorderName.GetString());
    CloseBorderFile(path.GetString(), false);
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    if (!working) {
        BorderMgrWarn(L"程序内部错误：无法获取当前数据库。");
        return false;
    }
    std::unique_ptr<AcDbDatabase> out;
    {
        AcAxDocLock lock;
        AcDbObjectIdArray ids = selected, added;
        GetEntArrMinMaxPt(ids, m_ptMin, m_ptMax, added);
        AcDbDatabase* written = nullptr;
        Acad::ErrorStatus es = working->wblock(written, ids, m_ptMin);
        out.reset(written);
        Tarvel::eraseEntities(added);
        if (es != Acad::eOk) {
            CString text;
            if (static_cast<int>(es) == kBorderMgrProxyStatus)
                text = L"\n wblock执行失败，失败原因：选中的实体中存在代理实体，请检查。\n\n"
                       L"提示：请尝试将图中的自定义实体炸开，再执行本操作。";
            else
                text.Format(L"\n wblock执行失败，失败原因：%d", static_cast<int>(es));
            BorderMgrWarn(text, MB_ICONWARNING);
            return false;
        }
        // The write-out moves the minimum to the origin (the stand-in keeps
        // no insertion base): the record follows the entities.
        CBorderManager moved(*this);
        moved.Translate(AcGePoint3d::kOrigin - m_ptMin);
        if (!out || !moved.SaveInfo(out.get())) return false;
    }
    const Acad::ErrorStatus es = out->saveAs(path.GetString());
    if (es != Acad::eOk) {
        SaveFailed(path, es);
        return false;
    }
    return true;
}

bool CBorderManager::MakeBorder(const wchar_t* sourcePath) {
    CString path;
    path.Format(L"%sBorderA%d.dwg", m_strUsingDir.GetString(), static_cast<int>(m_nBorderType));
    CloseBorderFile(path.GetString(), false);
    auto side = std::make_unique<AcDbDatabase>(false, true);
    if (!sourcePath || side->readDwgFile(sourcePath) != Acad::eOk) return false;
    if (!SaveInfo(side.get())) return false;
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = side->getBlockTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) {
        acutPrintf(L"\n打开文件：%s的块表失败，错误代码：%d", sourcePath, static_cast<int>(es));
        return false;
    }
    AcDbBlockTableIterator* blocks = nullptr;
    if (table->newIterator(blocks) == Acad::eOk) {
        for (; !blocks->done(); blocks->step()) {
            AcDbBlockTableRecord* record = nullptr;
            if (blocks->getRecord(record, AcDb::kForWrite) != Acad::eOk) continue;
            const wchar_t* name = nullptr;
            record->getName(name);
            const CString blockName(name ? name : L"");
            AcDbObjectIdArray users;
            record->getBlockReferenceIds(users);
            if (blockName.CompareNoCase(ACDB_MODEL_SPACE) != 0 &&
                blockName.CompareNoCase(ACDB_PAPER_SPACE) != 0 &&
                blockName.CompareNoCase(L"*Paper_Space0") != 0 && users.isEmpty()) {
                // The definition goes with its entities.
                for (const AcDbObjectId& id : record->entityIds()) {
                    AcDbEntity* entity = nullptr;
                    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
                    entity->erase();
                    entity->close();
                }
                record->erase();
            }
            record->close();
        }
        delete blocks;
    }
    AcDbBlockTableRecord* model = nullptr;
    es = table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) {
        acutPrintf(L"\n打开文件：%s的块表记录失败，错误代码：%d", sourcePath, static_cast<int>(es));
        return false;
    }
    AcDbBlockTableRecordIterator* it = nullptr;
    es = model->newIterator(it);
    if (es != Acad::eOk) {
        model->close();
        acutPrintf(L"\n新建块表记录迭代器失败，错误代码：%d", static_cast<int>(es));
        return false;
    }
    const CBorderManager entry(*this);
    m_ptMin.set(kNoExtent, kNoExtent, 0);
    m_ptMax.set(-kNoExtent, -kNoExtent, 0);
    AcDbVoidPtrArray parts;
    AcDbObjectIdArray entities;
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForWrite) != Acad::eOk) continue;
        AcDbVoidPtrArray own;
        if (ExplodeReference(entity, own, m_ptMin, m_ptMax)) {
            entity->erase();
            parts.append(own);
        } else {
            AcDbExtents box;
            if (entity->getGeomExtents(box) == Acad::eOk) Join(box, m_ptMin, m_ptMax);
            entities.append(entity->objectId());
        }
        entity->close();
    }
    delete it;
    model->close();
    {
        const modulekit::ModelSpaceBatch batch(side.get()); // one open of model space for every part
        for (int i = 0; i < parts.length(); ++i) {
            AcDbObjectId id;
            if (Tarvel::addToModelSpaceAndClose(static_cast<AcDbEntity*>(parts[i]), id, side.get()) == Acad::eOk)
                entities.append(id);
            else
                delete static_cast<AcDbEntity*>(parts[i]);
        }
    }
    // The insertion base at the minimum: the stand-in keeps none, so the
    // drawing and its record move the minimum onto the origin.
    AcGeMatrix3d shift;
    shift.setToTranslation(AcGePoint3d::kOrigin - m_ptMin);
    for (int i = 0; i < entities.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, entities[i], AcDb::kForWrite) != Acad::eOk) continue;
        entity->transformBy(shift);
        entity->close();
    }
    CBorderManager moved(entry);
    moved.Translate(AcGePoint3d::kOrigin - m_ptMin);
    if (!moved.SaveInfo(side.get())) return false;
    es = side->saveAs(path.GetString());
    if (es != Acad::eOk) {
        SaveFailed(path, es);
        return false;
    }
    return true;
}

void CBorderManager::Translate(const AcGeVector3d& by) {
    for (AcGePoint3d* p :
         {&m_ptTopLeft, &m_ptRightBottom, &m_ptTotalPage, &m_ptPageIndex, &m_ptStkRange, &m_ptMin, &m_ptMax})
        *p += by;
}

bool CBorderManager::OpenBorder(const BORDER_ITEM& item) {
    CString path;
    path.Format(L"%s图框\\%s\\%s.dwg", m_strUsingDir.GetString(), item.Type, item.Name);
    if (!KV::IsExist(path.GetString())) {
        BorderMgrWarn(L"找不到文件：" + path + L"。\n\n请重新定义图框。");
        return false;
    }
    if (AcApDocument* open = FindDocument(path.GetString())) {
        acDocManager->activateDocument(open);
        return true;
    }
    return acDocManager->appContextOpenDocument(path.GetString()) == Acad::eOk;
}

bool CBorderManager::CloseBorderFile(const wchar_t* path, bool save) {
    AcApDocument* doc = FindDocument(path);
    if (!doc) return false;
    acDocManager->activateDocument(doc);
    IDispatch* app = hostui::AcadApplicationObject();
    if (!app) return false;
    bool closed = true;
    try {
        _variant_t active = platform::office::Invoke(app, L"ActiveDocument", DISPATCH_PROPERTYGET);
        platform::office::AutomationObject* document = platform::office::ObjectOf(active);
        if (!document) throw _com_error(E_FAIL);
        document->Call(L"Close", {_variant_t(save)});
    } catch (const _com_error&) {
        // The callers go on either way; the document stays open.
        closed = false;
    }
    app->Release();
    return closed;
}
