// The module's entry: the three entity classes, the service, the text style
// of the sketch's texts, the linetype lookup and the debug trace.
#include "roadobjects/module.h"
#include "roadobjects/dtqentity.h"
#include "roadobjects/dtqsketchentity.h"

#include "modulekit/entry.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "db/dbsymtb.h"
#include "gi/textstyle.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"
#include "win/message.h"
#include "win/window.h"

#include <stdexcept>
#include <string>

namespace roadobjects {
namespace {

// Counts the terminator, so at most 40,959 characters of text are kept.
constexpr std::size_t kTraceChars = 40960;
// The data identifier of a trace record: the bytes "twin".
constexpr unsigned long kTraceTag = 0x6E697774u;

AcGiTextStyle g_textStyle;

// Holds the address of the class's gpDesc rather than its value, because init fills it later and
// DeleteClass clears it.
struct ClassRow {
    const wchar_t* name;
    AcRxClass** desc;
    void (*init)();
};

// In registration order: a parent before its children.
ClassRow g_classes[] = {
    {L"KvYxsDtqLiMianEntity", &KvYxsDtqLiMianEntity::gpDesc, [] { KvYxsDtqLiMianEntity::rxInit(); }},
    {L"KvHzsDtqLiMianEntity", &KvHzsDtqLiMianEntity::gpDesc, [] { KvHzsDtqLiMianEntity::rxInit(); }},
    {L"KvDtqLiMianCaoTuEntity", &KvDtqLiMianCaoTuEntity::gpDesc, [] { KvDtqLiMianCaoTuEntity::rxInit(); }},
};

// Deletes the descriptor only while the class dictionary still holds this very object under the
// name, so another module's class is left alone. Clearing the pointer makes a second call
// harmless.
void DeleteClass(ClassRow& row) {
    if (*row.desc != nullptr && acrxFindAcRxClass(row.name) == *row.desc) deleteAcRxClass(*row.desc);
    *row.desc = nullptr;
}

// Registers the classes; false (the classes of this load removed again)
// when another class object holds one of the names.
bool RegisterClasses() {
    // Marks what this call registered, so that a rollback leaves classes alone that were there
    // before.
    bool created[std::size(g_classes)] = {};
    for (std::size_t i = 0; i < std::size(g_classes); ++i) {
        ClassRow& row = g_classes[i];
        AcRxClass* existing = acrxFindAcRxClass(row.name);
        // Already registered by this module: nothing to do, and not marked as created.
        if (existing != nullptr && existing == *row.desc) continue;
        if (existing != nullptr) {
            Trace(L"\nroadobjects: Class mismatch: %s", row.name);
            // Backwards, so a child goes before its parent.
            for (std::size_t j = i; j-- > 0;)
                if (created[j]) DeleteClass(g_classes[j]);
            return false;
        }
        row.init();
        created[i] = true;
    }
    // The runtime needs the hierarchy rebuilt after rxInit calls before casts and type tests know
    // the new classes.
    acrxBuildClassHierarchy();
    return true;
}

void RemoveClasses() {
    // Children first.
    DeleteClass(g_classes[1]);
    // The parent of the class just removed. The sketch class derives from neither, so its place in
    // the order is free.
    DeleteClass(g_classes[0]);
    DeleteClass(g_classes[2]);
}

void RemoveService() {
    AcRxDictionary* services = acrxServiceDictionary();
    if (services == nullptr) return;
    // The dictionary hands the object back, so it is deleted here; deleting null does nothing.
    AcRxObject* service = services->remove(kServiceName);
    delete service;
}

// modulekit's entry point has unlocked the module and registered it MDI
// aware; a throw fails the load, reported, after Unload.
void Init(void*) {
    // Comes first, so a name clash fails the load before the service is published.
    if (!RegisterClasses()) throw std::runtime_error("a class name is held by another class");
    acrxRegisterService(kServiceName);
    // The result is ignored on purpose of the flow: without the style the load still succeeds and
    // texts keep the host's defaults.
    LoadModuleTextStyle();
}

void Unload() {
    RemoveClasses();
    RemoveService();
}

const modulekit::Module kModule{.name = L"roadobjects", .init = Init, .unload = Unload};

} // namespace

AcGiTextStyle& ModuleTextStyle() {
    return g_textStyle;
}

bool LoadModuleTextStyle() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return false;
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbTextStyleTableRecord* record = nullptr;
    // getAt opens the record for reading, so both it and the table must be closed again below, or
    // they would stay open in the drawing.
    const bool found = table->getAt(kTextStyleName, record, AcDb::kForRead) == Acad::eOk;
    if (found) {
        g_textStyle.setFileName(record->fileName());
        g_textStyle.setBigFontFileName(record->bigFontFileName());
        g_textStyle.setTextSize(record->textSize());
        g_textStyle.setXScale(record->xScale());
        g_textStyle.setObliquingAngle(record->obliquingAngle());
        g_textStyle.setStyleName(kTextStyleName);
        // Must follow the setters, since it loads the fonts named by the fields set above.
        g_textStyle.loadStyleRec();
        record->close();
    }
    table->close();
    return found;
}

Acad::ErrorStatus GetLinetypeId(const wchar_t* name, AcDbObjectId& id) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return Acad::eNoDatabase;
    AcDbLinetypeTable* table = nullptr;
    if (Acad::ErrorStatus es = db->getLinetypeTable(table, AcDb::kForRead); es != Acad::eOk) return es;
    const Acad::ErrorStatus es = table->getAt(name, id, true);
    // Closed whether or not the name was found; the lookup's status is kept for the caller.
    table->close();
    return es;
}

void TraceText(const wchar_t* text) {
    std::wstring line = text ? text : L"";
    if (line.size() > kTraceChars - 1) line.resize(kTraceChars - 1);
    HWND window = FindWindow(L"TraceWin TRACE Window", nullptr);
    // Second window class to try when the first finds no viewer.
    if (!window) window = FindWindow(L"MfxTraceWindow", nullptr);
    if (!window) return;
    std::string bytes = platform::WideToAnsi(line.c_str());
    COPYDATASTRUCT record;
    record.dwData = kTraceTag;
    // The byte count leaves out the terminating zero.
    record.cbData = static_cast<DWORD>(bytes.size());
    record.lpData = bytes.data();
    // SendMessage returns only after the receiver has handled the record, so the local buffer
    // lives long enough; a posted message would outlast it.
    SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
}

} // namespace roadobjects

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(roadobjects::kModule, msg, appId);
}
