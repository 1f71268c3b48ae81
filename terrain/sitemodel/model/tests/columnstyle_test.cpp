// The column style of schedule tables: its record and its unversioned form.
#include "sitemodel/model/table.h"

#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <cstring>

namespace columnstyle_test {

TEST(ColumnStyle, AColumnFilesItsVersionsWidthTextsAndModesAndReadsTheSameUnversioned) {
    const CCivilColumnStyle column(12.5, L"桩号", L"Station");
    // The constructor takes no modes, so both should keep their initial 0, which the record below
    // ends with as two Int16.
    EXPECT_EQ(column.HeaderMode(), 0);
    EXPECT_EQ(column.DataMode(), 0);
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(column.DwgOutFields(&filer), Acad::eOk);

    AcDbMemoryDwgFiler expected(nullptr, AcDb::kFileFiler);
    // The civil object's version comes first, then the class version; both happen to be 2, so
    // swapping them would not show here.
    expected.writeUInt32(2);
    expected.writeUInt32(2);
    expected.writeDouble(12.5);
    expected.writeString(L"桩号");
    expected.writeString(L"Station");
    expected.writeInt16(0);
    expected.writeInt16(0);
    // Equal sizes are required first, so that the byte comparison cannot run past the shorter
    // buffer.
    ASSERT_EQ(filer.size(), expected.size());
    EXPECT_EQ(std::memcmp(filer.buffer(), expected.buffer(), filer.size()), 0);

    // The unversioned form is the same record without its two leading UInt32, 2 × 4 = 8 bytes, so
    // it starts at the width.
    for (bool versioned : {true, false}) {
        AcDbMemoryDwgFiler in(nullptr, AcDb::kFileFiler);
        if (versioned)
            in.writeBytes(filer.buffer(), filer.size());
        else
            in.writeBytes(filer.buffer() + 8, filer.size() - 8);
        // Writing leaves the filer at its end; reading has to start from the front.
        in.seek(0, 0);
        CCivilColumnStyle back;
        ASSERT_EQ(versioned ? back.DwgInFields(&in) : back.DwgInFieldsNoVersion(&in), Acad::eOk);
        EXPECT_EQ(back.Width(), 12.5);
        EXPECT_STREQ(back.Header(), L"桩号");
        EXPECT_STREQ(back.Data(), L"Station");
    }

    AcDbMemoryDwgFiler newer(nullptr, AcDb::kFileFiler);
    newer.writeUInt32(2);
    // One above kVersion, with no fields after it: the refusal has to come from the version alone.
    newer.writeUInt32(3);
    newer.seek(0, 0);
    CCivilColumnStyle refused;
    EXPECT_EQ(refused.DwgInFields(&newer), Acad::eMakeMeProxy);
}

} // namespace columnstyle_test
