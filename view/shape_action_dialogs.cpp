/*
 * Keeps one runner pointer for the whole program; the returned previous one lets a caller put it
 * back.
 */
#include "view/shape_action_dialogs.h"

namespace {
CShapeActionDialogs* g_pDialogs = nullptr;
}  // namespace

CShapeActionDialogs* SetShapeActionDialogs(CShapeActionDialogs* pDialogs) {
  CShapeActionDialogs* pBefore = g_pDialogs;
  g_pDialogs = pDialogs;
  return pBefore;
}

CShapeActionDialogs* GetShapeActionDialogs() { return g_pDialogs; }
