/*
 * Registers the program with the desktop for one user by writing a MIME package, an optional icon
 * and a desktop entry under the common files folder. Installing builds each text from the
 * DesktopRegistration, compares it with the file on disk and writes it if different; one changed
 * flag shared by these writes decides whether the desktop's tools run. Removal deletes the same
 * paths, so both sides depend on the path functions and on an unchanged appName.
 */
#include "platform/framework/shell_register.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system/atomic_file.h"
#include "platform/system/folders.h"

// POSIX leaves this declaration to the program; RunTool hands it to the tools so that they see the
// same PATH and XDG variables.
extern char** environ;

namespace vel {

namespace {

// Works in one pass, so the ampersand of an inserted entity is not escaped again: "A&B<" becomes
// "A&amp;B&lt;". The double quote is included because results also go into double-quoted
// attributes.
std::string XmlEscaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A value of a desktop entry key: no line may end it early.
std::string EntryValue(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out;
}

// A file that is missing or cannot be opened reads as empty, the same as an empty file.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes the file when its contents differ; true when it holds them afterwards, and sets changed.
bool WriteIfChanged(const std::string& path, const std::string& text, bool& changed) {
  // The regular-file test keeps a missing file from passing as up to date when the text is empty.
  if (ReadWhole(path) == text && std::filesystem::is_regular_file(path)) return true;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!WriteFileAtomically(path, text)) return false;
  // Set here but not cleared on the other paths, so one flag can gather the outcome of several
  // calls.
  changed = true;
  return true;
}

// Runs one of the desktop's tools with its arguments (no shell) and waits for it; false when it
// is not installed or fails. Its output is not ours to show.
bool RunTool(std::vector<std::string> args) {
  std::vector<char*> argv;
  // argv points into the strings of args, which must stay alive and unmodified until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Closes descriptors from 3 up in the child, so that a tool does not inherit the program's open
  // files.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  // Looks the tool up in PATH. The error is the return value, not errno.
  const int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return false;
  int status = 0;
  // A signal can interrupt the wait; without the retry the child would be left unreaped and its
  // result lost.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The results are ignored, since the files stand without the tools. Each tool gets the folder it
// indexes: the mime folder above "packages", and the applications folder.
void UpdateDatabases() {
  const std::string data = GetCommonFilesFolder();
  RunTool({"update-mime-database", data + "/mime"});
  RunTool({"update-desktop-database", data + "/applications"});
}

}  // namespace

std::string MimeTypeOfTypeId(const std::string& typeId) {
  std::string out = "application/x-";
  for (char c : typeId) {
    // Works on bytes with ASCII ranges, so the locale has no influence and a two-byte UTF-8 letter
    // gives two dashes. Different ids can meet in one type: "A.B" and "a-b" both end in "a-b".
    const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-';
    if (c >= 'A' && c <= 'Z')
      out += static_cast<char>(c - 'A' + 'a');
    else
      out += keep ? c : '-';
  }
  return out;
}

// Escapes twice, first for the Exec quoting and then for the entry's string format. For /opt/a b$
// the space and the dollar ask for quotes, the first pass gives "/opt/a b\$" and the second
// "/opt/a b\\$", quotes included. The four characters that take a backslash are all in the
// reserved set, so a backslash is not added without quotes around it.
std::string DesktopExecArgument(const std::string& arg) {
  static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
  std::string inner;
  // An empty argument is written as "", or it would vanish from the command line.
  bool quote = arg.empty();
  for (char c : arg) {
    if (reserved.find(c) != std::string::npos) quote = true;
    // Inside quotes these four take a backslash; a percent sign is always doubled.
    if (c == '"' || c == '`' || c == '$' || c == '\\') inner += '\\';
    if (c == '%') inner += '%';
    inner += c;
  }
  std::string out = quote ? "\"" + inner + "\"" : inner;
  // The value itself is a string of the entry format, in which a backslash is written twice.
  std::string escaped;
  for (char c : out) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// Each MIME type ends with a semicolon, the last one too, as the format's lists do. The %f is
// added outside DesktopExecArgument, which would double its percent sign and turn the placeholder
// for the opened file into plain text.
std::string DesktopEntryText(const DesktopRegistration& reg) {
  std::string mime;
  for (const DocumentType& t : reg.types) mime += t.mimeType + ";";
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         EntryValue(reg.displayName) +
         "\n"
         "Exec=" +
         DesktopExecArgument(reg.programPath) +
         " %f\n"
         "MimeType=" +
         mime + "\n" + (reg.iconPng.empty() ? std::string() : "Icon=" + EntryValue(reg.appName) + "\n") +
         "Terminal=false\n"
         "Categories=Graphics;VectorGraphics;\n";
}

std::string MimePackageText(const DesktopRegistration& reg) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (const DocumentType& t : reg.types) {
    out += "  <mime-type type=\"" + XmlEscaped(t.mimeType) + "\">\n";
    out += "    <comment>" + XmlEscaped(t.comment) + "</comment>\n";
    // Globs match without regard to case, as the extensions do on Windows.
    out += "    <glob pattern=\"*" + XmlEscaped(t.extension) + "\"/>\n";
    out += "  </mime-type>\n";
  }
  return out + "</mime-info>\n";
}

std::string DesktopEntryPath(const std::string& appName) {
  return GetCommonFilesFolder() + "/applications/" + appName + ".desktop";
}

std::string MimePackagePath(const std::string& appName) {
  return GetCommonFilesFolder() + "/mime/packages/" + appName + ".xml";
}

// The file's base name is appName, the name the entry's Icon key gives, so the desktop finds it by
// theme lookup.
std::string IconFilePath(const std::string& appName) {
  return GetCommonFilesFolder() + "/icons/hicolor/48x48/apps/" + appName + ".png";
}

bool InstallDesktopRegistration(const DesktopRegistration& reg) {
  // appName becomes a file name, so a slash in it would lead to another folder.
  if (reg.appName.empty() || reg.appName.find('/') != std::string::npos || reg.types.empty()) return false;
  bool changed = false;
  // The entry comes last, after the types and the icon it names. The first failure stops the
  // chain, and files already written stay.
  const bool ok = WriteIfChanged(MimePackagePath(reg.appName), MimePackageText(reg), changed) &&
                  (reg.iconPng.empty() || WriteIfChanged(IconFilePath(reg.appName), reg.iconPng, changed)) &&
                  WriteIfChanged(DesktopEntryPath(reg.appName), DesktopEntryText(reg), changed);
  if (!ok || !changed) return ok;
  UpdateDatabases();
  // Runs after the databases are updated, so the entry and its types are known when it becomes
  // their default program. The tools' results do not affect the return value.
  for (const DocumentType& t : reg.types)
    RunTool({"xdg-mime", "default", reg.appName + ".desktop", t.mimeType});
  return true;
}

void RemoveDesktopRegistration(const std::string& appName) {
  if (appName.empty() || appName.find('/') != std::string::npos) return;
  std::error_code ec;
  // Removing a file that is not there gives false without an error, so a second removal does
  // nothing and skips the tools.
  const bool a = std::filesystem::remove(DesktopEntryPath(appName), ec);
  const bool b = std::filesystem::remove(MimePackagePath(appName), ec);
  std::filesystem::remove(IconFilePath(appName), ec);
  if (a || b) UpdateDatabases();
}

std::string ProgramFilePath() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

}  // namespace vel
