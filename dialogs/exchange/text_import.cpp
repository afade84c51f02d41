#include "dialogs/exchange/text_import.h"

#include <filesystem>
#include <system_error>

#include "dialogs/text_attribute.h"
#include "model/draw_doc.h"
#include "platform/archive/file.h"
#include "platform/base/codec.h"
#include "platform/base/path.h"
#include "platform/framework/message_box.h"
#include "platform/framework/paint_dc.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

constexpr UINT kFileNotFound = 59498;
constexpr LONG kImportCharGap = 7;   // percent
constexpr LONG kImportLineGap = 10;  // percent

// The length of the character at s[i] in held CP932 bytes: a lead byte takes a trail byte after it,
// anything else stands alone.
size_t Cp932CharLength(std::string_view s, size_t i) {
  if (IsLeadByte(static_cast<BYTE>(s[i])) && i + 1 < s.size() && IsTrailByte(static_cast<BYTE>(s[i + 1])))
    return 2;
  return 1;
}

// Bytes cut at the read limit may end inside a UTF-8 sequence; without that partial character the
// rest can still be UTF-8.
size_t Utf8Prefix(std::string_view bytes, bool cut) {
  if (IsValidUtf8(bytes)) return bytes.size();
  if (cut)
    for (size_t k = 1; k <= 3 && k < bytes.size(); ++k)
      if (IsValidUtf8(bytes.substr(0, bytes.size() - k))) return bytes.size() - k;
  return std::string_view::npos;
}

}  // namespace

CTextLineFile::CTextLineFile() = default;

CTextLineFile::~CTextLineFile() {
  if (m_bOpen) FreeLines();
}

BOOL CTextLineFile::Load(const std::string& path) {
  if (!Open(path)) return FALSE;
  ReadAllLines();
  return TRUE;
}

BOOL CTextLineFile::Open(const std::string& path) {
  if (m_bOpen) FreeLines();
  m_bOpen = FALSE;
  m_bytes.clear();
  // Only a plain file: a folder is no text, and reading a pipe or a device could wait for ever.
  std::error_code ec;
  if (std::filesystem::is_regular_file(ResolvePath(path), ec)) {
    CFile file;
    if (file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
      try {
        // One byte past the limit tells a file that was cut from one that ends there.
        m_bytes.resize(kTextReadLimitBytes + 1);
        m_bytes.resize(file.Read(m_bytes.data(), static_cast<UINT>(m_bytes.size())));
        m_bOpen = TRUE;
      } catch (const CException&) {
        m_bytes.clear();
      }
    }
  }
  if (!m_bOpen) {
    AfxMessageBox(LoadResString(kFileNotFound), MB_OK);
    return FALSE;
  }
  return TRUE;
}

void CTextLineFile::ReadAllLines() {
  if (!m_bOpen) return;
  const std::string bytes = std::move(m_bytes);
  m_bytes.clear();
  ReadLinesFrom(bytes);
}

void CTextLineFile::ReadLinesFrom(std::string_view bytes) {
  m_lines.clear();
  m_bOpen = TRUE;
  const bool cut = bytes.size() > kTextReadLimitBytes;
  if (cut) bytes = bytes.substr(0, kTextReadLimitBytes);
  const size_t utf8 = Utf8Prefix(bytes, cut);
  if (utf8 != std::string_view::npos) {
    bytes = bytes.substr(0, utf8);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  }
  while (!bytes.empty() && static_cast<int>(m_lines.size()) < kTextMaxLines) {
    // A line without its line feed; CR LF ends a line as LF does.
    const size_t end = bytes.find('\n');
    std::string_view raw = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string held = utf8 != std::string_view::npos ? Utf8ToCp932(raw) : std::string(raw);
    if (held.empty()) {
      m_lines.push_back(nullptr);
      continue;
    }
    // Pieces of at most kTextLinePieceBytes bytes, never parting a double-byte character.
    std::string_view rest(held);
    while (!rest.empty() && static_cast<int>(m_lines.size()) < kTextMaxLines) {
      size_t n = 0;
      while (n < rest.size()) {
        const size_t len = Cp932CharLength(rest, n);
        if (n + len > kTextLinePieceBytes) break;
        n += len;
      }
      m_lines.push_back(std::make_unique<std::string>(rest.substr(0, n)));
      rest.remove_prefix(n);
    }
  }
}

const std::string* CTextLineFile::GetLine(int index) const {
  if (index < 0 || index >= GetLineCount()) return nullptr;
  return m_lines[static_cast<size_t>(index)].get();
}

void CTextLineFile::FreeLines() {
  m_lines.clear();
  m_bytes.clear();
  m_bOpen = FALSE;
}

void AppendTextToObject(std::string* pChars, const std::string* pLine) {
  if (!pChars) return;
  if (pLine) {
    const std::string_view s(*pLine);
    for (size_t i = 0; i < s.size();) {
      const BYTE b = static_cast<BYTE>(s[i]);
      const size_t len = Cp932CharLength(s, i);
      bool keep = false;
      if (len == 2) {
        keep = Cp932CodeToUnicode(unsigned{b} << 8 | static_cast<BYTE>(s[i + 1])) != 0;
      } else {
        // Printable ASCII and the half-width katakana; a lead byte without its trail byte, a tab
        // and the control bytes are no characters of a text.
        keep = (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF);
      }
      if (keep) pChars->append(s.substr(i, len));
      i += len;
    }
  }
  pChars->push_back('\n');
}

CObjText* CreateTextObjectFromLines(CTextLineFile* pFile, int /*reserved*/, CDrawView* pView) {
  if (!pFile || !pFile->HasLines() || !pView) return nullptr;
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc || !pDoc->GetCurrentPage()) return nullptr;
  auto pTemp = std::make_unique<CObjText>();
  pTemp->m_position = CRect(0, 0, 0, 0);
  pTemp->m_charGap = kImportCharGap;
  pTemp->m_lineGap = kImportLineGap;
  pTemp->m_bVertical = pView->m_nTextDirection == 0 ? TRUE : FALSE;
  pTemp->m_bPen = TRUE;
  if (CMainFrame* pFrame = GetMainFrame()) {
    pTemp->m_logpen.lopnColor = pFrame->GetCurrentLineColor();
    pTemp->m_logbrush.lbColor = pFrame->GetCurrentFillColor();
    pTemp->m_bBrush = pFrame->GetNoFill() ? FALSE : TRUE;
  } else {
    pTemp->m_bBrush = TRUE;
  }
  // The characters go in at once, each with the current text settings as a typed one takes them,
  // and the lines are laid out once: typing them one by one lays the text out after each. A text
  // holds at most kMaxTextChars characters; what comes after is left out as the lines after the
  // last one read are.
  std::string chars;
  for (int i = 0; i < pFile->GetLineCount(); ++i) AppendTextToObject(&chars, pFile->GetLine(i));
  pTemp->SetTextBytes(chars, pView);
  auto* pCopy = static_cast<CObjText*>(pTemp->Clone(nullptr, TRUE));
  SetTextAttribute(kTextAttrAlignment, 0, pCopy, pTemp.get(), pView);
  pDoc->Add(pCopy);
  if (pView->GetSafeHwnd()) {
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc);
    pCopy->Draw(&dc, &pView->m_screenMapper);
  }
  pTemp.reset();
  pView->Select(pCopy, FALSE);
  return pCopy;
}

void ImportTextFile(const std::string& path, CDrawView* pView) {
  CTextLineFile file;
  if (file.Load(path)) CreateTextObjectFromLines(&file, 0, pView);
}
