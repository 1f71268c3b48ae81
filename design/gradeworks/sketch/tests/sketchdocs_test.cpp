// The sketch's temporary folder and its separate sketch drawing.
#include "sketchtest.h"

#include "gradeworks/sketch/sketchdocs.h"

#include "roadstore/curprj.h"

#include "ed/acdocman.h"
#include "testkit/sandbox.h"

#include <string>

namespace {

class SketchDocsTest : public sketchtest::SketchTest {
protected:
    // Counts by walking a new iterator, which the caller must delete. The tests compare the result
    // with a count taken at their start, so documents that are already open don't matter.
    static int OpenDocuments() {
        int count = 0;
        AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
        for (; !it->done(); it->step())
            ++count;
        delete it;
        return count;
    }
};

TEST_F(SketchDocsTest, TemporaryFolderIsMadeOnFirstUse) {
    const std::wstring folder = std::wstring(gradetest::kProject) + L"\\kvvrtemp";
    // The folder has to be absent here, or its existence after the call would prove nothing.
    EXPECT_FALSE(suitetest::NativeExists(folder));
    CString path;
    ASSERT_TRUE(gradeworks::sketch::GetSketchTempFolder(path));
    EXPECT_EQ(std::wstring(path.GetString()), folder + L"\\");
    EXPECT_TRUE(suitetest::NativeExists(folder));
    // With the folder now in place the call still succeeds and assigns the same path, with its
    // closing backslash, so a file name can be appended directly.
    ASSERT_TRUE(gradeworks::sketch::GetSketchTempFolder(path));
    EXPECT_EQ(std::wstring(path.GetString()), folder + L"\\");
}

TEST_F(SketchDocsTest, SketchDrawingIsSavedNeverOverAFileAndClosedOnce) {
    CString folder;
    ASSERT_TRUE(gradeworks::sketch::GetSketchTempFolder(folder));
    const CString drawing = folder + L"lpct.dwg";
    const int before = OpenDocuments();
    ASSERT_TRUE(gradeworks::sketch::NewSketchDocument(drawing));
    EXPECT_EQ(OpenDocuments(), before + 1);
    EXPECT_TRUE(suitetest::NativeExists(drawing.GetString()));
    EXPECT_EQ(CString(acDocManager->curDocument()->fileName()).CompareNoCase(drawing), 0);

    // A path that exists is left alone: the new drawing stays unsaved.
    const std::wstring kept = std::wstring(gradetest::kProject) + L"\\kept.dwg";
    suitetest::WriteText(kept, L"0\r\nEOF\r\n");
    ASSERT_TRUE(gradeworks::sketch::NewSketchDocument(kept.c_str()));
    EXPECT_EQ(OpenDocuments(), before + 2);
    EXPECT_NE(CString(acDocManager->curDocument()->fileName()).CompareNoCase(kept.c_str()), 0);

    // The name is matched without regard to case. The other drawing, still unsaved, stays open, so
    // the count falls from before + 2 to before + 1.
    CString upper = drawing;
    upper.MakeUpper();
    ASSERT_TRUE(gradeworks::sketch::CloseSketchDocument(upper, false));
    EXPECT_EQ(OpenDocuments(), before + 1);
    // Closed already: nothing to do, and true.
    EXPECT_TRUE(gradeworks::sketch::CloseSketchDocument(drawing, false));
    EXPECT_EQ(OpenDocuments(), before + 1);
}

} // namespace
