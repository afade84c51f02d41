// One page of a drawing: the objects in drawing order, which the page owns.
#pragma once

#include "model/draw_obj.h"

class COnePage : public CObject {
 public:
  COnePage() = default;
  ~COnePage() override;
  COnePage(const COnePage&) = delete;
  COnePage& operator=(const COnePage&) = delete;

  CDrawDoc* m_pDocument = nullptr;
  CDrawObjList m_objects;  // owned
};
