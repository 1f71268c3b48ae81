/*
 * Builds and clears the sandbox that the title-frame cases run in, and gives them helpers to write
 * files and look at results. SetUp has a fixed order: a current folder that exists, the base
 * fixture, the folders and registry values, and last the application info object that reads those
 * values. That object is global, shared with the code under test, and TearDown has to remove it
 * before the next case. BorderInUse and Entries are the two ends of the border list: one writes it
 * as a file, the other reads it back through BorderPub.
 */
#include "titleframes_test.h"
#include "testkit/entities.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"

#include "commonkit/regkey.h"
#include "drafting/settings.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace titleframestest {

// The InstallDir entry refers to a value under HKLM; SetUp writes a value of that name there.
std::optional<std::wstring> TitleFrameTest::KitInitIni() const {
    return std::wstring(L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1.0\r\n"
                        L"[Software]\r\nInstallDir=InstallDir,HKLM\r\n");
}

void TitleFrameTest::SetUp() {
    // A case before may have left the process in a sandbox since removed.
    std::error_code lost;
    (void)std::filesystem::current_path(lost);
    // The check uses the error code form because the other form would throw when the folder is
    // gone.
    if (lost) std::filesystem::current_path(std::filesystem::temp_directory_path());
    DrawingTest::SetUp();
    for (const wchar_t* folder : {L"T:\\Road\\Using", L"T:\\Road\\User", L"T:\\Road\\Commres\\Image"})
        std::filesystem::create_directories(Native(folder));
    // InstallDir() is virtual, so a derived fixture can register another folder while the folders
    // above are made all the same.
    const std::pair<const wchar_t*, const wchar_t*> values[] = {
        {L"InstallDir", InstallDir()}, {L"UserSettingsDir", L"T:\\Road\\Using"}, {L"ProductId", L"152"}};
    for (const auto& [name, value] : values)
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), name, value));
    // A pointer left by an earlier case would be lost by the assignment below, so SetUp stops here
    // instead.
    ASSERT_EQ(g_pVorlAppInfo, nullptr);
    g_pVorlAppInfo = new CVorlAppInfo();
    g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
    // Reads from the path set just before, so the registry values must already be in place.
    g_pVorlAppInfo->ReadAppInfo();
    // The suite runs as product kind 1.
    KV::SetSoftType(static_cast<KV_SOFTTYPE>(1));
}

void TitleFrameTest::TearDown() {
    KV::SetSoftType(KV_SOFT_NONE);
    delete g_pVorlAppInfo;
    // Set to null because SetUp of the next case insists on it.
    g_pVorlAppInfo = nullptr;
    DrawingTest::TearDown();
}

std::vector<AcDbObjectId> TitleFrameTest::ModelSpace() const {
    return suitetest::Entities(Db());
}

void TitleFrameTest::WriteText(const std::wstring& path, const std::wstring& text) {
    // Binary mode keeps each \r\n as written, so tests can compare the text exactly. The text is
    // stored in the ANSI code page, and ReadText converts it back.
    std::ofstream(Native(path), std::ios::binary | std::ios::trunc) << platform::WideToAnsi(text);
}

std::wstring TitleFrameTest::ReadText(const std::wstring& path) {
    return platform::AnsiToWide(suitetest::ReadBytes(path));
}

void TitleFrameTest::LineDrawing(const std::wstring& path) {
    // A new default drawing apart from the one under test, so nothing shows up in that one's model
    // space.
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
    table->close();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0));
    ASSERT_EQ(model->appendAcDbEntity(line), Acad::eOk);
    line->close();
    model->close();
    ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
}

bool TitleFrameTest::Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    // The command line text may be null, which counts as not shown.
    const wchar_t* shown = acedCommandLineText();
    return shown && std::wstring(shown).find(text) != std::wstring::npos;
}

void TitleFrameTest::BorderInUse(int size) {
    // All five folders are made, A0 to A4, whichever size gets the border.
    for (int i = 0; i < 5; ++i)
        std::filesystem::create_directories(Native(kFrames + L"\\A" + std::to_wstring(i)));
    WriteText(kFrames + L"\\图框.xml", L"<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<BorderManager>\r\n"
                                       L"  <Border Type=\"A" +
                                           std::to_wstring(size) +
                                           L"\" Name=\"Old\" DwgFileName=\"Old.dwg\" SldFileName=\"Old.sld\" "
                                           L"Using=\"1\"/>\r\n</BorderManager>\r\n");
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
    table->close();
    // The diagonal gives the drawing the extents of a whole A3 sheet, whatever size is passed in.
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(420, 297, 0));
    ASSERT_EQ(model->appendAcDbEntity(line), Acad::eOk);
    line->close();
    model->close();
    CBorderManager maker;
    // Upper left and lower right corner of the drawing area: 385 x 277, which leaves 25 at the
    // left and 10 on the other sides.
    maker.SetDrawArea(AcGePoint3d(25, 287, 0), AcGePoint3d(410, 10, 0));
    maker.SetMinPt(AcGePoint3d(0, 0, 0));
    maker.SetMaxPt(AcGePoint3d(420, 297, 0));
    // The information goes into the database before saveAs, so that the saved file carries it.
    ASSERT_TRUE(maker.SaveInfo(db.get()));
    ASSERT_EQ(db->saveAs((kFrames + L"\\A" + std::to_wstring(size) + L"\\Old.dwg").c_str()), Acad::eOk);
}

std::vector<std::wstring> TitleFrameTest::Entries(int size) {
    std::vector<std::wstring> out;
    BorderPageArray pages;
    if (BorderPub::LoadConfFile(pages) && size < pages.GetSize())
        for (int i = 0; i < pages[size]->Items.GetSize(); ++i)
            out.push_back(std::wstring(pages[size]->Items[i]->Name) + L":" + pages[size]->Items[i]->Using);
    // Called after a failed load as well; the result is then empty.
    BorderPub::FreeConfFile(pages);
    return out;
}

} // namespace titleframestest
