#include "text/text_box.h"

#include <cstring>

#include "dialogs/text_attribute.h"
#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "platform/archive/archive.h"
#include "platform/base/codec.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/text_const.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

VEL_IMPLEMENT_SERIAL(CTextBox, CDrawObj, 0)

namespace {

enum BoxAttribute { kAttrHeight = 5, kAttrAlignment = 6, kAttrCharGap = 8, kAttrLineGap = 9 };
enum FaceKind { kFaceDoubleByte = 1, kFaceSingleByte = 2 };

// The alignment the system's text drawing gives the box: centre and right as they are, every
// other value left.
UINT AlignmentFormat(int alignment) {
  if (alignment == 1) return DT_CENTER;
  if (alignment == 2) return DT_RIGHT;
  return DT_LEFT;
}

void ReadFace(CArchive& ar, char* field) {
  ar.ReadBytes(field, kFaceNameBytes);
  // A face the file gives without its terminating zero ends at the field's last byte.
  field[kFaceNameBytes - 1] = '\0';
}

// The characters of a text made from a box: in wrap mode in the box's frame, with the box's
// gaps, the pen in the box's colour and the box's fill.
CObjText* NewBoxText(const CTextBox& box) {
  auto* pText = new CObjText;
  pText->m_position = box.m_position;
  pText->m_charGap = box.m_charGap;
  pText->m_lineGap = box.m_lineGap;
  pText->m_bVertical = FALSE;
  pText->m_bWrap = TRUE;
  pText->m_bPen = TRUE;
  pText->m_logpen.lopnColor = box.m_logbrush.lbColor;
  pText->m_bBrush = box.m_bBrush;
  pText->m_logbrush.lbColor = box.m_logbrush.lbColor;
  return pText;
}

}  // namespace

CTextBox::CTextBox() = default;

CTextBox::~CTextBox() = default;

std::string CTextBox::FaceUtf8() const {
  return Cp932ToUtf8(std::string_view(m_faceName, strnlen(m_faceName, kFaceNameBytes)));
}

// ---- stored record ---------------------------------------------------------------------------

void CTextBox::Serialize(CArchive& ar) {
  SerializeBase(ar);
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_width) << static_cast<DWORD>(m_height);
    ar.Write(m_faceName, kFaceNameBytes);
    ar.Write(m_faceName2, kFaceNameBytes);
    ar << static_cast<DWORD>(m_charGap) << static_cast<DWORD>(m_lineGap);
    ar << static_cast<WORD>(m_alignment);
    ar << std::string_view(m_text);
    ar << m_reserved;
    return;
  }
  DWORD width = 0, height = 0, charGap = 0, lineGap = 0;
  WORD alignment = 0;
  ar >> width >> height;
  ReadFace(ar, m_faceName);
  ReadFace(ar, m_faceName2);
  ar >> charGap >> lineGap >> alignment;
  ar >> m_text;
  ar >> m_reserved;
  m_width = static_cast<LONG>(width);
  m_height = static_cast<LONG>(height);
  m_charGap = static_cast<LONG>(charGap);
  m_lineGap = static_cast<LONG>(lineGap);
  m_alignment = alignment;
}

// ---- drawing -----------------------------------------------------------------------------------

void CTextBox::Draw(CDC* pDC, CCoordMapper* pMapper) {
  if (!pDC || !pMapper) return;
  LONG h = m_height;
  pMapper->DocToDeviceLength(h);
  CFont font;
  if (!font.CreateFont(-h, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                       CLIP_TT_ALWAYS, DEFAULT_QUALITY, 0, FaceUtf8()))
    return;
  CRect dest = m_position;
  pMapper->DocToDeviceRect(dest);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(m_logbrush.lbColor);
  CFont* pOld = pDC->SelectObject(&font);
  pDC->DrawText(m_text, &dest, DT_WORDBREAK | DT_NOPREFIX | AlignmentFormat(m_alignment));
  pDC->SelectObject(pOld);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
}

// ---- copies and style ----------------------------------------------------------------------------

CDrawObj* CTextBox::Clone(CDrawDoc* pDoc, BOOL) {
  auto* pCopy = new CTextBox;
  CopyStyleTo(pCopy);
  pCopy->m_position = m_position;
  pCopy->m_text = m_text;
  pCopy->m_bLocked = m_bLocked;
  pCopy->m_pDocument = m_pDocument;
  if (pDoc) pDoc->Add(pCopy);
  return pCopy;
}

void CTextBox::SetAttribute(int kind, LONG value, BOOL bRedraw) {
  switch (kind) {
    case kAttrHeight:
      m_height = value;
      break;
    case kAttrAlignment:
      m_alignment = value;
      break;
    case kAttrCharGap:
      m_charGap = value;
      break;
    case kAttrLineGap:
      m_lineGap = value;
      break;
    default:
      return;
  }
  if (bRedraw) Invalidate();
}

void CTextBox::SetFaceName(int kind, const std::string& faceUtf8, BOOL bRedraw) {
  const std::string bytes = Utf8ToCp932(faceUtf8);
  if (kind == kFaceDoubleByte) {
    CopyFaceName(m_faceName, bytes);
  } else if (kind == kFaceSingleByte) {
    CopyFaceName(m_faceName2, bytes);
    CopyFaceName(m_faceName, bytes);
  } else {
    return;
  }
  if (bRedraw) Invalidate();
}

void CTextBox::CopyStyleTo(CTextBox* pOther) const {
  if (!pOther || pOther == this) return;
  pOther->m_logbrush.lbColor = m_logbrush.lbColor;
  pOther->m_bBrush = m_bBrush;
  pOther->m_width = m_width;
  pOther->m_height = m_height;
  std::memcpy(pOther->m_faceName, m_faceName, kFaceNameBytes);
  std::memcpy(pOther->m_faceName2, m_faceName2, kFaceNameBytes);
  pOther->m_charGap = m_charGap;
  pOther->m_lineGap = m_lineGap;
  pOther->m_alignment = m_alignment;
}

// ---- conversion into a text object -------------------------------------------------------------

CObjText* CTextBox::ConvertToObjText(CDrawView* pView) {
  if (!pView) return nullptr;
  std::unique_ptr<CObjText> pText(NewBoxText(*this));
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->SetFontHeight(m_height);
  // The space takes the text tool bar's face and the main frame's colours and pen; every character
  // of the string then copies it.
  const BYTE space[2] = {' ', 0};
  pText->AppendChar(space);
  pText->SetText(m_text, pView);
  SetHidden(TRUE);
  auto* pResult = static_cast<CObjText*>(pText->Clone(nullptr, TRUE));
  SetTextAttribute(kTextAttrAlignment, m_alignment, pResult, nullptr, pView);
  pResult->RegenerateGlyphs(&pView->m_screenMapper);
  return pResult;
}

CObjText* CTextBox::MakeLookAlikeText(CDrawView* pView) const {
  CObjText* pText = NewBoxText(*this);
  // The template of every character: the box's face, height and colour, filled, without outline.
  pText->Reallocate(1);
  TextChar& c = pText->CharAt(0);
  c.code[0] = ' ';
  c.width = c.height = c.boxWidth = c.boxHeight = m_height;
  c.fillOn = 1;
  c.fillColor = m_logbrush.lbColor;
  c.outlineColor = m_logbrush.lbColor;
  c.outlineWidth = 1;
  c.penStyle = PS_NULL;
  // Only the face itself: whatever a file left behind its terminating zero stays behind.
  CopyFaceName(c.faceName, std::string_view(m_faceName, strnlen(m_faceName, kFaceNameBytes)));
  pText->m_charCount = 1;
  pText->m_frame = m_position;
  pText->m_anchor = pText->m_frame.TopLeft();
  // Drawn, the box shows every alignment but centre and right as left.
  pText->m_alignment = m_alignment == 1 || m_alignment == 2 ? m_alignment : 0;
  pText->SetText(m_text, pView);
  return pText;
}
