#include "platform/gdi/font.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_data.h"

using vel::gdi::FontData;

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
  if (m_hObject || !logFont) return FALSE;
  auto f = std::make_shared<FontData>();
  f->logFont = *logFont;
  SetData(std::move(f));
  return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, std::string_view faceName) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  lf.lfFaceName = std::string(faceName);
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, std::string_view faceName, CDC* dc) {
  const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
  return CreateFont(-MulDiv(pointSize, dpi, 720), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, faceName);
}

int CFont::GetLogFont(LOGFONT* logFont) const { return GetObject(sizeof(LOGFONT), logFont); }

CFont* CFont::FromHandle(HFONT handle) {
  auto data = vel::gdi::LookupHandleAs<FontData>(handle);
  return data ? static_cast<CFont*>(data->Wrapper()) : nullptr;
}
