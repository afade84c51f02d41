// The built-in address book: a label database whose tables include "Groups" and "Items". Its
// field table names the columns of "Items" for the user: rows 0 and 1 are the pseudo-fields of a
// fixed text and a serial number, rows 2 to 28 the columns in the table's order.
#pragma once

#include <string>

class CDaoRecordset;

struct AddressBookField {
  char m_szDisplay[32];  // the name shown to the user
  char m_szColumn[32];   // the column of table "Items"
};

inline constexpr int kAddressBookFieldRows = 29;
extern const AddressBookField AddressBookFields[kAddressBookFieldRows];

// The display name and the column name of row (as the field list counts: 0 fixed text, 1 serial
// number, then the columns). A table with more columns than the field table names gives, past
// its last row, the recordset's own field name (row - 2) for both; empty when neither has the row.
std::string AddressBookDisplayName(int row, const CDaoRecordset* pRecords);
std::string AddressBookColumnName(int row, const CDaoRecordset* pRecords);
