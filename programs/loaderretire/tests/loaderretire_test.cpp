// loaderretire on a test's own folder and registry: what the loader key
// names is renamed or deleted, everything else is left as it was, and no
// window or message is ever shown.
#include "loaderretire.h"

#include "base/interaction.h"
#include "base/resources.h"
#include "testkit/programrun.h"
#include "testkit/sandbox.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/registry.h"
#include "win/resource.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using suitetest::Native;

// The folder the cases work in, and what the value names in most of them.
const std::wstring kFolder = L"T:\\kit\\old";
const std::wstring kModule = L"T:\\kit\\old\\loader.arx";

// A driver that counts the modal dialogs it is asked to run: a dialog
// reaches it only once it is shown.
class WatchingDriver : public ui::UiDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        ++shown;
        session.escape();
    }
    std::optional<std::vector<std::wstring>> AskFiles(const ui::FileDialogRequest&) override {
        ++shown;
        return std::nullopt;
    }
    std::optional<std::wstring> AskFolder(const std::wstring&) override {
        ++shown;
        return std::nullopt;
    }
    std::optional<COLORREF> AskColor(COLORREF) override {
        ++shown;
        return std::nullopt;
    }
    UINT AskMenu(const std::vector<ui::MenuEntry>&) override {
        ++shown;
        return 0;
    }
    int shown = 0;
};

// The loader key as a case leaves it.
struct LoaderKey {
    enum Kind { kNoKey, kNoValue, kText, kNumber } kind = kText;
    std::wstring text{};
};

void WriteLoaderKey(const LoaderKey& loader) {
    if (loader.kind == LoaderKey::kNoKey) return;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Pelmora\\Loader", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // A neighbour value, so that a missing "MODULE" is not a missing key.
    const std::wstring other = L"1.0";
    RegSetValueEx(key, L"VERSION", 0, REG_SZ, reinterpret_cast<const BYTE*>(other.c_str()),
                  RegStringBytes(other.size() + 1));
    if (loader.kind == LoaderKey::kText) {
        EXPECT_EQ(RegSetValueEx(key, L"MODULE", 0, REG_SZ, reinterpret_cast<const BYTE*>(loader.text.c_str()),
                                RegStringBytes(loader.text.size() + 1)),
                  ERROR_SUCCESS);
    } else if (loader.kind == LoaderKey::kNumber) {
        const DWORD number = 42;
        RegSetValueEx(key, L"MODULE", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    RegCloseKey(key);
}

// Makes the entries under `folder`: "name=bytes" a file, "name/" a folder
// (holding one file), "name->target" a symbolic link, "name|" a named pipe.
void MakeEntries(const fs::path& folder, const std::vector<std::string>& entries) {
    fs::create_directories(folder);
    for (const std::string& entry : entries) {
        if (const auto eq = entry.find('='); eq != std::string::npos) {
            std::ofstream(folder / entry.substr(0, eq), std::ios::binary) << entry.substr(eq + 1);
        } else if (entry.back() == '/') {
            fs::create_directories(folder / entry);
            std::ofstream(folder / entry / "inside.txt") << "inside";
        } else if (const auto arrow = entry.find("->"); arrow != std::string::npos) {
            fs::create_symlink(entry.substr(arrow + 2), folder / entry.substr(0, arrow));
        } else if (entry.back() == '|') {
            ASSERT_EQ(::mkfifo((folder / entry.substr(0, entry.size() - 1)).c_str(), 0600), 0) << entry;
        }
    }
}

// The entries under `folder` in the notation of MakeEntries, sorted;
// folders with what they hold.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().lexically_relative(folder).string();
        if (it->is_symlink()) {
            found.push_back(name + "->" + fs::read_symlink(it->path()).string());
        } else if (it->is_directory()) {
            found.push_back(name + "/");
        } else if (it->is_fifo()) {
            found.push_back(name + "|");
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            found.push_back(name + "=" + std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> Sorted(std::vector<std::string> entries) {
    std::sort(entries.begin(), entries.end());
    return entries;
}

class LoaderRetireTest : public ::testing::Test {
protected:
    // Runs the program's application object as the program does; it ends
    // normally, showing its dialog to nobody and no message at all.
    void RunInProcess() {
        auto& interaction = platform::Interaction::Instance();
        const std::size_t before = interaction.Transcript().size();
        WatchingDriver driver;
        ui::UiDriver* previous = ui::SetDriver(&driver);
        int exitCode = -1;
        {
            CLoaderRetireApp app;
            exitCode = ui::RunApplication();
            EXPECT_EQ(app.m_pMainWnd, nullptr);
        }
        ui::SetDriver(previous);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(driver.shown, 0) << "a dialog was shown";
        const std::vector<std::wstring> transcript = interaction.Transcript();
        const std::vector<std::wstring> run(transcript.begin() + static_cast<std::ptrdiff_t>(before),
                                            transcript.end());
        EXPECT_EQ(run, (std::vector<std::wstring>{L"[dialog 102] loaderretire", L"  -> IDOK"}));
        EXPECT_FALSE(interaction.RanDry());
    }

    suitetest::Sandbox sandbox{"loaderretire"};
};

struct RetireCase {
    const char* what;
    std::vector<std::string> before; // under T:\kit\old
    LoaderKey loader;
    std::vector<std::string> after;
    int runs = 1;
};

TEST_F(LoaderRetireTest, RetiresOnlyTheFileTheValueNames) {
    const RetireCase cases[] = {
        {"a file without a retired copy is renamed",
         {"loader.arx=module", "other.arx=other"},
         {LoaderKey::kText, kModule},
         {"loader.arx_=module", "other.arx=other"}},
        {"an existing retired copy makes it deleted",
         {"loader.arx=module", "loader.arx_=retired before"},
         {LoaderKey::kText, kModule},
         {"loader.arx_=retired before"}},
        {"a second run changes nothing",
         {"loader.arx=module"},
         {LoaderKey::kText, kModule},
         {"loader.arx_=module"},
         2},
        {"a folder is left alone",
         {"loader.arx/"},
         {LoaderKey::kText, kModule},
         {"loader.arx/", "loader.arx/inside.txt=inside"}},
        {"a named pipe is left alone", {"loader.arx|"}, {LoaderKey::kText, kModule}, {"loader.arx|"}},
        {"a symbolic link is renamed as itself",
         {"loader.arx->target.arx", "target.arx=target"},
         {LoaderKey::kText, kModule},
         {"loader.arx_->target.arx", "target.arx=target"}},
        {"a path naming nothing",
         {"loader.arx=module"},
         {LoaderKey::kText, kFolder + L"\\missing.arx"},
         {"loader.arx=module"}},
        {"a missing key", {"loader.arx=module"}, {LoaderKey::kNoKey}, {"loader.arx=module"}},
        {"a missing value", {"loader.arx=module"}, {LoaderKey::kNoValue}, {"loader.arx=module"}},
        {"an empty value", {"loader.arx=module"}, {LoaderKey::kText, L""}, {"loader.arx=module"}},
        {"a value that is not text", {"loader.arx=module"}, {LoaderKey::kNumber}, {"loader.arx=module"}},
    };
    for (const RetireCase& c : cases) {
        SCOPED_TRACE(c.what);
        suitetest::Sandbox own("loaderretire-case");
        MakeEntries(Native(kFolder), c.before);
        WriteLoaderKey(c.loader);
        for (int run = 0; run < c.runs; ++run)
            RunInProcess();
        EXPECT_EQ(Entries(Native(kFolder)), Sorted(c.after));
    }
}

// The dialog and the icon the program keeps as its resources.
TEST(LoaderRetireResources, DialogAndIconAreThere) {
    const platform::DialogTemplate* dialog = platform::FindDialogResource(nullptr, CLoaderRetireDlg::IDD);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, L"loaderretire");
    EXPECT_EQ(dialog->fontName, L"宋体");
    EXPECT_EQ(dialog->fontSize, 9);
    EXPECT_EQ(dialog->rect.cx, 320);
    EXPECT_EQ(dialog->rect.cy, 200);
    std::vector<std::pair<UINT, std::wstring>> buttons;
    for (const platform::DialogControlTemplate& control : dialog->controls)
        if (control.windowClass == L"Button") buttons.emplace_back(control.id, control.caption);
    EXPECT_EQ(buttons, (std::vector<std::pair<UINT, std::wstring>>{{IDOK, L"确定"}, {IDCANCEL, L"取消"}}));
    EXPECT_NE(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(128)), nullptr);
}

// The dialog without its work: made as a window that stays, so that it can
// be minimised and painted.
class IdleDialog : public CLoaderRetireDlg {
public:
    HICON Icon() const { return m_hIcon; }

protected:
    BOOL OnInitDialog() override { return CDialog::OnInitDialog(); }
};

std::vector<std::wstring> IconsDrawn(HWND hwnd) {
    ui::ClearPaintLog(hwnd);
    ::SendMessageW(hwnd, WM_PAINT, 0, 0);
    std::vector<std::wstring> drawn;
    for (const std::wstring& call : ui::PaintLog(hwnd))
        if (call.starts_with(L"DrawIcon(")) drawn.push_back(call);
    return drawn;
}

// Minimised, the dialog draws its icon centred in its client area and
// answers the drag-icon query with it; shown normally it draws none.
TEST(LoaderRetireDialog, MinimisedItDrawsAndDragsItsIcon) {
    IdleDialog dialog;
    ASSERT_TRUE(dialog.Create(CLoaderRetireDlg::IDD));
    ASSERT_NE(dialog.Icon(), nullptr);
    EXPECT_TRUE(IconsDrawn(dialog.m_hWnd).empty());
    dialog.ShowWindow(SW_MINIMIZE);
    CRect client;
    dialog.GetClientRect(&client);
    const int x = (client.Width() - 32 + 1) / 2, y = (client.Height() - 32 + 1) / 2;
    EXPECT_EQ(IconsDrawn(dialog.m_hWnd),
              (std::vector<std::wstring>{L"DrawIcon(" + std::to_wstring(x) + L"," + std::to_wstring(y) + L")"}));
    EXPECT_EQ(platform::QueryDragIcon(dialog.m_hWnd), dialog.Icon());
    dialog.DestroyWindow();
}

// The start enables control containment and the three-dimensional look.
TEST_F(LoaderRetireTest, TheStartEnablesControlContainmentAndTheThreeDLook) {
    ui::ResetProgramChoices();
    WriteLoaderKey({LoaderKey::kNoKey});
    RunInProcess();
    EXPECT_TRUE(ui::ControlContainerEnabled());
    EXPECT_TRUE(ui::ThreeDControlsEnabled());
    ui::ResetProgramChoices();
}

// A path of exactly `length` characters naming a file "…m" under
// T:\kit\old, in nested folders of 200-character names; made on disk.
std::wstring LongModulePath(std::size_t length) {
    std::wstring path = kFolder + L"\\";
    while (length - path.size() > 250)
        path += std::wstring(200, L'd') + L"\\";
    path += std::wstring(length - path.size(), L'm');
    fs::create_directories(Native(path).parent_path());
    std::ofstream(Native(path)) << "module";
    return path;
}

// The value is read into 2048 bytes of ANSI text, its terminator included:
// a longer value reads as none, even when it names a file.
TEST_F(LoaderRetireTest, ValueLongerThanItsBufferReadsAsNone) {
    const struct {
        std::size_t length;
        bool retired;
    } cases[] = {{2047, true}, {2048, false}, {3000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        suitetest::Sandbox own("loaderretire-case");
        const std::wstring path = LongModulePath(c.length);
        WriteLoaderKey({LoaderKey::kText, path});
        RunInProcess();
        EXPECT_EQ(fs::exists(Native(path)), !c.retired);
        EXPECT_EQ(fs::exists(Native(path + L"_")), c.retired);
    }
}

// The program itself, as the installation runs it: no arguments, a value
// in Windows form reaching the file through the path mapper, no output,
// exit code 0.
TEST_F(LoaderRetireTest, ProgramRetiresAModuleNamedByAWindowsPath) {
    const fs::path drive = sandbox.Root() / "c";
    sandbox.Env().Set("SUITE_DRIVE_C", drive.string());
    const fs::path module = drive / "Program Files" / "Pelmora" / "Loader" / "loader.arx";
    fs::create_directories(module.parent_path());
    std::ofstream(module) << "module";
    WriteLoaderKey({LoaderKey::kText, L"C:\\Program Files\\Pelmora\\Loader\\loader.arx"});

    const fs::path program = suitetest::BuiltProgram("loaderretire");
    ASSERT_TRUE(fs::exists(program)) << program;
    const suitetest::ProgramRun run = suitetest::RunProgram(program);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(fs::exists(module));
    std::ifstream retired(module.string() + "_");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(retired), {}), "module");
}

} // namespace
