// Loads archive fields and objects from the input: each step's kind comes from the next input
// byte, so the fuzzer explores strings, counts, class tags and nested objects in any order.
// Whatever loads is stored again.
#include "platform/archive/archive.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive/mem_file.h"

namespace {

class CFuzzShape : public CObject {
  VEL_DECLARE_SERIAL(CFuzzShape)
 public:
  int m_value = 0;
  std::string m_text;
  // Both branches must move the same fields in the same order, or stored objects could not be read
  // back.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_value << m_text;
    else
      ar >> m_value >> m_text;
  }
};
VEL_IMPLEMENT_SERIAL(CFuzzShape, CObject, 0)

class CFuzzText : public CFuzzShape {
  VEL_DECLARE_SERIAL(CFuzzText)
};
VEL_IMPLEMENT_SERIAL(CFuzzText, CFuzzShape, 0)

class CFuzzLabel : public CFuzzText {
  VEL_DECLARE_SERIAL(CFuzzLabel)
};
VEL_IMPLEMENT_SERIAL(CFuzzLabel, CFuzzShape, 2)

class CFuzzGroup : public CFuzzShape {
  VEL_DECLARE_SERIAL(CFuzzGroup)
 public:
  // The group owns its children, whereas m_pLink only points to an object owned elsewhere.
  std::vector<std::unique_ptr<CObject>> m_children;
  const CObject* m_pLink = nullptr;
  void Serialize(CArchive& ar) override {
    CFuzzShape::Serialize(ar);
    if (ar.IsStoring()) {
      ar.WriteCount(m_children.size());
      for (const auto& c : m_children) ar << c.get();
      ar << m_pLink;
      return;
    }
    // The count is raw input, so nothing is reserved from it; a huge one ends when the archive
    // runs out of bytes and throws.
    const DWORD n = ar.ReadCount();
    for (DWORD i = 0; i < n; ++i) {
      BOOL isNew;
      CObject* c = ar.ReadObject(RUNTIME_CLASS(CFuzzShape), &isNew);
      // ReadObject can return an object that was loaded earlier. Taking it as a child would give
      // it a second owner and delete it twice, so only new objects are accepted.
      if (c && !isNew) AfxThrowArchiveException(CArchiveException::badIndex);
      if (c) m_children.emplace_back(c);
    }
    BOOL isNew;
    // A link may only refer back to an object already read; a new one would have no owner, so it
    // is freed and the load fails.
    m_pLink = ar.ReadObject(nullptr, &isNew);
    if (isNew) {
      delete m_pLink;
      AfxThrowArchiveException(CArchiveException::badIndex);
    }
  }
};
VEL_IMPLEMENT_SERIAL(CFuzzGroup, CFuzzShape, 0)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemFile file(std::string_view(reinterpret_cast<const char*>(data), size));
  // Declared outside the try, so what was loaded before an exception is still there to be stored.
  std::vector<std::unique_ptr<CObject>> owned;
  std::vector<const CObject*> refs;
  std::vector<std::string> strings;
  try {
    CArchive ar(&file, CArchive::load, 64);
    BYTE op;
    // At most 64 steps; a shorter input leaves the loop through the exception that reading past
    // its end raises.
    for (int step = 0; step < 64; ++step) {
      ar >> op;
      // A byte of 13 gives 13 % 6 = 1, the read restricted to CFuzzText.
      switch (op % 6) {
        case 0: {
          BOOL isNew;
          CObject* p = ar.ReadObject(nullptr, &isNew);
          // Only a new object gets an owner here, while refs also takes repeats, so storing meets
          // the same pointer more than once.
          if (isNew) owned.emplace_back(p);
          refs.push_back(p);
          break;
        }
        case 1: {
          BOOL isNew;
          CObject* p = ar.ReadObject(RUNTIME_CLASS(CFuzzText), &isNew);
          if (isNew) owned.emplace_back(p);
          refs.push_back(p);
          break;
        }
        case 2:
          strings.emplace_back();
          ar >> strings.back();
          break;
        case 3:
          strings.push_back(ar.ReadStringBytes());
          break;
        case 4:
          ar.ReadCount();
          break;
        default: {
          UINT schema;
          DWORD tag;
          ar.ReadClass(RUNTIME_CLASS(CFuzzShape), &schema, &tag);
          break;
        }
      }
    }
  } catch (const CException&) {
  }
  // Store what was read.
  CMemFile out;
  // Storing stands outside the try: an exception here is not swallowed and ends the run as a
  // failure.
  CArchive ar(&out, CArchive::store);
  for (const CObject* p : refs) ar << p;
  for (const auto& s : strings) ar << s;
  ar.Close();
  return 0;
}
