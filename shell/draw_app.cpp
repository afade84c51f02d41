#include "shell/draw_app.h"

#include <memory>

#include "model/draw_doc.h"
#include "platform/base/path.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/recent_file_list.h"

VEL_IMPLEMENT_DYNAMIC(CDrawApp, CWinApp)

CDrawApp::CDrawApp() = default;
CDrawApp::~CDrawApp() = default;

CDrawApp* GetDrawApp() {
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->IsKindOf(RUNTIME_CLASS(CDrawApp)) ? static_cast<CDrawApp*>(pApp) : nullptr;
}

namespace {
BOOL g_bPreviewOnly = FALSE;
}

BOOL IsPreviewOnly() {
  CDrawApp* pApp = GetDrawApp();
  return pApp ? pApp->m_bPreviewOnly : g_bPreviewOnly;
}

void SetPreviewOnly(BOOL bPreviewOnly) {
  if (CDrawApp* pApp = GetDrawApp())
    pApp->m_bPreviewOnly = bPreviewOnly;
  else
    g_bPreviewOnly = bPreviewOnly;
}

CDrawDoc* OpenDocumentHidden(const char* lpszPath) {
  if (!lpszPath) return nullptr;
  // Opening changes the current folder: a relative path is taken as it stands now.
  const std::string path = AbsolutePath(lpszPath);
  CDrawApp* pApp = GetDrawApp();
  if (pApp && pApp->m_pDrawTemplate) {
    CDocument* pDoc = pApp->m_pDrawTemplate->OpenDocumentFile(path.c_str(), FALSE);
    if (CRecentFileList* pList = pApp->GetRecentFileList()) {
      for (int i = 0; i < pList->GetCount(); ++i)
        if ((*pList)[i] == path) {
          pList->Remove(i);
          break;
        }
    }
    return pDoc && pDoc->IsKindOf(RUNTIME_CLASS(CDrawDoc)) ? static_cast<CDrawDoc*>(pDoc) : nullptr;
  }
  auto pDoc = std::make_unique<CDrawDoc>();
  if (!pDoc->OnOpenDocument(path.c_str())) return nullptr;
  pDoc->SetPathName(path, FALSE);
  return pDoc.release();
}

CDrawDoc* OpenDocumentPreview(const char* lpszPath) {
  const BOOL bWas = IsPreviewOnly();
  SetPreviewOnly(TRUE);
  CDrawDoc* pDoc = OpenDocumentHidden(lpszPath);
  SetPreviewOnly(bWas);
  return pDoc;
}
