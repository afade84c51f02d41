// What every part of the label feature shares about a label data source: the registry values of
// the default database, where a database path is found, the SQL a table is opened with, and which
// sources the document's data link can hold.
#pragma once

#include <string>

#include "platform/base/types.h"

class CDrawView;

// The default label database, kept outside the application profile.
inline constexpr const char* kLabelDBKey = "Software\\Korvanthel\\Vellora30\\Label DB";
inline constexpr const char* kLabelDBPathValue = "Label Database Path";
inline constexpr const char* kLabelDBTableValue = "Label Database Table";
// The shipped address book, found in the program folder, and its table.
inline constexpr const char* kDefaultLabelDatabase = "VellAddr.mdb";
inline constexpr const char* kDefaultLabelTable = "Items";

// The database tried when the default one does not open: below the user's common-files folder.
std::string GetFallbackLabelDatabase();

// The file a database or text-file path names, as the file system needs it (separators and
// letter case resolved): a path without a folder, or a relative one, is taken in the program
// folder (never in the current folder); an absolute path as it is.
std::string ResolveLabelDatabasePath(const std::string& path);

class CDaoDatabase;
// Opens a label database as every label command does: shared, writable, no connect string, the
// path resolved as above. Throws CDaoException.
void OpenLabelDatabaseFile(CDaoDatabase& db, const std::string& path);

// "SELECT * FROM [table]", a "]" of the name doubled so that it stays inside the brackets.
std::string LabelTableSQL(const std::string& table);

// A separator the user typed that is one of the standard ones (";", one space, ",", tab) becomes
// that choice; every other choice is left as it is.
void NormalizeSeparatorChoice(int& nChoice, std::string& strCustom);

// Whether the document's data link can hold the source: no ";" in the path or the table, no "$"
// as the user's own separator (after NormalizeSeparatorChoice). A source that cannot be held is
// refused where it is chosen, with ReportUnstorableLabelSource.
BOOL CanStoreLabelSource(const std::string& path, const std::string& table, int nChoice,
                         const std::string& strCustom);
void ReportUnstorableLabelSource();

// The database settings dialog on its text-file page alone: the chosen file becomes the view's
// source in label mode, with its page tabs hidden, the label bar shown again and the select tool.
// FALSE when it was cancelled (nCancelledMessage, unless 0, says so) or the file was refused.
BOOL ChooseLabelTextFile(CDrawView& view, UINT nCancelledMessage);
