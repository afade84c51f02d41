/*
 * Turns a row of the field list into either the name shown to the user or the column name, both
 * taken from one fixed table. Rows past that table are answered by the recordset, when one is
 * open, and both lookups then give the same name.
 */
#include "labels/address_book.h"

#include "platform/dao/dao.h"

const AddressBookField AddressBookFields[kAddressBookFieldRows] = {
    {"Fixed String", "Fixed String"},
    {"Serial No.", "Serial No."},
    {"番号", "ID"},
    {"名前", "Name"},
    {"関係", "Relation"},
    {"携帯電話", "MobilePhone"},
    {"ﾎﾟｹｯﾄﾍﾞﾙ", "Pager"},
    {"E-Mail", "EMail"},
    {"ﾎｰﾑﾍﾟｰｼﾞ", "PrivateHomepage"},
    {"自宅電話番号", "Homephone"},
    {"自宅Fax", "HomeFax"},
    {"自宅郵便番号", "HomeZipcode"},
    {"自宅住所1", "HomeAddr1"},
    {"自宅住所2", "HomeAddr2"},
    {"会社名", "Company"},
    {"部署", "Division"},
    {"課", "Team"},
    {"役職", "Position"},
    {"会社ﾎｰﾑﾍﾟｰｼﾞ", "CompanyHomepage"},
    {"会社電話番号", "CompanyPhone"},
    {"内線", "Exchange"},
    {"会社Fax", "CompanyFax"},
    {"会社郵便番号", "CompanyZipcode"},
    {"会社住所1", "CompanyAddr1"},
    {"会社住所2", "CompanyAddr2"},
    {"生年月日", "Birthday"},
    {"和暦", "Lunar"},
    {"結婚記念日", "Wedding"},
    {"ﾒﾓ", "Memo"},
};

namespace {

// The recordset's own name of the field a row past the table stands for.
std::string RecordsetFieldName(int row, const CDaoRecordset* pRecords) {
  if (!pRecords || !pRecords->IsOpen() || row < 2) return {};
  try {
    // Row 29, the first past the table, asks for field 27, so a recordset of 27 fields or fewer
    // gives an empty name.
    if (row - 2 >= pRecords->GetFieldCount()) return {};
    CDaoFieldInfo info;
    pRecords->GetFieldInfo(row - 2, info);
    return info.m_strName;
  } catch (CDaoException&) {
    // A DAO error ends in the same empty name as a missing row.
    return {};
  }
}

}  // namespace

std::string AddressBookDisplayName(int row, const CDaoRecordset* pRecords) {
  // A negative row fails this test and then the fallback's row < 2 test, so it gives an empty
  // name.
  if (row >= 0 && row < kAddressBookFieldRows) return AddressBookFields[row].m_szDisplay;
  return RecordsetFieldName(row, pRecords);
}

std::string AddressBookColumnName(int row, const CDaoRecordset* pRecords) {
  if (row >= 0 && row < kAddressBookFieldRows) return AddressBookFields[row].m_szColumn;
  return RecordsetFieldName(row, pRecords);
}
