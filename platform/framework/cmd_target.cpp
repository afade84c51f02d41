/*
 * Finds and runs handlers by walking command tables from the object's most derived class up
 * through its bases. Each table is scanned in order, so the first matching entry wins, except that
 * a notification handler returning FALSE lets the search continue. Ordinary dispatch and reflected
 * dispatch read the same tables but take disjoint sets of entries, told apart by kReflectedEntry.
 */
#include "platform/framework/cmd_target.h"

#include "platform/framework/notify.h"

VEL_IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const CommandTable* CCmdTarget::GetThisCommandTable() {
  // The entry with no handlers ends the scan loops, and the null base pointer ends the walk up the
  // classes.
  static const CommandEntry entries[] = {{0, 0, nullptr, nullptr}};
  static const CommandTable table{nullptr, entries};
  return &table;
}

BOOL CCmdTarget::DispatchCommandTables(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe) {
  for (const CommandTable* table = GetCommandTable(); table != nullptr;
       table = table->pfnGetBase ? table->pfnGetBase() : nullptr) {
    for (const CommandEntry* e = table->pEntries; e->pfnCommand || e->pfnUpdate || e->pfnNotify; ++e) {
      // Reflected entries span every id, so without the flag test they would match notifications
      // from other controls.
      if (nID < e->nFirst || nID > e->nLast || (e->nFlags & kReflectedEntry)) continue;
      if (nCode == CN_NOTIFY) {
        auto* extra = static_cast<NotifyExtra*>(pExtra);
        if (e->pfnNotify == nullptr || extra == nullptr || e->nNotify != extra->pNMHDR->code) continue;
        // A probe records the object that has a handler and returns without running it.
        if (pProbe) {
          pProbe->pTarget = this;
          return TRUE;
        }
        if (e->pfnNotify(this, nID, extra->pNMHDR, extra->pResult)) return TRUE;
        continue;
      }
      if (nCode == CN_UPDATE_COMMAND_UI && e->pfnUpdate) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (pProbe) {
          pProbe->pTarget = this;
          return TRUE;
        }
        if (pCmdUI) {
          pCmdUI->m_bHandled = true;
          e->pfnUpdate(this, pCmdUI);
        }
        return TRUE;
      }
      // Control notifications match on code as well as id: 0x0300 runs only an entry whose nNotify
      // is 0x0300.
      if (nCode > 0 && e->pfnCommand && e->nNotify == static_cast<UINT>(nCode)) {
        if (pProbe) {
          pProbe->pTarget = this;
          return TRUE;
        }
        e->pfnCommand(this, nID);
        return TRUE;
      }
      // Requiring nNotify to be 0 keeps a plain command from running a notification entry with the
      // same id.
      if (nCode == CN_COMMAND && e->pfnCommand && e->nNotify == 0) {
        if (pProbe) {
          pProbe->pTarget = this;
          return TRUE;
        }
        e->pfnCommand(this, nID);
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL CCmdTarget::DispatchReflected(UINT nCode, NMHDR* pNMHDR, LRESULT* pResult) {
  for (const CommandTable* table = GetCommandTable(); table != nullptr;
       table = table->pfnGetBase ? table->pfnGetBase() : nullptr) {
    for (const CommandEntry* e = table->pEntries; e->pfnCommand || e->pfnUpdate || e->pfnNotify; ++e) {
      if (!(e->nFlags & kReflectedEntry)) continue;
      // A null header marks a WM_COMMAND notification, matched by nCode; otherwise the code comes
      // from the header and nCode is not used.
      if (pNMHDR == nullptr && e->pfnCommand && e->nNotify == nCode) {
        e->pfnCommand(this, 0);
        return TRUE;
      }
      if (pNMHDR != nullptr && e->pfnNotify && e->nNotify == pNMHDR->code) {
        // Gives the handler somewhere to write when the caller wants no result.
        LRESULT ignored = 0;
        e->pfnNotify(this, static_cast<UINT>(pNMHDR->idFrom), pNMHDR, pResult ? pResult : &ignored);
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe) {
  return DispatchCommandTables(nID, nCode, pExtra, pProbe);
}
