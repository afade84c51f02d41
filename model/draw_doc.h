// The drawing document: the pages of one drawing and the settings that travel with its file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/ole_document.h"

class CDrawObj;
class CDrawView;
class COnePage;

class CDrawDoc : public COleDocument {
  VEL_DECLARE_DYNAMIC(CDrawDoc)
 public:
  CDrawDoc();
  ~CDrawDoc() override;

  // Appends a new page and makes it current (index -1).
  COnePage* AddPage(int index);
  COnePage* GetCurrentPage() const;

  // The object goes on top of the current page; its document becomes this one.
  void Add(CDrawObj* pObj);
  // Inserted right above the reference; FALSE when the reference is not on the current page.
  BOOL InsertAfter(CDrawObj* pRef, CDrawObj* pObj);

  CDrawView* m_pView = nullptr;
  std::vector<std::unique_ptr<COnePage>> m_pages;
  int m_nCurrentPage = 0;
  std::string m_formatString = "Vellora      Version 3.0";
  // The code of the format string of the file being read (3 to 10); 10 for the current form.
  int m_nFormatVersion = 10;
};
