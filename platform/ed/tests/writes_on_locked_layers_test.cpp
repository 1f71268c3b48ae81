// Entities on locked layers in the editor: the editing commands leave them
// and say how many they left, entmod and entdel answer nil, and what only
// reads (entget, a selection) still sees them.
#include "edfixture.h"

#include <string>

namespace {

class LockedLayerEditTest : public EdTest {
protected:
    // Line a on the locked layer "FIXED", line b on "0", at survey
    // coordinates; a0 and b0 their start points.
    void SetUp() override {
        EdTest::SetUp();
        ASSERT_EQ(eval(L"(entmake '((0 . \"LINE\") (8 . \"FIXED\") (10 500000.0 3000000.0 0.0) "
                       L"(11 500010.0 3000000.0 0.0))) (setq a (entlast))"
                       L"(entmake '((0 . \"LINE\") (8 . \"0\") (10 500000.0 3000005.0 0.0) "
                       L"(11 500010.0 3000005.0 0.0))) (setq b (entlast))"
                       L"(setq a0 '(500000.0 3000000.0 0.0) b0 '(500000.0 3000005.0 0.0))"
                       L"(command \"_.layer\" \"LO\" \"FIXED\" \"\") (length (list a b))"),
                  L"2");
        acedClearCommandLineText();
    }
};

// Each command, given both lines, changes the free one only and tells of
// the other; a is where it was and opens for read.
TEST_F(LockedLayerEditTest, TheEditingCommandsLeaveTheEntityOnALockedLayerAndSaySo) {
    const struct {
        const wchar_t* command;
        const wchar_t* whatBBecame; // LISP: T when b changed as the command does
    } rows[] = {
        {L"(command \"_.erase\" a b \"\")", L"(null (entget b))"},
        {L"(command \"_.move\" a b \"\" \"0,0\" \"0,5\")",
         L"(equal (cdr (assoc 10 (entget b))) '(500000.0 3000010.0 0.0) 1e-6)"},
        {L"(command \"_.copy\" a b \"\" \"0,0\" \"0,5\")",
         L"(and (not (eq (entlast) b)) (equal (cdr (assoc 8 (entget (entlast)))) \"0\"))"},
        {L"(command \"_.rotate\" a b \"\" \"500000,3000005\" \"90\")",
         L"(equal (cdr (assoc 11 (entget b))) '(500000.0 3000015.0 0.0) 1e-6)"},
        {L"(command \"_.scale\" a b \"\" \"500000,3000005\" \"2\")",
         L"(equal (cdr (assoc 11 (entget b))) '(500020.0 3000005.0 0.0) 1e-6)"},
    };
    for (const auto& row : rows) {
        SetUp();
        EXPECT_EQ(eval(row.command), L"nil") << row.command;
        EXPECT_TRUE(output(L"1 was on a locked layer.")) << row.command;
        EXPECT_EQ(eval(row.whatBBecame), L"T") << row.command;
        EXPECT_EQ(eval(L"(equal (cdr (assoc 10 (entget a))) a0 1e-9)"), L"T") << row.command;
        EXPECT_EQ(eval(L"(equal (cdr (assoc 11 (entget a))) '(500010.0 3000000.0 0.0) 1e-9)"), L"T")
            << row.command;
        TearDown();
    }
}

// entmod and entdel answer nil for the locked line and change nothing; the
// free line is changed as before; a selection still finds the locked one.
TEST_F(LockedLayerEditTest, EntModAndEntDelAnswerNilAndReadingStays) {
    const struct {
        const wchar_t* text;
        const wchar_t* expected;
    } rows[] = {
        {L"(entmod (subst '(11 500020.0 3000000.0 0.0) (assoc 11 (entget a)) (entget a)))", L"nil"},
        {L"(equal (cdr (assoc 11 (entget a))) '(500010.0 3000000.0 0.0) 1e-9)", L"T"},
        {L"(entdel a)", L"nil"},
        {L"(eq (cdr (assoc -1 (entget a))) a)", L"T"},
        {L"(sslength (ssget \"X\" '((8 . \"FIXED\"))))", L"1"},
        {L"(sslength (ssget \"X\"))", L"2"},
        {L"(null (entmod (subst '(11 500020.0 3000005.0 0.0) (assoc 11 (entget b)) (entget b))))", L"nil"},
        {L"(equal (cdr (assoc 11 (entget b))) '(500020.0 3000005.0 0.0) 1e-9)", L"T"},
        {L"(command \"_.layer\" \"U\" \"FIXED\" \"\") (eq (entdel a) a)", L"T"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(eval(row.text), row.expected) << row.text;
}

} // namespace
