/*
 * Sets up what a title-frame test needs and reads back what it left behind. SetUp lets DrawingTest
 * prepare the sandbox first, then clears the current project, makes the install folders and
 * registers their root; a test adds a project with UseProject if it needs one. The text helpers
 * use the ANSI code page and leave line ends alone, so tests can compare files exactly.
 */
#include "tftest.h"

#include "testkit/sandbox.h"

#include "commonkit/regkey.h"
#include "roadstore/curprj.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace tftest {

std::optional<std::wstring> TitleFramesTest::KitInitIni() const {
    return std::wstring(L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1.0\r\n"
                        L"[Software]\r\nInstallDir=InstallDir,HKLM\r\n");
}

void TitleFramesTest::SetUp() {
    // The overload with an error code reports a working directory that no longer exists instead of
    // throwing; the temporary directory then takes its place.
    std::error_code lost;
    (void)std::filesystem::current_path(lost);
    if (lost) std::filesystem::current_path(std::filesystem::temp_directory_path());
    DrawingTest::SetUp();
    // Cleared here and in TearDown, so that a project set by one test does not reach the next.
    DL::ResetCurPrj();
    for (const wchar_t* folder : {L"T:\\Road\\using", L"T:\\Road\\User", L"T:\\Road\\commres\\image"})
        std::filesystem::create_directories(Native(folder));
    ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"InstallDir", L"T:\\Road"));
}

void TitleFramesTest::TearDown() {
    DL::ResetCurPrj();
    DrawingTest::TearDown();
}

void TitleFramesTest::UseProject() {
    std::filesystem::create_directories(Native(kProject));
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(DL::SetCurPrj(kProject.c_str()));
}

void TitleFramesTest::WriteText(const std::wstring& path, const std::wstring& text) {
    // Binary mode keeps the CR LF as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(Native(path), std::ios::binary | std::ios::trunc) << platform::WideToAnsi(text);
}

std::wstring TitleFramesTest::ReadText(const std::wstring& path) {
    std::ifstream in(Native(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::AnsiToWide(bytes);
}

void TitleFramesTest::SaveLineDrawing(const std::wstring& path) {
    std::filesystem::create_directories(Native(path).parent_path());
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
    table->close();
    auto* line = new AcDbLine(AcGePoint3d(-180, 0, 0), AcGePoint3d(0, 56, 0));
    ASSERT_EQ(model->appendAcDbEntity(line), Acad::eOk);
    // Appending gave the line to the database, so it is closed and not deleted. The model space is
    // closed as well before the drawing is saved.
    line->close();
    model->close();
    ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
}

bool TitleFramesTest::Shown(const std::wstring& text) {
    // Message boxes are looked up in the transcript and acutPrintf output on the command line;
    // part of a line is enough for a match.
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    const wchar_t* shown = acedCommandLineText();
    return shown && std::wstring(shown).find(text) != std::wstring::npos;
}

} // namespace tftest
