#include "model/draw_doc.h"

#include <algorithm>

#include "model/draw_obj.h"
#include "model/one_page.h"

VEL_IMPLEMENT_DYNAMIC(CDrawDoc, COleDocument)

CDrawDoc::CDrawDoc() = default;

CDrawDoc::~CDrawDoc() = default;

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
