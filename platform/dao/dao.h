// Access databases (Jet 3, Jet 4 and ACE files), read only: the database, its table and query
// definitions, recordsets over one table or saved query, and filters evaluated on the rows.
//
// The file is decoded by a helper program in a child process, so a damaged database can neither
// hang nor crash the editor; the rows live here, in memory, cached by path, size and modification
// time. Filters are parsed by our own parser and evaluated record by record; no filter text or name
// ever becomes SQL for an engine.
#pragma once

#include <memory>
#include <string>

#include "platform/base/types.h"
#include "platform/dao/dao_exception.h"
#include "platform/dao/dao_variant.h"

// Open types and options of CDaoRecordset::Open.
constexpr int AFX_DAO_USE_DEFAULT_TYPE = -1;
constexpr int dbOpenTable = 1;
constexpr int dbOpenDynaset = 2;
constexpr int dbOpenSnapshot = 4;
constexpr int dbReadOnly = 4;

// Which parts of a definition's information to fill (all are always filled here).
constexpr DWORD AFX_DAO_PRIMARY_INFO = 1;
constexpr DWORD AFX_DAO_SECONDARY_INFO = 2;
constexpr DWORD AFX_DAO_ALL_INFO = 3;

// Attribute bits of table definitions.
constexpr long dbSystemObject = static_cast<long>(0x80000002u);
constexpr long dbHiddenObject = 1;
constexpr long dbAttachedTable = 0x40000000;
constexpr long dbAttachedODBC = 0x20000000;

// Query definition types.
constexpr short dbQSelect = 0;
constexpr short dbQAction = 0xF0;
constexpr short dbQCrosstab = 16;
constexpr short dbQDelete = 32;
constexpr short dbQUpdate = 48;
constexpr short dbQAppend = 64;
constexpr short dbQMakeTable = 80;
constexpr short dbQDDL = 96;
constexpr short dbQSQLPassThrough = 112;
constexpr short dbQSetOperation = 128;
constexpr short dbQSPTBulk = 144;

// DAO field types.
constexpr short dbBoolean = 1;
constexpr short dbByte = 2;
constexpr short dbInteger = 3;
constexpr short dbLong = 4;
constexpr short dbCurrency = 5;
constexpr short dbSingle = 6;
constexpr short dbDouble = 7;
constexpr short dbDate = 8;
constexpr short dbBinary = 9;
constexpr short dbText = 10;
constexpr short dbLongBinary = 11;
constexpr short dbMemo = 12;
constexpr short dbGUID = 15;
constexpr short dbBigInt = 16;
constexpr short dbNumeric = 19;

struct CDaoTableDefInfo {
  std::string m_strName;
  long m_lAttributes = 0;  // dbSystemObject bits for the engine's own tables
  BOOL m_bUpdatable = FALSE;
  long m_lRecordCount = -1;  // not known without reading the table
};

struct CDaoQueryDefInfo {
  std::string m_strName;
  short m_nType = dbQSelect;
  std::string m_strSQL;
  BOOL m_bUpdatable = FALSE;
  BOOL m_bReturnsRecords = TRUE;
};

struct CDaoFieldInfo {
  std::string m_strName;
  short m_nType = 0;  // dbBoolean ... dbGUID
  long m_lSize = 0;
  long m_lAttributes = 0;
  short m_nOrdinalPosition = 0;
  BOOL m_bRequired = FALSE;
  BOOL m_bAllowZeroLength = FALSE;
};

namespace dao {
struct DatabaseFile;
struct RecordsetState;
}  // namespace dao

class CDaoDatabase {
 public:
  CDaoDatabase();
  ~CDaoDatabase();
  CDaoDatabase(const CDaoDatabase&) = delete;
  CDaoDatabase& operator=(const CDaoDatabase&) = delete;

  // Opens the file (read only whatever the flags say). Throws CDaoException: 3343 when the file is
  // no database of a supported format (or is missing), 3049 when it cannot be decoded.
  void Open(const std::string& lpszName, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE,
            const std::string& lpszConnect = {});
  void Close();
  BOOL IsOpen() const;
  std::string GetName() const;  // the path given to Open

  short GetTableDefCount() const;
  void GetTableDefInfo(int nIndex, CDaoTableDefInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
  void GetTableDefInfo(const std::string& lpszName, CDaoTableDefInfo& info,
                       DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
  short GetQueryDefCount() const;
  void GetQueryDefInfo(int nIndex, CDaoQueryDefInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
  void GetQueryDefInfo(const std::string& lpszName, CDaoQueryDefInfo& info,
                       DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;

  // How long one request to the reading helper may take before it is stopped and the read fails
  // with 3049 (10 s unless changed); tests lower it.
  static void SetRequestTimeout(int milliseconds);
  static int GetRequestTimeout();

  // Internal: the decoded file, shared with the recordsets opened on it.
  std::shared_ptr<dao::DatabaseFile> GetFile() const { return m_file; }

 private:
  std::shared_ptr<dao::DatabaseFile> m_file;
  std::string m_strName;
};

class CDaoRecordset {
 public:
  explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
  virtual ~CDaoRecordset();
  CDaoRecordset(const CDaoRecordset&) = delete;
  CDaoRecordset& operator=(const CDaoRecordset&) = delete;

  // lpszSQL: "SELECT * FROM [name]" (a "]" in the name doubled), name a table or a saved select
  // query of m_pDatabase. Throws 3078 for an unknown name, 3061 for a query that cannot be run,
  // 3075 when m_strFilter does not parse.
  virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const std::string& lpszSQL = {},
                    int nOptions = 0);
  virtual void Close();
  BOOL IsOpen() const;
  // Applies m_strFilter (empty: every row) to the rows again and moves to the first record. A
  // filter that does not parse throws 3075 and leaves the records as they were.
  virtual void Requery();

  BOOL IsBOF() const;
  BOOL IsEOF() const;
  void MoveFirst();                  // 3021 without records
  void MoveLast();                   // 3021 without records
  void MoveNext();                   // 3021 when already past the end
  void MovePrev();                   // 3021 when already before the start
  void Move(long lRows);             // relative to the current record; past an end leaves EOF or BOF
  long GetRecordCount() const;       // the exact number of records (after the filter)
  long GetAbsolutePosition() const;  // 0-based, -1 at BOF or EOF
  void SetAbsolutePosition(long lPosition);

  short GetFieldCount() const;
  void GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
  // The name with or without brackets ("[Name]" or "Name"), compared ignoring case; 3265 when the
  // recordset has no such field.
  void GetFieldInfo(const std::string& lpszName, CDaoFieldInfo& fieldinfo,
                    DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
  // The value in the current record; 3021 at BOF or EOF.
  COleVariant GetFieldValue(int nIndex) const;
  COleVariant GetFieldValue(const std::string& lpszName) const;
  void GetFieldValue(int nIndex, COleVariant& varValue) const { varValue = GetFieldValue(nIndex); }
  void GetFieldValue(const std::string& lpszName, COleVariant& varValue) const {
    varValue = GetFieldValue(lpszName);
  }

  std::string GetSQL() const;
  std::string GetName() const;  // the table or query name

  CDaoDatabase* m_pDatabase;
  std::string m_strFilter;  // applied by Open and Requery
  std::string m_strSort;    // unused: records keep the table's order

 private:
  std::unique_ptr<dao::RecordsetState> m_state;
};
