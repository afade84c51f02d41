// The list of the installed TrueType faces, drawn by the box itself: a face once per character
// set it supports, with the set's name as its script in parentheses when the face is listed more
// than once. Each item carries its face's entry.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "shell/tool_combo_box.h"

class CDC;

struct FontEntry {
  std::string face;
  std::string script;
  BYTE charSet = 0;
  BYTE pitchAndFamily = 0;
};

class CFontComboBox : public CToolComboBox {
 public:
  CFontComboBox() = default;

  // Lists the faces (pDC may be null: the screen's); with bReset the list is emptied first. The
  // text shown before stays selected (by its beginning) when the list has it.
  void FillFonts(CDC* pDC, BOOL bReset);
  // The entry of an item, or null.
  const FontEntry* GetEntry(int nIndex) const;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // The face an item's text is written in: the list's own font's face when it holds every
  // character of the text; else the item's face, when it does; else the first installed face that
  // does (the list's face when none does). So a Korean face's Hangul name shows in Hangul.
  static std::string FaceShowing(const LOGFONT& listFont, const std::string& text,
                                 const std::string& itemFace);

 protected:
  void OnDestroy() override;

 private:
  // The items' entries: the list owns them until the box goes.
  std::vector<std::unique_ptr<FontEntry>> m_entries;
};
