// The classic dialog's grade change points removed from the list or picked
// on the sketch, with the design line drawn again.
#include "classictest.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/interaction.h"
#include "db/dbents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlgTest;
namespace step = suitetest::step;

// The tests draw a sketch, call the delete tool and compare three places that must agree: the
// design points, the list rows and the design line in the drawing. The point to delete comes from
// the selected row or, in pick mode, from queued picks that the tool reads while it runs.
class ClassicGcpEditTest : public SqxDlgTest {
protected:
    // One count is given for each polyline on the design line's layer, so a line left behind by a
    // redraw would show up as an extra entry.
    std::vector<unsigned int> DesignLineVertices() {
        std::vector<unsigned int> counts;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(), [&](const AcDbPolyline& line) { counts.push_back(line.numVerts()); },
            suitetest::EntityFilter().Layer(L"纵草图-设计线"));
        return counts;
    }
};

TEST_F(ClassicGcpEditTest, TheSelectedOrPickedInteriorPointIsRemovedAndTheLineRedrawn) {
    const struct {
        const char* label;
        bool pickMode;
        int row;
        std::vector<std::wstring> picks;  // stakes to pick, as sketch points
        int points;
    } rows[] = {
        {"the selected row", false, 1, {}, 2},
        {"the first row stays", false, 0, {}, 3},
        {"picked: the start refused, then the point near 1230", true, -1, {L"start", L"1230"}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CSqxDlg& dialog = Sketched();
        if (row.pickMode) Step(dialog, step::Check(CSqxDlg::IDC_PICK_MODE));
        if (row.row >= 0) {
            dialog.m_listGcp.SetItemState(row.row, LVIS_SELECTED, LVIS_SELECTED);
            dialog.UpdateButtonState();
        }
        // The pick at 990 falls to the start point, which is refused with a message, and the tool
        // asks again. The next one at 1230 falls to the point at 1240, even at an elevation of 90.
        for (const std::wstring& pick : row.picks)
            platform::Interaction::Instance().Push(pick == L"start" ? SketchAnswer(dialog, 990, 100) : SketchAnswer(dialog, 1230, 90));
        Printed();
        dialog.OnDeleteGcp();
        EXPECT_EQ(dialog.m_sjgFile.gradePoints.GetSize(), row.points);
        EXPECT_EQ(dialog.m_listGcp.GetItemCount(), row.points);
        // A single entry proves that the old line was erased, and its value that the new one runs
        // through the points left.
        EXPECT_EQ(DesignLineVertices(), std::vector<unsigned int>{static_cast<unsigned int>(row.points)});
        EXPECT_EQ(Printed().find(L"不允许选择起点") != std::wstring::npos, row.pickMode);
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

} // namespace
