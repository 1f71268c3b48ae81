// samplemod: the command SAMPLENOTE, the LISP functions sample_setnote and
// sample_getnote and the database class SampleNote, on modulekit.
#include "samplenote.h"

#include "modulekit/entry.h"
#include "modulekit/lispargs.h"
#include "modulekit/lisptable.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

namespace {

constexpr const wchar_t* kCommandGroup = L"SAMPLEMOD";
constexpr double kDefaultHeight = 2.5;

AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// SAMPLENOTE: a key, a text and a position; writes the note of the key
// (keeping its height), undone as one step by U.
void NoteCommand() {
    wchar_t key[133] = L"", text[512] = L"";
    if (acedGetString(0, L"\nNote key: ", key, 133) != RTNORM || *key == L'\0') return;
    if (acedGetString(1, L"\nText: ", text, 512) != RTNORM) return;
    ads_point picked, world;
    if (acedGetPoint(nullptr, L"\nPosition: ", picked) != RTNORM) return;
    resbuf ucs{}, wcs{};
    ucs.restype = wcs.restype = RTSHORT;
    ucs.resval.rint = 1;
    wcs.resval.rint = 0;
    acedTrans(picked, &ucs, &wcs, 0, world);
    double height = kDefaultHeight;
    if (SampleNote* note = samplemod::OpenNote(WorkingDb(), key, AcDb::kForRead)) {
        height = note->height();
        note->close();
    }
    Acad::ErrorStatus es =
        samplemod::WriteNote(WorkingDb(), key, text, AcGePoint3d(world[0], world[1], world[2]), height);
    if (es != Acad::eOk) acutPrintf(L"\nThe note %s was not written: %s", key, acadErrorStatusText(es));
}

// (sample_setnote key text point [height]): T, or nil after the message.
int LispSetNote() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs(), L"sample_setnote");
    const wchar_t* key = in.String(L"key");
    const wchar_t* text = in.String(L"text");
    const AcGePoint3d at = in.Point(L"point");
    const double height = in.More() ? in.Number(L"height") : kDefaultHeight;
    if (!in) return RTNORM;
    if (!(height > 0)) return modulekit::Fail(L"\nError:sample_setnote 输入参数错(height).");
    if (samplemod::WriteNote(WorkingDb(), key, text, at, height) == Acad::eOk) acedRetT();
    return RTNORM;
}

// (sample_getnote key): (text point height), or nil.
int LispGetNote() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs(), L"sample_getnote");
    const wchar_t* key = in.String(L"key");
    if (!in) return RTNORM;
    SampleNote* note = samplemod::OpenNote(WorkingDb(), key, AcDb::kForRead);
    if (note == nullptr) return RTNORM;
    const AcGePoint3d p = note->position();
    const double point[3] = {p.x, p.y, p.z};
    modulekit::RbChain value(acutBuildList(RTSTR, note->text(), RT3DPOINT, point, RTREAL, note->height(), 0));
    note->close();
    modulekit::RetList(std::move(value));
    return RTNORM;
}

constexpr modulekit::LispFunction kLispRows[] = {
    {L"sample_setnote", LispSetNote},
    {L"sample_getnote", LispGetNote},
};
const modulekit::LispTable kLisp(L"samplemod", kLispRows);

void Init(void*) {
    SampleNote::rxInit();
    acrxBuildClassHierarchy();
    acedRegCmds->addCommand(kCommandGroup, L"SAMPLENOTE", L"SAMPLENOTE", ACRX_CMD_MODAL, &NoteCommand);
}

// Also after a partial Init. Notes hold the module (samplenote.h), so no
// drawing holding one is open when this runs.
void Unload() {
    acedRegCmds->removeGroup(kCommandGroup);
    deleteAcRxClass(SampleNote::desc());
    SampleNote::gpDesc = nullptr;
}

} // namespace

const modulekit::Module samplemod::kModule{
    .name = L"samplemod", .lisp = &kLisp, .init = Init, .unload = Unload};

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(samplemod::kModule, msg, appId);
}
