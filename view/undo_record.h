// One undoable change of the drawing: the action code, the objects the change touched, and what
// the change needs to be reversed and repeated.
//
// Editing actions never delete drawing objects: deleting, replacing or converting an object hides
// it and leaves it in its page. A record therefore refers to its objects without owning them; Undo
// and Redo mostly swap hidden flags and the selection. What a record owns is its own saved data:
// copies of fills, position arrays, strings and sub-records, all freed with the record.
//
// Which members a code uses, and in what order and pairing its objects stand in m_objects, is
// fixed per code by the action that records it (see CDrawView::DoAction). Members a code does not
// use keep their empty or zero value.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "model/draw_obj.h"
#include "model/gradation.h"
#include "model/image_data.h"
#include "platform/archive/object.h"

class CDrawDoc;
class CUndoRecord;

// The undo stack of a view: oldest record first. The list owns its records.
using CUndoList = std::list<std::unique_ptr<CUndoRecord>>;

class CUndoRecord : public CObject {
 public:
  // A fill saved for one recorded object: nothing, a copy of its gradient record, or a holder of
  // its picture (sharing the picture's image).
  using SavedFill =
      std::variant<std::monostate, std::unique_ptr<GradationRecord>, std::unique_ptr<CImageData>>;

  CUndoRecord() = default;
  ~CUndoRecord() override = default;
  CUndoRecord(const CUndoRecord&) = delete;
  CUndoRecord& operator=(const CUndoRecord&) = delete;

  // Before the record goes for good (the stack trims it, or a new action drops it while it waits
  // to be redone, bUndone): the objects that its action left hidden and that nothing else refers
  // to any more (no record of the list, no group, nothing isInUse names: the selection, a tool)
  // are taken off their pages and freed. A visible object is never taken off its page.
  void ReleaseObjects(CDrawDoc* pDoc, const CUndoList& remaining,
                      const std::function<bool(const CDrawObj*)>& isInUse, bool bUndone);
  // Whether a record of the list other than this one holds the object.
  bool IsReferencedElsewhere(const CDrawObj* pObj, const CUndoList& remaining) const;
  bool Holds(const CDrawObj* pObj) const;

  int m_nCode = 0;
  CDrawObjList m_objects;           // not owned; entries may be null where a code says so
  CRect m_rcOld;                    // a rectangle before the action
  CRect m_rcNew;                    // a rectangle after the action (a mirror has exchanged edges)
  CPoint m_ptOffset;                // an offset: the move distance of code 3; code 15: the centre
                                    // several objects were turned about
  std::vector<DWORD> m_dwValues;    // one value per recorded object (an old colour)
  std::vector<SavedFill> m_blocks;  // one saved fill per recorded object, owned
  COLORREF m_crNew = 0;             // a colour the action applied
  std::vector<BYTE> m_byFlags;      // one byte per recorded object (an old on/off state)
  int m_nNewFlag = 0;               // an on/off state the action applied
  int m_nParam = 0;                 // an integer of the code (replacements: the number of old objects)
  int m_nNewValue = 0;              // an integer the action applied (a width or an angle)
  std::vector<UINT> m_uValues;      // one value per recorded object (an old width or angle)
  std::string m_strOld;             // a text before the action
  std::string m_strNew;             // a text after the action
  std::vector<CRect> m_newBuf;      // one rectangle per object after the action
  std::vector<CRect> m_oldBuf;      // one rectangle per object before the action
  // Objects or sub-records that belong to the record (a compound action's sub-records).
  std::vector<std::unique_ptr<CObject>> m_ownedList;
};
