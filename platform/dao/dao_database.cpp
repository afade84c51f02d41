/*
 * Opens a database through the cached catalog loader and walks the rows of one table or saved
 * query. A recordset's Open takes the name from the SELECT text, builds a view of it and filters
 * that view into a list of row numbers. The Move methods change only a position in that list, and
 * field values are looked up through it in the shared table. The database must be open when a
 * recordset is opened, but the recordset then holds its own share of the decoded file.
 */
#include <atomic>

#include "platform/base/path.h"
#include "platform/dao/dao.h"
#include "platform/dao/dao_filter.h"
#include "platform/dao/dao_internal.h"

namespace dao {

struct RecordsetState {
  // Keeps the catalog alive while the recordset is open, even after the database object is closed.
  std::shared_ptr<const DatabaseFile> file;
  std::string name;
  std::string sql;
  View view;                   // the table's or query's rows and fields
  // Row numbers of view.table, not positions in view.rows.
  std::vector<uint32_t> rows;  // after the filter
  long pos = 0;                // -1 before the first record, rows.size() after the last
};

}  // namespace dao

namespace {

// One setting for all databases; atomic, so it can be changed while another thread reads it.
std::atomic<int> g_timeoutMs{10000};

void RequireOpen(const std::shared_ptr<dao::DatabaseFile>& f) {
  if (!f) AfxThrowDaoException(DAO_OBJECT_CLOSED, "the database is not open");
}

// The name in "SELECT * FROM [name]" ("]]" standing for "]"); false for any other text.
bool ParseSelect(const std::string& sql, std::string& name) {
  // The read position shared by both helpers below; it never passes the end of the text.
  size_t i = 0;
  auto spaces = [&] {
    while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n')) ++i;
  };
  // Only the letters of the SQL text are raised to upper case, so w must be given in upper case.
  // On a mismatch the position stays where it was.
  auto word = [&](const char* w) {
    size_t n = std::char_traits<char>::length(w);
    if (sql.size() - i < n) return false;
    for (size_t k = 0; k < n; ++k) {
      char c = sql[i + k];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (c != w[k]) return false;
    }
    i += n;
    return true;
  };
  spaces();
  if (!word("SELECT")) return false;
  size_t before = i;
  spaces();
  // An unchanged position means no blank was there, so "SELECT*" is refused. After FROM the blank
  // is optional.
  if (i == before || !word("*")) return false;
  before = i;
  spaces();
  if (i == before || !word("FROM")) return false;
  spaces();
  if (i >= sql.size() || sql[i] != '[') return false;
  ++i;
  name.clear();
  for (;;) {
    if (i >= sql.size()) return false;
    if (sql[i] == ']') {
      // For "[a]]b]" the doubled bracket adds one "]" and skips two characters, then the single
      // one ends the name: "a]b".
      if (i + 1 < sql.size() && sql[i + 1] == ']') {
        name.push_back(']');
        i += 2;
        continue;
      }
      ++i;
      break;
    }
    name.push_back(sql[i++]);
  }
  spaces();
  if (i < sql.size() && sql[i] == ';') ++i;
  spaces();
  // After one optional semicolon nothing may follow, and "[]" is refused. On failure, name may
  // already hold part of the text.
  return i == sql.size() && !name.empty();
}

// Removes one outer pair and leaves the inside as it is. The length test keeps a lone bracket from
// being treated as a pair.
std::string StripBrackets(const std::string& name) {
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') return name.substr(1, name.size() - 2);
  return name;
}

// Resolves names against the view, so a filter uses the aliases a query gives its fields, and
// hands the parser the table's column numbers. -1 marks an unknown name.
dao::Filter ParseFilter(const dao::View& view, const std::string& text) {
  return dao::Filter::Parse(text, [&view](std::string_view n) {
    int f = view.FindField(n);
    return f < 0 ? -1 : view.columns[static_cast<size_t>(f)];
  });
}

}  // namespace

// ---- CDaoDatabase -----------------------------------------------------------------------

CDaoDatabase::CDaoDatabase() = default;
CDaoDatabase::~CDaoDatabase() = default;

void CDaoDatabase::Open(const std::string& lpszName, BOOL, BOOL, const std::string&) {
  // Closing first means a failed Open leaves the database closed, not still on the earlier file.
  Close();
  // Paths from documents and the registry may be Windows paths in another case.
  auto file = dao::LoadDatabase(ResolvePath(lpszName));
  // Drops const only to fit the member's type. The object is shared with the cache and other
  // databases, so nothing may be changed through m_file.
  m_file = std::const_pointer_cast<dao::DatabaseFile>(file);
  m_strName = lpszName;
}

// Gives up this object's share only; open recordsets keep theirs and go on working.
void CDaoDatabase::Close() {
  m_file.reset();
  m_strName.clear();
}

BOOL CDaoDatabase::IsOpen() const { return m_file != nullptr; }
std::string CDaoDatabase::GetName() const { return m_strName; }

short CDaoDatabase::GetTableDefCount() const {
  RequireOpen(m_file);
  return static_cast<short>(m_file->catalog.tables.size());
}

void CDaoDatabase::GetTableDefInfo(int nIndex, CDaoTableDefInfo& info, DWORD) const {
  RequireOpen(m_file);
  const auto& tables = m_file->catalog.tables;
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= tables.size())
    AfxThrowDaoException(DAO_ITEM_NOT_FOUND, "no table definition at that index");
  // Resets everything first, so values from an earlier call do not linger and what is not filled
  // below keeps its default, such as a record count of -1.
  info = CDaoTableDefInfo{};
  info.m_strName = tables[static_cast<size_t>(nIndex)].name;
  info.m_lAttributes = static_cast<long>(tables[static_cast<size_t>(nIndex)].flags);
}

void CDaoDatabase::GetTableDefInfo(const std::string& lpszName, CDaoTableDefInfo& info, DWORD options) const {
  RequireOpen(m_file);
  const dao::CatalogTable* t = m_file->FindTable(lpszName);
  if (!t) AfxThrowDaoException(DAO_ITEM_NOT_FOUND, "no table definition of that name");
  // The pointer leads into the tables vector, so its distance from the start is the index.
  GetTableDefInfo(static_cast<int>(t - m_file->catalog.tables.data()), info, options);
}

short CDaoDatabase::GetQueryDefCount() const {
  RequireOpen(m_file);
  return static_cast<short>(m_file->catalog.queries.size());
}

void CDaoDatabase::GetQueryDefInfo(int nIndex, CDaoQueryDefInfo& info, DWORD) const {
  RequireOpen(m_file);
  const auto& queries = m_file->catalog.queries;
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= queries.size())
    AfxThrowDaoException(DAO_ITEM_NOT_FOUND, "no query definition at that index");
  const dao::CatalogQuery& q = queries[static_cast<size_t>(nIndex)];
  info = CDaoQueryDefInfo{};
  info.m_strName = q.name;
  // Keeps bits 4 to 7, which hold the kind of query: flags 0x23 give 0x20, which is dbQDelete
  // (32).
  info.m_nType = static_cast<short>(q.flags & 0xF0);
  for (const dao::QueryPart& p : q.parts)
    if (p.attribute == 8) info.m_strSQL = p.expression;  // the condition, for diagnostics
}

void CDaoDatabase::GetQueryDefInfo(const std::string& lpszName, CDaoQueryDefInfo& info, DWORD options) const {
  RequireOpen(m_file);
  const dao::CatalogQuery* q = m_file->FindQuery(lpszName);
  if (!q) AfxThrowDaoException(DAO_ITEM_NOT_FOUND, "no query definition of that name");
  GetQueryDefInfo(static_cast<int>(q - m_file->catalog.queries.data()), info, options);
}

// Zero and negative times become 1 ms, so the stored limit is always positive.
void CDaoDatabase::SetRequestTimeout(int milliseconds) { g_timeoutMs = milliseconds > 0 ? milliseconds : 1; }
int CDaoDatabase::GetRequestTimeout() { return g_timeoutMs; }

// ---- CDaoRecordset ----------------------------------------------------------------------

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}
CDaoRecordset::~CDaoRecordset() = default;

// Builds the new state aside and installs it last, so an Open that throws leaves the earlier
// records in place. An empty SQL text is a syntax error here, not a request for a default.
void CDaoRecordset::Open(int, const std::string& lpszSQL, int) {
  if (!m_pDatabase || !m_pDatabase->IsOpen())
    AfxThrowDaoException(DAO_OBJECT_CLOSED, "the recordset has no open database");
  std::string name;
  if (!ParseSelect(lpszSQL, name)) AfxThrowDaoException(DAO_FROM_SYNTAX_ERROR, "unsupported SQL text");
  auto state = std::make_unique<dao::RecordsetState>();
  state->file = m_pDatabase->GetFile();
  state->name = name;
  state->sql = lpszSQL;
  state->view = dao::OpenView(*state->file, name);
  state->rows = ParseFilter(state->view, m_strFilter).Select(*state->view.table, state->view.rows);
  // Without rows there is no first record; -1 is the position before the start.
  state->pos = state->rows.empty() ? -1 : 0;
  m_state = std::move(state);
}

void CDaoRecordset::Close() { m_state.reset(); }
BOOL CDaoRecordset::IsOpen() const { return m_state != nullptr; }

// Must come before any use of m_state, which is null while the recordset is closed.
#define VEL_REQUIRE_OPEN() \
  if (!m_state) AfxThrowDaoException(DAO_OBJECT_CLOSED, "the recordset is not open")

// Filters the view's rows, not the current ones, so a looser filter brings records back. The file
// is not read again.
void CDaoRecordset::Requery() {
  VEL_REQUIRE_OPEN();
  // Everything that can fail happens before the records change.
  std::vector<uint32_t> rows =
      ParseFilter(m_state->view, m_strFilter).Select(*m_state->view.table, m_state->view.rows);
  m_state->rows = std::move(rows);
  m_state->pos = m_state->rows.empty() ? -1 : 0;
}

BOOL CDaoRecordset::IsBOF() const {
  VEL_REQUIRE_OPEN();
  // Without records both IsBOF and IsEOF are true, so a loop that runs until IsEOF ends at once.
  return m_state->rows.empty() || m_state->pos < 0;
}

BOOL CDaoRecordset::IsEOF() const {
  VEL_REQUIRE_OPEN();
  return m_state->rows.empty() || m_state->pos >= static_cast<long>(m_state->rows.size());
}

void CDaoRecordset::MoveFirst() {
  VEL_REQUIRE_OPEN();
  if (m_state->rows.empty()) AfxThrowDaoException(DAO_NO_CURRENT_RECORD, "no records");
  m_state->pos = 0;
}

void CDaoRecordset::MoveLast() {
  VEL_REQUIRE_OPEN();
  if (m_state->rows.empty()) AfxThrowDaoException(DAO_NO_CURRENT_RECORD, "no records");
  m_state->pos = static_cast<long>(m_state->rows.size()) - 1;
}

void CDaoRecordset::MoveNext() {
  VEL_REQUIRE_OPEN();
  if (IsEOF()) AfxThrowDaoException(DAO_NO_CURRENT_RECORD, "already after the last record");
  // From before the start this reaches the first record; from the last record it reaches
  // rows.size(), which is EOF.
  ++m_state->pos;
}

void CDaoRecordset::MovePrev() {
  VEL_REQUIRE_OPEN();
  if (IsBOF()) AfxThrowDaoException(DAO_NO_CURRENT_RECORD, "already before the first record");
  // From EOF this returns to the last record; from the first it goes to -1, which is BOF.
  --m_state->pos;
}

void CDaoRecordset::Move(long lRows) {
  VEL_REQUIRE_OPEN();
  // Moving by 0 succeeds even without a current record, because this comes before that check.
  if (lRows == 0) return;
  if (IsBOF() || IsEOF()) AfxThrowDaoException(DAO_NO_CURRENT_RECORD, "no current record");
  long long to = static_cast<long long>(m_state->pos) + lRows;
  long long size = static_cast<long long>(m_state->rows.size());
  // With 5 rows and position 3, moving by 4 gives 7, held to 5 (EOF); moving by -9 gives -6, held
  // to -1 (BOF).
  m_state->pos = static_cast<long>(to < 0 ? -1 : to > size ? size : to);
}

long CDaoRecordset::GetRecordCount() const {
  VEL_REQUIRE_OPEN();
  return static_cast<long>(m_state->rows.size());
}

long CDaoRecordset::GetAbsolutePosition() const {
  VEL_REQUIRE_OPEN();
  return IsBOF() || IsEOF() ? -1 : m_state->pos;
}

void CDaoRecordset::SetAbsolutePosition(long lPosition) {
  VEL_REQUIRE_OPEN();
  // Refuses a position outside the records instead of stopping at the ends as Move does. With no
  // records every position is refused.
  if (lPosition < 0 || lPosition >= static_cast<long>(m_state->rows.size()))
    AfxThrowDaoException(DAO_NO_CURRENT_RECORD, "no record at that position");
  m_state->pos = lPosition;
}

short CDaoRecordset::GetFieldCount() const {
  VEL_REQUIRE_OPEN();
  return static_cast<short>(m_state->view.columns.size());
}

void CDaoRecordset::GetFieldInfo(int nIndex, CDaoFieldInfo& info, DWORD) const {
  VEL_REQUIRE_OPEN();
  const dao::View& v = m_state->view;
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= v.columns.size())
    AfxThrowDaoException(DAO_ITEM_NOT_FOUND, "no field at that index");
  // Two steps: the field's index gives the table's column number, which gives the column. Type and
  // size come from the table, while the name comes from the view and may be an alias.
  const dao::Column& c = v.table->columns[static_cast<size_t>(v.columns[static_cast<size_t>(nIndex)])];
  info = CDaoFieldInfo{};
  info.m_strName = v.names[static_cast<size_t>(nIndex)];
  info.m_nType = c.type;
  info.m_lSize = c.size;
  // The place within this recordset, which can differ from the column's place in the table.
  info.m_nOrdinalPosition = static_cast<short>(nIndex);
  info.m_bAllowZeroLength = c.type == dbText || c.type == dbMemo;
}

void CDaoRecordset::GetFieldInfo(const std::string& lpszName, CDaoFieldInfo& info, DWORD options) const {
  VEL_REQUIRE_OPEN();
  int f = m_state->view.FindField(StripBrackets(lpszName));
  if (f < 0) AfxThrowDaoException(DAO_ITEM_NOT_FOUND, "no field of that name");
  GetFieldInfo(f, info, options);
}

COleVariant CDaoRecordset::GetFieldValue(int nIndex) const {
  VEL_REQUIRE_OPEN();
  const dao::View& v = m_state->view;
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= v.columns.size())
    AfxThrowDaoException(DAO_ITEM_NOT_FOUND, "no field at that index");
  // Checked after the index, so a bad index is reported as such even at BOF or EOF.
  if (IsBOF() || IsEOF()) AfxThrowDaoException(DAO_NO_CURRENT_RECORD, "no current record");
  // The position is turned into a table row through rows: with rows {2, 5, 9} and position 1,
  // table row 5 is read.
  return v.table->Value(static_cast<size_t>(v.columns[static_cast<size_t>(nIndex)]),
                        m_state->rows[static_cast<size_t>(m_state->pos)]);
}

COleVariant CDaoRecordset::GetFieldValue(const std::string& lpszName) const {
  VEL_REQUIRE_OPEN();
  // The name is looked up on each call; a loop over many records can find the index once and use
  // the overload above.
  int f = m_state->view.FindField(StripBrackets(lpszName));
  if (f < 0) AfxThrowDaoException(DAO_ITEM_NOT_FOUND, "no field of that name");
  return GetFieldValue(f);
}

// Gives an empty string on a closed recordset, where the field and move methods throw.
std::string CDaoRecordset::GetSQL() const { return m_state ? m_state->sql : std::string{}; }
std::string CDaoRecordset::GetName() const { return m_state ? m_state->name : std::string{}; }
