#pragma once

#include <random>
#include <string>
#include <string_view>

namespace vel::test {

// A copy of bytes with 1 to maxEdits random edits: a byte replaced, a byte of alphabet inserted,
// or a short run erased. For seeded robustness rounds over file readers.
inline std::string MutateBytes(std::string bytes, std::mt19937& rng, std::string_view alphabet, int maxEdits) {
  const int edits = 1 + static_cast<int>(rng() % static_cast<unsigned>(maxEdits));
  for (int e = 0; e < edits && !bytes.empty(); ++e) {
    const size_t at = rng() % bytes.size();
    switch (rng() % 3) {
      case 0:
        bytes[at] = static_cast<char>(rng());
        break;
      case 1:
        bytes.insert(at, 1, alphabet[rng() % alphabet.size()]);
        break;
      default:
        bytes.erase(at, 1 + rng() % 4);
        break;
    }
  }
  return bytes;
}

}  // namespace vel::test
