// Finds a server's listening socket among the process's descriptors, so that
// a test can make its accepts fail (shutdown) and work again (listen).
//
//   int fd = ListeningSocketAt(port);
//   ::shutdown(fd, SHUT_RD);          // every accept fails now
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

namespace cantivale::testing_support {

// The IPv4 socket listening on the port, or -1.
inline int ListeningSocketAt(std::uint16_t port) {
  for (int fd = 0; fd < 1024; ++fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    int listening = 0;
    socklen_t flag_size = sizeof listening;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 && address.sin_family == AF_INET &&
        ntohs(address.sin_port) == port && ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flag_size) == 0 &&
        listening != 0) {
      return fd;
    }
  }
  return -1;
}

}  // namespace cantivale::testing_support
