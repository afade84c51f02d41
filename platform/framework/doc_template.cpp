/*
 * Ties together the classes that make up one kind of document and keeps a list of the open
 * documents made from them. Opening runs CreateNewDocument, then CreateNewFrame for a visible
 * document, then the document's own load, and last InitialUpdateFrame; CreateNewDocument enters
 * the document in m_docList before anything is loaded. The list holds plain pointers: a document
 * drops out through RemoveDocument, which its destructor calls. Code that closes or saves
 * documents therefore walks a copy of the list or takes entries off it first.
 */
#include "platform/framework/doc_template.h"

#include <algorithm>
#include <iterator>

#include "platform/base/path.h"
#include "platform/framework/create_context.h"
#include "platform/framework/document.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/menu.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"

VEL_IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
VEL_IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {
// One is added so that index 0 does not become the null that marks the end: indexes 0 and 1 give
// positions 1 and 2.
POSITION ToPosition(size_t index) { return reinterpret_cast<POSITION>(index + 1); }
size_t FromPosition(POSITION pos) { return reinterpret_cast<size_t>(pos) - 1; }

std::string Upper(std::string s) {
  // Changes only the ASCII letters, whatever the locale, so the bytes of multi-byte UTF-8
  // characters stay as they are.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
}  // namespace

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() {
  // Documents still open go with their template (the program is ending).
  while (!m_docList.empty()) {
    // The entry leaves the list and the back pointer is cleared first, so that the document's
    // destructor does not call RemoveDocument on this half-destroyed template, and the loop ends
    // even for a document that does not delete itself.
    CDocument* doc = m_docList.front();
    m_docList.pop_front();
    doc->m_pDocTemplate = nullptr;
    doc->OnCloseDocument();
  }
}

CMenu* CDocTemplate::GetSharedMenu() {
  if (!m_bMenuLoaded) {
    // Set before the lookup, so a missing menu is remembered too: one registered after the first
    // call is not picked up.
    m_bMenuLoaded = true;
    if (FindMenuResource(m_nIDResource) != nullptr) {
      m_pSharedMenu = std::make_unique<CMenu>();
      m_pSharedMenu->LoadMenu(m_nIDResource);
    }
  }
  return m_pSharedMenu.get();
}

BOOL CDocTemplate::GetDocString(std::string& rString, DocStringIndex index) const {
  // Strings given through SetDocStrings are not overwritten, and an empty result is not looked up
  // again.
  if (!m_bStringsLoaded && m_strDocStrings.empty()) m_strDocStrings = vel::LoadFrameworkString(m_nIDResource);
  m_bStringsLoaded = true;
  rString.clear();
  size_t start = 0;
  // Each step skips one part. With "Main\nDoc\nNew" and docName (1), start becomes 5 and the end
  // is found at 8, which gives "Doc".
  for (int i = 0; i < static_cast<int>(index); ++i) {
    start = m_strDocStrings.find('\n', start);
    if (start == std::string::npos) return FALSE;
    ++start;
  }
  const size_t end = m_strDocStrings.find('\n', start);
  rString = m_strDocStrings.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return !rString.empty();
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (m_pDocClass == nullptr) return nullptr;
  CObject* obj = m_pDocClass->CreateObject();
  auto* doc = dynamic_cast<CDocument*>(obj);
  if (doc == nullptr) {
    // The object is of another class, or creation gave null, for which delete does nothing.
    delete obj;
    return nullptr;
  }
  AddDocument(doc);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (m_pFrameClass == nullptr) return nullptr;
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CObject* obj = m_pFrameClass->CreateObject();
  auto* frame = dynamic_cast<CFrameWnd*>(obj);
  if (frame == nullptr) {
    delete obj;
    return nullptr;
  }
  // A frame that fails to load deletes itself (its window's end deletes the object).
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
    return nullptr;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
  if (pDoc == nullptr) return;
  pDoc->m_pDocTemplate = this;
  m_docList.push_back(pDoc);
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  std::erase(m_docList, pDoc);
  // The link is cleared only if it still points here, so a document since added to another
  // template keeps that one.
  if (pDoc && pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  std::string title;
  if (!GetDocString(title, docName) || title.empty()) title = "Untitled";
  pDocument->SetTitle(title);
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  const std::list<CDocument*> docs = m_docList;
  // Closing one document can delete others as well, so a copied pointer is looked up in the live
  // list before it is used.
  for (CDocument* d : docs)
    if (std::find(m_docList.begin(), m_docList.end(), d) != m_docList.end()) d->OnCloseDocument();
}

BOOL CDocTemplate::SaveAllModified() {
  // A copy: a document may close while it is saved.
  const std::list<CDocument*> docs = m_docList;
  for (CDocument* d : docs)
    if (std::find(m_docList.begin(), m_docList.end(), d) != m_docList.end() && !d->SaveModified())
      return FALSE;
  return TRUE;
}

POSITION CDocTemplate::GetFirstDocPosition() const { return m_docList.empty() ? nullptr : ToPosition(0); }

// Returns the document at rPos and moves rPos on, to null after the last. Positions are indexes,
// not links, so removing a document during the walk shifts what the later ones mean.
CDocument* CDocTemplate::GetNextDoc(POSITION& rPos) const {
  const size_t i = FromPosition(rPos);
  if (rPos == nullptr || i >= m_docList.size()) {
    rPos = nullptr;
    return nullptr;
  }
  CDocument* d = *std::next(m_docList.begin(), static_cast<std::ptrdiff_t>(i));
  rPos = i + 1 < m_docList.size() ? ToPosition(i + 1) : nullptr;
  return d;
}

BOOL CDocTemplate::MatchesExtension(const std::string& path) const {
  std::string ext;
  if (!GetDocString(ext, filterExt) || ext.empty()) return FALSE;
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("/\\");
  // A dot in a folder name is no extension: in "a.b/readme" the dot is at 1 and the slash at 3.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return FALSE;
  // The dot is kept in the path's part, so the filterExt string has to start with one too, as in
  // ".txt".
  return Upper(path.substr(dot)) == Upper(ext);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible) {
  CDocument* doc = CreateNewDocument();
  if (doc == nullptr) return nullptr;
  CFrameWnd* frame = nullptr;
  if (bMakeVisible) {
    // The document must outlive a frame that fails half-way.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    // Automatic deletion was off while the frame was made, so the document still exists here and
    // has to be deleted by hand.
    if (frame == nullptr) {
      delete doc;
      return nullptr;
    }
  }
  // Relies on m_bAutoDelete being restored above. A document deleted here leaves m_docList through
  // its destructor.
  auto fail = [&]() -> CDocument* {
    if (frame)
      frame->DestroyWindow();  // takes the view and, with its last view, the document
    else
      delete doc;
    return nullptr;
  };
  if (lpszPathName == nullptr) {
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) return fail();
  } else {
    // Opening may change the current folder: a relative path is taken as it stands now.
    const std::string path = AbsolutePath(lpszPathName);
    if (!doc->OnOpenDocument(path.c_str())) return fail();
    // A hidden document does not enter the recent-file list.
    doc->SetPathName(path, bMakeVisible);
  }
  // Comes after loading, so that the views' first update sees the finished contents.
  if (frame) InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  std::string name;
  if (!GetDocString(name, docName) || name.empty()) name = "Untitled";
  // The counter rises before use, so the first title ends in 1, and it is not lowered when
  // creation then fails or the document closes.
  pDocument->SetTitle(name + std::to_string(++m_nUntitledCount));
}
