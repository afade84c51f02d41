// The document's stored form: the header, the data-link descriptor, the preview picture, the pages
// and the label query rows, in the current form and in every earlier one the program reads.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

#include "dialogs/exchange/render_page.h"
#include "labels/label_source.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/one_page.h"
#include "platform/archive/archive.h"
#include "platform/base/path.h"
#include "platform/framework/message_box.h"
#include "platform/framework/messages.h"
#include "platform/system/profile.h"
#include "shell/draw_app.h"
#include "shell/res_string.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "view/draw_view.h"

namespace {

constexpr UINT ID_ZOOM_WHOLE_PAGE = 32886;
constexpr int kPreviewSide = 250;
constexpr LONG kA4Width = 210000;
constexpr LONG kA4Height = 297000;

// The stored format strings with their version codes, in the order they are compared.
struct FormatEntry {
  const char* text;
  int code;
};
constexpr FormatEntry kFormats[] = {
    {kFormatString30, 10},           {"Plakora97 Version 7.4", 3},    {"Plakora98 Version 7.8", 4},
    {"Plakora98 Version 8.2", 5},    {"Vellora      Version 1.0", 6}, {"Vellora      Version 2.0", 7},
    {"Vellora      Version 2.4", 8}, {"Vellora      Version 2.5", 9},
};

// The separator characters of the text-file sources by index (4 is the user's own).
constexpr const char* kSeparators[] = {";", " ", ",", "\t"};

// The pieces of a descriptor between its ';' (empty pieces skipped).
std::vector<std::string> SplitDescriptor(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(';', start), text.size());
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

bool CanOpenForReading(const std::string& path) {
  CFile file;
  return file.Open(path, CFile::modeRead | CFile::shareDenyNone) != FALSE;
}

// Counts from the file are at most what the bytes that remain can hold.
void RequireBytes(CArchive& ar, ULONGLONG n) {
  if (n > ar.GetBytesRemaining()) AfxThrowArchiveException(CArchiveException::endOfFile);
}

// The classes whose records the format holds. One of these that the program cannot create is a
// record it does not read yet (the format is not supported); any other unknown name is damage.
constexpr std::string_view kRecordClasses[] = {"COnePage",  "CObjPoly", "CObjGroup", "CDrawOleObj",
                                               "CDrawItem", "CObjText", "CTextBox",  "CLabelTextBox"};

bool IsUnsupportedRecord(const CArchiveException& e) {
  return e.m_cause == CArchiveException::badClass &&
         std::find(std::begin(kRecordClasses), std::end(kRecordClasses), e.m_strClassName) !=
             std::end(kRecordClasses);
}

}  // namespace

int CDrawDoc::GetFormatVersion() {
  m_nFormatVersion = 10;
  for (const FormatEntry& f : kFormats)
    if (m_formatString == f.text) {
      m_nFormatVersion = f.code;
      break;
    }
  return m_nFormatVersion;
}

// ---- data-link descriptor ----------------------------------------------------------------------

std::string CDrawDoc::BuildDataLinkDescriptor() const {
  // The live connection of the view when there is one, else the document's own link.
  std::string dataPath = m_dataPath, table = m_tableName, separator = m_separator;
  int kind = m_dataLinkKind, separatorIndex = m_separatorIndex;
  if (m_pView) {
    dataPath = m_pView->m_strLabelDBPath;
    table = m_pView->m_strLabelTable;
    kind = m_pView->m_nLabelSource;
    separatorIndex = m_pView->m_nSeparator;
    separator = m_pView->m_strSeparator;
  }
  const std::string P = m_templatePath.empty() ? "$$" : m_templatePath;
  if (dataPath.empty() && table.empty()) return m_templatePath;
  // The user's own separator that is a standard one is written as that choice, so that it reads
  // back; a link the descriptor cannot hold (a ";" in its path) is left out, the template kept.
  NormalizeSeparatorChoice(separatorIndex, separator);
  if (dataPath.find(';') != std::string::npos || table.find(';') != std::string::npos) return m_templatePath;
  if (!dataPath.empty() && !table.empty() && kind == 0) return P + ";" + dataPath + ";" + table + ";";
  if (!dataPath.empty() && table.empty() && kind == 1) {
    if (separatorIndex >= 0 && separatorIndex <= 3)
      return P + ";" + dataPath + ";$" + char('0' + separatorIndex) + "$;";
    if (separatorIndex == 4) return P + ";" + dataPath + ";$4" + separator + "$;";
    // No separator the descriptor can name: the template is kept all the same.
    return m_templatePath;
  }
  return m_templatePath;
}

void CDrawDoc::ParseDataLinkDescriptor(const std::string& descriptor) {
  if (descriptor.empty()) {
    m_templatePath.clear();
    m_dataPath.clear();
    m_tableName.clear();
    m_separatorIndex = 0;
    m_dataLinkKind = -1;
    return;
  }
  const std::vector<std::string> pieces = SplitDescriptor(descriptor);
  if (pieces.empty()) return;
  m_templatePath = pieces[0] == "$$" ? std::string() : pieces[0];
  if (pieces.size() > 1) m_dataPath = pieces[1];
  if (pieces.size() > 2) {
    const std::string& third = pieces[2];
    if (third.size() >= 2 && third.front() == '$' && third.back() == '$') {
      // A mark that names no separator is read as the first one.
      int index = third[1] - '0';
      if (index < 0 || index > 4) index = 0;
      m_separatorIndex = index;
      m_separator = index < 4 ? kSeparators[index] : third.substr(2, third.size() - 3);
      m_dataLinkKind = 1;
    } else {
      m_tableName = third;
      m_dataLinkKind = 0;
    }
  }
}

// ---- the archive -------------------------------------------------------------------------------

void CDrawDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    if (m_pView) m_zoom = m_pView->m_screenMapper.m_zoom;
    // Whatever was read last, the current form is written.
    m_formatString = kFormatString30;
    GetFormatVersion();
    ar << static_cast<LONG>(m_workSize.cx) << static_cast<LONG>(m_workSize.cy);
    ar << static_cast<DWORD>(m_paperColor);
    ar << std::string_view(kFormatString30);
    ar << m_zoom;
    ar << BuildDataLinkDescriptor();
    ar << static_cast<LONG>(m_templateSize.cx) << static_cast<LONG>(m_templateSize.cy);
    SerializePreview(ar);
    if (m_pSinglePage) {
      m_pSinglePage->Serialize(ar);
    } else {
      ar.WriteCount(m_pages.size());
      for (const auto& page : m_pages) ar.WriteObject(page.get());
    }
    const int rows = std::clamp(m_nQueryRows, 0, kQueryRows);
    ar << static_cast<DWORD>(rows);
    for (int i = 0; i < rows * 3; ++i) ar << m_queryStrings[i];
    return;
  }

  try {
    LONG cx = 0, cy = 0;
    DWORD paper = 0;
    std::string format;
    double zoom = 0.0;
    ar >> cx >> cy >> paper >> format >> zoom;
    if (m_bAdoptFileSettings) {
      // Sizes and zoom that no page could be drawn with fall back to A4 and 100 %.
      m_workSize = cx > 0 && cy > 0 ? CSize(cx, cy) : CSize(kA4Width, kA4Height);
      m_zoom = std::isfinite(zoom) && zoom > 0.0 ? zoom : 1.0;
    }
    m_paperColor = paper;
    m_formatString = format;
    GetFormatVersion();
    ReadBody(ar);
  } catch (CArchiveException& e) {
    if (IsUnsupportedRecord(e)) m_bUnsupportedRecord = TRUE;
    m_formatString = kFormatString30;
    GetFormatVersion();
    throw;
  } catch (...) {
    m_formatString = kFormatString30;
    GetFormatVersion();
    throw;
  }
}

void CDrawDoc::ReadBody(CArchive& ar) {
  const BOOL bPreviewOnly = IsPreviewOnly();
  switch (m_nFormatVersion) {
    case 3:
    case 4:
    case 6:
      LoadSinglePage(ar);
      m_templatePath.clear();
      m_templateSize = CSize(0, 0);
      m_pPreview.reset();
      break;
    case 5:
      SerializePreview(ar);
      if (bPreviewOnly) return;
      LoadSinglePage(ar);
      break;
    case 7:
    case 8: {
      ar >> m_templatePath;
      LONG tx = 0, ty = 0;
      ar >> tx >> ty;
      m_templateSize = CSize(tx, ty);
      SerializePreview(ar);
      if (bPreviewOnly) return;
      ReadPageArray(ar);
      MigrateTextBoxes();
      break;
    }
    case 9:
    case 10: {
      std::string descriptor;
      ar >> descriptor;
      ParseDataLinkDescriptor(descriptor);
      LONG tx = 0, ty = 0;
      ar >> tx >> ty;
      m_templateSize = CSize(tx, ty);
      CheckTemplatePath();
      SerializePreview(ar);
      if (bPreviewOnly) return;
      ReadPageArray(ar);
      if (m_nFormatVersion == 10) ReadQueryRows(ar);
      break;
    }
    default:
      AfxMessageBox(LoadResString(59711));
      return;
  }
  AfterRead();
}

void CDrawDoc::ReadPageArray(CArchive& ar) {
  const DWORD count = ar.ReadCount();
  // Every page takes at least its tag and three counts.
  RequireBytes(ar, ULONGLONG(count) * 8);
  for (DWORD i = 0; i < count; ++i) {
    BOOL bNew = FALSE;
    CObject* pOb = ar.ReadObject(RUNTIME_CLASS(COnePage), &bNew);
    if (!pOb) AfxThrowArchiveException(CArchiveException::genericException);
    // A reference to a page read before would make the document own it twice.
    if (!bNew) AfxThrowArchiveException(CArchiveException::badIndex);
    m_pages.emplace_back(static_cast<COnePage*>(pOb));
  }
  for (auto& page : m_pages) {
    page->SetDocument(this);
    page->m_pView = m_pView;
  }
}

void CDrawDoc::LoadSinglePage(CArchive& ar) {
  auto page = std::make_unique<COnePage>();
  page->m_pDocument = this;
  page->Serialize(ar);
  page->SetDocument(this);
  page->m_pView = m_pView;
  m_pages.push_back(std::move(page));
  m_nCurrentPage = 0;
}

void CDrawDoc::ReadQueryRows(CArchive& ar) {
  DWORD rows = 0;
  ar >> rows;
  RequireBytes(ar, ULONGLONG(rows) * 3);
  for (int i = 0; i < kQueryRows * 3; ++i) m_queryStrings[i].clear();
  // The document has room for five rows; further rows are read past.
  for (DWORD r = 0; r < rows; ++r)
    for (int k = 0; k < 3; ++k) {
      std::string text;
      ar >> text;
      if (r < static_cast<DWORD>(kQueryRows)) m_queryStrings[r * 3 + k] = std::move(text);
    }
  m_nQueryRows = static_cast<int>(std::min<DWORD>(rows, kQueryRows));
}

void CDrawDoc::SerializePreview(CArchive& ar) {
  if (ar.IsStoring()) {
    std::vector<uint8_t> block;
    size_t size = 0;
    COnePage* pPage = m_pSinglePage ? m_pSinglePage : (m_pages.empty() ? nullptr : m_pages[0].get());
    if (pPage) {
      CImageBitmap image;
      RenderPageImage(&image, &pPage->m_objects, m_workSize.cx, m_workSize.cy, kPreviewSide);
      if (!image.SaveToMemory(&block, &size)) size = 0;
    }
    size = std::min(size, block.size());
    ar << static_cast<DWORD>(size);
    if (size) ar.Write(block.data(), static_cast<UINT>(size));
    return;
  }
  DWORD n = 0;
  ar >> n;
  m_pPreview.reset();
  if (n == 0) return;
  RequireBytes(ar, n);
  std::vector<uint8_t> block(n);
  ar.ReadBytes(block.data(), n);
  // A picture that does not decode leaves the document without a preview; the drawing is intact.
  auto image = std::make_unique<CImageBitmap>();
  if (image->LoadFromMemory(block.data(), block.size())) m_pPreview = std::move(image);
}

void CDrawDoc::CheckTemplatePath() {
  if (m_templatePath.empty() || CanOpenForReading(m_templatePath)) return;
  // A template of an older installation is looked for below the template folder, by the part of
  // its path after the folder named TEMPLATE.
  const std::string upper = ToUpperAscii(m_templatePath);
  std::string tail;
  const size_t at = upper.find("TEMPLATE");
  if (at != std::string::npos) {
    const size_t from = at + 8 + 1;
    tail = from < upper.size() ? upper.substr(from) : std::string();
  } else {
    // Without it, all but the first eight characters (a drive and a short folder).
    size_t from = 0;
    for (int chars = 0; chars < 8 && from < upper.size(); ++chars) {
      ++from;
      while (from < upper.size() && (static_cast<unsigned char>(upper[from]) & 0xC0) == 0x80) ++from;
    }
    tail = from < upper.size() ? upper.substr(from) : upper;
  }
  CDrawApp* pApp = GetDrawApp();
  m_templatePath = (pApp ? pApp->m_templateFolder : std::string()) + "\\" + tail;
  if (!CanOpenForReading(m_templatePath)) AfxMessageBox(LoadResString(59778));
}

void CDrawDoc::MigrateTextBoxes() {
  // The text boxes of these versions are listed as converted and hidden. Hidden objects are not
  // written, so each box gets a text object that looks as it did, right above it: saving the
  // document keeps what the box showed.
  for (auto& page : m_pages) {
    std::vector<CTextBox*> boxes;
    for (CDrawObj* pObj : page->m_objects)
      if (!pObj->m_bHidden && !pObj->m_bGrouped && pObj->IsKindOf(RUNTIME_CLASS(CTextBox)))
        boxes.push_back(static_cast<CTextBox*>(pObj));
    for (CTextBox* pBox : boxes) {
      page->m_convertedTextBoxes.push_back(pBox);
      pBox->SetHidden(TRUE);
      std::unique_ptr<CObjText> pText(pBox->MakeLookAlikeText(m_pView));
      if (pText && pText->m_charCount > 0 && page->InsertAfter(pBox, pText.get())) pText.release();
    }
  }
}

void CDrawDoc::AfterRead() {
  // A file without pages still opens as a drawing with one empty page.
  if (m_pages.empty()) AddPage(-1);
  m_nCurrentPage = 0;
  if (m_pView) {
    m_pView->m_screenMapper.m_zoom = m_zoom;
    CRect work(0, 0, m_workSize.cx, m_workSize.cy);
    m_pView->DocToClientRect(work);
    if (std::abs(work.Width()) > 32767 || std::abs(work.Height()) > 32767)
      if (m_pView->GetSafeHwnd()) m_pView->SendMessage(WM_COMMAND, ID_ZOOM_WHOLE_PAGE);
    if (m_bAdoptFileSettings) {
      WriteProfileInt("SetUp Setion", "Paper   Select", 0);
      WriteProfileInt("SetUp Setion", "WorkXSize", m_workSize.cx);
      WriteProfileInt("SetUp Setion", "WorkYSize", m_workSize.cy);
    }
  }
  m_formatString = kFormatString30;
  GetFormatVersion();
}
