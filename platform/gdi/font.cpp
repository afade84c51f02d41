/*
 * Fonts as drawing objects: the LOGFONT is copied into shared data that CGdiObject holds and
 * reports.
 */
#include "platform/gdi/font.h"

#include "platform/gdi/gdi_data.h"

using vel::gdi::FontData;

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
  if (m_hObject || !logFont) return FALSE;
  auto f = std::make_shared<FontData>();
  f->logFont = *logFont;
  SetData(std::move(f));
  return TRUE;
}

int CFont::GetLogFont(LOGFONT* logFont) const { return GetObject(sizeof(LOGFONT), logFont); }

CFont* CFont::FromHandle(HFONT handle) {
  // A live handle of another kind of object also gives nullptr.
  auto data = vel::gdi::LookupHandleAs<FontData>(handle);
  return data ? static_cast<CFont*>(data->Wrapper()) : nullptr;
}
