/*
 * Counts the objects a step would add and tests where they would lie, then turns both answers into
 * one refusal. Counts are kept in 64 bits, a product that overflows becomes the largest value and
 * grid edges are worked out in doubles, so a huge request cannot wrap round to a small one.
 */
#include "view/mass_copy_limits.h"

#include <algorithm>
#include <limits>

#include "model/obj_group.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"

namespace {

constexpr UINT IDS_TOO_MANY_OBJECTS = 59930;
constexpr UINT IDS_TOO_LARGE = 59931;

}  // namespace

int64_t ObjectsInCopy(const CDrawObj* pObj) {
  if (!pObj) return 0;
  int64_t n = 1;
  // Groups nest and each level counts itself: a group of two shapes and an inner group of three
  // gives 1 + 2 + (1 + 3) = 7.
  if (const auto* pGroup = dynamic_cast<const CObjGroup*>(pObj))
    for (const CDrawObj* pMember : pGroup->m_members) n += ObjectsInCopy(pMember);
  return n;
}

int64_t ObjectsInCopies(const CDrawObjList& objects) {
  int64_t n = 0;
  for (const CDrawObj* pObj : objects) n += ObjectsInCopy(pObj);
  return n;
}

bool InCoordinateRange(int64_t lo, int64_t hi) {
  return lo >= std::numeric_limits<int32_t>::min() && hi <= std::numeric_limits<int32_t>::max();
}

bool GridInCoordinateRange(const RECT& first, int64_t stepX, int64_t stepY, int64_t columns, int64_t rows) {
  if (columns < 1 || rows < 1) return true;
  // The cells' edges run between those of the first cell and of the last one in each direction.
  // In doubles, so that no product overflows: they are exact up to 2^53, far beyond the range.
  const double lastX = double(columns - 1) * double(stepX), lastY = double(rows - 1) * double(stepY);
  const double l = std::min(first.left, first.right), r = std::max(first.left, first.right);
  const double t = std::min(first.top, first.bottom), b = std::max(first.top, first.bottom);
  auto inRange = [](double lo, double hi) {
    return lo >= std::numeric_limits<int32_t>::min() && hi <= std::numeric_limits<int32_t>::max();
  };
  // A negative step puts the last cell before the first: edges 0 to 10, step -20 and 3 columns
  // span -40 to 10.
  return inRange(std::min(l, l + lastX), std::max(r, r + lastX)) &&
         inRange(std::min(t, t + lastY), std::max(b, b + lastY));
}

int64_t SaturatingProduct(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_mul_overflow(a, b, &out)) return std::numeric_limits<int64_t>::max();
  return out;
}

BOOL RefuseMassCreation(int64_t objects, bool bInRange) {
  // The count comes first, so a step over both limits shows one message; exactly 100,000 objects
  // pass.
  if (objects > kMaxObjectsAtOnce) {
    AfxMessageBox(LoadResString(IDS_TOO_MANY_OBJECTS), MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
  }
  if (!bInRange) {
    AfxMessageBox(LoadResString(IDS_TOO_LARGE), MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
  }
  return FALSE;
}
