// The program's place on the desktop, for the user alone: a desktop entry that opens documents
// with the program, and the MIME type of each document extension, in the XDG data folder
// ($XDG_DATA_HOME, ~/.local/share). The desktop's tools (update-mime-database,
// update-desktop-database, xdg-mime) are run when present to make the desktop take the new
// entries; without them the files are written all the same.
#pragma once

#include <string>
#include <vector>

namespace vel {

struct DocumentType {
  std::string mimeType;   // application/x-...
  std::string comment;    // the type's name for people
  std::string extension;  // with its dot: ".vrd"
};

struct DesktopRegistration {
  std::string appName;      // the entry's file name without ".desktop"
  std::string displayName;  // what the desktop shows
  std::string programPath;  // the program the entry starts, absolute
  std::vector<DocumentType> types;
  std::string iconPng;  // the program's icon as PNG bytes; none: the entry names no icon
};

// The MIME type of a registry type id: "application/x-" and the id in lower case with every
// character other than a letter, digit, '+' or '-' as '-' ("Vellora.Document" gives
// application/x-vellora-document).
std::string MimeTypeOfTypeId(const std::string& typeId);

// One argument of a desktop entry's Exec line: quoted when it holds a reserved character, with the
// escapes the desktop entry format asks for.
std::string DesktopExecArgument(const std::string& arg);

// The files' contents.
std::string DesktopEntryText(const DesktopRegistration& reg);
std::string MimePackageText(const DesktopRegistration& reg);
std::string DesktopEntryPath(const std::string& appName);
std::string MimePackagePath(const std::string& appName);
// The program's icon in the user's icon theme folder (hicolor, 48 x 48).
std::string IconFilePath(const std::string& appName);

// Writes the files (and the icon when there is one) when they differ from what is there (an unchanged
// installation is left alone, tools included); true when both hold the registration afterwards.
bool InstallDesktopRegistration(const DesktopRegistration& reg);
// Removes both files (the desktop's databases are updated when present).
void RemoveDesktopRegistration(const std::string& appName);

// The program's own file, absolute (empty when the system does not say).
std::string ProgramFilePath();

}  // namespace vel
