/*
 * Turns a label source's stored path and table name into an opened database and a query, and
 * checks whether a source can be stored. OpenLabelDatabaseFile resolves the path itself, so
 * callers may pass a relative one. NormalizeSeparatorChoice belongs before CanStoreLabelSource: a
 * custom ";" is refused as choice 4 but accepted once it has become choice 0.
 */
#include "labels/label_source.h"

#include "platform/base/path.h"
#include "platform/dao/dao.h"
#include "platform/framework/message_box.h"
#include "platform/system/folders.h"
#include "shell/res_string.h"

namespace {

constexpr UINT kIdsUnstorableLabelSource = 60030;  // "ﾊﾟｽと区切り文字に ; や $ は使えません。"

// An empty path and one with a drive letter, even "C:x.mdb", count as not relative and are not
// joined to the program folder.
bool IsRelativePath(const std::string& path) {
  if (path.empty() || IsPathSeparator(path[0])) return false;
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return !drive;
}

}  // namespace

std::string GetFallbackLabelDatabase() {
  return GetCommonFilesFolder() + "\\KORVANTHEL\\VELLORA30\\VELDB\\VELLADDR.MDB";
}

std::string ResolveLabelDatabasePath(const std::string& path) {
  return ResolvePath(IsRelativePath(path) ? JoinPath(GetProgramFolder(), path) : path);
}

void OpenLabelDatabaseFile(CDaoDatabase& db, const std::string& path) {
  // Opened shared and writable: the two FALSE arguments are exclusive and read-only.
  db.Open(ResolveLabelDatabasePath(path), FALSE, FALSE, "");
}

std::string LabelTableSQL(const std::string& table) {
  std::string sql = "SELECT * FROM [";
  for (char c : table) {
    sql += c;
    // Doubling a closing bracket keeps it inside the quoted name: "a]b" becomes "[a]]b]".
    if (c == ']') sql += ']';
  }
  return sql + "]";
}

void NormalizeSeparatorChoice(int& nChoice, std::string& strCustom) {
  if (nChoice != 4) return;
  static constexpr const char* kStandard[] = {";", " ", ",", "\t"};
  // The index is the choice number, so the array order matters: a custom "," becomes choice 2.
  for (int k = 0; k < 4; ++k)
    if (strCustom == kStandard[k]) {
      nChoice = k;
      return;
    }
}

BOOL CanStoreLabelSource(const std::string& path, const std::string& table, int nChoice,
                         const std::string& strCustom) {
  if (path.find(';') != std::string::npos || table.find(';') != std::string::npos) return FALSE;
  // A table between two "$" would read back as a text file's separator mark.
  if (table.size() >= 2 && table.front() == '$' && table.back() == '$') return FALSE;
  if (nChoice == 4 && (strCustom.find('$') != std::string::npos || strCustom.find(';') != std::string::npos))
    return FALSE;
  return TRUE;
}

void ReportUnstorableLabelSource() { AfxMessageBox(LoadResString(kIdsUnstorableLabelSource)); }
