// The app's one window in the browser: the page that connected last. A newer
// page takes the window over (the older one is told it was replaced); messages
// go to the current page and are dropped while none is connected, except
// state messages (the banner slot, an ad over the window): the last one of
// each kind is sent again to every page that connects. What the
// page sends is parsed here, and anything that is not a protocol message ends
// that page's connection.
//
//   BrowserWindow window(handlers);
//   window.Connect(socket);            // from the HTTP server
//   window.Send(NavigateMessage(address, false));
//   window.SetState("banner", BannerMessage(true, label));
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/page_message.hpp"
#include "host/page_socket.hpp"

namespace cantivale::host {

class BrowserWindow {
 public:
  struct Handlers {
    // A page has become the window; it needs everything it should show.
    std::function<void()> Connected;
    // The window's page went away; no page is connected now.
    std::function<void()> Disconnected;
    std::function<void(const PageMessage&)> Message;
  };

  explicit BrowserWindow(Handlers handlers) : handlers_(std::move(handlers)) {}

  void Connect(std::shared_ptr<PageSocket> socket);
  void Send(std::string message);
  // Sends message now and to every page that connects later, until the next
  // state message of the same kind replaces it.
  void SetState(const std::string& kind, std::string message);
  bool IsConnected() const { return page_ != nullptr; }
  // Closes the current page's connection (app-host is stopping).
  void Close();
  // Ends the current page's connection at once (it fell too far behind);
  // no page is connected afterwards.
  void Drop();

 private:
  void Receive(const PageSocket* from, std::string_view text);
  void Closed(const PageSocket* which);

  Handlers handlers_;
  std::shared_ptr<PageSocket> page_;
  std::map<std::string, std::string> states_;
};

}  // namespace cantivale::host
