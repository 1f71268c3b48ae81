/*
 * Checks how a keyword array turns its entries into two strings: the host's keyword list (local
 * words, an underscore, global words) and the bracketed text for the prompt. The other tests cover
 * the ranges its flag setters take, counting of enabled entries, the default entry and copying.
 * The string builders fill a CString argument and also return the text. The enabled flag decides
 * what the host list holds, while the visible flag and the default decide what is displayed.
 */
#include "editorkit/keywords.h"

#include "testkit/printers.h"

#include <gtest/gtest.h>

namespace {

using Tarvel::CAcKeywordArray;

// Five options A..E (local "a".."e", global "A".."E", display "选a".."选e").
CAcKeywordArray Five() {
    CAcKeywordArray array;
    const wchar_t* locals[] = {L"a", L"b", L"c", L"d", L"e"};
    const wchar_t* globals[] = {L"A", L"B", L"C", L"D", L"E"};
    for (int i = 0; i < 5; ++i) {
        CString display(L"选");
        display += locals[i];
        array.append(locals[i], globals[i], display);
    }
    return array;
}

TEST(KeywordArrayTest, YesNoBuildsTheHostListAndTheBracketedText) {
    CAcKeywordArray array;
    array.append(L"Yes", L"Yes", L"是(Y)");
    array.append(L"No", L"No", L"否(N)");
    CString list, display;
    EXPECT_EQ(CString(array.keywordList(list)), CString(L"Yes No _ Yes No"));
    EXPECT_EQ(CString(array.displayText(display)), CString(L"[是(Y)/否(N)]"));
    int index = -1;
    EXPECT_TRUE(array.find(L"No", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(array.find(L"yes", index)); // case counts
    // The failed lookup leaves the index of the earlier hit in place, so the return value has to
    // be read first.
    EXPECT_EQ(index, 1);
    // The four-argument append shows the local word.
    array.append(L"Exit", L"eXit", true, true);
    EXPECT_EQ(CString(array.displayText(display)), CString(L"[是(Y)/否(N)/Exit]"));
    // Exit and eXit differ in case alone, which shows that local words stand before the underscore
    // and global words after it.
    EXPECT_EQ(CString(array.keywordList(list)), CString(L"Yes No Exit _ Yes No eXit"));
}

TEST(KeywordArrayTest, WithoutEnabledEntriesTheListIsOnlyTheSeparatorAndNothingIsShown) {
    CAcKeywordArray empty;
    // Starting with old text proves that an empty result clears the argument.
    CString list, display = L"stale";
    EXPECT_EQ(CString(empty.keywordList(list)), CString(L" _ "));
    EXPECT_EQ(CString(empty.displayText(display)), CString(L""));
    CAcKeywordArray array = Five();
    array.setEnabled(false);
    EXPECT_EQ(CString(array.keywordList(list)), CString(L" _ "));
    EXPECT_EQ(CString(array.displayText(display)), CString(L""));
}

TEST(KeywordArrayTest, RangesAreNormalisedAndAnInvalidOneChangesNothing) {
    CAcKeywordArray array = Five();
    // A last index of -1 means the end of the array, so this covers 2 to 4. Disabling hides an
    // entry too, as the visibility check below shows.
    array.setEnabled(false, 2, -1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(array.at(i)->isEnabled(), i < 2) << i;
        EXPECT_EQ(array.at(i)->isVisible(), i < 2) << i;
    }
    array.setEnabled(true, 3, 1); // first after last
    array.setVisible(true, 0, 5); // past the end
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(array.at(i)->isEnabled()) << i;
        EXPECT_FALSE(array.at(i)->isVisible()) << i;
    }
    struct Row {
        int first, last;
        bool valid;
        int normalFirst, normalLast;
    };
    // With five entries, -1 becomes 0 as the first index and 4 as the last. Other negatives are
    // refused: -2, 3 is not clipped to 0, 3, and a refused pair comes back as it was given.
    const Row rows[] = {{-1, -1, true, 0, 4},
                        {2, -1, true, 2, 4},
                        {3, 1, false, 3, 1},
                        {0, 5, false, 0, 5},
                        {-2, 3, false, -2, 3}};
    for (const Row& row : rows) {
        int first = row.first, last = row.last;
        EXPECT_EQ(array.normalizeRange(first, last), row.valid) << row.first << "," << row.last;
        EXPECT_EQ(first, row.normalFirst);
        EXPECT_EQ(last, row.normalLast);
    }
    // Hidden but enabled entries stay in the host list and off the display.
    CAcKeywordArray shown = Five();
    shown.setVisible(false, 0, 3);
    CString list, display;
    EXPECT_EQ(CString(shown.keywordList(list)), CString(L"a b c d e _ A B C D E"));
    EXPECT_EQ(CString(shown.displayText(display)), CString(L"[选e]"));
}

TEST(KeywordArrayTest, NthEnabledCountsOnlyEnabledEntriesFromOne) {
    CAcKeywordArray array;
    array.append(L"a", L"A", true, true);
    array.append(L"b", L"B", true, false);
    array.append(L"c", L"C", true, true);
    int index = -1;
    // The entry b is not enabled, so the second enabled one is c, at array index 2.
    EXPECT_TRUE(array.nthEnabled(2, index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(array.nthEnabled(1, index));
    EXPECT_EQ(index, 0);
    index = -1;
    // Two entries are enabled, so 3 is too many and 0 lies before the first; both leave the index
    // at -1.
    EXPECT_FALSE(array.nthEnabled(3, index));
    EXPECT_FALSE(array.nthEnabled(0, index));
    EXPECT_EQ(index, -1);
}

TEST(KeywordArrayTest, TheDefaultIsListedOnlyWhenAskedAndGivesItsLocalWord) {
    CAcKeywordArray array;
    array.append(L"a", L"A", L"甲(A)");
    array.append(L"b", L"B", L"乙(B)");
    array.append(L"c", L"C", L"丙(C)");
    array.setDefault(1);
    CString display, defaultWord = L"stale";
    EXPECT_EQ(CString(array.displayText(display, defaultWord, false)), CString(L"[甲(A)/丙(C)]"));
    EXPECT_EQ(defaultWord, CString(L"b"));
    EXPECT_EQ(CString(array.displayText(display, defaultWord, true)), CString(L"[甲(A)/乙(B)/丙(C)]"));
    EXPECT_EQ(CString(array.displayText(display)), CString(L"[甲(A)/丙(C)]"));
    array.setDefault(0);
    EXPECT_TRUE(array.at(0)->isDefault());
    EXPECT_FALSE(array.at(1)->isDefault());
    array.setDefault(7); // outside: no default
    // With no default there is nothing to leave out, so all three entries are shown even with
    // false, and the default word is emptied.
    array.displayText(display, defaultWord, false);
    EXPECT_EQ(defaultWord, CString(L""));
    EXPECT_EQ(display, CString(L"[甲(A)/乙(B)/丙(C)]"));
}

TEST(KeywordArrayTest, CopiesOwnTheirEntries) {
    CAcKeywordArray original = Five();
    original.setDefault(4);
    CAcKeywordArray copy(original);
    CAcKeywordArray assigned;
    // An entry of its own before the assignment shows that the old contents are replaced: the
    // count must be 5, not 6.
    assigned.append(L"z", L"Z", true, true);
    assigned = original;
    // Changing an entry before the array is emptied would show through in a copy that shared it.
    original.at(0)->setGlobal(L"changed");
    original.removeAll();
    EXPECT_EQ(original.count(), 0);
    for (const CAcKeywordArray* array : {&copy, &assigned}) {
        ASSERT_EQ(array->count(), 5);
        EXPECT_EQ(array->at(0)->global(), CString(L"A"));
        EXPECT_TRUE(array->at(4)->isDefault());
    }
}

} // namespace
