/*
 * Checks the byte layout that CArchive writes, the exceptions it raises on malformed input, and
 * the run-time class lookup. Store runs a lambda over a storing archive and returns the bytes,
 * Load runs one over given bytes, and LoadCause turns an archive exception into an int to compare.
 * Format tests compare stored bytes with streams spelled out by hand and then load them back, so
 * an error shared by writer and reader still shows. The names, schema numbers and Serialize order
 * of the small CObject classes are part of those expected bytes.
 */
#include "mfc/archive.h"
#include "mfc/classwalk.h"
#include "mfc/collections.h"
#include "mfc/datetime.h"
#include "mfc/file.h"
#include "mfc/rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// What a storing archive wrote, as bytes.
template <class F> Bytes Store(F&& write) {
    // Declared outside the block so that it outlives the archive, which is closed before the bytes
    // are read: whatever the archive holds back until Close is in the file by then.
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        write(ar);
        ar.Close();
    }
    return Bytes(mem.GetData(), mem.GetData() + mem.GetLength());
}

// Runs `read` over an archive loading `bytes`.
template <class F> void Load(const Bytes& bytes, F&& read) {
    CMemFile mem(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&mem, CArchive::load);
    read(ar);
}

// The cause of the CArchiveException that `read` throws over `bytes`; -1 when none.
template <class F> int LoadCause(const Bytes& bytes, F&& read) {
    try {
        Load(bytes, read);
    } catch (CArchiveException* e) {
        // Taken before Delete, which ends the exception object's life. An exception of another
        // type passes through and fails the test.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Low byte first, one unit per wchar_t: U+9053 gives 53 90. Characters above U+FFFF need two
// units, so the check that uses one spells out its bytes instead.
Bytes Utf16(const std::wstring& s) {
    Bytes out;
    for (wchar_t c : s) {
        out.push_back(static_cast<unsigned char>(c & 0xFF));
        out.push_back(static_cast<unsigned char>(c >> 8));
    }
    return out;
}

TEST(Archive, ScalarsAreLittleEndianWithWindowsSizes) {
    Bytes b = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x0102) << static_cast<short>(-2) << -3
           << static_cast<long>(-4) << static_cast<DWORD>(0x01020304) << 1.5f << 2.5 << true << false;
    });
    // 1 + 2 + 2 + 4 + 4 + 4 + 4 + 8 + 1 + 1 = 31 bytes, with no padding. The long takes 4 bytes
    // even where the compiler's long has 8. 1.5f is 0x3FC00000, hence 00 00 C0 3F.
    const Bytes want = {0xAB, 0x02, 0x01, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xFC, 0xFF,
                        0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0, 0x3F, 0,
                        0,    0,    0,    0,    0,    0x04, 0x40, 0x01, 0x00};
    EXPECT_EQ(b, want);

    Load(b, [](CArchive& ar) {
        BYTE by;
        WORD w;
        short s;
        int i;
        long l;
        DWORD d;
        float f;
        double x;
        bool t, u;
        // The stream does not name its types, so this order has to repeat the order of the writes.
        // The long must come back as -4, its sign carried up from 32 bits.
        ar >> by >> w >> s >> i >> l >> d >> f >> x >> t >> u;
        EXPECT_EQ(by, 0xAB);
        EXPECT_EQ(w, 0x0102);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(i, -3);
        EXPECT_EQ(l, -4);
        EXPECT_EQ(d, 0x01020304u);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(x, 2.5);
        EXPECT_TRUE(t);
        EXPECT_FALSE(u);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    });
}

TEST(Archive, StringsHaveTheWideMarkAndLengthPrefix) {
    // Read as a byte and a WORD this is 0xFF, 0xFFFE, so it sits among the length prefixes: a
    // plain WORD length of 0xFFFE would look the same.
    const Bytes mark = {0xFF, 0xFE, 0xFF};
    struct Case {
        std::wstring text;
        Bytes prefix;
    };
    // Lengths sit on both sides of each switch of form. One byte serves up to 254, 0xFF plus a
    // WORD up to 65533, and from 65534 on the WORD is 0xFFFF and a DWORD follows, since 0xFFFE is
    // taken by the mark. 70000 is 0x11170, so its DWORD reads 70 11 01 00.
    const Case cases[] = {
        {L"", {0x00}},
        {L"AB", {0x02}},
        {L"道路", {0x02}},
        {std::wstring(254, L'x'), {0xFE}},
        {std::wstring(255, L'x'), {0xFF, 0xFF, 0x00}},
        {std::wstring(65533, L'y'), {0xFF, 0xFD, 0xFF}},
        {std::wstring(65534, L'y'), {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {std::wstring(65535, L'z'), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {std::wstring(70000, L'中'), {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        Bytes b = Store([&](CArchive& ar) { ar << CString(c.text); });
        EXPECT_EQ(b, Cat({mark, c.prefix, Utf16(c.text)}));
        Load(b, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_TRUE(back.str() == c.text);
            EXPECT_EQ(ar.GetBytesLeft(), 0u);
        });
    }
    // Exact bytes of a Chinese string: 道 U+9053, 路 U+8DEF.
    EXPECT_EQ(Store([](CArchive& ar) { ar << CString(L"道路"); }),
              (Bytes{0xFF, 0xFE, 0xFF, 0x02, 0x53, 0x90, 0xEF, 0x8D}));
    // A character above U+FFFF counts two UTF-16 units.
    Bytes b = Store([](CArchive& ar) { ar << CString(L"\U00020000"); });
    // 0x20000 - 0x10000 is 0x10000; its upper ten bits, 0x40, give 0xD840 and its lower ten give
    // 0xDC00. The prefix is 2 though the text is one character.
    EXPECT_EQ(b, (Bytes{0xFF, 0xFE, 0xFF, 0x02, 0x40, 0xD8, 0x00, 0xDC}));
    Load(b, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_TRUE(s == L"\U00020000");
    });
}

TEST(Archive, UnmarkedStringsAreReadInTheAnsiCodePage) {
    // "道路" in GBK, with the short and the WORD length forms.
    Load(Bytes{0x04, 0xB5, 0xC0, 0xC2, 0xB7, 0xFF, 0x02, 0x00, 'o', 'k'}, [](CArchive& ar) {
        // The length counts bytes, not characters: 4 bytes make the two characters of a. b has the
        // 0xFF form although its length of 2 fits in one byte, and the reader must take both.
        CString a, b;
        ar >> a >> b;
        EXPECT_TRUE(a == L"道路");
        EXPECT_TRUE(b == L"ok");
    });
    // CStringA is written that way.
    EXPECT_EQ(Store([](CArchive& ar) { ar << CStringA("ab"); }), (Bytes{0x02, 'a', 'b'}));
}

TEST(Archive, TruncatedOrHostileDataRaisesEndOfFile) {
    struct Case {
        const char* what;
        Bytes bytes;
        int kind; // 0 string, 1 int, 2 count, 3 int count, 4 double
    };
    // The lengths and counts promise more than follows: a string length of 5 asks for 10 bytes and
    // finds 2, and the hostile count is the 0xFFFF escape with 0xFFFFFFF0 elements and 3 bytes
    // left.
    const Case cases[] = {
        {"string shorter than its length", {0xFF, 0xFE, 0xFF, 0x05, 'a', 0}, 0},
        {"string length alone", {0xFF, 0xFE, 0xFF}, 0},
        {"huge string length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 0},
        {"int cut short", {0x01, 0x02}, 1},
        {"double cut short", {1, 2, 3, 4, 5, 6, 7}, 4},
        {"hostile count", {0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 1, 2, 3}, 2},
        {"hostile int count", {0x00, 0x00, 0x00, 0x10, 1, 2}, 3},
        {"empty", {}, 1},
    };
    for (const auto& c : cases) {
        int cause = LoadCause(c.bytes, [&](CArchive& ar) {
            CString s;
            int i;
            double d;
            switch (c.kind) {
            case 0:
                ar >> s;
                break;
            case 1:
                ar >> i;
                break;
            case 2:
                ar.ReadCount(4);
                break;
            case 3:
                ar.ReadIntCount(8);
                break;
            case 4:
                ar >> d;
                break;
            }
        });
        EXPECT_EQ(cause, CArchiveException::endOfFile) << c.what;
    }
    // As an int these bytes are -1. A negative count has its own cause, apart from running out of
    // data.
    EXPECT_EQ(LoadCause(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, [](CArchive& ar) { ar.ReadIntCount(); }),
              CArchiveException::badIndex);
    // A count the remaining bytes can hold is accepted.
    Load(Bytes{0x02, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8},
         [](CArchive& ar) { EXPECT_EQ(ar.ReadIntCount(4), 2); });
}

TEST(Archive, TimesAndRectangles) {
    // This is 36526 days after 30 December 1899, and 18:00 is three quarters of a day, so the
    // double stored below is 36526.75.
    COleDateTime when(2000, 1, 1, 18, 0, 0);
    Bytes b = Store([&](CArchive& ar) { ar << CTime(0x0102030405LL) << when << CRect(1, -2, 3, 4); });
    EXPECT_EQ(b, Cat({{0x05, 0x04, 0x03, 0x02, 0x01, 0, 0, 0},
                      {0, 0, 0, 0},
                      {0, 0, 0, 0, 0xD8, 0xD5, 0xE1, 0x40},
                      {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 4, 0, 0, 0}}));
    Load(b, [&](CArchive& ar) {
        CTime t;
        COleDateTime d;
        CRect r;
        ar >> t >> d >> r;
        EXPECT_EQ(t.GetTime(), 0x0102030405LL);
        EXPECT_TRUE(d == when);
        EXPECT_TRUE(r == CRect(1, -2, 3, 4));
    });
}

TEST(Archive, CountsUseTheWordOrEscapedDwordForm) {
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteCount(3); }), (Bytes{3, 0}));
    // 0xFFFF cannot go as a plain WORD, because that value announces the DWORD form; the count
    // therefore takes six bytes.
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteCount(0xFFFF); }), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
}

TEST(Archive, TextLinesAreUtf16WithCrLf) {
    // WriteString adds nothing of its own: no mark, no length and no line end, and a bare LF is
    // not widened to CR LF.
    Bytes b = Store([](CArchive& ar) {
        ar.WriteString(L"第一\r\n");
        ar.WriteString(L"two\n");
        ar.WriteString(L"last");
    });
    EXPECT_EQ(b, Utf16(L"第一\r\ntwo\nlast"));
    Load(b, [](CArchive& ar) {
        CString line;
        std::vector<std::wstring> lines;
        // ReadString drops either kind of line end, and the last line counts although no line end
        // follows it.
        while (ar.ReadString(line))
            lines.push_back(line.str());
        EXPECT_EQ(lines, (std::vector<std::wstring>{L"第一", L"two", L"last"}));
    });
}

TEST(Archive, LoadingArchiveRefusesWritesAndViceVersa) {
    EXPECT_EQ(LoadCause(Bytes{1, 2}, [](CArchive& ar) { ar << 1; }), CArchiveException::readOnly);
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    int x = 0;
    try {
        ar >> x;
        ADD_FAILURE();
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
        e->Delete();
    }
}

// ---- run-time classes and object tags ---------------------------------------------

class CShape : public CObject {
    DECLARE_SERIAL(CShape)
public:
    int m_size = 0;
    UINT m_loadedSchema = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_size;
        } else {
            // This is the schema stored with the object's own class, so a CCircle records 2 here
            // although CShape is at 1.
            m_loadedSchema = ar.GetObjectSchema();
            ar >> m_size;
        }
    }
};
// Without VERSIONABLE_SCHEMA a differing schema is refused; a stream that says 3 raises badSchema.
IMPLEMENT_SERIAL(CShape, CObject, 1)

class CCircle : public CShape {
    DECLARE_SERIAL(CCircle)
public:
    CShape* m_pNext = nullptr; // not owned
    void Serialize(CArchive& ar) override {
        CShape::Serialize(ar);
        if (ar.IsStoring())
            ar << m_pNext;
        else
            ar >> m_pNext;
    }
};
// The flag lets an older schema load. The stream carries the bare number 2 without it.
IMPLEMENT_SERIAL(CCircle, CShape, 2 | VERSIONABLE_SCHEMA)

class CPlain : public CObject {
    // Gives a name and a parent for IsKindOf, but no way to create an instance.
    DECLARE_DYNAMIC(CPlain)
};
IMPLEMENT_DYNAMIC(CPlain, CObject)

class CMade : public CObject {
    DECLARE_DYNCREATE(CMade)
};
IMPLEMENT_DYNCREATE(CMade, CObject)

TEST(RuntimeClass, NamesParentsAndCreation) {
    CCircle c;
    EXPECT_STREQ(c.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_TRUE(c.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(c.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(CShape().IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(c.IsSerializable());
    EXPECT_FALSE(CPlain().IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CPlain)->CreateObject(), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, static_cast<CObject*>(&c)), &c);
    CShape s;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, static_cast<CObject*>(&s)), nullptr);

    for (const char* name : {"CMade", "CCircle"}) {
        CObject* p = CRuntimeClass::CreateObject(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, name);
        delete p;
    }
    EXPECT_EQ(CRuntimeClass::FromName(L"CShape"), RUNTIME_CLASS(CShape));
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(L"CPlain"), nullptr); // not creatable, not registered

    // The walk over the registered classes sees the creatable ones only.
    std::vector<std::string> walked;
    // The callback captures nothing and reaches the vector through the context pointer, so it can
    // be passed as a plain function.
    AfxForEachRuntimeClass(
        [](CRuntimeClass* cls, void* context) {
            static_cast<std::vector<std::string>*>(context)->push_back(cls->m_lpszClassName);
        },
        &walked);
    for (const char* name : {"CMade", "CCircle", "CShape"})
        EXPECT_NE(std::find(walked.begin(), walked.end(), name), walked.end()) << name;
    EXPECT_EQ(std::find(walked.begin(), walked.end(), "CPlain"), walked.end());

    afxDump.Clear();
    afxDump << &c;
    EXPECT_NE(std::string(afxDump.GetText()).find("CCircle"), std::string::npos);
#ifndef NDEBUG
    TRACE(L"n=%d %s\n", 5, L"断面");
    EXPECT_NE(std::string(afxDump.GetText()).find("n=5 "), std::string::npos);
#endif
}

Bytes Word(unsigned w) {
    return {static_cast<unsigned char>(w & 0xFF), static_cast<unsigned char>(w >> 8)};
}
Bytes Dword(unsigned d) {
    return {static_cast<unsigned char>(d), static_cast<unsigned char>(d >> 8),
            static_cast<unsigned char>(d >> 16), static_cast<unsigned char>(d >> 24)};
}
// No terminator, because a name in the stream follows its length.
Bytes Ascii(const char* s) {
    return Bytes(s, s + std::strlen(s));
}

TEST(Archive, ObjectTagsWithClassAndObjectBackReferences) {
    CShape a;
    a.m_size = 7;
    CShape b;
    b.m_size = 8;
    CCircle c;
    c.m_size = 9;
    c.m_pNext = &a;
    // Classes and objects draw their indexes from one counter, and an object written before is
    // recognised, so a appears in full once and as a bare tag after that.
    Bytes bytes = Store([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(nullptr) << &c; });
    // a: new class CShape (index 1), object index 2; b: class ref 0x8001,
    // object 3; a again: object ref 2; null; c: new class CCircle (index 4,
    // schema 2), object 5, whose m_pNext is object ref 2.
    const Bytes want =
        Cat({Word(0xFFFF), Word(1), Word(6), Ascii("CShape"), Dword(7), Word(0x8001), Dword(8), Word(2),
             Word(0), Word(0xFFFF), Word(2), Word(7), Ascii("CCircle"), Dword(9), Word(2)});
    EXPECT_EQ(bytes, want);

    Load(bytes, [](CArchive& ar) {
        CShape *a1, *b1, *a2, *n;
        CCircle* c1;
        ar >> a1 >> b1 >> a2 >> n >> c1;
        ASSERT_TRUE(a1 && b1 && c1);
        EXPECT_EQ(a1, a2);
        EXPECT_EQ(n, nullptr);
        EXPECT_EQ(a1->m_size, 7);
        EXPECT_EQ(b1->m_size, 8);
        EXPECT_EQ(c1->m_size, 9);
        EXPECT_EQ(c1->m_pNext, a1);
        EXPECT_EQ(a1->m_loadedSchema, 1u);
        EXPECT_EQ(c1->m_loadedSchema, 2u);
        // a2 and c1->m_pNext are the same object as a1, and n is null, so only three deletes
        // follow; deleting a2 too would free a1 twice.
        delete a1;
        delete b1;
        delete c1;
    });
}

TEST(Archive, MalformedObjectTagsRaiseTheirCause) {
    // A valid first object: its class takes index 1 and it takes index 2. The tags appended below
    // are therefore wrong by kind (0x8002 calls object 2 a class, 1 calls the class an object) or
    // beyond what exists (5).
    const Bytes shape = Cat({Word(0xFFFF), Word(1), Word(6), Ascii("CShape"), Dword(7)});
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // The too-long name has no characters after its length of 200, so badClass shows that the
    // length is refused before the name is read.
    const Case cases[] = {
        {"unknown class", Cat({Word(0xFFFF), Word(1), Word(5), Ascii("CNone"), Dword(1)}),
         CArchiveException::badClass},
        {"class name too long", Cat({Word(0xFFFF), Word(1), Word(200)}), CArchiveException::badClass},
        {"other schema", Cat({Word(0xFFFF), Word(3), Word(6), Ascii("CShape"), Dword(7)}),
         CArchiveException::badSchema},
        {"object never written", Cat({shape, Word(5)}), CArchiveException::badIndex},
        {"class ref to an object", Cat({shape, Word(0x8002)}), CArchiveException::badIndex},
        {"object ref to a class", Cat({shape, Word(1)}), CArchiveException::badIndex},
        {"truncated object", Cat({Word(0xFFFF), Word(1), Word(6), Ascii("CShape"), Word(7)}),
         CArchiveException::endOfFile},
        {"truncated name", Cat({Word(0xFFFF), Word(1), Word(6), Ascii("CSh")}), CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        int cause = LoadCause(c.bytes, [](CArchive& ar) {
            CObject* first = ar.ReadObject(nullptr);
            CObject* second = nullptr;
            try {
                second = ar.ReadObject(nullptr);
            } catch (...) {
                // The first object was already handed over, so this lambda frees it; the rethrow
                // lets LoadCause see the cause.
                delete first;
                throw;
            }
            delete first;
            if (second != first) delete second;
        });
        EXPECT_EQ(cause, c.cause) << c.what;
    }
    // An object of another class than the one asked for.
    EXPECT_EQ(LoadCause(shape, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CCircle)); }),
              CArchiveException::badClass);
    // A versionable class accepts an older schema.
    Load(Cat({Word(0xFFFF), Word(1), Word(7), Ascii("CCircle"), Dword(3), Word(0)}), [](CArchive& ar) {
        CCircle* c = nullptr;
        ar >> c;
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->m_loadedSchema, 1u);
        delete c;
    });
}

TEST(Archive, BigIndexesUseTheEscapedForm) {
    // Enough shapes to bring the last one to index 0x8000. A WORD tag has no room for it: bit 15
    // marks a class, and 0x7FFF is the sign that a DWORD follows.
    std::vector<CShape> shapes(0x7FFF);
    CCircle c1, c2;
    Bytes bytes = Store([&](CArchive& ar) {
        for (auto& s : shapes)
            ar << &s;
        ar << &c1 << &c2 << &shapes.back();
    });
    // Indexes: class CShape 1, shapes 2..0x8000, class CCircle 0x8001,
    // c1 0x8002, c2 0x8003.
    const Bytes tail = Cat({Word(0xFFFF), Word(2), Word(7), Ascii("CCircle"), Dword(0), Word(0), Word(0x7FFF),
                            Dword(0x80008001), Dword(0), Word(0), Word(0x7FFF), Dword(0x8000)});
    // Keeps the start of the range below inside the vector. In the DWORD form the class mark moves
    // to bit 31, so class 0x8001 is written as 0x80008001.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);

    Load(bytes, [&](CArchive& ar) {
        std::vector<CObject*> got;
        for (std::size_t i = 0; i < shapes.size() + 3; ++i)
            got.push_back(ar.ReadObject(nullptr));
        EXPECT_EQ(got.back(), got[shapes.size() - 1]);
        EXPECT_TRUE(got[shapes.size()]->IsKindOf(RUNTIME_CLASS(CCircle)));
        EXPECT_TRUE(got[shapes.size() + 1]->IsKindOf(RUNTIME_CLASS(CCircle)));
        // The last entry repeats the last shape, so it goes before the loop deletes each object
        // once.
        got.pop_back();
        for (CObject* p : got)
            delete p;
    });
}

TEST(Archive, NamedCollectionsSerialiseCountAndElements) {
    CStringArray names;
    names.Add(L"甲");
    names.Add(L"b");
    Bytes b = Store([&](CArchive& ar) { names.Serialize(ar); });
    EXPECT_EQ(b, Cat({Word(2), {0xFF, 0xFE, 0xFF, 0x01, 0x32, 0x75}, {0xFF, 0xFE, 0xFF, 0x01, 'b', 0}}));
    Load(b, [](CArchive& ar) {
        CStringArray back;
        back.Serialize(ar);
        ASSERT_EQ(back.GetSize(), 2);
        EXPECT_TRUE(back[0] == L"甲");
    });

    CMapStringToString map;
    map.SetAt(L"k1", L"v1");
    map.SetAt(L"k2", L"v2");
    CDWordArray words;
    words.Add(0x01020304);
    // The two collections lie end to end with nothing between them, so words comes back right only
    // when the map has consumed exactly what it wrote.
    Load(Store([&](CArchive& ar) {
             map.Serialize(ar);
             words.Serialize(ar);
         }),
         [](CArchive& ar) {
             CMapStringToString m;
             m.Serialize(ar);
             CString v;
             EXPECT_TRUE(m.Lookup(L"k2", v) && v == L"v2");
             CDWordArray w;
             w.Serialize(ar);
             EXPECT_EQ(w[0], 0x01020304u);
         });

    // A hostile element count is refused before anything is allocated.
    EXPECT_EQ(LoadCause(Cat({Word(0xFFFF), Dword(0x7FFFFFFF), Word(0)}),
                        [](CArchive& ar) {
                            CDWordArray w;
                            w.Serialize(ar);
                        }),
              CArchiveException::endOfFile);
}

// A holder that owns the object it read, to nest objects in one another.
class CNest : public CObject {
    DECLARE_SERIAL(CNest)
public:
    CObject* m_pChild = nullptr; // owned
    // Deleting the outermost object frees the whole chain, one destructor call inside another.
    ~CNest() override { delete m_pChild; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_pChild;
        else
            ar >> m_pChild;
    }
};
IMPLEMENT_SERIAL(CNest, CObject, 1)

// Objects a container read had made are freed when the read fails part-way:
// the sanitizer's leak check fails the run otherwise. The elements' data is
// cut off in the third element; the second element is a back-reference to the
// first (freed once).
TEST(Archive, ContainerReadThatFailsFreesTheObjectsItMade) {
    CShape a, c;
    a.m_size = 1;
    c.m_size = 3;
    // Each stream ends in the 4-byte size of its last object, so dropping 2 bytes leaves that
    // object half read.
    auto cut = [](Bytes b) {
        b.resize(b.size() - 2);
        return b;
    };
    CObArray arr;
    arr.Add(&a);
    arr.Add(&a);
    arr.Add(&c);
    CObList list;
    list.AddTail(&a);
    list.AddTail(&a);
    list.AddTail(&c);
    CMapStringToOb map;
    map.SetAt(L"a", &a);
    map.SetAt(L"b", &c);
    const Bytes arrBytes = cut(Store([&](CArchive& ar) { arr.Serialize(ar); }));
    const Bytes listBytes = cut(Store([&](CArchive& ar) { list.Serialize(ar); }));
    const Bytes mapBytes = cut(Store([&](CArchive& ar) { map.Serialize(ar); }));

    CObArray backArr;
    EXPECT_EQ(LoadCause(arrBytes, [&](CArchive& ar) { backArr.Serialize(ar); }),
              CArchiveException::endOfFile);
    // A failed read leaves the array empty, not holding pointers to objects that have been freed.
    EXPECT_EQ(backArr.GetSize(), 0);
    CObList backList;
    CShape kept; // what the list held before stays
    backList.AddTail(&kept);
    EXPECT_EQ(LoadCause(listBytes, [&](CArchive& ar) { backList.Serialize(ar); }),
              CArchiveException::endOfFile);
    // Only the elements of this read are taken back; kept lives on the stack, so freeing it would
    // be an error too.
    ASSERT_EQ(backList.GetCount(), 1);
    EXPECT_EQ(backList.GetHead(), &kept);
    CMapStringToOb backMap;
    EXPECT_EQ(LoadCause(mapBytes, [&](CArchive& ar) { backMap.Serialize(ar); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(backMap.GetCount(), 0);

    // Nested: an array holding a list that was read whole (with a shape and
    // a string array in it), then a shape cut off. The list holds its
    // elements without owning them, so they go with it.
    CObList inner;
    CStringArray strings;
    strings.Add(L"x");
    inner.AddTail(&a);
    inner.AddTail(&strings);
    CObArray outer;
    // inner comes first so that it is complete when the cut reaches c.
    outer.Add(&inner);
    outer.Add(&c);
    const Bytes nested = cut(Store([&](CArchive& ar) { ar.WriteObject(&outer); }));
    EXPECT_EQ(LoadCause(nested, [](CArchive& ar) { delete ar.ReadObject(nullptr); }),
              CArchiveException::endOfFile);

    // A map whose key comes twice with objects it made would orphan the
    // first: refused, and both freed.
    const Bytes twice = Store([&](CArchive& ar) {
        // Written by hand in the map's own form, a count and then key and object in turn, because
        // a map cannot hold one key twice.
        ar.WriteCount(2);
        for (CShape* s : {&a, &c}) {
            ar << CString(L"k");
            ar.WriteObject(s);
        }
    });
    CMapStringToOb dup;
    EXPECT_EQ(LoadCause(twice, [&](CArchive& ar) { dup.Serialize(ar); }), CArchiveException::badIndex);
    EXPECT_EQ(dup.GetCount(), 0);
}

// Each object nested in another's data takes stack: a small archive of deeply
// nested objects is refused instead of overflowing it.
TEST(Archive, ObjectNestingIsLimited) {
    auto chain = [](int depth) {
        std::vector<CNest> nests(static_cast<std::size_t>(depth));
        // The last one keeps a null child, so depth counts the objects: a depth of 3 links 0 to 1
        // and 1 to 2.
        for (int i = 0; i + 1 < depth; ++i)
            nests[static_cast<std::size_t>(i)].m_pChild = &nests[static_cast<std::size_t>(i) + 1];
        Bytes b = Store([&](CArchive& ar) { ar << &nests[0]; });
        // Without this the destructors would delete elements that live inside the vector.
        for (auto& n : nests)
            n.m_pChild = nullptr; // not owned here
        return b;
    };
    auto read = [](CArchive& ar) {
        // When the read throws, the delete below is skipped, so nothing here frees the part-built
        // chain; the archive has to.
        CNest* top = nullptr;
        ar >> top;
        delete top;
    };
    // The limit itself passes and one more fails. chain runs before LoadCause enters its try
    // block, so an exception while storing would escape instead of being taken for the expected
    // cause.
    EXPECT_EQ(LoadCause(chain(CArchive::kMaxObjectNesting), read), -1);
    EXPECT_EQ(LoadCause(chain(CArchive::kMaxObjectNesting + 1), read), CArchiveException::genericException);
}

} // namespace
