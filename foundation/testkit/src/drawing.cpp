#include "testkit/drawing.h"

#include "cadhost/session.h"

#include "base/codepage.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/lisp.h"

#include <memory>

namespace suitetest {

namespace {

// Unloads a module by the name it was loaded under, or with ".arx" added
// (the host loads "drafting" as "drafting.arx").
void Unload(const std::wstring& name) {
    if (acedArxUnload(name.c_str()) == RTNORM) return;
    if (name.find(L'.') == std::wstring::npos) acedArxUnload((name + L".arx").c_str());
}

} // namespace

Drawing::Drawing(std::vector<std::wstring> modules) {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) {
        m_error = "no new drawing";
        return;
    }
    for (const std::wstring& m : modules) {
        if (acedArxLoad(m.c_str()) != RTNORM) {
            m_error = "module " + platform::WideToUtf8(m) + " did not load";
            return;
        }
        m_loaded.push_back(m);
    }
    acedClearCommandLineText();
}

// Drawings first: objects of a module's classes keep it from unloading.
Drawing::~Drawing() {
    acDocManager->closeAll();
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it)
        Unload(*it);
}

AcDbDatabase* Drawing::Db() const {
    return acdbHostApplicationServices()->workingDatabase();
}

bool EvalLisp(const std::wstring& text, std::wstring* printed, std::wstring* error) {
    ed::LispEngine& lisp = ed::CurrentDocumentLisp();
    std::wstring value;
    bool ok = lisp.Evaluate(text, &value);
    if (printed) *printed = value;
    if (error) *error = ok ? std::wstring() : lisp.LastError();
    return ok;
}

std::wstring CommandLineText() {
    std::wstring text = acedCommandLineText();
    acedClearCommandLineText();
    return text;
}

std::vector<AcApDocument*> OpenDocuments() {
    std::vector<AcApDocument*> all;
    std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
    for (; !it->done(); it->step())
        all.push_back(it->document());
    return all;
}

HostRun RunHostScript(std::wstring_view text, const std::vector<std::wstring>& modules,
                      const fs::path& folder) {
    acDocManager->closeAll();
    cadhost::Options options;
    options.echo = false;
    options.modules = modules;
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    fs::current_path(folder);
    HostRun run;
    run.status = cadhost::RunScript(text, options);
    run.failures = cadhost::Failures();
    fs::current_path(cwd, ec);
    acDocManager->closeAll();
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        Unload(*it);
    return run;
}

void DrawingTest::SetUp() {
    KitTest::SetUp();
    m_drawing = std::make_unique<Drawing>(Modules());
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
}

void DrawingTest::TearDown() {
    m_drawing.reset();
    KitTest::TearDown();
}

std::wstring DrawingTest::Eval(const std::wstring& text) {
    std::wstring printed, error;
    bool ok = EvalLisp(text, &printed, &error);
    EXPECT_TRUE(ok) << platform::WideToUtf8(text) << ": " << platform::WideToUtf8(error);
    return printed;
}

AcDbDatabase* DrawingTest::Db() const {
    return acdbHostApplicationServices()->workingDatabase();
}

void DrawingTest::AddLayer(const wchar_t* name) {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    EXPECT_EQ(layers->add(layer), Acad::eOk);
    layer->close();
    layers->close();
}

} // namespace suitetest
