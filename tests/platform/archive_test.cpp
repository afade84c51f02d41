/*
 * Pins the byte format of the archive and its behaviour on bad input. Small storable classes are
 * written into a memory file and the result is compared with byte strings built by hand, then the
 * same bytes are loaded back. Classes and objects share one numbering in the order they first
 * appear, so the expected bytes of a reference depend on everything stored before it. Failures are
 * expected as exceptions with a definite cause. The last tests cut and alter a richer sample to
 * see that loading either succeeds or raises an archive or file exception.
 */
#include "platform/archive/archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/archive/file.h"
#include "platform/archive/mem_file.h"
#include "tests/common/test_env.h"

namespace {

// ---- a small family of storable classes ----------------------------------------------------

class CArchShape : public CObject {
  VEL_DECLARE_SERIAL(CArchShape)
 public:
  int m_value = 0;
  std::string m_text;
  void Serialize(CArchive& ar) override {
    // The stream carries no field names, so both branches must keep the same order: value, then
    // text. Classes derived from this one without their own Serialize write the same record.
    if (ar.IsStoring())
      ar << m_value << m_text;
    else
      ar >> m_value >> m_text;
  }
};
VEL_IMPLEMENT_SERIAL(CArchShape, CObject, 0)

class CArchText : public CArchShape {
  // Adds no fields, so its record differs from the shape's only in the class name.
  VEL_DECLARE_SERIAL(CArchText)
};
VEL_IMPLEMENT_SERIAL(CArchText, CArchShape, 0)

// A C++ subclass of the text whose record declares the shape as its base.
class CArchLabel : public CArchText {
  VEL_DECLARE_SERIAL(CArchLabel)
};
// Kind tests and typed reads go by the base named here, which is why a label is refused where a
// text is expected.
VEL_IMPLEMENT_SERIAL(CArchLabel, CArchShape, 0)

class CArchVersioned : public CObject {
  VEL_DECLARE_SERIAL(CArchVersioned)
};
// Schema 3 is part of the class tag in the file, and a record carrying another number is refused.
VEL_IMPLEMENT_SERIAL(CArchVersioned, CObject, 3)

class CArchDynamic : public CObject {
  // Can be created by name but is not serializable, so a file that names it must be refused.
  VEL_DECLARE_DYNCREATE(CArchDynamic)
};
VEL_IMPLEMENT_DYNCREATE(CArchDynamic, CObject)

// Owns its children (a count and class-tagged objects) and refers to one object it does not own.
class CArchGroup : public CArchShape {
  VEL_DECLARE_SERIAL(CArchGroup)
 public:
  std::vector<std::unique_ptr<CObject>> m_children;
  const CObject* m_pLink = nullptr;

  void Serialize(CArchive& ar) override {
    CArchShape::Serialize(ar);
    if (ar.IsStoring()) {
      // The children are written before the link, so a link to one of them is only a back
      // reference by then.
      ar.WriteCount(m_children.size());
      for (const auto& child : m_children) ar << child.get();
      ar << m_pLink;
      return;
    }
    const DWORD n = ar.ReadCount();
    for (DWORD i = 0; i < n; ++i) {
      BOOL isNew;
      CObject* child = ar.ReadObject(RUNTIME_CLASS(CArchShape), &isNew);
      // An object that was already read has an owner elsewhere. Taking it as a child would delete
      // it twice, so a repeated reference is an error here. A null child is skipped without error.
      if (child && !isNew) AfxThrowArchiveException(CArchiveException::badIndex);
      if (child) m_children.emplace_back(child);
    }
    BOOL isNew;
    m_pLink = ar.ReadObject(nullptr, &isNew);
    // The link must name an object already loaded. A new one would belong to nobody, so it is
    // deleted before the exception is raised.
    if (isNew) {
      delete m_pLink;
      AfxThrowArchiveException(CArchiveException::badIndex);
    }
  }
};
VEL_IMPLEMENT_SERIAL(CArchGroup, CArchShape, 0)

// ---- helpers -------------------------------------------------------------------------------

using Bytes = std::vector<BYTE>;

// Runs the writer against a store archive and returns the bytes. The archive is closed first, so
// that what is still in its buffer reaches the file before Detach takes the contents. A small
// bufSize forces many flushes.
template <class F>
Bytes Store(F&& write, int bufSize = 4096) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, bufSize);
    write(ar);
    ar.Close();
  }
  return file.Detach();
}

// Runs the reader against a load archive over the bytes. Exceptions pass through to the caller,
// which is how the failure tests see their cause.
template <class F>
void Load(const Bytes& bytes, F&& read, int bufSize = 4096) {
  CMemFile file(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  CArchive ar(&file, CArchive::load, bufSize);
  read(ar);
}

// Takes ints so that numbers and character literals can be mixed in one list; each is narrowed to
// a byte.
Bytes B(std::initializer_list<int> list) { return Bytes(list.begin(), list.end()); }
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Copies the bytes unconverted, so text for the file must already be CP932, such as "\xB1" for a
// half-width kana.
Bytes S(std::string_view s) { return Bytes(s.begin(), s.end()); }
// The low n bytes of v, lowest first: Le(0x12345, 4) gives 45 23 01 00.
Bytes Le(uint64_t v, int n) {
  Bytes b;
  for (int i = 0; i < n; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
  return b;
}
// The tag of a class at its first appearance: FF FF, the schema and the name length as WORDs, then
// the name without a terminator. For "CArchShape" that is 16 bytes.
Bytes NewClass(std::string_view name, int schema = 0) {
  return B({0xFF, 0xFF}) + Le(schema, 2) + Le(name.size(), 2) + S(name);
}
// The record of a CArchShape: int value, then its string.
Bytes ShapeBody(int value, std::string_view text = "") {
  // The one-byte length holds only for texts of up to 254 bytes. With no text the record is 5
  // bytes long.
  Bytes b = Le(static_cast<uint32_t>(value), 4);
  b.push_back(static_cast<BYTE>(text.size()));
  return b + S(text);
}

// Reads one object and returns the cause of the archive exception, or none when it loads. The
// object is freed at once, and exceptions of other types pass through.
int LoadCause(const Bytes& bytes, const CRuntimeClass* expected = nullptr) {
  try {
    Load(bytes, [&](CArchive& ar) { std::unique_ptr<CObject> keep(ar.ReadObject(expected)); });
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::none;
}

// ---- run-time classes ----------------------------------------------------------------------

TEST(CRuntimeClass, KindTestsFollowTheDeclaredBases) {
  CArchLabel label;
  CArchText text;
  EXPECT_FALSE(label.IsKindOf(RUNTIME_CLASS(CArchText)));  // a C++ subclass, but not by declaration
  EXPECT_TRUE(label.IsKindOf(RUNTIME_CLASS(CArchShape)));
  EXPECT_TRUE(label.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_TRUE(text.IsKindOf(RUNTIME_CLASS(CArchShape)));
  EXPECT_FALSE(text.IsKindOf(RUNTIME_CLASS(CArchLabel)));
  EXPECT_EQ(label.GetRuntimeClass(), RUNTIME_CLASS(CArchLabel));
  EXPECT_EQ(RUNTIME_CLASS(CArchLabel)->m_nObjectSize, static_cast<int>(sizeof(CArchLabel)));
}

TEST(CRuntimeClass, RegistryFindsClassesByExactNameAndCreatesThem) {
  // The lookup compares the whole name exactly: other case or a trailing space finds nothing.
  EXPECT_EQ(CRuntimeClass::FromName("CArchGroup"), RUNTIME_CLASS(CArchGroup));
  EXPECT_EQ(CRuntimeClass::FromName("carchgroup"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("CArchGroup "), nullptr);
  std::unique_ptr<CObject> made(CRuntimeClass::FromName("CArchDynamic")->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CArchDynamic));
  EXPECT_FALSE(made->IsSerializable());
  EXPECT_TRUE(CArchGroup().IsSerializable());
}

// ---- fields --------------------------------------------------------------------------------

TEST(CArchive, ScalarsAreStoredLittleEndianInTheirWidths) {
  const Bytes bytes = Store([](CArchive& ar) {
    ar << BYTE(0x12) << 'c' << WORD(0x3456) << short(-2) << int(-3) << 0x89ABCDEFu << 1.5f << -2.0
       << int64_t(-4) << uint64_t(0x0102030405060708ull) << CPoint(1, -1) << CSize(2, 3) << CRect(4, 5, 6, 7);
  });
  const Bytes want = B({0x12, 'c',  0x56, 0x34, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB,
                        0x89, 0x00, 0x00, 0xC0, 0x3F, 0,    0,    0,    0,    0,    0,    0x00, 0xC0}) +
                     Le(static_cast<uint64_t>(-4), 8) + Le(0x0102030405060708ull, 8) + Le(1, 4) +
                     Le(0xFFFFFFFF, 4) + Le(2, 4) + Le(3, 4) + Le(4, 4) + Le(5, 4) + Le(6, 4) + Le(7, 4);
  EXPECT_EQ(bytes, want);

  Load(bytes, [](CArchive& ar) {
    BYTE b;
    char c;
    WORD w;
    short s;
    int i;
    unsigned u;
    float f;
    double d;
    int64_t l;
    uint64_t ul;
    CPoint p;
    CSize z;
    CRect r;
    ar >> b >> c >> w >> s >> i >> u >> f >> d >> l >> ul >> p >> z >> r;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(u, 0x89ABCDEFu);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.0);
    EXPECT_EQ(l, -4);
    EXPECT_EQ(ul, 0x0102030405060708ull);
    EXPECT_EQ(p, CPoint(1, -1));
    EXPECT_EQ(z, CSize(2, 3));
    EXPECT_EQ(r, CRect(4, 5, 6, 7));
    // Everything has been consumed by now, so one more byte must raise instead of giving a value.
    EXPECT_THROW(ar >> b, CArchiveException);
  });
}

TEST(CArchive, StringsTakeTheShortestLengthForm) {
  // One byte serves up to 254, then FF and a WORD up to 65533. The WORD 0xFFFE is left out because
  // FF FE FF marks a UTF-16 string, so a length of 65534 already takes the DWORD form.
  struct Case {
    size_t length;
    Bytes prefix;
  } cases[] = {
      {0, B({0x00})},
      {254, B({0xFE})},
      {255, B({0xFF, 0xFF, 0x00})},
      {65533, B({0xFF, 0xFD, 0xFF})},
      {65534, B({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {65535, B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
      {70000, B({0xFF, 0xFF, 0xFF}) + Le(70000, 4)},
  };
  for (const auto& c : cases) {
    const std::string text(c.length, 'x');
    // A small buffer makes long strings cross many refills.
    const Bytes bytes = Store([&](CArchive& ar) { ar << text; }, 64);
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix) << c.length;
    Load(
        bytes,
        [&](CArchive& ar) {
          std::string back;
          ar >> back;
          EXPECT_EQ(back, text);
        },
        64);
  }
}

TEST(CArchive, StringsAreCp932InTheFileAndUtf8InMemory) {
  const Bytes bytes = Store([](CArchive& ar) {
    ar << std::string("表ｱ€");
    ar.WriteStringBytes("\x95\x5C");
  });
  // The length counts CP932 bytes, not characters: two for the kanji, one for the kana and one for
  // the '?' that replaces the euro sign, which CP932 lacks. WriteStringBytes stores its two bytes
  // as they are.
  EXPECT_EQ(bytes, B({4, 0x95, 0x5C, 0xB1, '?', 2, 0x95, 0x5C}));
  Load(bytes, [](CArchive& ar) {
    std::string s;
    ar >> s;
    EXPECT_EQ(s, "表ｱ?");
    EXPECT_EQ(ar.ReadStringBytes(), "\x95\x5C");
  });
}

TEST(CArchive, ReadsTheUtf16StringsOfLaterFrameworkVersions) {
  Bytes longUnits;
  for (int i = 0; i < 300; ++i) longUnits.insert(longUnits.end(), {0x42, 0x30});  // あ
  // After the marker FF FE FF comes the length in UTF-16 units, with the same escapes as a byte
  // string. The first string has 5 units for 4 characters since the emoji takes a pair; the second
  // needs FF and a WORD for its 300.
  const Bytes bytes = B({0xFF, 0xFE, 0xFF, 5, 0x68, 0x88, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xD8}) +
                      B({0xFF, 0xFE, 0xFF, 0xFF}) + Le(300, 2) + longUnits +
                      B({0xFF, 0xFE, 0xFF, 1, 0x68, 0x88});
  Load(bytes, [](CArchive& ar) {
    std::string s;
    ar >> s;
    EXPECT_EQ(s, "表a😀\uFFFD");  // a pair, and a lone surrogate
    ar >> s;
    std::string want;
    for (int i = 0; i < 300; ++i) want += "あ";
    EXPECT_EQ(s, want);
    EXPECT_EQ(ar.ReadStringBytes(), "\x95\x5C");  // in CP932 when read without conversion
  });
}

TEST(CArchive, CountsAreAWordOrAnEscapedDword) {
  // The values sit on both sides of the limit: 0xFFFE still fits the WORD, while 0xFFFF is the
  // escape itself and so must be written as a DWORD after it.
  const size_t counts[] = {0, 0xFFFE, 0xFFFF, 0x12345};
  const Bytes bytes = Store([&](CArchive& ar) {
    for (size_t n : counts) ar.WriteCount(n);
  });
  EXPECT_EQ(bytes, B({0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF}) + Le(0x12345, 4));
  // Counts are checked against the bytes that follow them.
  Load(bytes + Bytes(0x12345), [&](CArchive& ar) {
    // The padding is exactly as long as the largest count, so the last one read is accepted with
    // no byte to spare.
    for (size_t n : counts) EXPECT_EQ(ar.ReadCount(), n);
  });
}

TEST(CArchive, LengthsBeyondTheRemainingBytesFailAtOnce) {
  const Bytes filler(100, 'x');
  // Each length claims more than what follows. The closest case is the last: a count of 0x65, or
  // 101, before 100 bytes of filler.
  struct Case {
    const char* what;
    Bytes bytes;
    bool count;
  } cases[] = {
      {"4 GB string", B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + filler, false},
      {"4 G UTF-16 units", B({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + filler, false},
      {"65000-byte string", B({0xFF, 0xE8, 0xFD}) + filler, false},
      {"string cut short", B({5, 'a', 'b'}), false},
      {"huge count", B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + filler, true},
      {"count beyond the data", B({0x65, 0x00}) + filler, true},
  };
  for (const auto& c : cases) {
    try {
      Load(c.bytes, [&](CArchive& ar) {
        if (c.count) {
          ar.ReadCount();
        } else {
          std::string s;
          ar >> s;
        }
      });
      ADD_FAILURE() << c.what;
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << c.what;
    }
  }
}

TEST(CArchive, UsingAnArchiveAgainstItsDirectionRaises) {
  CMemFile file;
  CArchive store(&file, CArchive::store);
  BYTE b;
  try {
    store >> b;
    FAIL();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
  }
  store.Close();
  CArchive load(&file, CArchive::load);
  try {
    load << b;
    FAIL();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
  }
  // Even a null object, which needs no class or record, may not be written to a loading archive.
  EXPECT_THROW(load.WriteObject(nullptr), CArchiveException);
}

// ---- object references ---------------------------------------------------------------------

TEST(CArchive, ObjectReferencesUseOneCounterForClassesAndObjects) {
  CArchShape a, b;
  a.m_value = 1;
  b.m_value = 2;
  CArchText t;
  t.m_value = 3;
  t.m_text = "ｱ";
  // A class reference has the high bit set and an object reference has not. Null is written as 0
  // and uses up no number, so the text's class is 4 although a null comes before it.
  const Bytes bytes =
      Store([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(nullptr) << &t << &t << &b; });
  const Bytes want = NewClass("CArchShape") + ShapeBody(1)           // class 1, object 2
                     + B({0x01, 0x80}) + ShapeBody(2)                // known class 1, object 3
                     + B({0x02, 0x00})                               // object 2 again
                     + B({0x00, 0x00})                               // null
                     + NewClass("CArchText") + ShapeBody(3, "\xB1")  // class 4, object 5
                     + B({0x05, 0x00, 0x03, 0x00});
  EXPECT_EQ(bytes, want);

  Load(bytes, [](CArchive& ar) {
    CObject *a1, *b1, *a2, *n, *t1, *t2, *b2;
    ar >> a1 >> b1 >> a2 >> n >> t1 >> t2 >> b2;
    // Only the first pointer to each object takes ownership. The repeated references give the same
    // address and would free it twice.
    std::unique_ptr<CObject> own[] = {std::unique_ptr<CObject>(a1), std::unique_ptr<CObject>(b1),
                                      std::unique_ptr<CObject>(t1)};
    EXPECT_EQ(a2, a1);
    EXPECT_EQ(b2, b1);
    EXPECT_EQ(t2, t1);
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(static_cast<CArchShape*>(b1)->m_value, 2);
    ASSERT_EQ(t1->GetRuntimeClass(), RUNTIME_CLASS(CArchText));
    EXPECT_EQ(static_cast<CArchText*>(t1)->m_text, "ｱ");
  });
}

TEST(CArchive, IndexesFromTheEscapeOnAreDwords) {
  // Classes and objects are numbered from 1; with the class first, object k has index k + 2.
  constexpr int kObjects = 40000;
  // A repeated reference is recognised by the object's address, so the vector gets its full size
  // first and does not grow while storing.
  std::vector<CArchShape> shapes(kObjects);
  CArchText t1, t2;
  const Bytes bytes = Store([&](CArchive& ar) {
    for (auto& s : shapes) ar << &s;
    ar << &shapes[0x7FFC] << &shapes[0x7FFD] << &shapes[kObjects - 1];
    ar << &t1 << &t2 << &shapes[0] << &t1;
  });
  const size_t shapeRecord = 5;
  // The first record has the full class tag, and each of the other 39999 has the two-byte
  // reference to class 1. That stays short however many objects follow, since it depends on the
  // class's own index.
  const size_t head = NewClass("CArchShape").size() + shapeRecord + (kObjects - 1) * (2 + shapeRecord);
  const Bytes tail(bytes.begin() + head, bytes.end());
  // Object 0x7FFC has index 0x7FFE, the last that fits a WORD. In the escaped form the class mark
  // moves from bit 15 to bit 31, as in the second text's reference to class 40002.
  const Bytes want = B({0xFE, 0x7F})                          // index 0x7FFE: still a WORD
                     + B({0xFF, 0x7F}) + Le(0x7FFF, 4)        // index 0x7FFF: escaped
                     + B({0xFF, 0x7F}) + Le(kObjects + 1, 4)  //
                     + NewClass("CArchText") + ShapeBody(0)   // class 40002, object 40003
                     + B({0xFF, 0x7F}) + Le(0x80000000u | (kObjects + 2), 4) + ShapeBody(0)  // object 40004
                     + B({0x02, 0x00})                                                       //
                     + B({0xFF, 0x7F}) + Le(kObjects + 3, 4);
  EXPECT_EQ(tail, want);

  Load(bytes, [&](CArchive& ar) {
    std::vector<std::unique_ptr<CObject>> read;
    for (int i = 0; i < kObjects; ++i) read.emplace_back(ar.ReadObject(RUNTIME_CLASS(CArchShape)));
    CObject *r1, *r2, *r3, *n1, *n2, *r4, *r5;
    ar >> r1 >> r2 >> r3 >> n1 >> n2 >> r4 >> r5;
    // Only the two texts are new objects; the other five pointers refer to objects already owned
    // by the vector or to the first text.
    read.emplace_back(n1);
    read.emplace_back(n2);
    EXPECT_EQ(r1, read[0x7FFC].get());
    EXPECT_EQ(r2, read[0x7FFD].get());
    EXPECT_EQ(r3, read[kObjects - 1].get());
    EXPECT_EQ(n2->GetRuntimeClass(), RUNTIME_CLASS(CArchText));
    EXPECT_NE(n1, n2);
    EXPECT_EQ(r4, read[0].get());
    EXPECT_EQ(r5, n1);
  });
}

TEST(CArchive, TypedReadsCheckTheKind) {
  CArchLabel label;
  // The second reference is only an index, so the text read checks the kind of an object that is
  // already loaded and not of a new record.
  const Bytes bytes = Store([&](CArchive& ar) { ar << &label << &label; });
  Load(bytes, [](CArchive& ar) {
    CArchShape* shape = nullptr;
    ar >> shape;
    std::unique_ptr<CObject> own(shape);
    EXPECT_EQ(shape->GetRuntimeClass(), RUNTIME_CLASS(CArchLabel));
    CArchText* text = nullptr;
    EXPECT_THROW(ar >> text, CArchiveException);  // a label is no text by its declaration
  });
}

TEST(CArchive, DamagedReferencesRaiseTheirCause) {
  // Each entry is wrong in one respect, so the cause shows which check caught it. The truncated
  // ones promise more than they hold: a name of 10 bytes with one present, and a 4-byte value with
  // two.
  struct Case {
    const char* what;
    Bytes bytes;
    int cause;
    const CRuntimeClass* expected;
  } cases[] = {
      {"unknown class", NewClass("CNoSuchClass") + ShapeBody(0), CArchiveException::badClass, nullptr},
      {"name differs in case", NewClass("carchshape") + ShapeBody(0), CArchiveException::badClass, nullptr},
      {"empty name", NewClass(""), CArchiveException::badClass, nullptr},
      {"overlong name", NewClass(std::string(200, 'C')), CArchiveException::badClass, nullptr},
      {"class that cannot be stored", NewClass("CArchDynamic", 0xFFFF), CArchiveException::badClass, nullptr},
      {"other kind than expected", NewClass("CArchShape") + ShapeBody(0), CArchiveException::badClass,
       RUNTIME_CLASS(CArchText)},
      {"label where a text is expected", NewClass("CArchLabel") + ShapeBody(0), CArchiveException::badClass,
       RUNTIME_CLASS(CArchText)},
      {"schema of another version", NewClass("CArchShape", 1) + ShapeBody(0), CArchiveException::badSchema,
       nullptr},
      {"versioned class at schema 0", NewClass("CArchVersioned", 0), CArchiveException::badSchema, nullptr},
      {"class index never given", B({0x01, 0x80}), CArchiveException::badIndex, nullptr},
      {"class index 0", B({0x00, 0x80}), CArchiveException::badIndex, nullptr},
      {"object index never given", B({0x05, 0x00}), CArchiveException::badIndex, nullptr},
      {"escaped index never given", B({0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}), CArchiveException::badIndex,
       nullptr},
      {"cut inside the class name", B({0xFF, 0xFF, 0, 0, 10, 0, 'C'}), CArchiveException::endOfFile, nullptr},
      {"cut inside the record", NewClass("CArchShape") + B({1, 2}), CArchiveException::endOfFile, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadCause(c.bytes, c.expected), c.cause) << c.what;
  // The same class at its own schema 3 loads, so the failure at schema 0 comes from the number
  // alone.
  EXPECT_EQ(LoadCause(NewClass("CArchVersioned", 3)), CArchiveException::none);
}

TEST(CArchive, IndexesOfTheWrongEntryKindAreRefused) {
  const Bytes first = NewClass("CArchShape") + ShapeBody(0);  // class 1, object 2
  // The second reference points at the object as a class, then at the class as an object.
  for (const Bytes& second : {B({0x02, 0x80}), B({0x01, 0x00}), B({0xFF, 0x7F, 0x02, 0x00, 0x00, 0x80})}) {
    try {
      Load(first + second, [](CArchive& ar) {
        // Ownership is taken before the second read, so the object is freed when that read throws.
        std::unique_ptr<CObject> a(ar.ReadObject(nullptr));
        ar.ReadObject(nullptr);
      });
      ADD_FAILURE();
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
  }
}

TEST(CArchive, DeepNestingIsRefusedBeforeTheStackRunsOut) {
  // Groups inside groups, each holding one more: far deeper than any document.
  Bytes bytes = NewClass("CArchGroup") + ShapeBody(0) + B({1, 0});
  // One level is a reference to class 1, an empty shape record and a count of one child. The data
  // ends before any link is given, so a generic cause rather than endOfFile shows that a depth
  // limit stopped the reading.
  const Bytes level = B({0x01, 0x80}) + ShapeBody(0) + B({1, 0});
  for (int i = 0; i < 20000; ++i) bytes.insert(bytes.end(), level.begin(), level.end());
  EXPECT_EQ(LoadCause(bytes), CArchiveException::genericException);
}

// ---- through a real file -------------------------------------------------------------------

TEST(CArchive, StoresAndLoadsThroughAFileAndLeavesThePositionAfterWhatItRead) {
  vel::test::TempDir dir;
  const std::string path = (dir / "flat.vrs").string();
  CArchGroup group;
  group.m_text = std::string(300, 'g');
  auto* child = new CArchShape;
  child->m_text = "子";
  group.m_children.emplace_back(child);
  group.m_pLink = child;
  {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    // A 16-byte buffer makes the 300-byte text cross many flushes. The archive is closed before
    // the tail goes straight to the file, so the tail comes after all buffered data.
    CArchive ar(&file, CArchive::store, 16);
    ar << &group << int(0x5A5A5A5A);
    ar.Close();
    file.Write("tail", 4);
  }
  CFile file(path, CFile::modeRead);
  CArchive ar(&file, CArchive::load, 4096);
  CArchGroup* back = nullptr;
  ar >> back;
  std::unique_ptr<CArchGroup> own(back);
  int marker;
  ar >> marker;
  EXPECT_EQ(marker, 0x5A5A5A5A);
  ASSERT_EQ(back->m_children.size(), 1u);
  EXPECT_EQ(back->m_text, group.m_text);
  EXPECT_EQ(static_cast<CArchShape*>(back->m_children[0].get())->m_text, "子");
  EXPECT_EQ(back->m_pLink, back->m_children[0].get());
  // The whole file fits in the 4096-byte load buffer, yet the four tail bytes count as remaining.
  // Close must leave the file position just after the marker, or the direct read below would miss
  // them.
  EXPECT_EQ(ar.GetBytesRemaining(), 4u);
  ar.Close();
  char tail[4];
  EXPECT_EQ(file.Read(tail, 4), 4u);
  EXPECT_EQ(std::string(tail, 4), "tail");
}

// ---- robustness ----------------------------------------------------------------------------

Bytes SampleArchive() {
  // Builds a tree that uses most of the format: a text with an escaped length, half-width kana, a
  // nested group, three derived classes and links across levels.
  CArchGroup root;
  root.m_value = 7;
  root.m_text = "ルート ﾃｽﾄ";
  for (int i = 0; i < 3; ++i) {
    auto* s = new CArchShape;
    s->m_value = i;
    s->m_text = std::string(i == 1 ? 300 : 3, 'a' + i);
    root.m_children.emplace_back(s);
  }
  auto* inner = new CArchGroup;
  inner->m_children.emplace_back(new CArchText);
  inner->m_children.emplace_back(new CArchLabel);
  // This object is an earlier child of the root, so it has been stored by the time the inner group
  // refers to it.
  inner->m_pLink = root.m_children[1].get();
  root.m_children.emplace_back(inner);
  // A link to itself works only if an object gets its number before its record is written or read;
  // otherwise the reference would start the root anew.
  root.m_pLink = &root;
  return Store([&](CArchive& ar) {
    ar << &root;
    ar.WriteCount(2);
    ar << std::string("末尾");
    ar << int(-1);
  });
}

// Loads what SampleArchive stores; on success stores the result again.
void LoadSample(const Bytes& bytes) {
  Load(bytes, [](CArchive& ar) {
    CArchShape* root = nullptr;
    ar >> root;
    // Ownership is taken before the remaining fields are read, so a later exception still frees
    // the whole tree.
    std::unique_ptr<CArchShape> own(root);
    const DWORD n = ar.ReadCount();
    std::string s;
    ar >> s;
    int end;
    ar >> end;
    // Storing the result again visits every loaded object and link, which brings out a bad pointer
    // that loading alone would not touch. The bytes are discarded.
    Store([&](CArchive& out) { out << root << static_cast<unsigned>(n) << s << end; });
  });
}

TEST(CArchive, TruncatedArchivesFailCleanly) {
  const Bytes bytes = SampleArchive();
  // The full sample must load first, otherwise the failures below would prove nothing. Every
  // shorter length must fail, even one byte short, because the archive ends with a 4-byte int.
  ASSERT_NO_THROW(LoadSample(bytes));
  for (size_t len = 0; len < bytes.size(); ++len) {
    try {
      LoadSample(Bytes(bytes.begin(), bytes.begin() + len));
      ADD_FAILURE() << "loaded at length " << len;
    } catch (const CArchiveException& e) {
      EXPECT_NE(e.m_cause, CArchiveException::none);
    }
  }
}

TEST(CArchive, MutatedArchivesLoadOrFailCleanly) {
  const Bytes bytes = SampleArchive();
  // A fixed seed gives the same 400 mutations on every run. An added or removed call of the
  // generator changes all that come after it.
  std::mt19937 rng(20240611);
  int loaded = 0;
  for (int round = 0; round < 400; ++round) {
    Bytes m = bytes;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = rng() % m.size();
      switch (rng() % 3) {
        case 0:
          m[at] = static_cast<BYTE>(rng());
          break;
        case 1:
          m[at] ^= static_cast<BYTE>(1u << (rng() % 8));
          break;
        default:
          // The extremes are chosen often because FF begins the escaped lengths and zero bytes
          // make null references and empty strings.
          m[at] = (rng() % 2) ? 0xFF : 0x00;
          break;
      }
    }
    try {
      // Either outcome is accepted, but only these two exception types count as a clean failure;
      // another type leaves the loop and fails the test.
      LoadSample(m);
      ++loaded;
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {
    }
  }
  EXPECT_GT(loaded, 0);  // some mutations only touch values
}

}  // namespace
