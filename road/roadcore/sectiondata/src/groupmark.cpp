/*
 * Ties a member entity to a key entity by appending the key's handle and an integer to a list in
 * the member's extended data; the key itself is only read.
 */
#include "roadcore/sectiondata/groupmark.h"

#include "roadcore/frame/sharedconsts.h"

#include "db/dbmain.h"
#include "dbframe/appxdata.h"

namespace HDM {

bool MarkGroupGUID(AcDbObjectId keyEntity, const wchar_t* name, AcDbObjectId memberEntity, int value) {
    AcDbHandle keyHandle;
    {
        // This scope closes the key before the member is upgraded: if both ids name one entity, a
        // second reader would make upgradeOpen fail.
        AcDbObjectPointer<AcDbEntity> key(keyEntity, AcDb::kForRead);
        if (key.openStatus() != Acad::eOk) return false;
        key->getAcDbHandle(keyHandle);
    }
    AcDbObjectPointer<AcDbEntity> member(memberEntity, AcDb::kForRead);
    if (member.openStatus() != Acad::eOk) return false;

    const CString app = g_strHdmGroupPrefix + (name ? name : L"");
    Tarvel::CAppXdata data(app, member->database());
    data.getXdata(member.object());
    Tarvel::CXdataList pairs;
    data.getList(kGroupMarkTag, pairs);
    pairs.appendHandle(keyHandle);
    pairs.appendInteger(value);
    data.setList(kGroupMarkTag, pairs);
    if (member->upgradeOpen() != Acad::eOk) return false;
    return data.setXdata(member.object()) == Acad::eOk;
}

} // namespace HDM
