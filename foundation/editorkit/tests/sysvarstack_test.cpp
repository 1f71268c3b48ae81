#include "editorkit/sysvarstack.h"

#include "ed/aceditor.h"
#include "editorkit/edutil.h"
#include "edkfixture.h"
#include "ge/point3d.h"

namespace {

using Tarvel::CAcSysVarStack;

// Hears which system variables were set, in order.
class VarWatcher : public AcEditorReactor {
public:
    std::vector<std::wstring> changed;
    void sysVarChanged(const wchar_t* name, bool) override { changed.push_back(name); }
};

class SysVarStackTest : public edktest::EditorTest {
protected:
    static short Short(const wchar_t* name) {
        short value = -1;
        EXPECT_EQ(Tarvel::getSysVar(name, value), 0) << name;
        return value;
    }
};

TEST_F(SysVarStackTest, DestroyingTheStackRestoresTheNewestFirst) {
    Tarvel::setSysVar(L"OSMODE", short(37));
    Tarvel::setSysVar(L"CMDECHO", short(1));
    VarWatcher watcher;
    {
        CAcSysVarStack stack;
        stack.push(L"OSMODE", short(0));
        stack.push(L"CMDECHO", short(0));
        EXPECT_EQ(Short(L"OSMODE"), 0);
        EXPECT_EQ(Short(L"CMDECHO"), 0);
        acedEditor->addReactor(&watcher);
    }
    acedEditor->removeReactor(&watcher);
    EXPECT_EQ(watcher.changed, (std::vector<std::wstring>{L"CMDECHO", L"OSMODE"}));
    EXPECT_EQ(Short(L"OSMODE"), 37);
    EXPECT_EQ(Short(L"CMDECHO"), 1);
}

TEST_F(SysVarStackTest, PopRestoresTheNewerOfTwoEntriesAndTheStackTheOlder) {
    Tarvel::setSysVar(L"PICKBOX", short(5));
    {
        CAcSysVarStack stack;
        stack.push(L"PICKBOX", short(8));
        stack.push(L"PICKBOX", short(12));
        stack.pop(L"pickbox"); // names compare with their case: nothing
        EXPECT_EQ(Short(L"PICKBOX"), 12);
        stack.pop(L"PICKBOX");
        EXPECT_EQ(Short(L"PICKBOX"), 8);
        stack.pop(L"NOTPUSHED");
    }
    EXPECT_EQ(Short(L"PICKBOX"), 5);
}

TEST_F(SysVarStackTest, EveryKindOfValueIsSetAndRestored) {
    Tarvel::setSysVar(L"USERS1", L"before");
    Tarvel::setSysVar(L"USERR1", 1.5);
    const AcGePoint3d lastPoint(edktest::kX, edktest::kY, 4);
    Tarvel::setSysVar(L"LASTPOINT", lastPoint);
    {
        CAcSysVarStack stack;
        {
            CString text = L"during";
            stack.push(L"USERS1", text.GetString());
            text = L"released"; // the stack keeps its own copy
        }
        stack.push(L"USERR1", 2.25);
        stack.push(L"LASTPOINT", AcGePoint3d(edktest::kX + 10, edktest::kY + 20, 0));
        stack.push(L"USERI1"); // only saved
        Tarvel::setSysVar(L"USERI1", short(99));
        CString s;
        double r = 0;
        AcGePoint3d p;
        EXPECT_EQ(Tarvel::getSysVar(L"USERS1", s), 0);
        EXPECT_EQ(s, CString(L"during"));
        EXPECT_EQ(Tarvel::getSysVar(L"USERR1", r), 0);
        EXPECT_EQ(r, 2.25);
        EXPECT_EQ(Tarvel::getSysVar(L"LASTPOINT", p), 0);
        EXPECT_EQ(p, AcGePoint3d(edktest::kX + 10, edktest::kY + 20, 0));
    }
    CString s;
    double r = 0;
    AcGePoint3d p;
    Tarvel::getSysVar(L"USERS1", s);
    Tarvel::getSysVar(L"USERR1", r);
    Tarvel::getSysVar(L"LASTPOINT", p);
    EXPECT_EQ(s, CString(L"before"));
    EXPECT_EQ(r, 1.5);
    EXPECT_EQ(p, lastPoint);
    EXPECT_EQ(Short(L"USERI1"), 0);
}

TEST_F(SysVarStackTest, ANameThatIsNoVariableIsReportedAndLeavesNothingToRestore) {
    m_checkMessageBoxes = false;
    VarWatcher watcher;
    Answers({L"IDOK"});
    {
        CAcSysVarStack stack;
        stack.push(L"NOSUCHVARIABLE", short(1));
        EXPECT_NE(LastBox().find(L"错误: 不能保存系统变量 \"NOSUCHVARIABLE\" 的状态。"), std::wstring::npos)
            << LastBox();
        acedEditor->addReactor(&watcher);
    }
    acedEditor->removeReactor(&watcher);
    EXPECT_TRUE(watcher.changed.empty());
}

TEST_F(SysVarStackTest, AValueTheHostRefusesIsReportedAndTheOldValueStays) {
    m_checkMessageBoxes = false;
    Tarvel::setSysVar(L"PICKBOX", short(5));
    Answers({L"IDOK"});
    {
        CAcSysVarStack stack;
        stack.push(L"PICKBOX", short(500)); // outside 0..50
        EXPECT_NE(LastBox().find(L"Could not set system variable \"PICKBOX\"."), std::wstring::npos)
            << LastBox();
        EXPECT_EQ(Short(L"PICKBOX"), 5);
    }
    EXPECT_EQ(Short(L"PICKBOX"), 5);
}

} // namespace
