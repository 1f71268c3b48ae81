// Block2Slide as the console host runs it: the library it saves (read back
// and each slide drawn by commonkit's slide reader), the references put back
// in the saved drawing, the dialogs and message boxes it shows.
#include "scriptfixture.h"

#include "commonkit/slidedraw.h"
#include "makerlibs/slidelibrary.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/pathmap.h"
#include "db/dbents.h"
#include "ui/gdi.h"
#include "ui/driver.h"
#include "win/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hktest {
namespace {

// A driver that keeps what each save dialog proposed.
class ProposalDriver : public ui::ScriptedDriver {
public:
    // Records the request as one string, folder|name|extension|filter, and then hands it on, so
    // the script's "file ..." or "cancel" line still answers the dialog. The filter holds bars of
    // its own, which is why the strings compared below end in "||".
    std::optional<std::vector<std::wstring>> AskFiles(const ui::FileDialogRequest& request) override {
        proposed.push_back(request.initialDir + L"|" + request.fileName + L"|" + request.defaultExtension +
                           L"|" + request.filter);
        return ScriptedDriver::AskFiles(request);
    }
    std::vector<std::wstring> proposed;
};

// The pair straddles the length limit: a 30-byte name gets into the library, a 32-byte one is
// listed as too long. The length that counts is in GBK bytes, not in characters.
const std::wstring kLong15(15, L'井'); // 30 GBK bytes
const std::wstring kLong16(16, L'井'); // 32 GBK bytes

// A point as the script types it, "x,y". The cast to an integer drops the decimals that to_wstring
// would print for a double, so dx has to be a whole number.
std::wstring At(double dx) {
    return std::to_wstring(static_cast<long long>(kX + dx)) + L"," + std::to_wstring(static_cast<long long>(kY));
}

// Entries of the temporary folder a run may leave behind.
std::vector<std::string> Leftovers() {
    // The host's temporary path is mapped to the real one before it is walked. With the error_code
    // overload, a folder that cannot be opened gives an empty list instead of an exception.
    wchar_t temp[MAX_PATH + 1] = {0};
    GetTempPath(MAX_PATH, temp);
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(platform::MapPath(temp), ec)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 matches at the start alone, so this is a "begins with" test.
        if (name.rfind("kvslides-", 0) == 0 || entry.path().extension() == ".sld") found.push_back(name);
    }
    return found;
}

class Block2SlideTest : public ScriptTest {
protected:
    // Five references stand 10 units apart, and refs[i] lies at kX + 10 * i; PickAll and
    // ReferencesInPlace count on that spacing and order. MH is inserted twice so that a block with
    // two references can be seen to give one slide.
    void SetUp() override {
        ScriptTest::SetUp();
        Block(L"MH");
        Block(L"VALVE");
        Block(kLong15.c_str());
        Block(kLong16.c_str());
        refs = {Insert(L"MH", L"0", kX, kY), Insert(L"MH", L"0", kX + 10, kY), Insert(L"VALVE", L"0", kX + 20, kY),
                Insert(kLong15.c_str(), L"0", kX + 30, kY), Insert(kLong16.c_str(), L"0", kX + 40, kY)};
        // The driver is a member of the fixture and the ui layer is handed its address, so
        // TearDown takes it out again before the fixture goes.
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScriptTest::TearDown();
    }
    // Turns the real path into the host's form, since the result is typed into scripts and passed
    // to the library's own Load and Save.
    std::wstring LibraryPath() const { return platform::UnmapPath((m_root / "lib.slb").string()); }
    // Picks every reference, in order.
    static std::wstring PickAll() {
        // The lines for offsets 0, 10, 20, 30 and 40, then an empty line that ends the selection.
        std::wstring picks;
        for (int i = 0; i < 5; ++i)
            picks += At(i * 10) + L"\n";
        return picks + L"\n";
    }
    // Binary mode keeps "\r\n" as it is on disk. A file that does not open reads as an empty
    // string.
    static std::string FileBytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Joins the transcript into one text, so a message that itself spans several lines can be
    // looked for with a single find.
    std::wstring Shown() const {
        std::wstring all;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            all += line + L"\n";
        return all;
    }
    // The saved references' positions, each compared with where it was made.
    void ReferencesInPlace(AcDbDatabase* db) {
        // A failed ASSERT leaves this helper, not the test that called it; here it prevents the
        // null database from being used below.
        ASSERT_NE(db, nullptr);
        for (std::size_t i = 0; i < refs.size(); ++i) {
            AcDbObjectId id;
            // Object ids belong to one open database, while handles are kept in the file, so the
            // saved copy is searched by the handle noted at insertion.
            db->getAcDbObjectId(id, false, AcDbHandle(refs[i].c_str()));
            AcDbBlockReference* reference = nullptr;
            ASSERT_EQ(acdbOpenObject(reference, id, AcDb::kForRead), Acad::eOk);
            EXPECT_TRUE(reference->position().isEqualTo(AcGePoint3d(kX + 10.0 * i, kY, 0))) << i;
            reference->close();
        }
    }
    static void NoFailures(const Result& result) {
        EXPECT_EQ(result.run.status, 0);
        for (const auto& failure : result.run.failures)
            ADD_FAILURE() << platform::WideToUtf8(failure);
    }
    // A slide drawn by the slide reader: its calls include lines.
    void Draws(const std::vector<unsigned char>& slide, const std::wstring& what) {
        // The slide reader takes a file name, so the bytes go to a scratch file under the test's
        // root, overwritten for the next slide. The stream is a temporary and closes at the end of
        // its statement, which puts the data on disk before SldBlt reads it.
        const std::filesystem::path file = m_root / "one.sld";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(slide.data()), static_cast<std::streamsize>(slide.size()));
        const std::wstring path = platform::UnmapPath(file.string());
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        KV::slideStruct s;
        s.dc = &dc;
        s.width = s.height = 200;
        // s.file is a bare pointer into path, so path has to stay alive and unchanged until SldBlt
        // returns.
        s.file = path.c_str();
        ASSERT_EQ(KV::SldBlt(&s), 0) << platform::WideToUtf8(what);
        int lines = 0;
        for (const std::wstring& c : dc.Calls())
            lines += c.rfind(L"LineTo", 0) == 0;
        EXPECT_GT(lines, 0) << platform::WideToUtf8(what);
    }

    ProposalDriver m_driver;
    std::vector<std::wstring> refs;
};

TEST_F(Block2SlideTest, SlidesOfTheSelectedBlocksJoinTheLibraryAndTheReferencesStayPut) {
    // With UNDO set to Control, None there is no undo record to roll back, so the second row shows
    // that the references return to their places without one.
    const struct {
        const char* what;
        std::wstring before; // lines run before the command
    } rows[] = {
        {"undo recording on", L""},
        {"undo recording off", L"UNDO\nC\nN\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A library that already holds another slide.
        corelib::CSlideLibrary existing;
        // Builds a minimal slide: sizeof(id) counts the closing NUL, so the text fills exactly the
        // 17 bytes reserved, zeros follow up to 31, and two more bytes end it. It has no lines to
        // draw, which is why the Draws loop below starts at index 1.
        std::vector<unsigned char> keep(17, 0);
        const char id[] = "AutoCAD Slide\r\n\x1a";
        std::copy(id, id + sizeof(id), keep.begin());
        keep.resize(31, 0);
        keep.push_back(0);
        keep.push_back(0xFC);
        ASSERT_TRUE(existing.AddSlide(L"KEEP", keep));
        // Saved anew in both rows, so the second run starts from KEEP alone and not from the
        // library the first run left.
        ASSERT_TRUE(existing.Save(LibraryPath().c_str()));
        // A file of the shared temporary folder named as a block's slide
        // would be is someone else's: it is neither used nor removed.
        wchar_t temp[MAX_PATH + 1] = {0};
        GetTempPath(MAX_PATH, temp);
        const std::filesystem::path shared = std::filesystem::path(platform::MapPath(temp)) / "MH.sld";
        std::ofstream(shared, std::ios::binary) << "someone else's";
        // Taken after MH.sld is written, so that file is in both lists and a difference can come
        // from the run alone.
        const std::vector<std::string> leftBefore = Leftovers();

        // "yes" agrees to replace the existing library file, and the last "OK" closes the message
        // box about names that are too long.
        const Result result =
            Run(row.before + L"Block2Slide\nfile " + LibraryPath() + L"\nyes\n" + PickAll() + L"OK");
        NoFailures(result);
        ReferencesInPlace(result.saved.get());
        EXPECT_EQ(Leftovers(), leftBefore);
        EXPECT_EQ(FileBytes(shared), "someone else's");
        // Removed before the next row, and so that the shared folder is left without it.
        std::filesystem::remove(shared);

        corelib::CSlideLibrary library;
        ASSERT_TRUE(library.Load(LibraryPath().c_str()));
        std::vector<std::wstring> names;
        for (int i = 0; i < library.GetCount(); ++i)
            names.push_back(library.GetName(i).GetString());
        // KEEP survives although the dialog spoke of replacing the file: slides are added to a
        // library that is already there. MH appears once for its two references, and kLong16 is
        // absent.
        EXPECT_EQ(names, (std::vector<std::wstring>{L"KEEP", L"MH", L"VALVE", kLong15}));
        for (int i = 1; i < library.GetCount(); ++i)
            Draws(library.GetSlide(i), names[i]);
        EXPECT_NE(Shown().find(L"下列图块名称太长，无法加入幻灯库中：\n\n" + kLong16 + L",\n"), std::wstring::npos)
            << platform::WideToUtf8(Shown());
    }
}

// All three names take 32 GBK bytes: 16 characters of two bytes, or 15 of them plus two ASCII
// letters. No library exists yet, so the script has no "yes" line after the path. The breaks
// expected are after the first and the third name, with the second and third sharing a line.
TEST_F(Block2SlideTest, TheListOfTooLongNamesBreaksAfterEveryOtherName) {
    Block((kLong15 + L"AB").c_str());
    Block((kLong15 + L"CD").c_str());
    Insert((kLong15 + L"AB").c_str(), L"0", kX + 50, kY);
    Insert((kLong15 + L"CD").c_str(), L"0", kX + 60, kY);
    const Result result =
        Run(L"Block2Slide\nfile " + LibraryPath() + L"\n" + At(40) + L"\n" + At(50) + L"\n" + At(60) + L"\n\nOK");
    NoFailures(result);
    const std::wstring a = kLong16, b = kLong15 + L"AB", c = kLong15 + L"CD";
    EXPECT_NE(Shown().find(L"下列图块名称太长，无法加入幻灯库中：\n\n" + a + L",\n" + b + L"," + c + L",\n"),
              std::wstring::npos)
        << platform::WideToUtf8(Shown());
    corelib::CSlideLibrary library;
    ASSERT_TRUE(library.Load(LibraryPath().c_str()));
    EXPECT_EQ(library.GetCount(), 0); // saved even with nothing added
}

// Both runs cancel the dialog, because what matters is the proposal kept by the driver. The first
// proposal has the folder with a closing backslash, the second without one.
TEST_F(Block2SlideTest, TheDialogProposesTheDrawingsFolderAndTitle) {
    // A saved drawing: its folder and title.
    const Result saved = Run(L"Block2Slide\ncancel");
    NoFailures(saved);
    ASSERT_EQ(m_driver.proposed.size(), 1u);
    const std::wstring root = platform::UnmapPath(m_root.string());
    EXPECT_EQ(m_driver.proposed[0], root + L"\\|in.slb|slb|幻灯库 (*.slb)|*.slb||");

    // An unsaved drawing: the current folder and the drawing's title.
    const suitetest::HostRun fresh = suitetest::RunHostScript(L"Block2Slide\ncancel\nQUIT\n", {L"housekeeping"}, m_root);
    ASSERT_EQ(m_driver.proposed.size(), 2u);
    EXPECT_EQ(m_driver.proposed[1], root + L"|Drawing1.slb|slb|幻灯库 (*.slb)|*.slb||");
    (void)fresh;
    // Cancelling must not create the file that was proposed.
    EXPECT_FALSE(std::filesystem::exists(m_root / "in.slb"));
    EXPECT_FALSE(std::filesystem::exists(m_root / "Drawing1.slb"));
}

// Two ways to meet a file that is not a library: agreeing to replace it, where the command itself
// declines with a message, and answering "no", which leads back to the dialog and is then
// cancelled. In both the bytes stay the same.
TEST_F(Block2SlideTest, AFileThatIsNoLibraryIsLeftAsItWas) {
    const std::filesystem::path other = m_root / "notes.slb";
    std::ofstream(other, std::ios::binary) << "not a library\r\n";
    const std::string before = FileBytes(other);
    const std::wstring path = platform::UnmapPath(other.string());
    const struct {
        const char* what;
        std::wstring script;
        std::wstring printed;
    } rows[] = {
        {"not a library", L"Block2Slide\nfile " + path + L"\nyes\n" + At(0) + L"\n\n",
         L"\n文件\"" + path + L"\"不是幻灯库，没有改动。"},
        {"replacing refused, then cancelled", L"Block2Slide\nfile " + path + L"\nno\ncancel\n", L""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Result result = Run(row.script);
        NoFailures(result);
        // For the second row the expected text is empty, and find on an empty string succeeds at
        // 0, so this line checks the first row's message alone.
        EXPECT_NE(result.printed.find(row.printed), std::wstring::npos) << platform::WideToUtf8(result.printed);
        // The question has to appear in both rows, which shows that the file was really chosen and
        // not passed over.
        EXPECT_NE(Shown().find(path + L" 已存在。\n要替换它吗?"), std::wstring::npos) << "the dialog asked";
        EXPECT_EQ(FileBytes(other), before);
        ReferencesInPlace(result.saved.get());
    }
}

} // namespace
} // namespace hktest
