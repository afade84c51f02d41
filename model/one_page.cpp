#include "model/one_page.h"

COnePage::~COnePage() {
  for (CDrawObj* pObj : m_objects) delete pObj;
}
