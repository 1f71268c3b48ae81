/*
 * Builds the surroundings in which the border tests run and gives them their helpers. SetUp
 * prepares folders, registry values, application info, a layer and LISP functions that record
 * their argument; TearDown releases the global state again. Catalogue writes the style list with a
 * drawing and a slide for each style, which the code under test then reads. Answers feeds the
 * prompts beforehand, while Shown and QueuedCall tell afterwards what was displayed and which call
 * was queued.
 */
#include "borders_test.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordermanager.h"

#include "commonkit/regkey.h"
#include "drafting/settings.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <filesystem>
#include <memory>

namespace borderstest {

// Points InstallDir at HKLM, the same root under which SetUp writes the values.
std::optional<std::wstring> BorderTest::KitInitIni() const {
    return std::wstring(L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1.0\r\n"
                        L"[Software]\r\nInstallDir=InstallDir,HKLM\r\n");
}

void BorderTest::SetUp() {
    DrawingTest::SetUp();
    // One folder for each size from A0 to A4, since the style files are later written straight
    // into them.
    for (int size = 0; size < 5; ++size)
        std::filesystem::create_directories(Native(std::wstring(kFolder) + L"\\A" + std::to_wstring(size)));
    const std::pair<const wchar_t*, const wchar_t*> values[] = {
        {L"InstallDir", L"T:\\Road"}, {L"UserSettingsDir", L"T:\\Road\\Using"}, {L"ProductId", L"152"}};
    for (const auto& [name, value] : values)
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), name, value));
    // Application info left over from an earlier case would be overwritten and leaked, so the case
    // stops here instead.
    ASSERT_EQ(g_pVorlAppInfo, nullptr);
    g_pVorlAppInfo = new CVorlAppInfo();
    g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
    // Reads from the registry path just set, so the values have to be written and the path given
    // before this.
    g_pVorlAppInfo->ReadAppInfo();
    // The suite runs as product kind 1: its user folder is "Using".
    KV::SetSoftType(static_cast<KV_SOFTTYPE>(1));
    // The border layer, as the layer standard (not installed here) would make it.
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(L"PP-PM-TK");
    // Once added, the record belongs to the database; it is closed, not deleted.
    layers->add(layer);
    layer->close();
    layers->close();
    // What the module's LISP functions would do with the queued calls: keep
    // their argument.
    Eval(L"(setq sd_added \"\" sd_drawn \"\")");
    Eval(L"(defun DL_BorderAdd (s) (setq sd_added s))");
    Eval(L"(defun DL_DrawBorder (s) (setq sd_drawn s))");
}

// The panel goes first, while the application info and the drawing still exist. The selection is a
// global that would otherwise carry ids from this drawing into the next case.
void BorderTest::TearDown() {
    delete m_panel;
    m_panel = nullptr;
    g_borderSelection.setLogicalLength(0);
    delete g_pVorlAppInfo;
    g_pVorlAppInfo = nullptr;
    KV::SetSoftType(KV_SOFT_NONE);
    DrawingTest::TearDown();
}

std::wstring BorderTest::StyleFile(int size, const std::wstring& file) {
    return std::wstring(kFolder) + L"\\A" + std::to_wstring(size) + L"\\" + file;
}

// Makes an A3-sized style drawing in a database without a document. Its points are the starting
// values the tests count from: the area (25, 287)-(410, 10), for instance, has its centre at
// (217.5, 148.5).
void BorderTest::FrameDrawing(const std::wstring& path) {
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
    table->close();
    // The diagonal alone gives the drawing its extents of 420 by 297.
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(420, 297, 0));
    ASSERT_EQ(model->appendAcDbEntity(line), Acad::eOk);
    line->close();
    model->close();
    CBorderManager maker;
    maker.SetDrawArea(AcGePoint3d(25, 287, 0), AcGePoint3d(410, 10, 0));
    maker.SetTotalPagePt(AcGePoint3d(380, 290, 0));
    maker.SetPageIndexPt(AcGePoint3d(400, 290, 0));
    maker.SetStkRangePt(AcGePoint3d(200, 5, 0));
    maker.SetMinPt(AcGePoint3d(0, 0, 0));
    maker.SetMaxPt(AcGePoint3d(420, 297, 0));
    // The points are stored in the database itself, so this has to come before saveAs for them to
    // reach the file.
    ASSERT_TRUE(maker.SaveInfo(db.get()));
    ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
}

// Writes the entries in the order given, so that is their order within a size too. Names go into
// the XML as they are and must not contain quotes, "&" or "<". The size's folder must exist
// already.
void BorderTest::Catalogue(const std::vector<Style>& styles) {
    std::wstring xml = L"<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<BorderManager>\r\n";
    for (const Style& s : styles) {
        xml += L"  <Border Type=\"A" + std::to_wstring(s.size) + L"\" Name=\"" + s.name +
               L"\" DwgFileName=\"" + s.dwg + L"\" SldFileName=\"" + s.sld + L"\" Using=\"" +
               (s.inUse ? L"1" : L"0") + L"\"/>\r\n";
        FrameDrawing(StyleFile(s.size, s.dwg));
        suitetest::WriteText(StyleFile(s.size, s.sld), L"slide");
    }
    xml += L"</BorderManager>\r\n";
    suitetest::WriteText(std::wstring(kFolder) + L"\\图框.xml", xml);
}

// Gives each style as name and use flag, such as "Plan:1" for one in use. A list that fails to
// load and a size beyond the pages both give an empty result.
std::vector<std::wstring> BorderTest::Entries(int size) {
    std::vector<std::wstring> out;
    BorderPageArray pages;
    if (!BorderPub::LoadConfFile(pages)) return out;
    if (size < pages.GetSize())
        for (int i = 0; i < pages[size]->Items.GetSize(); ++i)
            out.push_back(std::wstring(pages[size]->Items[i]->Name) + L":" + pages[size]->Items[i]->Using);
    // The loaded pages are released by hand, so the strings are copied out first.
    BorderPub::FreeConfFile(pages);
    return out;
}

// Draws in whichever database is the working one, so a test chooses the drawing by activating its
// document first. The id stays valid after the line is closed.
AcDbObjectId BorderTest::AddLine(const AcGePoint3d& from, const AcGePoint3d& to) {
    AcDbBlockTable* table = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* model = nullptr;
    table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite);
    table->close();
    auto* line = new AcDbLine(from, to);
    AcDbObjectId id;
    model->appendAcDbEntity(id, line);
    line->close();
    model->close();
    return id;
}

// Must be called before the command, whose prompts then take the steps in order.
void BorderTest::Answers(const std::vector<std::wstring>& steps) {
    for (const std::wstring& step : steps)
        platform::Interaction::Instance().Push(step);
}

// Writes a point as it would be typed, with three decimals: 1148.5 becomes "1148.500".
std::wstring BorderTest::At(double x, double y) {
    wchar_t text[64];
    swprintf(text, 64, L"%.3f,%.3f", x, y);
    return text;
}

bool BorderTest::Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    // A line not ended yet is only on the command line.
    const wchar_t* shown = acedCommandLineText();
    return shown && std::wstring(shown).find(text) != std::wstring::npos;
}

// The queued calls have to run before the variable holds anything. It is emptied after reading, so
// a second query without a new call gives "".
std::wstring BorderTest::QueuedCall(const wchar_t* function) {
    acDocManager->runQueued();
    const std::wstring variable = function == std::wstring(L"DL_BorderAdd") ? L"sd_added" : L"sd_drawn";
    std::wstring value = Eval(variable);
    Eval(L"(setq " + variable + L" \"\")");
    // Eval returns a string in its quotes, which are cut off here; an empty one, just the two
    // quotes, becomes empty text.
    if (value.size() >= 2 && value.front() == L'"') value = value.substr(1, value.size() - 2);
    return value;
}

// Having no current document counts as unlocked.
bool BorderTest::Unlocked() {
    AcApDocument* doc = acDocManager->curDocument();
    return doc == nullptr || doc->myLockMode() == AcAp::kNotLocked || doc->myLockMode() == AcAp::kNone;
}

} // namespace borderstest
