// What the fill tests share: title-block references of a block drawn as
// the frames draw it (left of and above its base point, 180 x 56), frames
// as closed polylines, texts, the using folder's tqset.cfg written from
// item lines, and the fill dialog driven as soon as it opens.
#pragma once

#include "tftest.h"

#include "titleframes/fill/tqfilldlg.h"

#include "db/dbid.h"
#include "db/dbmain.h"
#include "ge/point3d.h"
#include "ui/driver.h"

#include <functional>
#include <string>
#include <vector>

namespace tftest {

inline const std::wstring kTqSet = L"T:\\Road\\using\\tqset.cfg";
inline const std::wstring kSheetRecord = L"T:\\prj\\tzml.rec";

// The fill dialog or the sheet-name chooser, as each opens.
class FillDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override;
    std::function<void(CTqFillDlg&)> onFill;
    std::function<void(CDialog&)> onOther;
};

class TqFillTest : public TitleFramesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A reference of the block `name` (defined at the first call) with its
    // box's lower-left corner at `corner`, scaled by sx and sy.
    AcDbObjectId AddTitleBlock(const wchar_t* name, AcGePoint3d corner, double sx = 1.0, double sy = 1.0);
    // A closed lightweight polyline through the rectangle's corners.
    AcDbObjectId AddRectangle(AcGePoint3d low, AcGePoint3d high);
    AcDbObjectId AddText(AcGePoint3d at, const wchar_t* text);
    AcDbObjectId AddEntity(AcDbEntity* entity);
    static std::wstring HandleOf(AcDbObjectId id);
    static bool Exists(AcDbObjectId id);
    // tqset.cfg: the installation's own with these item lines as kind
    // `kind`'s.
    static void WriteItems(int kind, const std::vector<std::wstring>& lines);
    // The twelve kinds of the installation's tqset.cfg, each its count line,
    // item lines and the empty line after them.
    static std::vector<std::wstring> ShippedKinds();
    // Runs (filltuqian) with `step` acting on the open dialog, which is
    // then closed.
    void RunFill(std::function<void(CTqFillDlg&)> step);
    static void Click(CDialog& dialog, int id);

    FillDriver m_driver;
};

} // namespace tftest
