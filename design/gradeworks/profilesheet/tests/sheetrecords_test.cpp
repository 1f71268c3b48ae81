// The records on a sheet's anchor: the head record's four lists and the
// stake record's four, through a saved drawing and back; a missing stake
// list, an unreadable break, paths relative to the project.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "gradetest.h"

#include "dbframe/appxdata.h"
#include "dbframe/messages.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using gradeworks::CZdmDraw;

// Stands a plain line in for the sheet's anchor, since the records are extended data and any
// entity can carry them. One job writes both records through Write, and a second, fresh job reads
// them back, so what it holds for the sheet must have come through the drawing.
class SheetRecordsTest : public gradetest::GradeTest {
protected:
    AcDbObjectId AddAnchor() {
        auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(line, id), Acad::eOk);
        // An entity left open here would make the later acdbOpenObject for write in
        // PutBreaksWithAText fail, so it is closed before its id is handed out.
        line->close();
        return id;
    }
    // The anchor as found in the drawing saved and opened again.
    AcDbObjectId SavedAndOpened(AcDbObjectId anchor) {
        // An object id is valid for the loaded database alone, while the handle is stored with the
        // drawing. The handle is therefore taken before saving and turned into a new id
        // afterwards.
        const CString handle = Tarvel::objIdToHandleStr(anchor);
        EXPECT_EQ(Db()->dxfOut(L"T:\\Prj\\sheets.dwg"), Acad::eOk);
        EXPECT_EQ(acDocManager->appContextOpenDocument(L"T:\\Prj\\sheets.dwg"), Acad::eOk);
        AcDbObjectId again;
        EXPECT_EQ(Tarvel::handleStrToObjId(acdbHostApplicationServices()->workingDatabase(), handle, again, false),
                  Acad::eOk);
        return again;
    }
    // The stake record's break list of three, its second item a text; the
    // record's other lists kept.
    static void PutBreaksWithAText(AcDbObjectId anchor) {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenObject(object, anchor, AcDb::kForWrite), Acad::eOk);
        Tarvel::CAppXdata record(L"StakeInfo", object->database());
        // Loads the lists already on the anchor, so that setXdata writes them back beside the
        // replaced 2103. On an anchor with no such record yet, the result holds list 2103 and
        // nothing else.
        record.getXdata(object);
        Tarvel::CXdataList sheets;
        // A list begins with its item count: 3 here, then 500000, the text and 500100.
        sheets.appendLong(3);
        sheets.appendReal(500000);
        sheets.appendString(L"x");
        sheets.appendReal(500100);
        record.setList(2103, sheets);
        EXPECT_EQ(record.setXdata(object), Acad::eOk);
        object->close();
    }
    void Write(CZdmDraw& job, AcDbObjectId id, const std::vector<ZDM::ZHInfo>& stakes) {
        AcDbObject* anchor = nullptr;
        ASSERT_EQ(acdbOpenObject(anchor, id, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(job.WriteSheetHead(anchor, job.m_Set, job.m_LabelStyle, 500100, 500600, L"{GROUP}"));
        // The arguments after the cross stakes are data end, start and end, the order in which
        // ReadStakeInfo returns them.
        EXPECT_TRUE(job.WriteStakeInfo(anchor, stakes, {500250.5}, 501234.5, 500000, 501234.5,
                                       {500000, 500100, 500600, 501234.5}));
        anchor->close();
    }
};

TEST_F(SheetRecordsTest, HeadAndStakeRecordsSurviveASavedDrawing) {
    for (const wchar_t* file : {L"T:\\Prj\\R1.bgz", L"T:\\Prj\\R1.bgs", L"T:\\Prj\\sub\\R1.jd"})
        suitetest::WriteText(file, L"1\r\n");
    CZdmDraw job;
    job.m_strStakeCode = L"R1";
    job.m_arrGroundFiles.Add(L"T:\\Prj\\R1.bgz");
    // An empty path is still written as an item, which is why the stored count below is 2 while
    // the reading job ends up with one ground file.
    job.m_arrGroundFiles.Add(L"");
    job.m_arrDesignFiles.Add(L"T:\\Prj\\R1.bgs");
    job.m_strJdFile = L"T:\\Prj\\sub\\R1.jd";
    job.m_bZdDataFound = 0;
    job.m_Set.m_nSheetSize = 3;
    job.m_Set.m_nHScale = 1000;
    job.m_Set.m_nVScale = 100;
    job.m_Set.m_dRulerGap = 12.5;
    job.m_Set.m_dRulerSpan = 18;
    job.m_Set.m_bLabelCurveEnds = 1;
    job.m_LabelStyle.m_strNatureLine = L"地面";
    job.m_LabelStyle.m_dTextHightD = 3.5;
    const AcDbObjectId anchor = AddAnchor();
    Write(job, anchor, {ZDM::ZHInfo(500000, L"起点"), ZDM::ZHInfo(500300, L""), ZDM::ZHInfo(501234.5, L"终点")});

    // Paths are kept relative to the project.
    {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenObject(object, anchor, AcDb::kForRead), Acad::eOk);
        Tarvel::CAppXdata head(job.SheetHeadApp(), object->database());
        head.getXdata(object);
        object->close();
        Tarvel::CXdataList files;
        // The record keeps its own copy of the data, so its lists can be taken after the anchor is
        // closed.
        ASSERT_TRUE(head.getList(2004, files));
        Tarvel::CXdataListIterator items(files);
        int count = 0;
        CString first;
        ASSERT_TRUE(items.getLong(count));
        ASSERT_TRUE(items.getString(first));
        EXPECT_EQ(count, 2);
        // T:\Prj\R1.bgz is stored as .\R1.bgz, and ReadSheetHead makes it a full path again.
        EXPECT_EQ(first, CString(L".\\R1.bgz"));
    }

    const AcDbObjectId again = SavedAndOpened(anchor);
    CZdmDraw back;
    // The reading job is given the stake code before it reads; the file paths checked below have
    // to come from the record.
    back.m_strStakeCode = L"R1";
    gradeworks::ZdmDrawSet set;
    gradeworks::DimFontStyle style;
    double s0 = 0;
    double s1 = 0;
    ASSERT_TRUE(back.ReadSheetHead(again, set, style, s0, s1));
    EXPECT_DOUBLE_EQ(s0, 500100);
    EXPECT_DOUBLE_EQ(s1, 500600);
    EXPECT_EQ(set.m_nSheetSize, 3);
    EXPECT_EQ(set.m_nVScale, 100);
    EXPECT_DOUBLE_EQ(set.m_dRulerGap, 12.5);
    EXPECT_DOUBLE_EQ(set.m_dRulerSpan, 18);
    // The writing job never set this value or the design line's text, so both checks expect the
    // defaults.
    EXPECT_DOUBLE_EQ(set.m_dGridGrad, 1);
    EXPECT_EQ(set.m_bLabelCurveEnds, 1);
    EXPECT_EQ(style.m_strNatureLine, CString(L"地面"));
    EXPECT_EQ(style.m_strDesignLine, CString(L"设计线"));
    EXPECT_DOUBLE_EQ(style.m_dTextHightD, 3.5);
    ASSERT_EQ(back.m_arrGroundFiles.GetSize(), 1); // the empty path dropped
    EXPECT_EQ(back.m_arrGroundFiles[0].CompareNoCase(L"T:\\Prj\\R1.bgz"), 0);
    EXPECT_EQ(back.m_arrDesignFiles.GetSize(), 1);
    EXPECT_EQ(back.m_strJdFile.CompareNoCase(L"T:\\Prj\\sub\\R1.jd"), 0);
    EXPECT_EQ(back.m_bSuperDiagramFound, 1);
    EXPECT_EQ(back.m_bZdDataFound, 0);

    std::vector<ZDM::ZHInfo> stakes;
    std::vector<double> cross;
    double dataEnd = 0;
    double start = 0;
    double end = 0;
    std::vector<double> breaks;
    ASSERT_TRUE(back.ReadStakeInfo(again, stakes, cross, dataEnd, start, end, breaks));
    ASSERT_EQ(stakes.size(), 3u);
    EXPECT_EQ(stakes[0].m_remark, CString(L"起点"));
    EXPECT_DOUBLE_EQ(stakes[1].m_stake, 500300);
    EXPECT_EQ(cross, (std::vector<double>{500250.5}));
    EXPECT_DOUBLE_EQ(dataEnd, 501234.5);
    EXPECT_DOUBLE_EQ(start, 500000);
    EXPECT_DOUBLE_EQ(end, 501234.5);
    EXPECT_EQ(breaks, (std::vector<double>{500000, 500100, 500600, 501234.5}));
}

TEST_F(SheetRecordsTest, AMissingStakeListFailsAndAnUnreadableBreakReadsZero) {
    const AcDbObjectId anchor = AddAnchor();
    CZdmDraw job;
    std::vector<ZDM::ZHInfo> stakes;
    std::vector<double> cross;
    double dataEnd = 7;
    double start = 7;
    double end = 7;
    std::vector<double> breaks;
    PutBreaksWithAText(anchor);
    // The anchor has a stake record by now, but one with breaks and no stake list, and the read
    // reports failure for that.
    EXPECT_FALSE(job.ReadStakeInfo(anchor, stakes, cross, dataEnd, start, end, breaks));

    Write(job, anchor, {ZDM::ZHInfo(500000, L"")});
    // Write left four breaks; this puts the list of three in their place and leaves the stake list
    // that the read needs.
    PutBreaksWithAText(anchor);
    ASSERT_TRUE(job.ReadStakeInfo(anchor, stakes, cross, dataEnd, start, end, breaks));
    ASSERT_EQ(breaks.size(), 3u);
    EXPECT_DOUBLE_EQ(breaks[0], 500000);
    // The text cannot be read as a number, yet it keeps its place as 0, so the list still has
    // three items and the breaks after it do not shift.
    EXPECT_DOUBLE_EQ(breaks[1], 0);
}

} // namespace
