// Tests of the host's automation object.
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/automation.h"
#include "hostui/hostwnd.h"
#include "office/automation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::office::Args;
using platform::office::Invoke;

// Asks for a property and a method at once, so one helper serves reads such as Count and calls
// such as Add. A failing call arrives as _com_error.
_variant_t get(IDispatch* o, const wchar_t* name, const Args& args = {}) {
    return Invoke(o, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args);
}
// The pointer is borrowed, with no reference added, so it is good only while the variant lives.
// That is why the tests keep each object in a named _variant_t. Any other variant type gives null.
IDispatch* obj(const _variant_t& v) {
    return v.vt == VT_DISPATCH ? v.pdispVal : nullptr;
}
// A _bstr_t may hold a null pointer, from which a std::wstring must not be built; that case
// becomes an empty string.
std::wstring text(const _variant_t& v) {
    return static_cast<const wchar_t*>(_bstr_t(v)) ? std::wstring(static_cast<const wchar_t*>(_bstr_t(v)))
                                                   : L"";
}

// Each test starts with exactly one open document, which the document counts below rely on. The
// documents, the support path and the script are shared by the whole process, so they are put back
// afterwards.
class AutomationTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        acDocManager->appContextNewDocument(nullptr);
        // The way modules reach it: the host application's automation
        // interface.
        app = acedGetAcadWinApp()->GetIDispatch(TRUE);
        ASSERT_NE(app, nullptr);
    }
    void TearDown() override {
        // Gives back the reference that GetIDispatch(TRUE) added.
        app->Release();
        acDocManager->closeAll();
        acedSetSupportPath(L"");
        platform::Interaction::Instance().Reset();
    }
    IDispatch* app = nullptr;
};

TEST_F(AutomationTest, SupportPathReachesFindFile) {
    auto dir = std::filesystem::temp_directory_path() / "hostui_support";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "kv_start.lsp") << "(princ)"; }
    _variant_t prefs = get(app, L"Preferences");
    _variant_t files = get(obj(prefs), L"Files");
    std::wstring path = dir.wstring();
    // The first folder has no such file, so the search must go on past the semicolon to the second
    // one.
    Invoke(obj(files), L"SupportPath", DISPATCH_PROPERTYPUT, Args{_variant_t((L"C:\\none;" + path).c_str())});
    EXPECT_EQ(text(get(obj(files), L"SupportPath")), L"C:\\none;" + path);
    wchar_t found[260];
    EXPECT_EQ(acedFindFile(L"kv_start.lsp", found), RTNORM);
    // The property is the editor's support path, however it was set.
    acedSetSupportPath(L"C:\\set;D:\\by\\editor;");
    // The text comes back as it was set, the closing semicolon included.
    EXPECT_EQ(text(get(obj(files), L"SupportPath")), L"C:\\set;D:\\by\\editor;");
    std::filesystem::remove_all(dir);
}

// A test makes one member of one type refuse its calls while the guard
// lives: the get and the put fail with the code and a description naming
// them; other types' members answer, also one whose name is refused on
// another type; the member answers again once the guard is gone.
TEST_F(AutomationTest, AFailingMemberRefusesItsCallsWhileItsGuardLives) {
    _variant_t prefs = get(app, L"Preferences");
    _variant_t files = get(obj(prefs), L"Files");
    acedSetSupportPath(L"C:\\before");
    {
        // The names are given in lower case here and in mixed case in the calls below: they match
        // without regard to case, while the description uses the type's own spelling.
        const platform::office::FailingMember refused(L"acadpreferencesfiles", L"supportpath",
                                                      E_ACCESSDENIED);
        // Refuses Name on toolbars only, so the menu group's Name further down still has to
        // answer.
        const platform::office::FailingMember nested(L"AcadToolbar", L"Name");
        // Called directly and not through get(), because the test needs the returned code and the
        // description rather than an exception.
        auto* files_ = dynamic_cast<platform::office::AutomationObject*>(obj(files));
        ASSERT_NE(files_, nullptr);
        _variant_t result;
        std::wstring description;
        EXPECT_EQ(files_->InvokeByName(L"SupportPath", DISPATCH_PROPERTYGET, {}, &result.GetVARIANT(),
                                       &description),
                  E_ACCESSDENIED);
        EXPECT_EQ(description, L"AcadPreferencesFiles 拒绝了 SupportPath");
        EXPECT_EQ(files_->InvokeByName(L"SupportPath", DISPATCH_PROPERTYPUT, Args{_variant_t(L"C:\\after")},
                                       nullptr),
                  E_ACCESSDENIED);
        EXPECT_NE(obj(get(obj(prefs), L"Files")), nullptr) << "another type answers";
        _variant_t groups = get(app, L"MenuGroups");
        _variant_t base = get(obj(groups), L"Item", Args{_variant_t(0L)});
        EXPECT_EQ(text(get(obj(base), L"Name")), L"ACAD")
            << "another type's member of a refused name answers";
    }
    // Both guards ended with the block, so the member answers again, and with the old value: the
    // refused put never reached the support path.
    EXPECT_EQ(text(get(obj(files), L"SupportPath")), L"C:\\before") << "nothing was put";
}

TEST_F(AutomationTest, MenuGroupsAndToolbars) {
    _variant_t groups = get(app, L"MenuGroups");
    EXPECT_EQ(static_cast<long>(get(obj(groups), L"Count")), 1);
    _variant_t base = get(obj(groups), L"Item", Args{_variant_t(0L)});
    EXPECT_EQ(text(get(obj(base), L"Name")), L"ACAD");
    EXPECT_EQ(static_cast<long>(get(obj(base), L"Type")), 0);
    _variant_t bars = get(obj(base), L"Toolbars");
    _variant_t bar = get(obj(bars), L"Add", Args{_variant_t(L"道路")});
    // A toolbar name can be used only once within the group.
    EXPECT_THROW(get(obj(bars), L"Add", Args{_variant_t(L"道路")}), _com_error);
    get(obj(bar), L"AddToolbarButton",
        Args{_variant_t(0L), _variant_t(L"平面"), _variant_t(L"平面设计"), _variant_t(L"^C^C_PM ")});
    get(obj(bar), L"AddSeparator", Args{_variant_t(1L)});
    // The separator counts as an item too: one button and one separator make 2.
    EXPECT_EQ(static_cast<long>(get(obj(bar), L"Count")), 2);
    // Item takes a name here, where the menu groups above were asked by a zero-based index.
    _variant_t button = get(obj(bar), L"Item", Args{_variant_t(L"平面")});
    EXPECT_EQ(text(get(obj(button), L"Macro")), L"^C^C_PM ");
    get(obj(bar), L"Float", Args{_variant_t(100L), _variant_t(200L), _variant_t(2L)});
    EXPECT_EQ(static_cast<long>(get(obj(bar), L"DockStatus")), 4);
    // Left is 200, the second argument of Float, so the top comes before the left in that call.
    EXPECT_EQ(static_cast<long>(get(obj(bar), L"Left")), 200);
    get(obj(bar), L"Dock", Args{_variant_t(2L)});
    EXPECT_EQ(static_cast<long>(get(obj(bar), L"DockStatus")), 2);
    EXPECT_EQ(static_cast<long>(get(obj(bars), L"Count")), 1);
    get(obj(bar), L"Delete");
    // Delete takes the bar out of the collection it came from, so the count falls from 1 to 0.
    EXPECT_EQ(static_cast<long>(get(obj(bars), L"Count")), 0);
    EXPECT_THROW(get(app, L"NoSuchMember"), _com_error);
}

TEST_F(AutomationTest, DocumentsAddSaveAsAndClose) {
    _variant_t docs = get(app, L"Documents");
    EXPECT_EQ(static_cast<long>(get(obj(docs), L"Count")), 1);
    _variant_t doc = get(obj(docs), L"Add");
    EXPECT_EQ(static_cast<long>(get(obj(docs), L"Count")), 2);
    auto file = std::filesystem::temp_directory_path() / "hostui_saveas.dxf";
    // A file left by an earlier run would let the exists check pass without SaveAs writing
    // anything.
    std::filesystem::remove(file);
    get(obj(doc), L"SaveAs", Args{_variant_t(file.wstring().c_str())});
    EXPECT_TRUE(std::filesystem::exists(file));
    get(obj(doc), L"Close");
    EXPECT_EQ(static_cast<long>(get(obj(docs), L"Count")), 1);
    // The variant still holds its object after Close, but the object no longer answers for a
    // document.
    EXPECT_THROW(get(obj(doc), L"Name"), _com_error) << "closed";
    std::filesystem::remove(file);
}

} // namespace
