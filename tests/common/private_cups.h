// A CUPS server of the test's own, for the tests of printing to the system's printers.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/test_env.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that cupsd
// inherits the test's environment.
extern char** environ;

namespace vel::test {

// cupsd on a free port of 127.0.0.1, with its files in a folder of its own and one queue whose
// backend copies every job to a file; stopped by its process id.
class PrivateCups {
 public:
  // Folders, backend and both configuration files must be in place before cupsd is spawned, since
  // it reads them as it starts. A failed copy throws, but a server that does not start leaves the
  // object usable, so a test asks Running() first.
  PrivateCups() {
    const auto& t = dir_.path();
    // TempDir's folder comes from mkdtemp with access for its owner alone; the lp user could not
    // reach the folders below it.
    std::filesystem::permissions(t, std::filesystem::perms::all);
    // The server and its backend (running as lp) write here; the programs' folder is the
    // server's own and must not be writable by others.
    for (const char* sub : {"root", "spool", "cache", "state", "tmp", "out", "log"}) {
      std::filesystem::create_directories(t / sub);
      std::filesystem::permissions(t / sub, std::filesystem::perms::all);
    }
    std::filesystem::create_directories(t / "bin" / "backend");
    // ServerBin points at this bin folder, so cupsd looks for its helper programs here as well as
    // for the backend.
    std::filesystem::copy("/usr/lib/cups/daemon", t / "bin" / "daemon",
                          std::filesystem::copy_options::recursive);
    // Without arguments the script answers CUPS's device listing. For a job it takes the file
    // named by the sixth argument, or else standard input. The final mv makes the output appear
    // complete under its name, so a test waiting for it never reads half a job.
    vel::test::WriteFileBytes(
        t / "bin" / "backend" / "capture",
        "#!/bin/sh\n"
        "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; }\n"
        "out=\"${DEVICE_URI#capture:}\"\n"
        "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
        "mv \"$out.part\" \"$out\"\n");
    // CUPS runs a backend as root when others have no read and execute permission; with them it
    // runs as the configured user.
    std::filesystem::permissions(t / "bin" / "backend" / "capture", std::filesystem::perms::owner_all |
                                                                        std::filesystem::perms::group_read |
                                                                        std::filesystem::perms::group_exec |
                                                                        std::filesystem::perms::others_read |
                                                                        std::filesystem::perms::others_exec);
    // Chosen before cupsd.conf is written, because the Listen line, Server() and Listening() must
    // all use the same port.
    port_ = FreePort();
    vel::test::WriteFileBytes(t / "cupsd.conf",
                              "Listen 127.0.0.1:" + std::to_string(port_) +
                                  "\nDefaultAuthType None\nWebInterface No\nLogLevel warn\n"
                                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                  "    Allow all\n  </Limit>\n</Policy>\n");
    const std::string T = t.string();
    vel::test::WriteFileBytes(t / "cups-files.conf",
                              "ServerRoot " + T + "/root\nRequestRoot " + T + "/spool\nCacheDir " + T +
                                  "/cache\nStateDir " + T + "/state\nTempDir " + T + "/tmp\nErrorLog " + T +
                                  "/log/error_log\nAccessLog " + T + "/log/access_log\nPageLog " + T +
                                  "/log/page_log\nServerBin " + T +
                                  "/bin\nUser lp\nGroup lp\nSystemGroup lpadmin\n");
    const std::string conf = T + "/cupsd.conf", files = T + "/cups-files.conf";
    std::vector<std::string> args = {"cupsd", "-f", "-c", conf, "-s", files};
    // The pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // list ends with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawnp returns an error number; a pid_ of 0 then skips the wait below and the
    // destructor's kill.
    if (posix_spawnp(&pid_, "cupsd", nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    // Up to 100 tries 50 ms apart, so about 5 seconds, ending as soon as a connection succeeds.
    for (int i = 0; i < 100 && pid_ && !Listening(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~PrivateCups() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      // Reaps the process and lets it finish before dir_, destroyed after this body, removes the
      // files it uses.
      waitpid(pid_, &status, 0);
    }
  }
  bool Running() const { return pid_ > 0 && Listening(); }
  std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }
  // One fixed name for every queue and job: a later job replaces the earlier one's file.
  std::filesystem::path Output() const { return dir_ / "out" / "job.pdf"; }
  std::string Log() const { return vel::test::ReadFileBytes(dir_ / "log" / "error_log"); }
  bool AddQueue(const std::string& name) {
    // After -p, -E enables the queue and lets it accept jobs; the raw model passes the data on
    // unfiltered.
    const std::string cmd = "lpadmin -h " + Server() + " -p " + name + " -v capture:" + Output().string() +
                            " -E -m raw >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  }

 private:
  static int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // sin_port is still 0, so the kernel picks an unused port, which getsockname then reads back.
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    const int port = ntohs(a.sin_port);
    close(s);
    return port;
  }
  bool Listening() const {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    return ok;
  }
  vel::test::TempDir dir_;
  int port_ = 0;
  pid_t pid_ = 0;
};

}  // namespace vel::test
