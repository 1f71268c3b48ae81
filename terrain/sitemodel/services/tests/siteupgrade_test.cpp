// The upgrade of old sites when a drawing is initialised: a drawing saved
// with a version-1 site holding two version-1 sample line groups (the
// records written by the test) opens with a new alignment along the site's
// axis that has taken the groups over; a site whose block cannot be opened
// for write keeps its groups while the next listed site is converted; and
// a version-1 group takes its alignment from its site.
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/site.h"
#include "sitemodel/services/reactors.h"
#include "sitemodel/services/services.h"

#include "dbframe/dbutil.h"
#include "testkit/drawing.h"

#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace siteupgrade_test {

// Builds sample line groups that hang on a site and checks how the upgrade moves them to an
// alignment. The fixture makes the lines on a helper alignment and then clears that reference in
// groups and lines, so an alignment found later can only come from the upgrade. For the drawing
// test the current records in the DXF text are found by their exact bytes and swapped for
// version-1 records written by hand. The other two tests fill the pending list directly or read
// one old record back from memory.
constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kTol = 1e-6;

// Two upper-case digits per byte, the form in which records are compared with the text of the 310
// groups. The bytes are read as unsigned: 0xA7 gives index 10 and then 7, while a signed char
// would give a negative index after the shift.
std::string Hex(const AcDbMemoryDwgFiler& filer) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    const auto* bytes = reinterpret_cast<const unsigned char*>(filer.buffer());
    for (std::size_t i = 0; i < filer.size(); ++i) {
        hex.push_back(digits[bytes[i] >> 4]);
        hex.push_back(digits[bytes[i] & 15]);
    }
    return hex;
}

// Strips the padding of group codes and the carriage return that getline leaves behind: two
// blanks, 90 and a carriage return become "90" (from 2, last 3, length 2). A line of padding alone
// gives an empty string.
std::string Trim(const std::string& s) {
    const auto from = s.find_first_not_of(" \r");
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(" \r") - from + 1);
}

// The DXF text with one object's DWG record (its size under group 90 and
// its bytes under the 310 groups that follow) replaced; false when the
// text holds no such record.
bool Replaced(std::string& dxf, const std::string& oldHex, const std::string& newHex) {
    std::vector<std::string> lines;
    std::istringstream in(dxf);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // DXF text is pairs of lines, a group code and then its value. Stepping by two keeps lines[i]
    // on a code, so a value that happens to read 90 is not taken for one.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        if (Trim(lines[i]) != "90") continue;
        std::string joined;
        std::size_t end = i + 2;
        // The bytes are spread over as many 310 groups as they need and are joined before
        // comparing, so the places where they were split do not matter. Afterwards end is the
        // first pair that no longer belongs to the record.
        while (end + 1 < lines.size() && Trim(lines[end]) == "310") {
            joined += Trim(lines[end + 1]);
            end += 2;
        }
        // Group 90 is used for other values too; only a match of the whole byte string picks the
        // record. The function returns after the first match, so one call replaces one record.
        if (joined != oldHex) continue;
        std::vector<std::string> out(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i));
        out.push_back(lines[i]);
        // The size counts bytes, and two digits make one: 600 digits are written as 300.
        out.push_back(std::to_string(newHex.size() / 2));
        // At most 254 digits, that is 127 bytes, go into one group: 600 digits leave as 254, 254
        // and 92, the last piece cut short by substr. The code line is copied from the old record
        // and so keeps its padding.
        for (std::size_t at = 0; at < newHex.size(); at += 254) {
            out.push_back(lines[i + 2]);
            out.push_back(newHex.substr(at, 254));
        }
        out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(end), lines.end());
        dxf.clear();
        for (const std::string& line : out)
            dxf += line + "\n";
        return true;
    }
    return false;
}

// The site's record as its first class version wrote it: no alignment.
std::string Version1Site(const CCivilDbSite& site, AcDbDatabase* db) {
    // The order and the width of the writes below are the format. The reader takes fields by
    // position, so a write that is moved, dropped or widened shifts everything after it.
    AcDbMemoryDwgFiler old(db, AcDb::kFileFiler);
    // The qualified call writes the part of the base class alone; a virtual call would write the
    // site's whole current record.
    site.CCivilDbEntity::dwgOutFields(&old);
    old.writeUInt32(1);
    site.GetBoundary()->dwgOutFields(&old);
    old.writePoint3d(site.GetBasePoint());
    old.writeVector3d(site.GetDirection());
    // The count goes before the ids, as the reader has no other way to know where the list ends.
    old.writeUInt16(static_cast<Adesk::UInt16>(site.GetSampleLineGroups().length()));
    for (const AcDbObjectId& id : site.GetSampleLineGroups())
        old.writeSoftPointerId(AcDbSoftPointerId(id));
    old.writeSoftPointerId(AcDbSoftPointerId(site.GetGradingGroupId()));
    old.writeDouble(0.0);
    old.writeDouble(0.0);
    return Hex(old);
}

// A group's record as its first class version wrote it: its site instead
// of an alignment, no dynamic flags (a group without surfaces).
void WriteVersion1Group(const CCivilDbSampleLineGroup& group, const AcDbObjectId& site, AcDbDwgFiler* old) {
    // The base part alone again, then class version 1. The filer belongs to the caller, who
    // chooses its type and either turns the bytes into text or reads them back.
    group.CCivilDbEntity::dwgOutFields(old);
    old->writeUInt32(1);
    old->writeHardPointerId(AcDbHardPointerId(site));
    old->writeHardPointerId(AcDbHardPointerId(group.GetSampleLineStyleId()));
    old->writeHardPointerId(AcDbHardPointerId(group.GetSampleLineLayerId()));
    old->writeUInt16(group.GetNextNumber());
    // One zero byte for each of three lists and no entries after it.
    for (int list = 0; list < 3; ++list)
        old->writeUInt8(0);
    old->writeUInt16(static_cast<Adesk::UInt16>(group.GetSampleLines().length()));
    for (const AcDbObjectId& id : group.GetSampleLines())
        old->writeSoftPointerId(AcDbSoftPointerId(id));
}

// The object's record as its class writes it now, which serves as the search key for Replaced. It
// must come from the object in the same state as when the DXF text was written, or no record in
// the text will match.
template <class T> std::string Version2(const AcDbObjectId& id, AcDbDatabase* db) {
    T* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    if (object == nullptr) return "";
    AcDbMemoryDwgFiler filer(db, AcDb::kFileFiler);
    object->dwgOutFields(&filer);
    object->close();
    return Hex(filer);
}

// Common ground for the tests: Group and Site build the old arrangement in the current drawing,
// and Block supplies an owner other than model space. The objects are closed again before the
// helpers return, so a test can open them in the mode it needs.
class SiteUpgradeTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    void SetUp() override {
        DrawingTest::SetUp();
        // The alignment the sample lines are made on; the old drawing's
        // lines and groups then hang on the site only.
        auto* alignment = new CCivilDbAlignment(0.0);
        alignment->setDatabaseDefaults(Db());
        alignment->AddLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 100, kY, 0));
        // The id is kept in m_maker; the alignment stays in the drawing, and the last test also
        // uses it as the site's alignment.
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(alignment, m_maker, Db()), Acad::eOk);
    }
    // A group with lines at the stations, left without an alignment.
    AcDbObjectId Group(const std::vector<double>& stations, AcDbObjectIdArray& lines) {
        // The group starts on m_maker because its lines are created by station, and a station has
        // a place only along an alignment.
        auto* group = new CCivilDbSampleLineGroup(m_maker, AcDbObjectId(), AcDbObjectId());
        group->setDatabaseDefaults(Db());
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpace(group, id, Db()), Acad::eOk);
        for (double station : stations)
            EXPECT_EQ(group->CreateSampleLine(station, 5.0, 5.0), Acad::eOk);
        // Cleared only once the lines exist, since they are created through the group's alignment.
        group->SetAlignmentId(AcDbObjectId());
        // Appended, not assigned: a caller that makes several groups with one array ends up with
        // the lines of all of them.
        lines.append(group->GetSampleLines());
        group->close();
        for (const AcDbObjectId& lineId : group->GetSampleLines()) {
            CCivilDbSampleLine* line = nullptr;
            EXPECT_EQ(acdbOpenObject(line, lineId, AcDb::kForWrite), Acad::eOk);
            // Each line holds an alignment reference of its own, so it is cleared as well;
            // otherwise the check of the lines after the upgrade could pass on the old value.
            line->SetAlignmentId(AcDbObjectId());
            line->close();
        }
        return id;
    }
    // A site over x 0 .. 100 with its base at x 20, along +X, holding the
    // groups, in the block.
    AcDbObjectId Site(const wchar_t* name, const AcDbObjectIdArray& groups, const AcDbObjectId& blockId) {
        // A rectangle 100 long and 50 wide, with the axis y = kY running through its middle.
        AcDbPolyline boundary;
        for (const AcGePoint2d& p : {AcGePoint2d(kX, kY - 25), AcGePoint2d(kX + 100, kY - 25),
                                     AcGePoint2d(kX + 100, kY + 25), AcGePoint2d(kX, kY + 25)})
            boundary.addVertexAt(boundary.numVerts(), p);
        auto* site = new CCivilDbSite(&boundary);
        site->setDatabaseDefaults(Db());
        site->SetName(name);
        // Stations along the axis count from this point, so the near edge lies at -20 and the far
        // edge at 80. A base at the edge would not show whether negative stations are handled.
        site->SetBasePoint(AcGePoint3d(kX + 20, kY, 0));
        site->SetDirection(AcGeVector3d(1, 0, 0));
        for (const AcDbObjectId& group : groups)
            site->AddSampleLineGroup(group);
        AcDbBlockTableRecord* block = nullptr;
        EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(block->appendAcDbEntity(id, site), Acad::eOk);
        block->close();
        site->close();
        return id;
    }
    AcDbObjectId Block(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord();
        block->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, block), Acad::eOk);
        block->close();
        table->close();
        return id;
    }
    AcDbObjectId m_maker;
};

// The same object in another drawing read from the first.
AcDbObjectId Twin(AcDbDatabase* db, const AcDbObjectId& id) {
    // Reading DXF keeps the handles, so the handle leads to the counterpart. The false forbids
    // creating an entry: an unknown handle leaves the id null.
    AcDbObjectId twin;
    db->getAcDbObjectId(twin, false, id.handle());
    return twin;
}

std::wstring LayerName(const AcDbObjectId& id) {
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return L"";
    const wchar_t* name = nullptr;
    layer->getName(name);
    // Copied before the layer is closed, because the name is only a pointer into the record.
    std::wstring text = name != nullptr ? name : L"";
    layer->close();
    return text;
}

TEST_F(SiteUpgradeTest, AnOldSiteOpensWithAnAlignmentAlongItsAxisThatHoldsItsGroups) {
    ASSERT_TRUE(ModulesLoaded());
    AcDbObjectIdArray lines;
    AcDbObjectIdArray groups;
    // Two lines in the first group and one in the second, three in the array together.
    groups.append(Group({10.0, 30.0}, lines));
    groups.append(Group({50.0}, lines));
    const AcDbObjectId siteId = Site(L"一号场地", groups, Db()->modelSpaceId());

    // The drawing saved with the old records of the site and its groups.
    std::string dxf;
    // Written while the objects are still in their current form; the old records are put into this
    // text afterwards, and the drawing itself stays as it is.
    ASSERT_EQ(acdbDxfWriteString(Db(), dxf), Acad::eOk);
    CCivilDbSite* site = nullptr;
    ASSERT_EQ(acdbOpenObject(site, siteId, AcDb::kForRead), Acad::eOk);
    const std::string oldSite = Version1Site(*site, Db());
    site->close();
    ASSERT_TRUE(Replaced(dxf, Version2<CCivilDbSite>(siteId, Db()), oldSite));
    for (const AcDbObjectId& groupId : groups) {
        CCivilDbSampleLineGroup* group = nullptr;
        ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForRead), Acad::eOk);
        AcDbMemoryDwgFiler old(Db(), AcDb::kFileFiler);
        WriteVersion1Group(*group, siteId, &old);
        group->close();
        const std::string oldGroup = Hex(old);
        ASSERT_TRUE(Replaced(dxf, Version2<CCivilDbSampleLineGroup>(groupId, Db()), oldGroup));
    }

    // No default contents and no document: everything in it comes from the text.
    AcDbDatabase opened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&opened, dxf.data(), dxf.size()), Acad::eOk);
    // The test does not call InitializeDatabase here; reading the text has to bring the
    // initialisation with it.
    ASSERT_TRUE(CSitemodelServices::IsInited(&opened));
    ASSERT_EQ(acdbOpenObject(site, Twin(&opened, siteId), AcDb::kForRead), Acad::eOk);
    const AcDbObjectId alignmentId = site->GetAlignmentId();
    EXPECT_TRUE(site->GetSampleLineGroups().isEmpty());
    const double start = site->GetStartStation(), end = site->GetEndStation();
    site->close();
    // The base lies 20 from one edge and 80 from the other, and the axis stops 0.0001 short of
    // each: -20 + 0.0001 and 80 - 0.0001.
    EXPECT_NEAR(start, -19.9999, kTol);
    EXPECT_NEAR(end, 79.9999, kTol);
    ASSERT_FALSE(alignmentId.isNull());

    CCivilDbAlignment* alignment = nullptr;
    ASSERT_EQ(acdbOpenObject(alignment, alignmentId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(alignment->GetName().GetString()), L"一号场地-路线");
    EXPECT_EQ(LayerName(alignment->layerId()), L"路线");
    EXPECT_EQ(alignment->ownerId(), opened.modelSpaceId());
    EXPECT_NEAR(alignment->StartStation(), start, kTol);
    ASSERT_EQ(alignment->CurveCount(), 1);
    const CCivilAlignmentCurve* tangent = alignment->GetCurveAt(0);
    EXPECT_NE(dynamic_cast<const CCivilAlignmentTangent*>(tangent), nullptr);
    // A station s lies at x = kX + 20 + s, so the tangent runs from 500000.0001 to 500099.9999.
    EXPECT_NEAR(tangent->StartPoint().x, kX + 20 + start, kTol);
    EXPECT_NEAR(tangent->EndPoint().x, kX + 20 + end, kTol);
    EXPECT_NEAR(tangent->StartPoint().y, kY, kTol);
    EXPECT_NEAR(tangent->EndPoint().y, kY, kTol);
    const AcDbObjectIdArray listed = alignment->SampleLineGroups();
    alignment->close();
    ASSERT_EQ(listed.length(), 2);
    for (int i = 0; i < 2; ++i) {
        // The alignment lists the groups in the order the site had them.
        EXPECT_EQ(listed[i], Twin(&opened, groups[i]));
        CCivilDbSampleLineGroup* group = nullptr;
        ASSERT_EQ(acdbOpenObject(group, listed[i], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(group->GetAlignmentId(), alignmentId);
        group->close();
    }
    for (const AcDbObjectId& lineId : lines) {
        CCivilDbSampleLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, Twin(&opened, lineId), AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(line->GetAlignmentId(), alignmentId);
        line->close();
    }
}

// The upgrade list in order: a site whose block is held open for read
// keeps its groups and stays without alignment; the next is converted.
TEST_F(SiteUpgradeTest, ASiteWhoseBlockCannotBeOpenedKeepsItsGroupsAndTheNextIsConverted) {
    ASSERT_TRUE(ModulesLoaded());
    AcDbObjectIdArray lines, first, second;
    first.append(Group({10.0}, lines));
    second.append(Group({20.0}, lines));
    // This site sits in a block of its own, so holding that block open does not disturb the other
    // site in model space.
    const AcDbObjectId held = Site(L"块中场地", first, Block(L"场地块"));
    const AcDbObjectId free = Site(L"二号场地", second, Db()->modelSpaceId());
    CSitemodelEventReactor* events = GetSitemodelServices()->GetEventReactor();
    // The blocked site is queued first: had its failure ended the loop, the second site would stay
    // unconverted and the rows below would show it.
    events->AddPendingUpgrade(Db(), held);
    events->AddPendingUpgrade(Db(), free);
    CCivilDbSite* site = nullptr;
    ASSERT_EQ(acdbOpenObject(site, held, AcDb::kForRead), Acad::eOk);
    AcDbObject* block = nullptr;
    // An object open for read cannot be opened for write, so this alone makes the upgrade of the
    // first site fail. The site is closed again, which leaves its block as the one obstacle.
    ASSERT_EQ(acdbOpenObject(block, site->ownerId(), AcDb::kForRead), Acad::eOk);
    site->close();
    CSitemodelServices::InitializeDatabase(Db());
    block->close();
    // The list is emptied for the site that failed too, so it is not left waiting for another
    // attempt.
    EXPECT_TRUE(events->PendingUpgrades(Db()).empty());

    const struct {
        AcDbObjectId site;
        bool converted;
    } rows[] = {{held, false}, {free, true}};
    for (const auto& row : rows) {
        ASSERT_EQ(acdbOpenObject(site, row.site, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(site->GetAlignmentId().isNull(), !row.converted);
        EXPECT_EQ(site->GetSampleLineGroups().length(), row.converted ? 0 : 1);
        site->close();
    }
}

// A version-1 group names its site: its alignment is the site's.
TEST_F(SiteUpgradeTest, AVersion1GroupTakesItsAlignmentFromItsSite) {
    ASSERT_TRUE(ModulesLoaded());
    AcDbObjectIdArray lines;
    const AcDbObjectId groupId = Group({10.0}, lines);
    // The site is given no groups: the link under test is the site id in the group's record, not
    // the site's own list.
    const AcDbObjectId siteId = Site(L"三号场地", AcDbObjectIdArray(), Db()->modelSpaceId());
    const struct {
        const char* what;
        AcDbObjectId alignment;
    } rows[] = {{"a site with an alignment", m_maker}, {"a site still without one", AcDbObjectId()}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CCivilDbSite* site = nullptr;
        ASSERT_EQ(acdbOpenObject(site, siteId, AcDb::kForWrite), Acad::eOk);
        site->SetAlignmentId(row.alignment);
        // Closed before the record is read, since a site still open for write could not be opened
        // to look up its alignment.
        site->close();
        CCivilDbSampleLineGroup* group = nullptr;
        ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForRead), Acad::eOk);
        AcDbMemoryDwgFiler old(Db(), AcDb::kCopyFiler);
        WriteVersion1Group(*group, siteId, &old);
        group->close();
        // Back to the first byte; after writing, the filer stands at the end.
        old.seek(0, 0);
        // A group outside the drawing, so the one in the drawing is not altered.
        CCivilDbSampleLineGroup read;
        ASSERT_EQ(read.dwgInFields(&old), Acad::eOk);
        EXPECT_EQ(read.GetAlignmentId(), row.alignment);
        // The lines come after the site and the styles in the record, so a correct count also
        // shows that the earlier fields were read with their right widths.
        EXPECT_EQ(read.GetSampleLines().length(), 1);
    }
}

} // namespace siteupgrade_test
