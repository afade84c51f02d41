// Copy, cut and paste of drawing objects through the clipboard.
//
// Copied objects travel in the view's private formats as the archive of an object list (a count,
// then every object as the archive writes object references), written with the view's document
// as the archive's document, so that any drawing view of any document or running program can read
// them back. The selection's groups travel with their members; pasting rebuilds the groups.
//
// The bytes on the clipboard may come from any program that uses the format's name, so they are
// read as untrusted: only drawing objects, every count checked against the bytes that remain, and
// nothing reaches the page unless the whole list reads. Embedded objects keep their contents in
// their document's storage, which an archive cannot carry: they travel in the item's own format
// instead (a single embedded object that is copied pastes as a new embedded object).
#include <memory>
#include <vector>

#include "model/draw_doc.h"
#include "model/draw_ole_obj.h"
#include "model/one_page.h"
#include "platform/archive/archive.h"
#include "platform/archive/archive_exception.h"
#include "platform/archive/exception.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "platform/framework/ole_data.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

CLIPFORMAT CDrawView::m_cfDraw = RegisterClipboardFormat("Vellora vrd Format");
CLIPFORMAT CDrawView::m_cfDraw25 = RegisterClipboardFormat("Vellora vrd25 Format");
CLIPFORMAT CDrawView::m_cfObjectDescriptor = RegisterClipboardFormat("Object Descriptor");

namespace {

constexpr int kInPlaceEditId = 33230;  // the text-box tool's edit control, a child of the view
constexpr UINT IDS_OBJECT_NOT_CREATED = 102;
constexpr UINT IDS_FORMAT_NOT_SUPPORTED = 59711;
constexpr UINT IDS_TOO_MANY_GROUPS = 59830;

bool IsOleObject(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CDrawOleObj)); }

bool IsLabelField(const CDrawObj* p) {
  static const CRuntimeClass* pLabelClass = CRuntimeClass::FromName("CLabelTextBox");
  return pLabelClass && p->IsKindOf(pLabelClass);
}

// The open in-place edit of the text-box tool, which takes the clipboard commands while that tool
// is current; null when it is not open.
CWnd* InPlaceEdit(CDrawView& view) {
  return view.m_bInPlaceTextEdit ? view.GetDlgItem(kInPlaceEditId) : nullptr;
}

std::vector<BYTE> StoreObjectList(CDrawDoc* pDoc, const CDrawObjList& objects) {
  CMemFile file(4096);
  CArchive ar(&file, CArchive::store);
  ar.m_pDocument = pDoc;
  ar.WriteCount(objects.size());
  for (const CDrawObj* pObj : objects) ar.WriteObject(pObj);
  ar.Close();
  return file.Detach();
}

// Every object of a stored list, or an exception with nothing left over (what was read is freed).
std::vector<std::unique_ptr<CDrawObj>> LoadObjectList(CDrawDoc* pDoc, CFile& file) {
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = pDoc;
  std::vector<std::unique_ptr<CDrawObj>> objects;
  try {
    ReadObjectList(ar, [&objects](CDrawObj* pObj) { objects.emplace_back(pObj); });
    ar.Close();
    return objects;
  } catch (...) {
    ar.Abort();
    throw;
  }
}

}  // namespace

// ---- copy and cut ------------------------------------------------------------------------------

void CDrawView::OnEditCopy() {
  if (m_toolMode == kToolTextBox) {
    if (CWnd* pEdit = InPlaceEdit(*this)) pEdit->SendMessage(WM_COPY);
    return;
  }
  CDrawDoc* pDoc = GetDocument();
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  if (!pPage) return;
  CDrawObjList collected;
  pPage->CollectSelected(this, collected);
  COleDataSource source;
  if (!CacheObjectList(source, pPage, collected, TRUE) || source.CachedData().empty()) return;
  source.SetClipboard();
}

BOOL CDrawView::CacheObjectList(COleDataSource& source, COnePage* pPage, const CDrawObjList& objects,
                                BOOL bLabelFormat) {
  CDrawObjList stored;
  bool bLabelFields = false;
  for (CDrawObj* pObj : objects) {
    if (IsOleObject(pObj)) continue;
    stored.push_back(pObj);
    bLabelFields = bLabelFields || IsLabelField(pObj);
  }
  try {
    if (!stored.empty())
      source.CacheGlobalData(bLabelFormat && bLabelFields ? m_cfDraw25 : m_cfDraw,
                             StoreObjectList(GetDocument(), stored));
  } catch (CArchiveException&) {
    // Only group numbers beyond the record's 16 bits fail to be written.
    pPage->ClearGroupNumbers();
    AfxMessageBox(LoadResString(IDS_TOO_MANY_GROUPS));
    return FALSE;
  }
  pPage->ClearGroupNumbers();
  if (objects.size() == 1 && IsOleObject(objects.front()))
    if (CDrawItem* pItem = static_cast<CDrawOleObj*>(objects.front())->m_pClientItem)
      pItem->GetClipboardData(&source, FALSE);
  return TRUE;
}

void CDrawView::OnEditCut() {
  if (m_toolMode == kToolTextBox) {
    if (CWnd* pEdit = InPlaceEdit(*this)) pEdit->SendMessage(WM_CUT);
    return;
  }
  OnEditCopy();
  OnEditDelete();
}

// ---- paste -------------------------------------------------------------------------------------

BOOL CDrawView::PasteNative(COleDataObject* pDataObject) {
  CDrawDoc* pDoc = GetDocument();
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  std::unique_ptr<CFile> pFile(pDataObject && pPage ? pDataObject->GetFileData(m_cfDraw) : nullptr);
  if (!pFile) return FALSE;
  std::vector<std::unique_ptr<CDrawObj>> read = LoadObjectList(pDoc, *pFile);
  CDrawObjList objects;
  for (const auto& p : read) objects.push_back(p.get());
  // The groups among the objects get their members back; the selection becomes the objects that
  // are no member.
  pPage->RebuildGroupsInList(this, objects);
  for (auto& p : read) pDoc->Add(p.release());
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  InvalObjList(m_selection);
  return TRUE;
}

void CDrawView::PasteEmbedded(COleDataObject* pDataObject, CPoint point) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc || !pDataObject) AfxThrowMemoryException();
  CWaitCursor wait;
  CRect position;
  GetInitialPosition(position);
  auto* pObj = new CDrawOleObj(position);
  try {
    auto* pItem = new CDrawItem(pDoc, pObj);
    pObj->m_pClientItem = pItem;
    if (!pItem->CreateFromData(pDataObject) && !pItem->CreateStaticFromData(pDataObject))
      AfxThrowMemoryException();
  } catch (...) {
    pObj->Delete();  // the item goes with its object
    throw;
  }
  pDoc->Add(pObj);
  m_selection.push_back(pObj);
  ClientToDoc(point);
  pObj->MoveToRect(CRect(point, pObj->m_position.Size()), this);
  pObj->m_pClientItem->UpdateExtent();
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  InvalObj(pObj);
}

void CDrawView::OnEditPaste() {
  if (m_toolMode == kToolTextBox) {
    if (CWnd* pEdit = InPlaceEdit(*this)) pEdit->SendMessage(WM_PASTE);
    return;
  }
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  COleDataObject data;
  data.AttachClipboard();
  // Label fields are pasted only while a label source is open, which the label part of the
  // program opens; until then Paste is not offered for them.
  if (!data.IsDataAvailable(m_cfDraw) && data.IsDataAvailable(m_cfDraw25)) return;
  OnUpdate(nullptr, kHintSelection, nullptr);
  m_selection.clear();
  const bool bNative = data.IsDataAvailable(m_cfDraw);
  try {
    if (bNative)
      PasteNative(&data);
    else
      PasteEmbedded(&data, CPoint(0, 0));
  } catch (CException&) {
    // Bytes that do not read as drawing objects, or data no embedded object can be made from:
    // nothing is pasted.
    m_selection.clear();
    AfxMessageBox(LoadResString(bNative ? IDS_FORMAT_NOT_SUPPORTED : IDS_OBJECT_NOT_CREATED));
    return;
  }
  // The pasted objects are recorded as added, the embedded ones too, so that every paste can be
  // undone.
  DoAction(86);
  pDoc->SetModifiedFlag(TRUE);
  pDoc->UpdateAllViews(nullptr, kHintSelection, nullptr);
}

void CDrawView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
  COleDataObject data;
  data.AttachClipboard();
  // No label source can be open before the label part of the program is there, so the label
  // fields' format is never offered.
  pCmdUI->Enable(data.IsDataAvailable(m_cfDraw) || COleClientItem::CanCreateFromData(&data) ||
                 m_bInPlaceTextEdit);
}
