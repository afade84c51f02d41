// OLE objects on a page: a drawing object holding one client item of the document, and the item
// that tells the object of its server's changes.
#pragma once

#include "model/draw_obj.h"
#include "platform/ole/client_item.h"

class CDrawItem;

class CDrawOleObj : public CDrawObj {
  VEL_DECLARE_SERIAL(CDrawOleObj)
 public:
  CDrawOleObj();
  explicit CDrawOleObj(const RECT& position);
  // Releases the item without saving and destroys it.
  ~CDrawOleObj() override;

  // The base record, the extent (cx, cy) and the item as a class-tagged "CDrawItem" reference.
  void Serialize(CArchive& ar) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper) override;
  void Open(CDrawView* pView) override;
  // A copy with a copy of the item's storage; CMemoryException when the item cannot be copied.
  CDrawObj* Clone(CDrawDoc* pDoc, BOOL bDeep) override;
  // Deletes the item from the document (its storage goes with it), then the object.
  void Delete() override;

  CDrawItem* m_pClientItem = nullptr;  // null until an item is attached
  CSize m_extent{0, 0};                // HIMETRIC: the item's natural size as last reported
};

class CDrawItem : public COleClientItem {
  VEL_DECLARE_SERIAL(CDrawItem)
 public:
  explicit CDrawItem(COleDocument* pContainer = nullptr, CDrawOleObj* pDrawObj = nullptr);
  // Clears the drawing object's item.
  ~CDrawItem() override;

  void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override;
  BOOL OnChangeItemPosition(const CRect& rectPos) override;
  void OnGetItemPosition(CRect& rPosition) override;
  void OnActivate() override;
  void OnDeactivateUI(BOOL bUndoable) override;
  // The item's record; another program's item record in a document's file stops the reading
  // with message 59711.
  void Serialize(CArchive& ar) override;

  // Takes a new extent from the item into the object's extent and size: the first extent (or a
  // stored one with a zero side) makes the size 10 units per HIMETRIC from the top-left corner, a
  // later one scales the size, unless the item is active in place. TRUE when the extent changed.
  BOOL UpdateExtent();

  CDrawOleObj* m_pDrawObj = nullptr;  // not owned
};
