/*
 * Fills a combo box with the machine's TrueType faces and paints each item in a font able to show
 * its text. FillFonts builds one FontEntry per face and script, and each item's data points to its
 * entry, which m_entries owns; entries and items must therefore be emptied together. CompareItem
 * orders the items by text, and DrawItem asks FaceShowing for a face that has glyphs for the text.
 * FaceShowing remembers its answers for the life of the process.
 */
#include "shell/font_combo_box.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/base/codec.h"
#include "platform/fonts/font_catalog.h"
#include "platform/fonts/font_enum.h"
#include "platform/fonts/realized_font.h"
#include "platform/framework/sys_metrics.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/sys_color.h"

void CFontComboBox::FillFonts(CDC*, BOOL bReset) {
  std::string current;
  // The text is read before the reset, which would lose it, and is selected again at the end.
  GetText(current);
  if (bReset) {
    ResetContent();
    m_entries.clear();
  }
  // The faces of the machine, not of a device: every DC here measures with the same fonts.
  const bool bDoubleByte = GetSystemMetrics(SM_DBCSENABLED) != 0;
  // Entries wait here until their items exist, since an item's text depends on how often its face
  // occurs in the whole enumeration.
  std::vector<std::unique_ptr<FontEntry>> work;
  for (const FontFamilyInfo& info : EnumFontScripts()) {
    if (info.fontType != TRUETYPE_FONTTYPE || info.lf.lfCharSet == MAC_CHARSET) continue;
    // Names that begin with '@' are the variants for vertical writing; on a double-byte system
    // they are left out.
    if (bDoubleByte && !info.lf.lfFaceName.empty() && info.lf.lfFaceName[0] == '@') continue;
    auto entry = std::make_unique<FontEntry>();
    entry->face = info.lf.lfFaceName;
    entry->script = info.script;
    entry->charSet = info.lf.lfCharSet;
    entry->pitchAndFamily = info.lf.lfPitchAndFamily;
    work.push_back(std::move(entry));
  }
  std::map<std::string, int> count;
  for (const auto& entry : work) ++count[entry->face];
  for (auto& entry : work) {
    std::string text = entry->face;
    // A face found twice, with the scripts Western and Greek, gives "Name (Western)" and "Name
    // (Greek)"; a face found once is listed by its bare name.
    if (count[entry->face] > 1 && !entry->script.empty()) text += " (" + entry->script + ")";
    const int at = AddString(text.c_str());
    // An entry whose item could not be added stays in work and is freed at the end of the
    // function.
    if (at < 0) continue;
    // The item gets the address of the heap object. Moving the unique_ptr into m_entries, or
    // growing that vector, does not change this address.
    SetItemData(at, reinterpret_cast<DWORD_PTR>(entry.get()));
    m_entries.push_back(std::move(entry));
  }
  SelectText(current.c_str(), FALSE);
}

const FontEntry* CFontComboBox::GetEntry(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return reinterpret_cast<const FontEntry*>(GetItemData(nIndex));
}

BOOL CFontComboBox::PreTranslateMessage(MSG* pMsg) {
  // Enter applies the face and leaves the focus here.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) return NotifyBar();
  return CToolComboBox::PreTranslateMessage(pMsg);
}

void CFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  CRect rc;
  GetWindowRect(&rc);
  lpMeasureItemStruct->itemWidth = static_cast<UINT>(rc.Width());
  // Items are at least 15 high: a creation height of 12 gives 15, one of 20 stays 20.
  lpMeasureItemStruct->itemHeight = static_cast<UINT>(std::max(s_nCreateHeight, 15));
}

int CFontComboBox::CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
  // The items' texts in the order of the locale's collation.
  auto text = [this](UINT id, ULONG_PTR data) {
    // An ID of -1 marks text that is not an item of the list; it is compared by the face in its
    // entry, or as empty text when it has none.
    if (id != static_cast<UINT>(-1) && static_cast<int>(id) < GetCount())
      return GetLBText(static_cast<int>(id));
    const auto* entry = reinterpret_cast<const FontEntry*>(data);
    return entry ? entry->face : std::string();
  };
  const int c = std::strcoll(text(lpCompareItemStruct->itemID1, lpCompareItemStruct->itemData1).c_str(),
                             text(lpCompareItemStruct->itemID2, lpCompareItemStruct->itemData2).c_str());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

namespace {

// Whether the face the LOGFONT draws in holds every character of the text (spaces aside): a
// glyph with no contours for a visible character is a blank the face puts in its place.
bool HoldsText(const LOGFONT& lf, const std::string& text) {
  const std::shared_ptr<const CRealizedFont> font = CRealizedFont::Create(lf);
  if (!font) return false;
  for (size_t i = 0; i < text.size();) {
    char32_t ch = 0;
    const size_t n = DecodeUtf8(text, i, ch);
    // A length of zero means that nothing could be decoded. Without this return the position would
    // stay put and the loop would never end.
    if (n == 0) return false;
    i += n;
    if (ch <= U' ' || ch == U'\u3000' || ch == U'\u00A0') continue;
    const std::shared_ptr<const GlyphData> glyph = font->GetCharOutlinePoints(ch);
    if (!glyph || glyph->contourEnds.empty()) return false;
  }
  return true;
}

}  // namespace

std::string CFontComboBox::FaceShowing(const LOGFONT& listFont, const std::string& text,
                                       const std::string& itemFace) {
  // Asked again at every paint of the list: each text's answer is kept.
  static std::unordered_map<std::string, std::string> s_known;
  // The line breaks keep the three parts apart, so that different combinations cannot run together
  // into one key. Size and weight are not in the key: one answer serves them all.
  const std::string key = listFont.lfFaceName + '\n' + itemFace + '\n' + text;
  if (const auto it = s_known.find(key); it != s_known.end()) return it->second;
  std::string face = listFont.lfFaceName;
  if (!HoldsText(listFont, text)) {
    LOGFONT lf = listFont;
    // With the default character set, the list font's own set does not steer the choice away from
    // the named candidate.
    lf.lfCharSet = DEFAULT_CHARSET;
    // The item's own face is tried first, then the upright faces of weight 400 in catalog order;
    // the first that holds the text wins.
    std::vector<std::string> candidates{itemFace};
    for (const InstalledFace& installed : CFontCatalog::Instance().Faces())
      if (installed.weight == 400 && installed.slant == 0) candidates.push_back(installed.family);
    for (const std::string& candidate : candidates) {
      if (candidate.empty() || candidate[0] == '@') continue;
      lf.lfFaceName = candidate;
      if (HoldsText(lf, text)) {
        face = candidate;
        break;
      }
    }
  }
  // The list's own face is stored too when no candidate fits, so the costly search through the
  // catalog is not repeated at the next paint.
  s_known.emplace(key, face);
  return face;
}

void CFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // An ID of -1 comes with an empty list, which has no text to draw.
  if (static_cast<int>(lpDrawItemStruct->itemID) < 0) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!pDC) return;
  CRect rc(lpDrawItemStruct->rcItem);
  if (lpDrawItemStruct->itemState & ODS_FOCUS) pDC->DrawFocusRect(&rc);
  // The saved state brings back the colours and, above all, the font: RestoreDC takes showing out
  // of the DC before its destructor runs at the end of the function.
  const int saved = pDC->SaveDC();
  if (lpDrawItemStruct->itemState & ODS_SELECTED) {
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_HIGHLIGHT));
    pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    pDC->FillSolidRect(&rc, pDC->GetBkColor());
  }
  pDC->SetBkMode(TRANSPARENT);
  const std::string text = GetLBText(static_cast<int>(lpDrawItemStruct->itemID));
  // A text the list's font cannot show is written in a face that holds its characters.
  LOGFONT lf{};
  if (CFont* pListFont = pDC->GetCurrentFont()) pListFont->GetLogFont(&lf);
  const FontEntry* entry = GetEntry(static_cast<int>(lpDrawItemStruct->itemID));
  const std::string face = FaceShowing(lf, text, entry ? entry->face : std::string());
  CFont showing;
  if (face != lf.lfFaceName) {
    LOGFONT other = lf;
    other.lfFaceName = face;
    other.lfCharSet = DEFAULT_CHARSET;
    // If the font cannot be created, the text is drawn in the list's own font.
    if (showing.CreateFontIndirect(&other)) pDC->SelectObject(&showing);
  }
  pDC->TextOut(rc.left, rc.top, text);
  pDC->RestoreDC(saved);
}

void CFontComboBox::OnDestroy() {
  CToolComboBox::OnDestroy();
  // The entries go only after the base class has handled the destruction, as the items point to
  // them until then.
  m_entries.clear();
}
