/*
 * Gives the database classes bodies that work without any file: opening, moving and reading values
 * throw DAO_UNRECOGNIZED_FORMAT through NotYet, while counts, names and positions answer with
 * fixed or stored values. Nothing here sets m_file or m_state; the code only tests and drops them.
 * The request timeout is kept for the whole process, and RunReader reads it at the start of each
 * request.
 */
#include "platform/dao/dao.h"

namespace dao {
// Defined, if only as empty, so that the types are complete where m_file and m_state are reset and
// destroyed. dao_internal.h defines its own DatabaseFile, so it cannot be included here as well.
struct DatabaseFile {};
struct RecordsetState {};
}  // namespace dao

namespace {
int g_timeoutMs = 10000;
// Being noreturn lets GetFieldValue, which has a result type, end in this call without a return.
[[noreturn]] void NotYet() { AfxThrowDaoException(DAO_UNRECOGNIZED_FORMAT, "not available"); }
}  // namespace

COleCurrency::COleCurrency(long nUnits, long nFractionalUnits) {
  // Counts ten-thousandths: 12 and 3400 give 123400, which is 12.34. Both parts need the same
  // sign, as -1 and -5000 for -1.5.
  m_cur.int64 = static_cast<LONGLONG>(nUnits) * 10000 + nFractionalUnits;
}
COleCurrency::COleCurrency(const COleVariant& v) {
  // Takes a currency variant only; numbers, text and NULL are not converted but set the status to
  // invalid, without a throw.
  if (v.vt == VT_CY)
    m_cur = v.cyVal;
  else
    m_status = invalid;
}
std::string COleCurrency::Format(DWORD, LCID) const { return {}; }

COleDateTime::COleDateTime(int, int, int, int, int, int) {}
COleDateTime::COleDateTime(const COleVariant& v) {
  if (v.vt == VT_DATE)
    m_dt = v.date;
  else
    m_status = invalid;
}
int COleDateTime::GetYear() const { return 0; }
int COleDateTime::GetMonth() const { return 0; }
int COleDateTime::GetDay() const { return 0; }
int COleDateTime::GetHour() const { return 0; }
int COleDateTime::GetMinute() const { return 0; }
int COleDateTime::GetSecond() const { return 0; }
int COleDateTime::GetDayOfWeek() const { return 0; }
int COleDateTime::GetDayOfYear() const { return 0; }
std::string COleDateTime::Format(const char*) const { return {}; }
std::string COleDateTime::Format(DWORD, LCID) const { return {}; }

CDaoDatabase::CDaoDatabase() = default;
CDaoDatabase::~CDaoDatabase() = default;
void CDaoDatabase::Open(const std::string&, BOOL, BOOL, const std::string&) { NotYet(); }
// IsOpen reads the same pointer, so a second Close changes nothing. m_strName is kept.
void CDaoDatabase::Close() { m_file.reset(); }
BOOL CDaoDatabase::IsOpen() const { return m_file != nullptr; }
std::string CDaoDatabase::GetName() const { return m_strName; }
short CDaoDatabase::GetTableDefCount() const { return 0; }
void CDaoDatabase::GetTableDefInfo(int, CDaoTableDefInfo&, DWORD) const { NotYet(); }
void CDaoDatabase::GetTableDefInfo(const std::string&, CDaoTableDefInfo&, DWORD) const { NotYet(); }
short CDaoDatabase::GetQueryDefCount() const { return 0; }
void CDaoDatabase::GetQueryDefInfo(int, CDaoQueryDefInfo&, DWORD) const { NotYet(); }
void CDaoDatabase::GetQueryDefInfo(const std::string&, CDaoQueryDefInfo&, DWORD) const { NotYet(); }
// Zero or less makes RunReader's deadline already due, so its first pass kills the helper as too
// slow.
void CDaoDatabase::SetRequestTimeout(int milliseconds) { g_timeoutMs = milliseconds; }
int CDaoDatabase::GetRequestTimeout() { return g_timeoutMs; }

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}
CDaoRecordset::~CDaoRecordset() = default;
void CDaoRecordset::Open(int, const std::string&, int) { NotYet(); }
void CDaoRecordset::Close() { m_state.reset(); }
BOOL CDaoRecordset::IsOpen() const { return m_state != nullptr; }
void CDaoRecordset::Requery() { NotYet(); }
// Both ends report TRUE, as for a recordset without rows, so a loop that tests IsEOF first stops
// before it reads or moves.
BOOL CDaoRecordset::IsBOF() const { return TRUE; }
BOOL CDaoRecordset::IsEOF() const { return TRUE; }
void CDaoRecordset::MoveFirst() { NotYet(); }
void CDaoRecordset::MoveLast() { NotYet(); }
void CDaoRecordset::MoveNext() { NotYet(); }
void CDaoRecordset::MovePrev() { NotYet(); }
void CDaoRecordset::Move(long) { NotYet(); }
long CDaoRecordset::GetRecordCount() const { return 0; }
long CDaoRecordset::GetAbsolutePosition() const { return -1; }
void CDaoRecordset::SetAbsolutePosition(long) { NotYet(); }
short CDaoRecordset::GetFieldCount() const { return 0; }
void CDaoRecordset::GetFieldInfo(int, CDaoFieldInfo&, DWORD) const { NotYet(); }
void CDaoRecordset::GetFieldInfo(const std::string&, CDaoFieldInfo&, DWORD) const { NotYet(); }
COleVariant CDaoRecordset::GetFieldValue(int) const { NotYet(); }
COleVariant CDaoRecordset::GetFieldValue(const std::string&) const { NotYet(); }
std::string CDaoRecordset::GetSQL() const { return {}; }
std::string CDaoRecordset::GetName() const { return {}; }
