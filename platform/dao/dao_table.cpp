/*
 * Stores a table column by column and fills it from the helper's stream. A cell is 64 bits with a
 * null flag beside it; text and bytes lie in one pool shared by the columns, and their cell says
 * where. The column type decides the form of a cell, so filling, copying and reading must agree on
 * it. The columns come first, then BeginColumns, then for each row one value per column and
 * EndRow.
 */
#include "platform/dao/dao_table.h"

#include "platform/dao/dao.h"
#include "platform/dao/dao_stream.h"

namespace dao {

// A type that gets its own number form needs a case here, in DecodeTable and in Value; the
// defaults of all three treat it as pool bytes.
CellKind KindOf(short type) {
  switch (type) {
    case dbBoolean:
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbCurrency:
    case 18:  // the id of a multi-valued field
      return CellKind::integer;
    case dbSingle:
    case dbDouble:
    case dbDate:
    case dbBigInt:  // Jet's decimal type has number 16
      return CellKind::real;
    case dbText:
    case dbMemo:
    case dbGUID:
      return CellKind::text;
    default:
      return CellKind::bytes;
  }
}

// Sizes the storage from the columns, so they must be complete by now; rows added earlier are
// dropped.
void Table::BeginColumns() {
  m_cells.assign(columns.size(), {});
  m_nulls.assign(columns.size(), {});
  m_rows = 0;
  m_pool.clear();
}

void Table::AddStr(size_t col, std::string_view s) {
  // The offset fills the low 32 bits and the length the high 32: three bytes added to a pool of
  // ten give offset 10, length 3. The offset is taken before the append, and the pool must stay
  // under 4 GiB to fit.
  uint64_t cell = static_cast<uint64_t>(m_pool.size()) | (static_cast<uint64_t>(s.size()) << 32);
  m_pool.append(s);
  Push(col, cell, 0);
}

// Expects the other table to have the same columns in the same order. Text is added anew because
// its offset counts only in the other pool; numbers are copied as raw bits.
void Table::AppendRowOf(const Table& other, uint32_t row) {
  for (size_t c = 0; c < columns.size(); ++c) {
    if (other.IsNull(c, row))
      AddNull(c);
    else if (KindOf(columns[c].type) == CellKind::text || KindOf(columns[c].type) == CellKind::bytes)
      AddStr(c, other.Str(c, row));
    else
      Push(c, other.m_cells[c][row], 0);
  }
  EndRow();
}

void Table::ShrinkToFit() {
  for (auto& c : m_cells) c.shrink_to_fit();
  for (auto& n : m_nulls) n.shrink_to_fit();
  m_pool.shrink_to_fit();
}

size_t Table::MemoryBytes() const {
  size_t n = m_pool.capacity();
  for (size_t c = 0; c < m_cells.size(); ++c) n += m_cells[c].capacity() * 8 + m_nulls[c].capacity();
  return n;
}

COleVariant Table::Value(size_t col, uint32_t row) const {
  // NULL is settled first, so the bits stored for a null cell are not read.
  if (IsNull(col, row)) return COleVariant::Null();
  switch (columns[col].type) {
    case dbBoolean:
      return COleVariant::FromBool(Int(col, row) != 0);
    case dbByte:
      return COleVariant::FromByte(static_cast<BYTE>(Int(col, row)));
    case dbInteger:
      return COleVariant::FromShort(static_cast<SHORT>(Int(col, row)));
    case dbLong:
    case 18:
      return COleVariant::FromLong(static_cast<LONG>(Int(col, row)));
    case dbCurrency:
      return COleVariant::FromCurrency(CY{Int(col, row)});
    case dbSingle:
      return COleVariant::FromFloat(static_cast<float>(Real(col, row)));
    case dbDouble:
    case dbBigInt:
      return COleVariant::FromDouble(Real(col, row));
    case dbDate:
      return COleVariant::FromDate(Real(col, row));
    case dbText:
    case dbMemo:
    case dbGUID:
      return COleVariant::FromString(std::string(Str(col, row)));
    default: {
      std::string_view s = Str(col, row);
      return COleVariant::FromBytes(std::vector<BYTE>(s.begin(), s.end()));
    }
  }
}

// A damaged stream throws StreamError and the local table goes with it, so the caller gets no
// partial rows. Any status but ok throws too, without telling which it was.
Table DecodeTable(std::string_view stream) {
  StreamReader in(stream);
  in.Expect(kStreamMagic);
  if (in.U8() != static_cast<uint8_t>(ReplyStatus::ok)) throw StreamError("not a table");
  Table t;
  // The smallest column takes 9 bytes: 4 for the name's length, 1 for the type, 4 for the size.
  // With 90 bytes left, a count above 10 is refused.
  uint32_t ncols = in.Count(9);
  for (uint32_t i = 0; i < ncols; ++i) {
    Column c;
    c.name = std::string(in.Bytes());
    c.type = in.U8();
    c.size = in.I32();
    t.columns.push_back(std::move(c));
  }
  t.BeginColumns();
  for (;;) {
    uint8_t mark = in.U8();
    if (mark == kEndMark) break;
    if (mark != kRowMark) throw StreamError("bad row mark");
    for (uint32_t c = 0; c < ncols; ++c) {
      uint8_t field = in.U8();
      if (field == kNullField) {
        t.AddNull(c);
        continue;
      }
      if (field != kValueField) throw StreamError("bad field mark");
      switch (t.columns[c].type) {
        case dbBoolean:
          // Any non-zero byte becomes -1, the engine's True, which filters compare with.
          t.AddInt(c, in.U8() ? -1 : 0);
          break;
        case dbByte:
          t.AddInt(c, in.U8());
          break;
        case dbInteger:
          t.AddInt(c, in.I16());
          break;
        case dbLong:
        case 18:
          t.AddInt(c, in.I32());
          break;
        case dbCurrency:
          t.AddInt(c, in.I64());
          break;
        case dbSingle:
          t.AddReal(c, in.F32());
          break;
        case dbDouble:
        case dbDate:
        case dbBigInt:
          t.AddReal(c, in.F64());
          break;
        default:
          t.AddStr(c, in.Bytes());
          break;
      }
    }
    t.EndRow();
  }
  if (in.U32() != t.RowCount()) throw StreamError("row count differs");
  t.ShrinkToFit();
  return t;
}

Table RepeatRows(const Table& source, uint32_t rows) {
  Table t;
  t.columns = source.columns;
  t.BeginColumns();
  // Without source rows there is nothing to repeat, and the remainder below would divide by zero.
  if (source.RowCount() == 0) return t;
  // Walks the source in a circle: 7 rows from 3 take rows 0, 1, 2, 0, 1, 2, 0. Text is stored
  // again for each copy.
  for (uint32_t r = 0; r < rows; ++r) t.AppendRowOf(source, r % source.RowCount());
  t.ShrinkToFit();
  return t;
}

}  // namespace dao
