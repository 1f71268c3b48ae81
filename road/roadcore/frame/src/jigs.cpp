#include "roadcore/frame/jigs.h"

#include "blockjig.h"

#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/scale3d.h"
#include "ge/vector3d.h"
#include "roadstore/roadtol.h"

namespace {

constexpr const wchar_t* kDefaultPrompt = L"\n输入插入点";

} // namespace

BlockJig::BlockJig(const wchar_t* prompt, int rotation, double scaleX, double scaleY, double scaleZ,
                   const AcDbObjectIdArray& blocks)
    : m_blocks(blocks), m_prompt(prompt ? prompt : L""), m_rotation(rotation) {
    m_scale[0] = scaleX;
    m_scale[1] = scaleY;
    m_scale[2] = scaleZ;
    AcDbBlockTableRecord* temporary = nullptr;
    if (Tarvel::createAnonymousBlock(temporary, m_tempBlock) != Acad::eOk) return;
    for (const AcDbObjectId& block : m_blocks) {
        auto* reference = new AcDbBlockReference(AcGePoint3d::kOrigin, block);
        AcDbObjectId shown;
        if (temporary->appendAcDbEntity(shown, reference) == Acad::eOk) {
            reference->close();
            m_shown.append(shown);
        } else {
            delete reference;
        }
    }
    m_dragged = new AcDbBlockReference(AcGePoint3d::kOrigin, m_tempBlock);
    m_dragged->setScaleFactors(AcGeScale3d(scaleX, scaleY, scaleZ));
    temporary->close();
}

BlockJig::~BlockJig() {
    delete m_dragged;
    // The references that showed the blocks go with the block that held
    // them: an erased block's entities would still be references of the
    // placed blocks and be saved.
    KV::Erase(m_shown);
    if (!m_tempBlock.isNull()) {
        AcDbObject* temporary = nullptr;
        if (acdbOpenObject(temporary, m_tempBlock, AcDb::kForWrite) == Acad::eOk) {
            temporary->erase();
            temporary->close();
        }
    }
}

int BlockJig::Run() {
    if (!m_dragged) return 0;
    for (;;) {
        switch (m_stage) {
        case kInsertion:
            setDispPromptText((m_prompt + L"[参考点定位(P)/退出(E)]:").GetString());
            break;
        case kReference:
            setDispPromptText(L"\n请输入参考点:");
            break;
        case kAngle: {
            CString text;
            text.Format(L"\n请输入旋转角度<%.2f>:", m_defaultAngle / ge::kPi * 180);
            setDispPromptText(text.GetString());
            break;
        }
        default:
            setDispPromptText(L"\n请输入相对位置点:");
            break;
        }
        const DragStatus status = drag();
        switch (status) {
        case kKW1: {
            m_stage = kReference;
            ads_point picked;
            if (acedGetPoint(nullptr, L"\n请选择参考点:", picked) != RTNORM) return m_result;
            m_reference.set(picked[0], picked[1], picked[2]);
            m_stage = kRelative;
            continue;
        }
        case kNormal: // an accepted pick or value: as the host's other-input end
        case kOther: {
            const bool placing = m_stage == kInsertion || m_stage == kRelative;
            if (placing && m_rotation) {
                m_stage = kAngle;
                continue;
            }
            if (placing || (m_stage == kAngle && m_rotation)) {
                m_defaultAngle = m_angle;
                m_result = PlaceBlocks();
                return m_result;
            }
            continue;
        }
        case kNull:
            if (m_stage == kAngle && m_rotation) m_result = PlaceBlocks();
            return m_result;
        default:
            return m_result;
        }
    }
}

AcEdJig::DragStatus BlockJig::sampler() {
    setSpecialCursorType(kCrosshair);
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted));
    AcGePoint3d point = m_last;
    double angle = m_angle;
    DragStatus status;
    if (m_stage == kRelative) {
        setKeywordList(L"");
        status = acquirePoint(point, m_reference);
    } else if (m_stage == kAngle) {
        setKeywordList(L"");
        status = acquireAngle(angle, m_base);
    } else {
        setKeywordList(L"P Exit");
        status = acquirePoint(point, m_base);
    }
    if (point == m_last && KV::IsDoubleEQ(angle, m_angle, road::kSameDirection) && status == kNormal)
        return kNoChange;
    m_last = point;
    if (m_stage == kAngle) {
        if (status == kNull) angle = m_defaultAngle;
        m_step.setToRotation(angle - m_angle, AcGeVector3d::kZAxis, m_base);
        m_angle = angle;
    } else {
        m_step.setToTranslation(point - m_base);
        m_base = point;
    }
    m_total = m_step * m_total;
    if (status == kNormal || status == kNull) m_dragged->transformBy(m_step);
    return status;
}

bool BlockJig::update() {
    return false;
}

AcDbEntity* BlockJig::entity() const {
    return m_dragged;
}

Acad::ErrorStatus BlockJig::Append(AcDbBlockReference* reference, AcDbObjectId& id) {
    return KV::Append(reference, id);
}

int BlockJig::PlaceBlocks() {
    int result = 1;
    m_placed.setLogicalLength(0);
    AcDbObjectIdArray made;
    for (const AcDbObjectId& block : m_blocks) {
        auto* reference = new AcDbBlockReference(AcGePoint3d::kOrigin, block);
        AcDbObjectId id;
        if (Append(reference, id) != Acad::eOk) {
            result = 0;
            delete reference;
            continue;
        }
        reference->transformBy(m_total);
        const double rotation = reference->rotation();
        reference->setScaleFactors(AcGeScale3d(m_scale[0], m_scale[1], m_scale[2]));
        reference->setRotation(rotation);
        reference->close();
        made.append(id);
        m_placed.append(AcDbIdPair(block, id, true, false, true));
    }
    if (result == 0) {
        KV::Erase(made);
        m_placed.setLogicalLength(0);
    }
    return result;
}

int RunBlockJig(const wchar_t* prompt, AcArray<AcDbIdPair>& placed, int rotation, double scaleX,
                double scaleY, double scaleZ, const AcDbObjectIdArray& blocks, AcGePoint3d& point,
                double& angle) {
    BlockJig jig(prompt, rotation, scaleX, scaleY, scaleZ, blocks);
    const int result = jig.Run();
    if (result) {
        point = jig.BasePoint();
        angle = jig.Angle();
        placed = jig.Placed();
    }
    return result;
}

namespace {

CString PromptOf(const wchar_t* prompt) {
    return CString(prompt ? prompt : kDefaultPrompt) + L"或";
}

} // namespace

int InsertRotateBlocks(const AcDbObjectIdArray& blocks, const wchar_t* prompt, AcArray<AcDbIdPair>& placed,
                       int rotation, double scaleX, double scaleY, double scaleZ) {
    AcGePoint3d point;
    double angle = 0;
    const int result = RunBlockJig(PromptOf(prompt).GetString(), placed, rotation, scaleX, scaleY, scaleZ,
                                   blocks, point, angle);
    KV::FlushAcadGraphicsQueue();
    return result;
}

int InsertRotateBlocksAt(const AcDbObjectIdArray& blocks, double& angle, AcGePoint3d& point,
                         const wchar_t* prompt, AcArray<AcDbIdPair>& placed, int rotation, double scaleX,
                         double scaleY, double scaleZ) {
    const int result = RunBlockJig(PromptOf(prompt).GetString(), placed, rotation, scaleX, scaleY, scaleZ,
                                   blocks, point, angle);
    KV::FlushAcadGraphicsQueue();
    return result;
}

// ---------------------------------------------------------------------------
// CMoveJig

namespace {

// The last point any move drag saw.
AcGePoint3d g_lastMovePoint;

} // namespace

namespace roadframe {

CMoveJig::~CMoveJig() {
    delete m_copy;
}

bool CMoveJig::doIt(const AcDbObjectId& id, const wchar_t* keywords, const wchar_t* prompt,
                    AcGePoint3d& point, CString& keyword) {
    m_keywords = keywords ? keywords : L"";
    CStringArray words;
    if (!m_keywords.IsEmpty()) KVOLD::DisSpaceString(m_keywords.GetString(), words);
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) return false;
    AcRxObject* copy = reference->clone();
    delete m_copy;
    m_copy = AcDbBlockReference::cast(copy);
    if (!m_copy) {
        delete copy;
        reference->close();
        return false;
    }
    m_point = reference->position();
    setDispPromptText(prompt ? prompt : L"");
    const DragStatus status = drag();
    bool done = false;
    int index = -1;
    if (status == kNormal) {
        point = m_point;
        done = true;
    } else if (status >= kKW1 && status <= kKW9) {
        index = status - kKW1;
        done = true;
    }
    if (index >= 0 && index < words.GetSize()) keyword = words[index];
    reference->close();
    return done;
}

AcEdJig::DragStatus CMoveJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNoNegativeResponseAccepted |
                                                        kNullResponseAccepted));
    setKeywordList(m_keywords.GetString());
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (point != g_lastMovePoint) {
        g_lastMovePoint = point;
    } else if (status == kNormal) {
        return kNoChange;
    }
    m_point = point;
    return status;
}

bool CMoveJig::update() {
    if (auto* reference = AcDbBlockReference::cast(m_copy)) reference->setPosition(m_point);
    return true;
}

AcDbEntity* CMoveJig::entity() const {
    return m_copy;
}

} // namespace roadframe
