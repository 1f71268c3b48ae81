/*
 * Drives the prompt classes for angles, distances, numbers, keywords, points, strings and entities
 * with scripted answers. Many tests are tables: a row builds or configures a prompt, Run queues
 * the answers and calls go, and the row lists the expected status, often with a value and a text
 * that the command line must have shown. Entity tests first add lines at offsets from a survey
 * point, then pick them by position with At.
 */
#include "editorkit/prompts.h"

#include "base/codepage.h"
#include "editorkit/edutil.h"
#include "edkfixture.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <functional>
#include <memory>

namespace {

using namespace Tarvel;
using edktest::At;
using edktest::kX;
using edktest::kY;
using Status = CAcUiPrBase::Status;

// Rows give angles in degrees, while the prompts take and return radians.
constexpr double kDegree = ge::kPi / 180;

// Unit and precision of -1 take the drawing's current angle settings, so the expected text is
// written the way the prompt writes it. The conversion to CString copies the text out of the local
// buffer before it goes.
CString AngleText(double radians) {
    wchar_t text[64] = {};
    acdbAngToS(radians, -1, -1, text, 64);
    return text;
}
CString RealText(double value) {
    wchar_t text[64] = {};
    acdbRToS(value, -1, -1, text, 64);
    return text;
}

class PromptTest : public edktest::EditorTest {
protected:
    // Runs one row: the answers, then go; the status and what the command
    // line showed.
    struct Outcome {
        Status status;
        std::wstring shown;
    };
    // The command line text is read once to empty it, then the answers are queued, since go takes
    // them as it asks. An answer left over means that the prompt ended sooner than the row
    // expects, for instance by accepting a value it should refuse.
    Outcome Run(CAcUiPrBase& prompt, const std::vector<std::wstring>& answers) {
        suitetest::CommandLineText();
        Answers(answers);
        const Status status = prompt.go();
        EXPECT_EQ(Pending(), 0u) << "answers left over";
        return {status, suitetest::CommandLineText()};
    }
    // An empty part is found at position 0, so a row with an empty text makes no demand on the
    // command line.
    static bool Shows(const std::wstring& shown, const std::wstring& part) {
        return shown.find(part) != std::wstring::npos;
    }
    static int Count(const std::wstring& shown, const std::wstring& part) {
        int n = 0;
        for (std::size_t at = shown.find(part); at != std::wstring::npos; at = shown.find(part, at + 1))
            ++n;
        return n;
    }
};

// Angles: each row a prompt, its answers, the status, the value (degrees)
// and a text the command line must show.
TEST_F(PromptTest, AnglePromptsCheckTheirRangeOnEveryRepeat) {
    const CString refuse30 =
        L"\n角度必须在 " + AngleText(-30 * kDegree) + L" 到 " + AngleText(30 * kDegree) + L" 之间。";
    struct Row {
        const char* what;
        // A function rather than a prompt, so each row gets a fresh object made just before it is
        // run.
        std::function<std::unique_ptr<CAcUiPrAngle>()> make;
        std::vector<std::wstring> answers;
        Status status;
        double degrees;
        std::wstring shown;
    };
    auto ranged = [](double lo, double hi) {
        // The limits are captured by value because the returned function outlives this call.
        return [lo, hi] {
            auto p = std::make_unique<CAcUiPrAngle>(L"方向", L"Auto Manual", 2);
            p->setRange(lo * kDegree, hi * kDegree);
            return p;
        };
    };
    auto defaulted = [] {
        std::unique_ptr<CAcUiPrAngle> p =
            std::make_unique<CAcUiPrAngleDef>(L"方向", nullptr, 2, 45 * kDegree);
        p->setRange(-30 * kDegree, 30 * kDegree);
        return p;
    };
    // The range -30 to 30 spans zero, and 350 passes as -10 while the value stays 350. With -100
    // to 30 the same 350 is refused. The range guards typed angles alone: the default of 45 is
    // taken on Enter although it lies outside. A refused angle asks again, and the host then
    // refuses Enter on that repeat.
    const Row rows[] = {
        {"350 lies in -30..30 and stays 350",
         ranged(-30, 30),
         {L"350"},
         CAcUiPrBase::kNormal,
         350,
         L"\n方向: "},
        {"40 is refused, then Enter is refused by the host on the repeat, then 10",
         ranged(-30, 30),
         {L"40", L"", L"10"},
         CAcUiPrBase::kNormal,
         10,
         std::wstring(refuse30)},
        {"-100..30 does not wrap: 350 refused",
         ranged(-100, 30),
         {L"350", L"20"},
         CAcUiPrBase::kNormal,
         20,
         L"\n角度必须在 "},
        {"a keyword", ranged(-30, 30), {L"m"}, CAcUiPrBase::kKeyWord, 0, L""},
        {"Esc", ranged(-30, 30), {L"<esc>"}, CAcUiPrBase::kCancel, 0, L""},
        {"a modeless dialog", ranged(-30, 30), {L"<modeless>"}, CAcUiPrBase::kModeless, 0, L""},
        {"a default outside the range is taken",
         defaulted,
         {L""},
         CAcUiPrBase::kNormal,
         45,
         L"\n方向<" + std::wstring(AngleText(45 * kDegree)) + L">: "},
        {"allow-none",
         [] {
             auto p = std::make_unique<CAcUiPrAngle>(L"方向", nullptr, 0);
             p->setAllowNone(true);
             return p;
         },
         {L""},
         CAcUiPrBase::kNone,
         0,
         L""},
        {"angle type 1: zero refused by the host",
         [] { return std::make_unique<CAcUiPrAngle>(L"方向", nullptr, 1); },
         {L"0", L"90"},
         CAcUiPrBase::kNormal,
         90,
         L""},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CAcUiPrAngle> prompt = row.make();
        const Outcome out = Run(*prompt, row.answers);
        EXPECT_EQ(out.status, row.status) << row.what;
        // After a keyword, Esc or an allowed Enter the value is left unchecked, so the 0 in those
        // rows is filler.
        if (row.status == CAcUiPrBase::kNormal) {
            EXPECT_NEAR(prompt->value(), row.degrees * kDegree, ge::kParamTol) << row.what;
        }
        EXPECT_TRUE(Shows(out.shown, row.shown)) << row.what << "\n" << platform::WideToUtf8(out.shown);
    }
    // The keyword picked is the global word, compared exactly.
    CAcUiPrAngle prompt(L"方向", L"Auto Manual _ AUTO MANUAL", 0);
    // Typing a picks the local word Auto, but the prompt reports AUTO, the word at the same place
    // after the underscore.
    ASSERT_EQ(Run(prompt, {L"a"}).status, CAcUiPrBase::kKeyWord);
    EXPECT_STREQ(prompt.keyWordPicked(), L"AUTO");
    EXPECT_TRUE(prompt.isKeyWordPicked(L"AUTO"));
    EXPECT_FALSE(prompt.isKeyWordPicked(L"Auto"));
}

TEST_F(PromptTest, AnAngleFromTheBasePointAtSurveyCoordinates) {
    CAcUiPrAngle prompt(L"方向", nullptr, 0, AcGePoint3d(kX, kY, 0));
    // The pick lies 10 units straight above the base point, hence 90 degrees.
    ASSERT_EQ(Run(prompt, {At(0, 10)}).status, CAcUiPrBase::kNormal);
    EXPECT_NEAR(prompt.value(), 90 * kDegree, ge::kParamTol);
    prompt.init();
    EXPECT_EQ(prompt.value(), 0);
}

TEST_F(PromptTest, NumberPromptsRefuseOutOfRangeValuesWithTheirMessage) {
    const std::wstring realRefusal =
        L"\n实数值必须在 " + std::wstring(RealText(1)) + L" 到 " + std::wstring(RealText(10)) + L" 之间.";
    struct Row {
        const char* what;
        std::function<std::unique_ptr<CAcUiPrBase>()> make;
        std::vector<std::wstring> answers;
        Status status;
        double value;
        std::wstring shown;
    };
    auto dist = [](int type) {
        return [type] {
            auto p = std::make_unique<CAcUiPrDist>(L"距离", L"Auto", type);
            p->setRange(1, 10);
            return p;
        };
    };
    auto real = [](int type) {
        return [type] {
            auto p = std::make_unique<CAcUiPrDouble>(L"数值", L"Auto", type);
            p->setRange(1, 10);
            return p;
        };
    };
    auto integer = [](int type) {
        return [type] {
            auto p = std::make_unique<CAcUiPrInt>(L"层数", L"Auto", type);
            p->setRange(1, 5);
            return p;
        };
    };
    // The type decides which numbers are turned away: 1 refuses negatives, 2 refuses zero, 3 both,
    // and 4 turns on the range. Without 4 the range set by the helpers has no effect: real(1)
    // takes 0 and integer(0) takes -4, though their ranges start at 1. A modeless dialog ends a
    // plain real prompt with kCancel and one with a default with kModeless.
    const Row rows[] = {
        {"distance in range", dist(4), {L"20", L"", L"5"}, CAcUiPrBase::kNormal, 5, realRefusal},
        {"distance positive: -5 and 0 refused by the host",
         dist(3),
         {L"-5", L"0", L"7"},
         CAcUiPrBase::kNormal,
         7,
         L""},
        {"distance keyword", dist(0), {L"a"}, CAcUiPrBase::kKeyWord, 0, L""},
        {"distance default outside the range",
         [] {
             // The limits apply to typed numbers, so Enter returns 25 although the range ends at
             // 10.
             std::unique_ptr<CAcUiPrDist> p = std::make_unique<CAcUiPrDistDef>(L"距离", nullptr, 4, 25.0);
             p->setRange(1, 10);
             return p;
         },
         {L""},
         CAcUiPrBase::kNormal,
         25,
         L"\n距离<" + std::wstring(RealText(25)) + L">: "},
        {"real in range", real(4), {L"0.5", L"3.5"}, CAcUiPrBase::kNormal, 3.5, realRefusal},
        {"real not negative", real(1), {L"-1", L"0"}, CAcUiPrBase::kNormal, 0, L""},
        {"real not zero", real(2), {L"0", L"-2"}, CAcUiPrBase::kNormal, -2, L""},
        {"real allow-none",
         [] {
             auto p = std::make_unique<CAcUiPrDouble>(L"数值", nullptr, 0);
             p->setAllowNone(true);
             return p;
         },
         {L""},
         CAcUiPrBase::kNone,
         0,
         L""},
        {"real interrupted by a modeless dialog: cancelled",
         real(0),
         {L"<modeless>"},
         CAcUiPrBase::kCancel,
         0,
         L""},
        {"real default interrupted: modeless",
         [] { return std::make_unique<CAcUiPrDoubleDef>(L"数值", nullptr, 0, 2.0); },
         {L"<modeless>"},
         CAcUiPrBase::kModeless,
         0,
         L""},
        {"real default on Enter",
         [] { return std::make_unique<CAcUiPrDoubleDef>(L"数值", nullptr, 4, 2.0); },
         {L""},
         CAcUiPrBase::kNormal,
         2,
         L""},
        {"integer in range",
         integer(4),
         {L"9", L"3"},
         CAcUiPrBase::kNormal,
         3,
         L"\n整数值必须在 1 到 5 之间."},
        {"integer Enter refused by the host", integer(0), {L"", L"-4"}, CAcUiPrBase::kNormal, -4, L""},
        {"integer default",
         [] { return std::make_unique<CAcUiPrIntDef>(L"层数", nullptr, 4, 7); },
         {L""},
         CAcUiPrBase::kNormal,
         7,
         L"\n层数<7>: "},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CAcUiPrBase> prompt = row.make();
        const Outcome out = Run(*prompt, row.answers);
        EXPECT_EQ(out.status, row.status) << row.what;
        if (row.status == CAcUiPrBase::kNormal) {
            // The value is read through the class that has it; a cast to another class gives null
            // and is skipped. An integer fits a double exactly, so the plain comparison holds.
            double value = 0;
            if (auto* d = dynamic_cast<CAcUiPrDist*>(prompt.get())) value = d->value();
            if (auto* r = dynamic_cast<CAcUiPrDouble*>(prompt.get())) value = r->value();
            if (auto* i = dynamic_cast<CAcUiPrInt*>(prompt.get())) value = i->value();
            EXPECT_EQ(value, row.value) << row.what;
        }
        EXPECT_TRUE(Shows(out.shown, row.shown)) << row.what << "\n" << platform::WideToUtf8(out.shown);
    }
}

TEST_F(PromptTest, RangeMessagesRepeatWithEveryRefusal) {
    CAcUiPrInt prompt(L"层数", nullptr, 4);
    prompt.setRange(1, 5);
    // Three refusals, of 0, 6 and 9, and four askings; the 2 is taken at the fourth.
    const Outcome out = Run(prompt, {L"0", L"6", L"9", L"2"});
    EXPECT_EQ(out.status, CAcUiPrBase::kNormal);
    EXPECT_EQ(prompt.value(), 2);
    EXPECT_EQ(Count(out.shown, L"\n整数值必须在 1 到 5 之间."), 3);
    EXPECT_EQ(Count(out.shown, L"\n层数: "), 4);
    EXPECT_TRUE(prompt.checkRange(5));
    EXPECT_FALSE(prompt.checkRange(6));
}

TEST_F(PromptTest, ADistanceFromTheBasePoint) {
    CAcUiPrDist prompt(L"距离", nullptr, 3, AcGePoint3d(kX, kY, 0));
    ASSERT_EQ(Run(prompt, {At(3, 4)}).status, CAcUiPrBase::kNormal);
    EXPECT_NEAR(prompt.value(), 5, ge::kOnCurveTol);
}

TEST_F(PromptTest, KeywordPromptsAndTheirDefaults) {
    struct Row {
        const char* what;
        const wchar_t* keyWords;
        const wchar_t* defaultWord; // null: no default
        bool allowNone;
        std::vector<std::wstring> answers;
        Status status;
        const wchar_t* picked;
    };
    // A default is matched by the beginning of a word: Y finds Yes, and Ye does so among the
    // global words. A match among the local words yields the global word at the same place, so 否
    // gives No. A default that begins no word makes Enter a kCancel. The picked word stays empty
    // unless the status is kNormal.
    const Row rows[] = {
        {"typed", L"Yes No", nullptr, false, {L"n"}, CAcUiPrBase::kNormal, L"No"},
        {"Enter refused by the host", L"Yes No", nullptr, false, {L"", L"y"}, CAcUiPrBase::kNormal, L"Yes"},
        {"Enter allowed", L"Yes No", nullptr, true, {L""}, CAcUiPrBase::kNone, L""},
        {"Esc", L"Yes No", nullptr, false, {L"<esc>"}, CAcUiPrBase::kCancel, L""},
        {"default Y finds Yes", L"Yes No", L"Y", false, {L""}, CAcUiPrBase::kNormal, L"Yes"},
        {"a default that begins no word", L"Yes No", L"Z", false, {L""}, CAcUiPrBase::kCancel, L""},
        {"runs of blanks separate", L"  Left    Right ", L"R", false, {L""}, CAcUiPrBase::kNormal, L"Right"},
        {"a local default finds its global word",
         L"是 否 _ Yes No",
         L"否",
         false,
         {L""},
         CAcUiPrBase::kNormal,
         L"No"},
        {"a global default", L"是 否 _ Yes No", L"Ye", false, {L""}, CAcUiPrBase::kNormal, L"Yes"},
        {"typed over a default", L"Yes No", L"Y", false, {L"No"}, CAcUiPrBase::kNormal, L"No"},
        {"modeless", L"Yes No", L"Y", false, {L"<modeless>"}, CAcUiPrBase::kModeless, L""},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CAcUiPrKeyWord> prompt =
            row.defaultWord ? std::make_unique<CAcUiPrKeyWordDef>(L"继续?", row.keyWords, row.defaultWord)
                            : std::make_unique<CAcUiPrKeyWord>(L"继续?", row.keyWords);
        prompt->setAllowNone(row.allowNone);
        const Outcome out = Run(*prompt, row.answers);
        EXPECT_EQ(out.status, row.status) << row.what;
        EXPECT_STREQ(prompt->keyWordPicked(), row.picked) << row.what;
        if (row.defaultWord) {
            // The angle brackets show the default as it was given, Y for instance, and not the
            // word it stands for.
            EXPECT_TRUE(Shows(out.shown, L"\n继续?<" + std::wstring(row.defaultWord) + L">: ")) << row.what;
        }
    }
}

TEST_F(PromptTest, PointsBecomeTheLastPointAndCornersComeFromTheBase) {
    CAcUiPrPoint point(L"起点", L"Close");
    ASSERT_EQ(Run(point, {At(12.5, 7)}).status, CAcUiPrBase::kNormal);
    EXPECT_TRUE(point.value().isEqualTo(AcGePoint3d(kX + 12.5, kY + 7, 0)));
    AcGePoint3d last;
    // An accepted point is stored in LASTPOINT, where later relative input starts.
    ASSERT_EQ(getSysVar(L"LASTPOINT", last), 0);
    EXPECT_TRUE(last.isEqualTo(point.value()));
    EXPECT_EQ(Run(point, {L"c"}).status, CAcUiPrBase::kKeyWord);
    EXPECT_TRUE(point.isKeyWordPicked(L"Close"));
    EXPECT_EQ(Run(point, {L"", L"<esc>"}).status, CAcUiPrBase::kCancel); // Enter refused
    point.setAllowNone(true);
    EXPECT_EQ(Run(point, {L""}).status, CAcUiPrBase::kNone);
    point.init();
    // After init Enter is refused once more, so it has cleared allow-none; the point is back at
    // the origin too.
    EXPECT_EQ(Run(point, {L"", L"<esc>"}).status, CAcUiPrBase::kCancel);
    EXPECT_TRUE(point.value().isEqualTo(AcGePoint3d::kOrigin));
    // Relative input runs from the base point's LASTPOINT.
    CAcUiPrCorner corner(L"对角点", nullptr, AcGePoint3d(kX, kY, 0));
    corner.setUseDashedLine(true);
    ASSERT_EQ(Run(corner, {At(40, 30)}).status, CAcUiPrBase::kNormal);
    EXPECT_TRUE(corner.value().isEqualTo(AcGePoint3d(kX + 40, kY + 30, 0)));
    EXPECT_EQ(Run(corner, {L"<esc>"}).status, CAcUiPrBase::kCancel);
}

TEST_F(PromptTest, StringPromptsTakeEmptyTextAndHaveNoKeywords) {
    // The second argument lets blanks into the text. With it 东 环 路 comes back whole; without it,
    // as for word below, the first blank ends the input and 东 is left.
    CAcUiPrString text(L"名称", true);
    EXPECT_EQ(Run(text, {L"东 环 路"}).status, CAcUiPrBase::kNormal);
    EXPECT_STREQ(text.value(), L"东 环 路");
    // Enter is an answer here: an empty string with kNormal, not kNone.
    EXPECT_EQ(Run(text, {L""}).status, CAcUiPrBase::kNormal);
    EXPECT_STREQ(text.value(), L"");
    EXPECT_EQ(Run(text, {L"<modeless>"}).status, CAcUiPrBase::kModeless);
    EXPECT_EQ(Run(text, {L"<esc>"}).status, CAcUiPrBase::kCancel);
    // Keywords are refused and the list stays empty. Asking about an empty word gives false as
    // well, although no word has been picked.
    EXPECT_EQ(text.setKeyWords(L"Yes No"), Acad::eNotApplicable);
    EXPECT_STREQ(text.keyWords(), L"");
    EXPECT_FALSE(text.isKeyWordPicked(L""));
    CAcUiPrString word(L"名称", false);
    EXPECT_EQ(Run(word, {L"东 环"}).status, CAcUiPrBase::kNormal);
    EXPECT_STREQ(word.value(), L"东");
    CAcUiPrStringDef named(L"名称", L"主线", false);
    const Outcome out = Run(named, {L""});
    EXPECT_EQ(out.status, CAcUiPrBase::kNormal);
    EXPECT_STREQ(named.value(), L"主线");
    EXPECT_TRUE(Shows(out.shown, L"\n名称<主线>: "));
}

class EntityPromptTest : public PromptTest {};

TEST_F(EntityPromptTest, EmptyAnswersAndMissedPicks) {
    const AcDbObjectId line = AddLine(0, 0, 10, 0);
    struct Row {
        const char* what;
        bool allowNone;
        std::vector<std::wstring> answers;
        Status status;
        int misses; // "\n未选中实体." shown
    };
    // Enter ends a prompt without allow-none as kCancel instead of asking again, unlike a pick in
    // empty space, which reports the miss and repeats. The two misses at (300, 300) and (300, 200)
    // give the message twice before (5, 0) hits the line.
    const Row rows[] = {
        {"Enter without allow-none", false, {L""}, CAcUiPrBase::kCancel, 0},
        {"Enter with allow-none", true, {L""}, CAcUiPrBase::kNone, 0},
        {"a pick in empty space asks again",
         false,
         {At(300, 300), At(300, 200), At(5, 0)},
         CAcUiPrBase::kNormal,
         2},
        {"Esc", true, {L"<esc>"}, CAcUiPrBase::kCancel, 0},
        {"a modeless dialog cancels the plain pick", false, {L"<modeless>"}, CAcUiPrBase::kCancel, 0},
        {"a keyword", false, {L"u"}, CAcUiPrBase::kKeyWord, 0},
    };
    for (const Row& row : rows) {
        CAcUiPrEntity prompt(L"选择路线", L"Undo");
        prompt.setAllowNone(row.allowNone);
        const Outcome out = Run(prompt, row.answers);
        EXPECT_EQ(out.status, row.status) << row.what;
        EXPECT_EQ(Count(out.shown, L"\n未选中实体."), row.misses) << row.what;
        if (row.status == CAcUiPrBase::kNormal) {
            EXPECT_EQ(prompt.objectId(), line) << row.what;
            EXPECT_TRUE(prompt.pickPoint().isEqualTo(AcGePoint3d(kX + 5, kY, 0))) << row.what;
        } else {
            EXPECT_TRUE(prompt.objectId().isNull()) << row.what;
        }
    }
}

TEST_F(EntityPromptTest, AllowedClassesAcceptDerivedOnesUnlessExact) {
    const AcDbObjectId line = AddLine(0, 0, 10, 0);
    CAcUiPrEntity curves(L"选择曲线", nullptr);
    EXPECT_EQ(curves.addAllowedClass(AcDbCurve::desc(), false), Acad::eOk);
    // The second entry for the same class is refused even with another exact flag, and the first
    // one stays: the line, which is derived from AcDbCurve, is still taken.
    EXPECT_EQ(curves.addAllowedClass(AcDbCurve::desc(), true), Acad::eDuplicateKey);
    ASSERT_EQ(Run(curves, {At(5, 0)}).status, CAcUiPrBase::kNormal);
    EXPECT_EQ(curves.objectId(), line);

    CAcUiPrEntity exact(L"选择曲线", nullptr);
    // Exact means the class itself, so a line does not pass as an AcDbCurve, nor is it a circle.
    // The message names the allowed classes in the order they were added, and the prompt then asks
    // again, which takes the Esc.
    exact.addAllowedClass(AcDbCurve::desc(), true);
    exact.addAllowedClass(AcDbCircle::desc(), false);
    const Outcome out = Run(exact, {At(5, 0), L"<esc>"});
    EXPECT_EQ(out.status, CAcUiPrBase::kCancel);
    EXPECT_TRUE(Shows(out.shown, L"\n选定的图元必须属于类型: AcDbCurve, AcDbCircle"))
        << platform::WideToUtf8(out.shown);
}

TEST_F(EntityPromptTest, AnEntityOnALockedLayerAsksAgain) {
    AddLine(0, 0, 10, 0, L"锁定", true);
    const AcDbObjectId open = AddLine(0, 20, 10, 20, L"开放", false);
    CAcUiPrEntity prompt(L"选择路线", nullptr);
    EXPECT_EQ(prompt.setFilterLockedLayers(true), Acad::eOk);
    EXPECT_TRUE(prompt.filterLockedLayers());
    // The first pick hits the line on the locked layer and is refused with a message; the second,
    // 20 units higher, is taken.
    const Outcome out = Run(prompt, {At(5, 0), At(5, 20)});
    EXPECT_EQ(out.status, CAcUiPrBase::kNormal);
    EXPECT_EQ(prompt.objectId(), open);
    EXPECT_EQ(Count(out.shown, L"\n所选的实体位于锁定的图层上。"), 1);
    // Without the filter the locked one is taken.
    CAcUiPrEntity plain(L"选择路线", nullptr);
    EXPECT_EQ(Run(plain, {At(5, 0)}).status, CAcUiPrBase::kNormal);
}

TEST_F(EntityPromptTest, AFilteredPickSelectsThroughThePickBox) {
    AcDbObjectId circle;
    {
        // A radius of 5 puts the circle's edge at an offset of 55, where the first pick below
        // lands.
        auto* c = new AcDbCircle(AcGePoint3d(kX + 50, kY, 0), AcGeVector3d::kZAxis, 5);
        circle = Append(c);
    }
    const AcDbObjectId line = AddLine(0, 0, 10, 0);
    resbuf* lines = acutBuildList(RTDXF0, L"LINE", 0);
    {
        CAcUiPrEntity prompt(L"选择直线", L"Undo", lines);
        // The filter passes over the circle and the second pick hits nothing, so two picks fail
        // before the line is taken.
        const Outcome out = Run(prompt, {At(55, 0), At(300, 300), At(5, 0)});
        EXPECT_EQ(out.status, CAcUiPrBase::kNormal);
        EXPECT_EQ(prompt.objectId(), line);
        EXPECT_TRUE(prompt.pickPoint().isEqualTo(AcGePoint3d(kX + 5, kY, 0)));
        // Through the filter a modeless dialog is reported as kModeless, where the plain pick in
        // the earlier table gave kCancel.
        EXPECT_EQ(Run(prompt, {L"<modeless>"}).status, CAcUiPrBase::kModeless);
        EXPECT_EQ(Run(prompt, {L"u"}).status, CAcUiPrBase::kKeyWord);
        EXPECT_EQ(Run(prompt, {L""}).status, CAcUiPrBase::kCancel);
        prompt.setAllowNone(true);
        EXPECT_EQ(Run(prompt, {L""}).status, CAcUiPrBase::kNone);
    }
    {
        // The class list applies on this path too.
        CAcUiPrEntity prompt(L"选择直线", nullptr, lines);
        prompt.addAllowedClass(AcDbCircle::desc(), true);
        // The line passes the filter for LINE and then fails the class list, which takes circles
        // alone. No entity can satisfy both, so Esc has to end the prompt.
        const Outcome out = Run(prompt, {At(5, 0), L"<esc>"});
        EXPECT_EQ(out.status, CAcUiPrBase::kCancel);
        EXPECT_TRUE(Shows(out.shown, L"\n选定的图元必须属于类型: "));
    }
    // The list is freed here by its maker, after both prompts that were given it have gone out of
    // scope.
    acutRelRb(lines);
    (void)circle;
}

// Two lines the filter takes under the pick box (0.3 and 0.9 from the point),
// in either drawing order: the filtered pick takes the nearer one, as the
// host's own pick does, not the first of the drawing.
TEST_F(EntityPromptTest, AFilteredPickTakesTheNearestEntityTheFilterTakesInEitherDrawingOrder) {
    resbuf* lines = acutBuildList(RTDXF0, L"LINE", 0);
    for (const bool farFirst : {true, false}) {
        SCOPED_TRACE(farFirst ? "the far line first" : "the near line first");
        // One line runs 0.9 below the pick at (5, 0) and one 0.3 above it. The far line is made
        // first in one pass and second in the other, so the id expected below is second in the
        // first pass and first in the next.
        const AcDbObjectId first = farFirst ? AddLine(0, -0.9, 10, -0.9) : AddLine(0, 0.3, 10, 0.3);
        const AcDbObjectId second = farFirst ? AddLine(0, 0.3, 10, 0.3) : AddLine(0, -0.9, 10, -0.9);
        CAcUiPrEntity prompt(L"选择直线", nullptr, lines);
        ASSERT_EQ(Run(prompt, {At(5, 0)}).status, CAcUiPrBase::kNormal);
        EXPECT_EQ(prompt.objectId(), farFirst ? second : first);
        // Both are erased before the next pass, since leftover lines at the same places would take
        // part in its pick.
        for (const AcDbObjectId& id : {first, second}) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
    }
    acutRelRb(lines);
}

} // namespace
