#include "roadcore/frame/bordermanager.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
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
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <memory>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kDataDict = L"KV_VR_DATA_DICT";
constexpr const wchar_t* kParamKey = L"BORDER_PARAM";
constexpr const wchar_t* kBorderLayer = L"PP-PM-TK";
constexpr int kDefaultScale = 1000;
constexpr double kDefaultTextHeight = 2.5;

void Warn(const CString& text) {
    MessageBox(acedGetAcadFrame() ? adsw_acadMainWnd() : nullptr, text.GetString(), kCaption,
               MB_OK | MB_ICONERROR);
}

} // namespace

CBorderManager::CBorderManager() {
    CString location = g_pVorlAppInfo ? g_pVorlAppInfo->Location() : L"";
    m_strDatDir.Format(L"%s\\Commres\\Dat\\", location.GetString());
    m_strUsingDir.Format(L"%s\\Using\\", location.GetString());
    int scale = kDefaultScale;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kDefaultScale;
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
        Warn(L"找不到文件：" + path + L"。\n\n请重新安装软件。");
        return false;
    }
    auto side = std::make_unique<AcDbDatabase>(false, true);
    Acad::ErrorStatus es = side->readDwgFile(path.GetString());
    if (es != Acad::eOk) {
        CString text;
        text.Format(L"读取图框文件：%s失败，错误代码：%d。\n\n请重新定义该图框。", path.GetString(),
                    static_cast<int>(es));
        Warn(text);
        return false;
    }
    if (!ReadInfo(side.get())) {
        Warn(L"图框文件：" + path + L"格式不正确，无法读取必要的数据。\n\n请重新定义该图框。");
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
    es = working->insert(m_idBlkRec, block.GetString(), side.get(), true);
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
    DL::MakeLayer(kBorderLayer, true);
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
    reference->setLayer(kBorderLayer);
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
    CString stakes;
    const double step = DL::GetDoublePrec(-1);
    if (KV::IsDoubleEQ(m_dStkStart, m_dStkEnd, step)) {
        if (!(KV::IsDoubleEQ(m_dStkStart, 0, step) && KV::IsDoubleEQ(m_dStkEnd, 0, step)))
            stakes.Format(L" (%s)", DL::StakeToDimStr(m_dStkStart, nullptr, L"", L"").GetString());
    } else {
        stakes.Format(L" (%s ~ %s)", DL::StakeToDimStr(m_dStkStart, nullptr, L"", L"").GetString(),
                      DL::StakeToDimStr(m_dStkEnd, nullptr, L"", L"").GetString());
    }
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
            DL::Text(mark.text.GetString(), mark.at, m_dTextHeight, DL::kMidCenter, 0, kBorderLayer);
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
    Warn(L"找不到文件：" + path + L"。\n\n请重新安装软件。");
    return false;
}
