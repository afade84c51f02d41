#include "labels/label_text_box.h"

#include <algorithm>
#include <iterator>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "platform/archive/archive.h"
#include "platform/gdi/dc.h"
#include "shell/res_string.h"
#include "text/text_char.h"
#include "view/draw_view.h"

// The declared base is the drawing object: a kind test for a text object is false for a label.
VEL_IMPLEMENT_SERIAL(CLabelTextBox, CDrawObj, 0)

namespace {

constexpr UINT IDS_LABEL_TRUE = 59609;   // "はい"
constexpr UINT IDS_LABEL_FALSE = 59610;  // "いいえ"
constexpr const char* kDefaultPattern = "'#'";
// The older text-box fields of the version-2.5 record: two DWORDs, two face names, two DWORDs, a
// WORD.
constexpr UINT kV9FaceBytes = 32;

// Strings of the label record are read through the archive's string form; a DWORD member takes
// the bits as they stand.
void ReadInt(CArchive& ar, int32_t& value) {
  DWORD d = 0;
  ar >> d;
  value = static_cast<int32_t>(d);
}

void ReadBool(CArchive& ar, BOOL& value) {
  DWORD d = 0;
  ar >> d;
  value = static_cast<BOOL>(d);
}

}  // namespace

CLabelTextBox::CLabelTextBox()
    : m_strPattern(kDefaultPattern),
      m_strTrue(LoadResString(IDS_LABEL_TRUE)),
      m_strFalse(LoadResString(IDS_LABEL_FALSE)) {
  m_bHidden = FALSE;
  m_bVertical = FALSE;
}

CLabelTextBox::~CLabelTextBox() = default;

// ---- storage -----------------------------------------------------------------------------------

void CLabelTextBox::Serialize(CArchive& ar) {
  if (auto* pDoc = dynamic_cast<CDrawDoc*>(ar.m_pDocument)) m_pDocument = pDoc;
  if (!ar.IsStoring() && ArchiveFormatVersion(ar) == 9) {
    SerializeV9(ar);
    return;
  }
  CObjText::Serialize(ar);
  SerializeFields(ar);
}

void CLabelTextBox::SerializeV9(CArchive& ar) {
  if (ar.IsStoring()) {
    // Documents are always written in the current form.
    CObjText::Serialize(ar);
    SerializeFields(ar);
    return;
  }
  SerializeBase(ar);
  DWORD dropped = 0;
  WORD droppedWord = 0;
  BYTE face[kV9FaceBytes];
  ar >> dropped >> dropped;
  if (ar.Read(face, kV9FaceBytes) != kV9FaceBytes || ar.Read(face, kV9FaceBytes) != kV9FaceBytes)
    AfxThrowArchiveException(CArchiveException::endOfFile);
  ar >> dropped >> dropped >> droppedWord;
  // The record holds no characters: the first draw makes them from the value shown.
  m_charCount = 0;
  m_chars.clear();
  m_charCapacity = 0;
  m_caret = 0;
  SerializeFields(ar);
}

void CLabelTextBox::SerializeFields(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << std::string_view(m_strText) << m_wRecord << std::string_view(m_strField);
    ar << static_cast<DWORD>(m_nKind) << std::string_view(m_strPattern);
    ar << static_cast<DWORD>(m_nStart) << static_cast<DWORD>(m_nStep) << static_cast<DWORD>(m_bZeroPad);
    ar << static_cast<DWORD>(m_nCurrency) << static_cast<DWORD>(m_nDateKind)
       << static_cast<DWORD>(m_nDateFormat) << static_cast<DWORD>(m_nTimeFormat);
    ar << static_cast<DWORD>(m_bGrouping) << static_cast<DWORD>(m_nStringKind);
    ar << std::string_view(m_strFalse) << std::string_view(m_strTrue);
    return;
  }
  int32_t kind = 0;
  ar >> m_strText >> m_wRecord >> m_strField;
  ReadInt(ar, kind);
  m_nKind = static_cast<LabelKind>(kind);
  ar >> m_strPattern;
  ReadInt(ar, m_nStart);
  ReadInt(ar, m_nStep);
  ReadBool(ar, m_bZeroPad);
  ReadInt(ar, m_nCurrency);
  ReadInt(ar, m_nDateKind);
  ReadInt(ar, m_nDateFormat);
  ReadInt(ar, m_nTimeFormat);
  ReadBool(ar, m_bGrouping);
  ReadInt(ar, m_nStringKind);
  ar >> m_strFalse >> m_strTrue;
}

// ---- hit test and copy ---------------------------------------------------------------------------

BOOL CLabelTextBox::HitTest(int x, int y, CDrawView* pView, BOOL bGroupMember) {
  return CDrawObj::HitTest(x, y, pView, bGroupMember);
}

CDrawObj* CLabelTextBox::Clone(CDrawDoc* pDoc, BOOL) {
  auto* pCopy = new CLabelTextBox;
  CopyTextTo(pCopy);
  pCopy->m_lineWidth = m_lineWidth;
  // A label is drawn in plain colours: the copy takes neither a gradient nor a picture nor a path.

  pCopy->m_strText = m_strText;
  pCopy->m_strField = m_strField;
  pCopy->m_nKind = m_nKind;
  pCopy->m_nStart = m_nStart;
  pCopy->m_nStep = m_nStep;
  pCopy->m_strPattern = m_strPattern;
  pCopy->m_bZeroPad = m_bZeroPad;
  pCopy->m_nCurrency = m_nCurrency;
  pCopy->m_nDateKind = m_nDateKind;
  pCopy->m_nDateFormat = m_nDateFormat;
  pCopy->m_nTimeFormat = m_nTimeFormat;
  pCopy->m_bGrouping = m_bGrouping;
  pCopy->m_nStringKind = m_nStringKind;
  pCopy->m_strTrue = m_strTrue;
  pCopy->m_strFalse = m_strFalse;
  if (pDoc && !pDoc->InsertAfter(this, pCopy)) pDoc->Add(pCopy);
  return pCopy;
}
