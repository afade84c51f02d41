#include "platform/base/types.h"

#include <cstdlib>
#include <limits>

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  int64_t q = product / c;
  const int64_t rem = product % c;
  // Round half away from zero: compare twice the remainder with the divisor.
  if (std::llabs(rem) * 2 >= std::llabs(static_cast<int64_t>(c))) q += ((product < 0) != (c < 0)) ? -1 : 1;
  if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(q);
}
