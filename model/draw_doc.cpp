#include "model/draw_doc.h"

#include <algorithm>

#include "model/draw_obj.h"
#include "model/image_bitmap.h"
#include "model/one_page.h"

VEL_IMPLEMENT_DYNCREATE(CDrawDoc, COleDocument)

const char kFormatString30[] = "Vellora      Version 3.0";

CDrawDoc::CDrawDoc() = default;

CDrawDoc::~CDrawDoc() = default;

BOOL CDrawDoc::OnNewDocument() {
  if (!COleDocument::OnNewDocument()) return FALSE;
  AddPage(-1);
  return TRUE;
}

BOOL CDrawDoc::OnOpenDocument(const char* lpszPathName) { return COleDocument::OnOpenDocument(lpszPathName); }

BOOL CDrawDoc::OnSaveDocument(const char* lpszPathName) { return COleDocument::OnSaveDocument(lpszPathName); }

void CDrawDoc::OnCloseDocument() { COleDocument::OnCloseDocument(); }

void CDrawDoc::DeleteContents() { m_pages.clear(); }

void CDrawDoc::Serialize(CArchive& ar) { COleDocument::Serialize(ar); }

COnePage* CDrawDoc::AddPage(int index) {
  auto page = std::make_unique<COnePage>();
  page->m_pDocument = this;
  page->m_pView = m_pView;
  COnePage* p = page.get();
  if (index < 0 || index >= static_cast<int>(m_pages.size())) {
    m_pages.push_back(std::move(page));
    m_nCurrentPage = static_cast<int>(m_pages.size()) - 1;
  } else {
    m_pages.insert(m_pages.begin() + index, std::move(page));
    m_nCurrentPage = index;
  }
  return p;
}

COnePage* CDrawDoc::GetCurrentPage() const {
  if (m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_pages.size())) return nullptr;
  return m_pages[m_nCurrentPage].get();
}

void CDrawDoc::Add(CDrawObj* pObj) {
  COnePage* page = GetCurrentPage();
  if (!page) page = AddPage(-1);
  page->Add(pObj);
  pObj->m_pDocument = this;
  SetModifiedFlag();
}

BOOL CDrawDoc::InsertAfter(CDrawObj* pRef, CDrawObj* pObj) {
  COnePage* page = GetCurrentPage();
  if (!page) return FALSE;
  if (!page->InsertAfter(pRef, pObj)) return FALSE;
  pObj->m_pDocument = this;
  SetModifiedFlag();
  return TRUE;
}
