// What the title-frame tests share: the road product installed in the
// sandbox at T:\Road (user folder T:\Road\Using, slides in
// T:\Road\Commres\Image), the suite's product kind, and the entities of
// model space.
#pragma once

#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "db/dbid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace titleframestest {

inline constexpr double kE = 500000.0;
inline constexpr double kN = 3000000.0;
inline const std::wstring kUser = L"T:\\Road\\Using\\";
inline const std::wstring kFrames = L"T:\\Road\\Using\\图框";

class TitleFrameTest : public suitetest::DrawingTest {
protected:
    std::optional<std::wstring> KitInitIni() const override;
    void SetUp() override;
    void TearDown() override;
    // The registered installation folder.
    virtual const wchar_t* InstallDir() const { return L"T:\\Road"; }

    // The entities of model space, in drawing order.
    std::vector<AcDbObjectId> ModelSpace() const;
    static void WriteText(const std::wstring& path, const std::wstring& text);
    static std::wstring ReadText(const std::wstring& path);
    // A drawing of one line from (0,0) to (10,5).
    static void LineDrawing(const std::wstring& path);
    static bool Shown(const std::wstring& text);
    // The border list with one border "Old" of the size, in use, and its
    // drawing (an A3 sheet with its drawing area).
    static void BorderInUse(int size);
    // The entries of a size as "name:using".
    static std::vector<std::wstring> Entries(int size);
};

} // namespace titleframestest
