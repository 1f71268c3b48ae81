#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsort.h"
#include "db/dbsymtb.h"
#include "gi/acgi.h"
#include "gi/svg.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string hex(Adesk::UInt8 aci) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", AcCmColor::lookUpRGB(aci) & 0xFFFFFF);
    return buf;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A custom entity that draws a filled triangle in its own colour.
class Flag : public AcDbEntity {
public:
    bool worldDraw(AcGiWorldDraw* mode) override {
        AcGePoint3d pts[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
        mode->subEntityTraits().setFillType(kAcGiFillAlways);
        mode->geometry().polygon(3, pts);
        return true;
    }
};

// The small drawing: a line on a red layer, a bulged polyline in blue, a
// circle by layer on a green layer, the text "桩号", a block reference
// rotated 90° and scaled 2 in magenta whose line is by block and whose
// circle is yellow, and a custom entity.
struct Svg : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("gi_svg_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        AcDbObjectId road = addLayer(L"ROAD", 1), green = addLayer(L"GREEN", 3);

        auto* line = new AcDbLine(AcGePoint3d(0, 10, 0), AcGePoint3d(100, 10, 0));
        line->setLayer(road);
        append(line);

        auto* pl = new AcDbPolyline;
        pl->addVertexAt(0, AcGePoint2d(0, 0));
        pl->addVertexAt(1, AcGePoint2d(20, 0), 1.0); // half circle, counter-clockwise, to (20,20)
        pl->addVertexAt(2, AcGePoint2d(20, 20));
        pl->setColorIndex(5);
        append(pl);

        auto* circle = new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d(0, 0, 1), 5);
        circle->setLayer(green);
        append(circle);

        auto* text = new AcDbText(AcGePoint3d(30, 40, 0), L"桩号", AcDbObjectId(), 2.5, 0);
        append(text);

        AcDbBlockTable* bt = nullptr;
        EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(L"MARK");
        AcDbObjectId block;
        EXPECT_EQ(bt->add(block, btr), Acad::eOk);
        btr->close();
        bt->close();
        auto* inner = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
        inner->setLayer(db->layerZero());
        inner->setColorIndex(0);
        append(inner, block);
        auto* dot = new AcDbCircle(AcGePoint3d(5, 0, 0), AcGeVector3d(0, 0, 1), 1);
        dot->setColorIndex(2);
        append(dot, block);
        auto* ref = new AcDbBlockReference(AcGePoint3d(60, 20, 0), block);
        ref->setRotation(kPi / 2);
        ref->setScaleFactors(AcGeScale3d(2, 2, 2));
        ref->setColorIndex(6);
        append(ref);

        auto* flag = new Flag;
        flag->setColorIndex(30);
        append(flag);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    AcDbObjectId addLayer(const wchar_t* name, Adesk::UInt16 color) {
        AcDbLayerTable* t = nullptr;
        EXPECT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(name);
        AcCmColor c;
        c.setColorIndex(color);
        rec->setColor(c);
        AcDbObjectId id;
        EXPECT_EQ(t->add(id, rec), Acad::eOk);
        rec->close();
        t->close();
        return id;
    }
    AcDbObjectId append(AcDbEntity* ent, AcDbObjectId owner = AcDbObjectId()) {
        AcDbBlockTableRecord* btr = nullptr;
        EXPECT_EQ(acdbOpenObject(btr, owner.isNull() ? db->modelSpaceId() : owner, AcDb::kForWrite),
                  Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(btr->appendAcDbEntity(id, ent), Acad::eOk);
        ent->close();
        btr->close();
        return id;
    }

    // The drawing's elements in order: name and attributes (text content
    // under "#text").
    struct Element {
        std::string name;
        std::map<std::string, std::string> attrs;
    };
    static std::vector<Element> parse(const std::string& svg, std::string* viewBox = nullptr) {
        TiXmlDocument doc;
        doc.Parse(svg.c_str(), nullptr, TIXML_ENCODING_UTF8);
        EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
        std::vector<Element> out;
        TiXmlElement* root = doc.RootElement();
        if (root == nullptr) return out;
        EXPECT_STREQ(root->Value(), "svg");
        if (viewBox && root->Attribute("viewBox")) *viewBox = root->Attribute("viewBox");
        TiXmlElement* g = root->FirstChildElement("g");
        if (g == nullptr) return out;
        for (TiXmlElement* e = g->FirstChildElement(); e; e = e->NextSiblingElement()) {
            Element el{e->Value(), {}};
            for (TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
                el.attrs[a->Name()] = a->Value();
            if (e->GetText()) el.attrs["#text"] = e->GetText();
            out.push_back(el);
        }
        return out;
    }
};

TEST_F(Svg, SmallDrawingHasTheExpectedElements) {
    std::string svg, viewBox;
    ASSERT_EQ(acgiRenderSvgToString(db.get(), svg), Acad::eOk);
    auto els = parse(svg, &viewBox);
    ASSERT_EQ(els.size(), 7u) << svg;

    // The line, y flipped, in the layer's red.
    EXPECT_EQ(els[0].name, "polyline");
    EXPECT_EQ(els[0].attrs["points"], "0,-10 100,-10");
    EXPECT_EQ(els[0].attrs["stroke"], hex(1));
    // Thin: the default lineweight 0.25 mm on the sheet, a drawing unit a
    // millimetre at the drawing's linetype scale of 1.
    EXPECT_EQ(els[0].attrs["stroke-width"], "0.25");

    // The bulged polyline: a straight segment and a half circle of radius 10,
    // counter-clockwise through (30,10): with y flipped it stays
    // counter-clockwise on the screen, SVG's sweep flag 0.
    EXPECT_EQ(els[1].name, "path");
    EXPECT_EQ(els[1].attrs["d"], "M0,0L20,0A10,10 0 0,0 20,-20");
    EXPECT_EQ(els[1].attrs["stroke"], hex(5));

    EXPECT_EQ(els[2].name, "circle");
    EXPECT_EQ(els[2].attrs["cx"], "50");
    EXPECT_EQ(els[2].attrs["cy"], "-50");
    EXPECT_EQ(els[2].attrs["r"], "5");
    EXPECT_EQ(els[2].attrs["stroke"], hex(3));

    // The text: Chinese content, placed at (30,40), as wide as the metrics
    // say (two full cells of 2.5), drawn black (colour 7 on white).
    EXPECT_EQ(els[3].name, "text");
    EXPECT_EQ(els[3].attrs["#text"], "桩号");
    EXPECT_EQ(els[3].attrs["transform"], "matrix(1 0 0 1 30 -40)");
    EXPECT_EQ(els[3].attrs["font-size"], "2.5");
    EXPECT_EQ(els[3].attrs["textLength"], "5");
    EXPECT_EQ(els[3].attrs["fill"], "#000000");
    EXPECT_NE(els[3].attrs["font-family"].find("Noto Sans CJK SC"), std::string::npos);

    // The block: its line by block in magenta, rotated 90° and scaled 2 to
    // run from (60,20) to (60,30); its circle yellow at (60,30), radius 2.
    EXPECT_EQ(els[4].name, "polyline");
    EXPECT_EQ(els[4].attrs["points"], "60,-20 60,-30");
    EXPECT_EQ(els[4].attrs["stroke"], hex(6));
    EXPECT_EQ(els[5].name, "circle");
    EXPECT_EQ(els[5].attrs["cx"], "60");
    EXPECT_EQ(els[5].attrs["cy"], "-30");
    EXPECT_EQ(els[5].attrs["r"], "2");
    EXPECT_EQ(els[5].attrs["stroke"], hex(2));

    // The custom entity drew a filled triangle in its colour.
    EXPECT_EQ(els[6].name, "polygon");
    EXPECT_EQ(els[6].attrs["points"], "0,0 2,0 0,-2");
    EXPECT_EQ(els[6].attrs["fill"], hex(30));

    // Extents x 0..100, y 0..55 (the circle's top), margin 5% of 100.
    EXPECT_EQ(viewBox, "-5 -60 110 65");
}

// A block with a draw-order table is drawn in that order: the line and the
// text brought to the top are the last elements, the rest as added.
TEST_F(Svg, ABlocksDrawOrderTableOrdersItsElements) {
    AcDbObjectIdArray up;
    {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        const AcDbObjectIdArray added = space->entityIds();
        ASSERT_GE(added.length(), 4);
        up.append(added[0]); // the line
        up.append(added[3]); // the text
        AcDbSortentsTable* order = nullptr;
        ASSERT_EQ(acdbGetSortentsTable(space, order, AcDb::kForWrite, true), Acad::eOk);
        EXPECT_EQ(order->moveToTop(up), Acad::eOk);
        order->close();
        space->close();
    }
    std::string svg;
    ASSERT_EQ(acgiRenderSvgToString(db.get(), svg), Acad::eOk);
    const auto els = parse(svg);
    std::vector<std::string> names;
    for (const Element& e : els)
        names.push_back(e.name);
    // The polyline, the circle, the block's line and circle, the flag; then
    // the line and the text.
    EXPECT_EQ(names, (std::vector<std::string>{"path", "circle", "polyline", "circle", "polygon", "polyline", "text"}))
        << svg;
    ASSERT_EQ(els.size(), 7u);
    EXPECT_EQ(els[5].attrs.at("points"), "0,-10 100,-10");
    EXPECT_EQ(els[6].attrs.at("#text"), "桩号");
}

TEST_F(Svg, SameDrawingGivesTheSameBytesAndFilesAreReplacedWhole) {
    fs::path target = dir / "plan.svg";
    {
        std::ofstream old(target);
        old << "old";
    }
    ASSERT_EQ(acgiRenderSvg(db.get(), target.wstring().c_str()), Acad::eOk);
    std::string first = readFile(target);
    ASSERT_EQ(acgiRenderSvg(db.get(), target.wstring().c_str()), Acad::eOk);
    EXPECT_EQ(readFile(target), first);
    std::string inMemory;
    ASSERT_EQ(acgiRenderSvgToString(db.get(), inMemory), Acad::eOk);
    EXPECT_EQ(inMemory, first);
    EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    // Nothing but the target is left in the folder.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(Svg, BadArgumentsFailCleanly) {
    fs::path missing = dir / "no" / "such" / "folder" / "plan.svg";
    struct Case {
        AcDbDatabase* db;
        std::wstring path;
        Acad::ErrorStatus expected;
    } cases[] = {
        {nullptr, (dir / "a.svg").wstring(), Acad::eNoDatabase},
        {db.get(), L"", Acad::eInvalidInput},
        {db.get(), missing.wstring(), Acad::eFileAccessErr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acgiRenderSvg(c.db, c.path.c_str()), c.expected)
            << std::string(c.path.begin(), c.path.end());
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(dir / "a.svg"));

    AcGiSvgOptions notABlock;
    notABlock.block = db->layerZero();
    std::string svg;
    EXPECT_EQ(acgiRenderSvgToString(db.get(), svg, notABlock), Acad::eNotThatKindOfClass);
}

TEST_F(Svg, EscapedTextWidePolylinesAndInfiniteLines) {
    auto db2 = std::make_unique<AcDbDatabase>(true, true);
    db = std::move(db2);
    append(new AcDbText(AcGePoint3d(0, 0, 0), L"a<b & \"c\" %%d", AcDbObjectId(), 1, 0));
    auto* wide = new AcDbPolyline;
    wide->addVertexAt(0, AcGePoint2d(0, 0));
    wide->addVertexAt(1, AcGePoint2d(10, 0));
    wide->setConstantWidth(0.5);
    append(wide);
    auto* taper = new AcDbPolyline;
    taper->addVertexAt(0, AcGePoint2d(0, 5), 0, 0, 2);
    taper->addVertexAt(1, AcGePoint2d(10, 5));
    append(taper);
    auto* xline = new AcDbXline;
    xline->setBasePoint(AcGePoint3d(5, 2, 0));
    append(xline);

    std::string svg;
    ASSERT_EQ(acgiRenderSvgToString(db.get(), svg), Acad::eOk);
    auto els = parse(svg);
    ASSERT_EQ(els.size(), 4u) << svg;
    EXPECT_EQ(els[0].attrs["#text"], "a<b & \"c\" \u00B0");
    EXPECT_EQ(els[1].name, "path");
    EXPECT_EQ(els[1].attrs["stroke-width"], "0.5");
    // The tapered segment is an outline from a point to a width of 2.
    EXPECT_EQ(els[2].name, "polygon");
    EXPECT_EQ(els[2].attrs["points"], "0,-5 10,-6 10,-4 0,-5");
    // The construction line runs across the whole view at y = 2.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(els[3].attrs["points"].c_str(), "%lf,%lf %lf,%lf", &x0, &y0, &x1, &y1), 4);
    EXPECT_DOUBLE_EQ(y0, -2);
    EXPECT_DOUBLE_EQ(y1, -2);
    EXPECT_LT(x0, -10);
    EXPECT_GT(x1, 20);
}

// A justified text stands at its alignment point (its anchor), where a
// reader of the drawing puts it, whatever its position says; a left-aligned
// one starts at its position.
TEST_F(Svg, AJustifiedTextIsPlacedByItsAlignmentPoint) {
    db = std::make_unique<AcDbDatabase>(true, true);
    const struct {
        const char* text;
        AcDb::TextHorzMode h;
        AcDb::TextVertMode v;
        double x, y;         // position given
        double ax, ay;       // alignment point
        const char* anchor;  // text-anchor, "" none
        double ox, oy;       // where the text element stands (drawing y)
    } rows[] = {
        {"Hs = 26.115", AcDb::kTextRight, AcDb::kTextBase, 500010, 3000000, 500010, 3000000, "end", 500010, 3000000},
        {"Ht = 2.140", AcDb::kTextLeft, AcDb::kTextBase, 500011, 3000000, 500011, 3000000, "", 500011, 3000000},
        {"K0+100", AcDb::kTextCenter, AcDb::kTextBase, 500000, 3000005, 500020, 3000005, "middle", 500020, 3000005},
        {"+120", AcDb::kTextMid, AcDb::kTextBase, 500000, 3000010, 500030, 3000010, "middle", 500030, 3000009},
        {"At = 58.237", AcDb::kTextRight, AcDb::kTextTop, 500000, 3000020, 500040, 3000020, "end", 500040, 3000018},
    };
    for (const auto& row : rows) {
        std::wstring text(row.text, row.text + std::strlen(row.text));
        auto* t = new AcDbText(AcGePoint3d(row.x, row.y, 0), text.c_str(), AcDbObjectId(), 2.0, 0);
        t->setHorizontalMode(row.h);
        t->setVerticalMode(row.v);
        t->setAlignmentPoint(AcGePoint3d(row.ax, row.ay, 0));
        append(t);
    }
    std::string svg;
    ASSERT_EQ(acgiRenderSvgToString(db.get(), svg), Acad::eOk);
    auto els = parse(svg);
    ASSERT_EQ(els.size(), std::size(rows)) << svg;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        auto& el = els[i];
        EXPECT_EQ(el.attrs["#text"], row.text);
        EXPECT_EQ(el.attrs.count("text-anchor") ? el.attrs["text-anchor"] : "", row.anchor) << row.text;
        double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
        ASSERT_EQ(std::sscanf(el.attrs["transform"].c_str(), "matrix(%lf %lf %lf %lf %lf %lf)", &a, &b, &c, &d, &e, &f),
                  6)
            << el.attrs["transform"];
        EXPECT_NEAR(e, row.ox, 1e-6) << row.text;
        EXPECT_NEAR(f, -row.oy, 1e-6) << row.text;
    }
}

// A lineweight is as wide in the picture as on the sheet, its millimetres
// times the drawing units a millimetre of paper holds (the linetype scale):
// a 0.5 mm rule beside a text 2.5 high keeps a fifth of the text's height
// however far the drawing reaches and however wide the picture is drawn
// (it was a share of the view: 3.4 units in a drawing 3 km wide).
TEST_F(Svg, LineweightsKeepTheirSheetWidthBesideTheTexts) {
    const struct {
        double ltscale, reach; // the linetype scale, how far a second line reaches
        int pixelWidth;
        double width; // the rule's stroke width
    } rows[] = {{1, 0, 1600, 0.5}, {1, 3000, 1600, 0.5}, {1, 0, 200, 0.5}, {2, 3000, 1600, 1.0}};
    for (const auto& row : rows) {
        db = std::make_unique<AcDbDatabase>(true, true);
        ASSERT_EQ(db->setLtscale(row.ltscale), Acad::eOk);
        auto* rule = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500030, 3000000, 0));
        ASSERT_EQ(rule->setLineWeight(AcDb::kLnWt050), Acad::eOk);
        append(rule);
        append(new AcDbText(AcGePoint3d(500001, 3000001, 0), L"125.3", AcDbObjectId(), 2.5, 0));
        if (row.reach > 0)
            append(new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500000 + row.reach, 3000000, 0)));
        AcGiSvgOptions opt;
        opt.pixelWidth = row.pixelWidth;
        std::string svg;
        ASSERT_EQ(acgiRenderSvgToString(db.get(), svg, opt), Acad::eOk);
        auto els = parse(svg);
        ASSERT_GE(els.size(), 2u) << svg;
        EXPECT_NEAR(std::stod(els[0].attrs["stroke-width"]), row.width, 1e-3) << row.ltscale << " " << row.reach;
        EXPECT_LT(std::stod(els[0].attrs["stroke-width"]), std::stod(els[1].attrs["font-size"]) * row.ltscale / 2);
    }
}

TEST_F(Svg, PngThroughThePackagedConverterWhenInstalled) {
    fs::path svgPath = dir / "plan.svg", pngPath = dir / "plan.png";
    AcGiSvgOptions opt;
    opt.png = true;
    opt.pixelWidth = 200;
    ASSERT_EQ(acgiRenderSvg(db.get(), svgPath.wstring().c_str(), opt), Acad::eOk);
    bool converter = system("command -v rsvg-convert >/dev/null 2>&1") == 0;
    if (!converter) {
        EXPECT_FALSE(fs::exists(pngPath));
        EXPECT_EQ(acgiSvgToPng(svgPath.wstring().c_str(), pngPath.wstring().c_str()),
                  Acad::eNotImplementedYet);
        SUITE_ORACLE_MISSING("rsvg-convert (librsvg2-bin)");
    }
    ASSERT_TRUE(fs::exists(pngPath));
    EXPECT_EQ(readFile(pngPath).substr(0, 4), "\x89PNG");
}

} // namespace
