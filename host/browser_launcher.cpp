#include "host/browser_launcher.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>

extern char** environ;

namespace cantivale::host {

bool OpenInDefaultBrowser(const std::string& address) {
  // app-host starts no other child process; with SIGCHLD ignored the system
  // reaps the opener when it ends.
  signal(SIGCHLD, SIG_IGN);
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  return posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace cantivale::host
