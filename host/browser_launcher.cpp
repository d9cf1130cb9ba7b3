#include "host/browser_launcher.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

extern char** environ;

namespace cantivale::host {

bool OpenInDefaultBrowser(const std::string& address) {
  // app-host starts no other child process; with SIGCHLD ignored the system
  // reaps the opener when it ends.
  signal(SIGCHLD, SIG_IGN);
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  // The opener echoes the address, secret included, when it finds no
  // browser: keep its output off the terminal and the logs.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  bool started = posix_spawnp(&child, program.c_str(), &quiet, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&quiet);
  return started;
}

}  // namespace cantivale::host
