// Undo steps: what is recorded between beginUndoStep and endUndoStep goes
// back with one undoOneStep, and comes back with one redo as the same step;
// each call of the entity-data functions is one step of its own.
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "db/entdata.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Gives a test an empty drawing with undo recording on, and small helpers that draw or count. The
// members are public because the case tables hold lambdas that work on the fixture from outside.
struct UndoStep : ::testing::Test {
    // Some tests call this again for each case to start from a fresh drawing. Recording is
    // switched on only after the database has been built, so its default contents are not steps
    // that could be undone.
    void SetUp() override {
        db = std::make_unique<AcDbDatabase>(true, true);
        db->disableUndoRecording(false);
        // acdbEntMake takes no database and works on this one.
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
    }
    // Runs before the member db is destroyed, so the host is not left with a pointer to a deleted
    // database.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    // Makes one append and nothing else: radius and centre are given before the circle joins model
    // space, so a call outside a step counts as one step.
    void circle(double x) {
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* c = new AcDbCircle(AcGePoint3d(500000 + x, 3000000, 0), AcGeVector3d::kZAxis, 1);
        ASSERT_EQ(ms->appendAcDbEntity(c), Acad::eOk);
        c->close();
        ms->close();
    }
    // Counts the entities in model space, which in these tests are circles only. A failed open
    // gives -1, which matches none of the expected counts.
    int circles() const {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        int n = ms ? ms->entityIds().length() : -1;
        if (ms) ms->close();
        return n;
    }
    bool hasLayer(const wchar_t* name) const {
        AcDbLayerTable* t = nullptr;
        EXPECT_EQ(db->getLayerTable(t, AcDb::kForRead), Acad::eOk);
        bool has = t && t->has(name);
        if (t) t->close();
        return has;
    }

    std::unique_ptr<AcDbDatabase> db;
};

// How many circles each undoOneStep leaves, after the edit drew some.
TEST_F(UndoStep, EachUndoTakesBackOneStep) {
    // The length of the last list is part of the expectation: it says how many undos succeed
    // before the next one must return false.
    struct Case {
        const char* what;
        std::function<void(UndoStep&)> edit;
        std::vector<int> leftAfterEachUndo;
    };
    const Case cases[] = {
        {"appends outside steps: one each",
         [](UndoStep& t) { t.circle(0), t.circle(10); },
         {1, 0}},
        {"a step of two appends",
         [](UndoStep& t) {
             // The third circle is drawn after the step has ended, so the first undo leaves 2 and
             // the second takes the pair together.
             int s = t.db->beginUndoStep();
             t.circle(0), t.circle(10);
             t.db->endUndoStep(s);
             t.circle(20);
         },
         {2, 0}},
        {"a step inside a step is part of it",
         [](UndoStep& t) {
             int outer = t.db->beginUndoStep();
             t.circle(0);
             int inner = t.db->beginUndoStep();
             t.circle(10);
             // Ending the inner step closes nothing on its own; the circle at 20 still joins the
             // outer step, and one undo removes all three.
             t.db->endUndoStep(inner);
             t.circle(20);
             t.db->endUndoStep(outer);
         },
         {0}},
        {"a step ended while one begun inside it is open: the inner one takes it in",
         [](UndoStep& t) {
             int outer = t.db->beginUndoStep();
             t.circle(0);
             int inner = t.db->beginUndoStep();
             t.circle(10);
             // The outer step is ended first, but the inner one is still open and holds on to what
             // was drawn so far. The circle at 20 joins it, while the one at 30 is drawn with no
             // step open and goes back alone, leaving 3.
             t.db->endUndoStep(outer);
             t.circle(20);
             t.db->endUndoStep(inner);
             t.circle(30);
         },
         {3, 0}},
        {"a step without a change is none",
         [](UndoStep& t) {
             t.circle(0);
             int s = t.db->beginUndoStep();
             // Nothing but a mark lies in this step, so the single undo has to reach past it to
             // the circle.
             t.db->setUndoMark();
             t.db->endUndoStep(s);
         },
         {0}},
        {"a step resumed once it closed takes in what follows",
         [](UndoStep& t) {
             // The journal size is taken before the step begins; resumeUndoStep uses it to tell
             // whether a step was made since then.
             const int since = t.db->journalSize();
             int s = t.db->beginUndoStep();
             t.circle(0);
             t.db->endUndoStep(s);
             int resumed = t.db->resumeUndoStep(since);
             t.circle(10);
             t.db->endUndoStep(resumed);
         },
         {0}},
        {"a step resumed after none was made since is a step of its own",
         [](UndoStep& t) {
             t.circle(0);
             // The size is read at the moment of resuming, so nothing lies after it and the
             // earlier circle is not drawn into the new step.
             int resumed = t.db->resumeUndoStep(t.db->journalSize());
             t.circle(10);
             t.db->endUndoStep(resumed);
         },
         {1, 0}},
        {"a step resumed past a mark is a step of its own",
         [](UndoStep& t) {
             const int since = t.db->journalSize();
             int s = t.db->beginUndoStep();
             t.circle(0);
             t.db->endUndoStep(s);
             // The same sequence as the case two above but for this mark, which keeps the resumed
             // step from joining the closed one.
             t.db->setUndoMark();
             int resumed = t.db->resumeUndoStep(since);
             t.circle(10);
             t.db->endUndoStep(resumed);
         },
         {1, 0}},
        {"a drawing variable set outside steps is a step of its own",
         [](UndoStep& t) {
             t.circle(0);
             // The first undo takes back the text size and leaves the circle, the second removes
             // the circle.
             ASSERT_EQ(t.db->setTextsize(5), Acad::eOk);
         },
         {1, 0}},
        {"a step cut by an undo inside it keeps what is left",
         [](UndoStep& t) {
             int s = t.db->beginUndoStep();
             t.circle(0);
             t.circle(10);
             // The undo comes while the step is still open. What it leaves of the step and the
             // circle drawn next have to go back together.
             ASSERT_TRUE(t.db->undoOneStep());
             t.circle(20);
             t.db->endUndoStep(s);
         },
         {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the database, so no steps from the case before can be undone in this one.
        SetUp();
        c.edit(*this);
        // Counted after the edit, since a case may draw and undo; the redos below have to reach
        // this number again.
        int drawn = circles();
        for (int left : c.leftAfterEachUndo) {
            ASSERT_TRUE(db->undoOneStep());
            EXPECT_EQ(circles(), left);
        }
        // No step may be left over, so splitting one step into two would fail here.
        EXPECT_FALSE(db->undoOneStep());
        // Redone one undo at a time, the steps stand as they stood.
        for (size_t i = 0; i < c.leftAfterEachUndo.size(); ++i)
            ASSERT_TRUE(db->redo());
        EXPECT_EQ(circles(), drawn);
        // Undoing a second time shows that the redos restored the borders between the steps as
        // well as the circles.
        for (int left : c.leftAfterEachUndo) {
            ASSERT_TRUE(db->undoOneStep());
            EXPECT_EQ(circles(), left);
        }
    }
}

// The drawing's variables go back with the step that set them (the current
// layer with the layer the step made, the space shown with TILEMODE) and
// come back with its redo; set outside steps each is a step of its own, and
// set to the value it holds a variable records nothing.
TEST_F(UndoStep, DrawingVariablesGoBackWithTheStepThatSetThem) {
    const auto layerName = [](AcDbObjectId id) {
        AcDbLayerTableRecord* layer = nullptr;
        if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return std::wstring(L"?");
        const wchar_t* name = nullptr;
        layer->getName(name);
        // The name is copied into a string before the close, because the pointer leads into the
        // open record.
        std::wstring text = name;
        layer->close();
        return text;
    };
    // The value is read as text, so ids, numbers and flags are compared in the same way.
    struct Case {
        const char* what;
        std::function<void(UndoStep&)> set;
        std::function<std::wstring(UndoStep&)> read;
        int stepsOutside = 1; // the steps the set makes outside a step
    };
    const Case cases[] = {
        {"the current layer on a layer the step made",
         [](UndoStep& t) {
             AcDbLayerTable* table = nullptr;
             ASSERT_EQ(t.db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
             AcDbObjectId id;
             // The edit runs several times in a case. After an undo the layer is gone and is made
             // anew; on a direct repeat it is found and nothing is added.
             if (table->getAt(L"TABLE", id) != Acad::eOk) {
                 auto* layer = new AcDbLayerTableRecord;
                 layer->setName(L"TABLE");
                 ASSERT_EQ(table->add(id, layer), Acad::eOk);
                 layer->close();
             }
             table->close();
             ASSERT_EQ(t.db->setClayer(id), Acad::eOk);
         },
         [&](UndoStep& t) {
             // The text also says whether the layer exists. An undo that restored the current
             // layer but left TABLE behind would fail, and outside a step the two changes count as
             // two steps.
             return layerName(t.db->clayer()) + (t.hasLayer(L"TABLE") ? L" with TABLE" : L"");
         },
         2},
        {"TILEMODE 0",
         [](UndoStep& t) { ASSERT_EQ(t.db->setTilemode(false), Acad::eOk); },
         [](UndoStep& t) {
             // Flag and space are read together, so an undo that brought back only one of them
             // would be noticed.
             return std::to_wstring(t.db->tilemode()) +
                    (t.db->currentSpaceId() == t.db->paperSpaceId() ? L" paper" : L" model");
         }},
        {"the current space",
         [](UndoStep& t) { ASSERT_EQ(t.db->setCurrentSpaceId(t.db->paperSpaceId()), Acad::eOk); },
         [](UndoStep& t) {
             return std::to_wstring(t.db->tilemode()) +
                    (t.db->currentSpaceId() == t.db->paperSpaceId() ? L" paper" : L" model");
         }},
        {"the current colour",
         [](UndoStep& t) {
             AcCmColor green;
             green.setColorIndex(3);
             ASSERT_EQ(t.db->setCecolor(green), Acad::eOk);
         },
         [](UndoStep& t) { return std::to_wstring(t.db->cecolor().colorIndex()); }},
        {"the text size",
         [](UndoStep& t) { ASSERT_EQ(t.db->setTextsize(4.5), Acad::eOk); },
         [](UndoStep& t) { return std::to_wstring(t.db->textsize()); }},
        {"the UCS",
         [](UndoStep& t) {
             const AcGePoint3d origin(500000, 3000000, 0);
             ASSERT_EQ(t.db->setUcs(origin, AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
         },
         [](UndoStep& t) {
             return std::to_wstring(t.db->ucsorg().x) + L" " + std::to_wstring(t.db->ucsxdir().y);
         }},
        {"a variable of another program",
         [](UndoStep& t) {
             resbuf* value = acutBuildList(70, 1, 0);
             // Set with a leading dollar sign and read without it: both spellings have to reach
             // the same variable.
             ASSERT_EQ(t.db->setHeaderVariable(L"$ROADVAR", value), Acad::eOk);
             acutRelRb(value);
         },
         [](UndoStep& t) {
             resbuf* value = t.db->headerVariable(L"ROADVAR");
             // Before the variable is set there is no value, and the undo has to bring that state
             // back, not a zero.
             std::wstring text = value ? std::to_wstring(value->resval.rint) : L"none";
             acutRelRb(value);
             return text;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const std::wstring before = c.read(*this);
        // The circle shares the step with the variable, so one undo must take back both and one
        // redo must restore both.
        int s = db->beginUndoStep();
        circle(0);
        c.set(*this);
        db->endUndoStep(s);
        const std::wstring after = c.read(*this);
        // Without a visible change the checks after the undo would prove nothing.
        ASSERT_NE(after, before);
        ASSERT_TRUE(db->undoOneStep());
        EXPECT_EQ(c.read(*this), before);
        EXPECT_EQ(circles(), 0);
        EXPECT_FALSE(db->undoOneStep()) << "the variable went back with its step";
        ASSERT_TRUE(db->redo());
        EXPECT_EQ(c.read(*this), after);
        EXPECT_EQ(circles(), 1);
        // Returns to the starting state, so the second half begins with the old value.
        ASSERT_TRUE(db->undoOneStep());
        // Outside steps: a step of its own; set again to its value, nothing.
        c.set(*this);
        // The value is already set, so this call must add no step; a recorded repeat would make
        // the last undo below succeed.
        c.set(*this);
        EXPECT_EQ(c.read(*this), after);
        for (int i = 0; i < c.stepsOutside; ++i)
            ASSERT_TRUE(db->undoOneStep());
        EXPECT_EQ(c.read(*this), before);
        EXPECT_FALSE(db->undoOneStep());
    }
}

// A cleared history leaves nothing to undo or redo; what follows is undone
// as before.
TEST_F(UndoStep, AClearedHistoryLeavesNothingToUndoOrRedo) {
    circle(0);
    circle(10);
    // Leaves one step to undo and one to redo, so clearing has to drop both kinds.
    ASSERT_TRUE(db->undoOneStep());
    db->clearUndoHistory();
    EXPECT_FALSE(db->undoOneStep());
    EXPECT_FALSE(db->redo());
    // Clearing touches the history alone: the first circle stays in the drawing and can no longer
    // be undone.
    EXPECT_EQ(circles(), 1);
    circle(20);
    ASSERT_TRUE(db->undoOneStep());
    EXPECT_EQ(circles(), 1);
    EXPECT_FALSE(db->undoOneStep());
}

// Marks set after a step go back with it; undoOneStep without a change to
// take back leaves the marks.
TEST_F(UndoStep, MarksAfterAStepGoWithIt) {
    db->setUndoMark();
    // A mark alone is nothing to take back, so the call returns false and the mark stays.
    EXPECT_FALSE(db->undoOneStep());
    EXPECT_EQ(db->undoMarkCount(), 1);
    circle(0);
    db->setUndoMark();
    ASSERT_TRUE(db->undoOneStep());
    EXPECT_EQ(circles(), 0);
    // Two marks stood before the undo. The one set after the circle went with it, and the earlier
    // one remains.
    EXPECT_EQ(db->undoMarkCount(), 1);
}

// An entity made with a layer of its own is one step, the layer with it.
TEST_F(UndoStep, AnEntityAndTheLayerItMadeAreOneStep) {
    ads_point centre = {500000, 3000000, 0};
    // The list names a layer that the drawing does not have yet, so making the circle has to make
    // KERB too.
    resbuf* list = acutBuildList(0, L"CIRCLE", 8, L"KERB", 10, centre, 40, 2.5, 0);
    ASSERT_EQ(acdbEntMake(list), RTNORM);
    acutRelRb(list);
    ASSERT_EQ(circles(), 1);
    ASSERT_TRUE(hasLayer(L"KERB"));
    ASSERT_TRUE(db->undoOneStep());
    EXPECT_EQ(circles(), 0);
    EXPECT_FALSE(hasLayer(L"KERB"));
    // Nothing is left to undo, so the layer was not recorded as a second step.
    EXPECT_FALSE(db->undoOneStep());
    ASSERT_TRUE(db->redo());
    EXPECT_EQ(circles(), 1);
    EXPECT_TRUE(hasLayer(L"KERB"));
}

// A drawing read from a file leaves nothing open: an append to it is one
// step, as in a new drawing.
TEST_F(UndoStep, AnAppendToADrawingReadFromAFileIsOneStep) {
    circle(0);
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(db.get(), text), Acad::eOk);
    // The old database is destroyed here; only the text carries its circle over. The host is
    // pointed at the new one straight afterwards.
    db = std::make_unique<AcDbDatabase>(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    ASSERT_EQ(acdbDxfReadBuffer(db.get(), text.data(), text.size()), Acad::eOk);
    // Recording starts only after the read, so the circle from the file is not a step, and the
    // last undo below finds nothing.
    db->disableUndoRecording(false);
    ASSERT_EQ(circles(), 1);
    circle(10);
    ASSERT_EQ(circles(), 2);
    ASSERT_TRUE(db->undoOneStep());
    EXPECT_EQ(circles(), 1);
    EXPECT_FALSE(db->undoOneStep());
}

} // namespace
