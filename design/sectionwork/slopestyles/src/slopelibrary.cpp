// The slope component library and its custom component store.
#include "sectionwork/slopestyles/slopelibrary.h"

#include "sectionwork/slopes/ditchslope.h"
#include "sectionwork/slopes/simpleslopes.h"
#include "sectionwork/slopes/stepslope.h"

#include "slopexmlfile.h"

#include "commonkit/debugtrace.h"
#include "makerlibs/corelib.h"
#include "roadcore/frame/appinfo.h"

#include "base/winconst.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "hostui/hostwnd.h"
#include "xml/markupio.h"

#include <typeinfo>

namespace {

// Wraps the raw pointer in the list's owning pointer, so callers must not delete the module
// afterwards.
void AppendLibraryModule(SlopeModuleList& modules, CSlopeModule* module) {
    modules.emplace_back(module);
}

// Whether the user lets a store read only part-way be replaced.
bool MayReplaceDamagedStore() {
    return MayOverwriteSlopeXml(adsw_acadMainWnd(), L"读取“CustomSlpStore.xml”时发生错误，只读到了其中的一部分自定义组件。\n"
                                                    L"是否用当前的自定义组件覆盖该文件？");
}

} // namespace

CString CustomSlopeStorePath() {
    CString dir = g_pVorlAppInfo ? CString(g_pVorlAppInfo->UserSettingsDir()) : CString();
    return dir + L"\\CustomSlpStore.xml";
}

// Rebuilds the library: the built-in components first, in a fixed order, then the stored custom
// ones. Fifteen are appended here, and kBuiltInCount has to match that number, because removal and
// the refusal of a store both rely on it.
void CSlopeModuleLibrary::InitSlopeModules() {
    m_modules.clear();
    m_storeReadFailed = false;
    AppendLibraryModule(m_modules, new CShoulder);
    AppendLibraryModule(m_modules, new CRectGutter);
    AppendLibraryModule(m_modules, new CTrapeGutter);
    AppendLibraryModule(m_modules, new CLimitHight);
    // One class serves several library entries; the setter called before it is appended makes the
    // difference.
    auto* berm = new CShoulder;
    berm->SetBerm();
    AppendLibraryModule(m_modules, berm);
    AppendLibraryModule(m_modules, new CFreeSlope);
    AppendLibraryModule(m_modules, new CStraightUp);
    auto* down = new CStraightUp;
    down->SetDownward();
    AppendLibraryModule(m_modules, down);
    auto* upward = new CLimitHight;
    upward->SetUpward();
    AppendLibraryModule(m_modules, upward);
    auto* downward = new CLimitHight;
    downward->SetDownward();
    AppendLibraryModule(m_modules, downward);
    AppendLibraryModule(m_modules, new CLimitDist);
    AppendLibraryModule(m_modules, new CEarthRetainingWall);
    AppendLibraryModule(m_modules, new CRiverBank);
    AppendLibraryModule(m_modules, new CStepSlope);
    AppendLibraryModule(m_modules, new CIntercepWatertDitch);

    const CString path = CustomSlopeStorePath();
    // A missing store is a normal state: the library then holds the built-ins and the failure flag
    // stays false.
    if (!corelib::FileExists(path)) return;
    XmlReader reader(path);
    try {
        while (reader.Read()) {
            if (reader.AttributeCount() < 1) continue;
            // The component enters the list only after it has been read in full. If ReadXml
            // throws, the unique_ptr frees the unfinished one.
            auto custom = std::make_unique<CCustomSlope>();
            custom->ReadXml(&reader);
            m_modules.push_back(std::move(custom));
        }
    } catch (CException* e) {
        wchar_t message[256] = {};
        e->GetErrorMessage(message, 255);
        // The message has been copied by now; the exception object can't be used after Delete.
        e->Delete();
        DebugPrintf(L"\nUnexpect: the custom component store was read only part-way: %s", message);
        // Components read before the error stay in the library. The flag makes WriteStore ask
        // before it replaces or deletes the file.
        m_storeReadFailed = true;
    } catch (const slopexml::NumberFault& fault) {
        // The store is refused: none of its components is taken.
        while (static_cast<int>(m_modules.size()) > kBuiltInCount)
            m_modules.pop_back();
        m_storeReadFailed = true;
        ShowSlopeMessage(slopexml::Fault(path, fault), MB_ICONWARNING);
    }
    reader.Close();
}

// Takes ownership and appends at the end, which leaves the existing indices unchanged. A null
// pointer is ignored.
void CSlopeModuleLibrary::AddCustomSlope(CCustomSlope* slope) {
    if (slope) m_modules.emplace_back(slope);
}

// The index counts the whole library. With the fifteen built-ins the first custom component is at
// 15, so 14 is refused. Erasing the entry destroys the component, so other holders of the pointer
// must drop it.
bool CSlopeModuleLibrary::RemoveCustomSlope(int index) {
    if (index < kBuiltInCount || index >= static_cast<int>(m_modules.size())) return false;
    m_modules.erase(m_modules.begin() + index);
    return true;
}

// Writes the custom components, picked by their exact type, so the built-in entries stay out of
// the file.
void CSlopeModuleLibrary::WriteStore() {
    const CString path = CustomSlopeStorePath();
    std::vector<const CSlopeModule*> customs;
    for (const SlopeModulePtr& m : m_modules) {
        const CSlopeModule& module = *m;
        if (typeid(module) == typeid(CCustomSlope)) customs.push_back(&module);
    }
    const bool exists = corelib::FileExists(path);
    // Asked before both the deletion and the rewriting below, as either would lose what couldn't
    // be read.
    if (exists && m_storeReadFailed && !MayReplaceDamagedStore()) return;
    // With no custom components left the file is removed, or the next InitSlopeModules would bring
    // the old ones back.
    if (customs.empty()) {
        if (exists && !DeleteFile(path)) DebugPrintf(L"\nUnexpect: the custom component store was not deleted");
        return;
    }
    try {
        WriteSlopeXmlDocument(path, L"CustomSlope", [&](XmlWriter& writer) {
            for (const CSlopeModule* m : customs)
                m->WriteXml(&writer);
        });
    } catch (CException* e) {
        e->Delete();
        DebugPrintf(L"\nUnexpect: the custom component store was not written");
    }
}
