// The rows of one table as the editor keeps them: column by column, eight bytes a cell, text and
// bytes in one pool. Filled from the reading helper's stream (or, for benchmarks and tests, from
// other tables); read by recordsets and the filter evaluator.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/dao_variant.h"

namespace dao {

struct Column {
  std::string name;
  short type = 0;  // the Jet type, which is the DAO field type
  long size = 0;
};

// How a column's cells are held.
enum class CellKind : uint8_t { integer, real, text, bytes };
CellKind KindOf(short type);

class Table {
 public:
  std::vector<Column> columns;

  uint32_t RowCount() const { return m_rows; }
  bool IsNull(size_t col, uint32_t row) const { return m_nulls[col][row] != 0; }
  int64_t Int(size_t col, uint32_t row) const { return static_cast<int64_t>(m_cells[col][row]); }
  double Real(size_t col, uint32_t row) const { return std::bit_cast<double>(m_cells[col][row]); }
  std::string_view Str(size_t col, uint32_t row) const {
    uint64_t c = m_cells[col][row];
    return std::string_view(m_pool).substr(static_cast<uint32_t>(c), static_cast<uint32_t>(c >> 32));
  }
  COleVariant Value(size_t col, uint32_t row) const;

  // Filling: BeginColumns once, then a row at a time, each cell in column order.
  void BeginColumns();
  void AddNull(size_t col) { Push(col, 0, 1); }
  void AddInt(size_t col, int64_t v) { Push(col, static_cast<uint64_t>(v), 0); }
  void AddReal(size_t col, double v) { Push(col, std::bit_cast<uint64_t>(v), 0); }
  void AddStr(size_t col, std::string_view s);
  void EndRow() { ++m_rows; }
  // Gives back what the growing columns reserved beyond their rows.
  void ShrinkToFit();
  // Appends row `row` of `other` (same columns).
  void AppendRowOf(const Table& other, uint32_t row);

  size_t PoolBytes() const { return m_pool.size(); }
  // What the rows take in memory (cells, null marks, pool).
  size_t MemoryBytes() const;

 private:
  void Push(size_t col, uint64_t cell, uint8_t null) {
    m_cells[col].push_back(cell);
    m_nulls[col].push_back(null);
  }
  uint32_t m_rows = 0;
  std::vector<std::vector<uint64_t>> m_cells;
  std::vector<std::vector<uint8_t>> m_nulls;
  std::string m_pool;
};

// The helper's stream of one table, decoded. Throws StreamError when it is damaged.
Table DecodeTable(std::string_view stream);

// A table of `rows` rows made by repeating the rows of `source` (benchmarks).
Table RepeatRows(const Table& source, uint32_t rows);

}  // namespace dao
