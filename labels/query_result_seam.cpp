#include "labels/query_result_seam.h"

#include <utility>

namespace {

QueryResultList& CurrentList() {
  static QueryResultList list;
  return list;
}

}  // namespace

void RunQueryResultList(CDaoRecordset* pRecordset, CDrawView* pView) {
  if (const QueryResultList& list = CurrentList()) list(pRecordset, pView);
}

QueryResultList SetQueryResultList(QueryResultList list) {
  return std::exchange(CurrentList(), std::move(list));
}
