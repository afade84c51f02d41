// The record list that the query settings dialog's result button opens: the records of the
// filtered recordset in selection mode, the view's chosen records preselected, its OK storing the
// chosen records into the view's m_selectedRecords and m_bAllRecords.
#pragma once

#include <functional>

class CDaoRecordset;
class CDrawView;

using QueryResultList = std::function<void(CDaoRecordset* pRecordset, CDrawView* pView)>;

// Runs the list over the recordset for the view.
void RunQueryResultList(CDaoRecordset* pRecordset, CDrawView* pView);
// Puts another list in its place (an empty function restores the program's own); returns the one
// it replaces.
QueryResultList SetQueryResultList(QueryResultList list);
