// The TrueType-outline faces installed on the machine, as fontconfig lists them, and the choice of
// the face that a LOGFONT's name and style ask for.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/types.h"

// One installed face (one file, or one face of a collection).
struct InstalledFace {
  std::string file;
  int index = 0;
  // The family name the face is listed under: its Japanese name when it has one (the program's
  // user interface is Japanese, and so are the names Windows lists there), else its legacy family.
  std::string family;
  std::string foldedFamily;  // family as FoldFaceName folds it
  int weight = 400;          // OpenType scale, 100-900
  int slant = 0;             // 0 upright, 100 italic, 110 oblique (fontconfig's values)
  int width = 100;           // percent of normal
  bool japanese = false;
  // The character sets whose languages the face covers, as fontconfig finds them from its
  // character map (ANSI_CHARSET, SHIFTJIS_CHARSET, ...), in the order of CharSetScripts.
  std::vector<BYTE> charSets;
};

// A character set with the name the font lists give it and the languages a face must cover to
// count as supporting it.
struct CharSetScript {
  BYTE charSet;
  const char* script;
  const char* langs[3];
};
// Every character set a face can be listed with, Western first.
const std::vector<CharSetScript>& CharSetScripts();

class CFontCatalog {
 public:
  // Built on first use from the fontconfig configuration of the process.
  static const CFontCatalog& Instance();

  // The face installed under the family name (any of its names, folded as FoldFaceName folds),
  // in the style nearest to weight and italic; nullptr when no face has that family.
  const InstalledFace* FindFamily(std::string_view faceName, LONG weight, bool italic) const;

  // The face a LOGFONT face name (without "@") gets: an installed family of that name, else the
  // faces of the alias table, else the default gothic, else any Japanese face, else any face;
  // nullptr only when no TrueType face is installed at all.
  const InstalledFace* Resolve(std::string_view faceName, LONG weight, bool italic) const;

  const std::vector<InstalledFace>& Faces() const { return faces_; }

 private:
  CFontCatalog();
  const InstalledFace* Best(const std::vector<size_t>& candidates, const std::string& folded, LONG weight,
                            bool italic) const;

  std::vector<InstalledFace> faces_;
  std::unordered_map<std::string, std::vector<size_t>> byFamily_;  // folded name -> faces_
};
