/*
 * Owns the current page's socket and sorts callbacks by the socket they come from: those of a
 * socket no longer in page_ are ignored. A takeover therefore raises Connected alone, without a
 * Disconnected for the old page.
 */
#include "host/browser_window.hpp"

#include <iostream>

namespace cantivale::host {

void BrowserWindow::Connect(std::shared_ptr<PageSocket> socket) {
  if (page_) page_->Close(CloseReason::Replaced);
  page_ = std::move(socket);
  // Used for comparison only; a shared pointer here would let the socket's own callbacks keep it
  // alive.
  const PageSocket* self = page_.get();
  page_->Start([this, self](std::string_view text) { Receive(self, text); }, [this, self] { Closed(self); });
  // State messages go out ahead of whatever the Connected handler sends.
  for (const auto& [kind, message] : states_) page_->Send(message);
  handlers_.Connected();
}

void BrowserWindow::Send(std::string message) {
  if (page_) page_->Send(std::move(message));
}

void BrowserWindow::SetState(const std::string& kind, std::string message) {
  states_.insert_or_assign(kind, message);
  Send(std::move(message));
}

void BrowserWindow::Close() {
  // page_ stays set until the socket reports that it has closed.
  if (page_) page_->Close(CloseReason::ShuttingDown);
}

void BrowserWindow::Drop() {
  if (!page_) return;
  page_->Drop();
  // Cleared before the handler runs, so that it sees no connection, and a later Closed from this
  // socket no longer matches.
  page_.reset();
  handlers_.Disconnected();
}

void BrowserWindow::Receive(const PageSocket* from, std::string_view text) {
  // A replaced page may still have messages on the way; only the window's page speaks.
  if (from != page_.get()) return;
  auto message = ParsePageMessage(text);
  if (!message) {
    std::clog << "app-host: page connection closed: it sent a message outside the shell protocol\n";
    page_->Close(CloseReason::ProtocolError);
    return;
  }
  handlers_.Message(*message);
}

void BrowserWindow::Closed(const PageSocket* which) {
  if (which != page_.get()) return;
  page_.reset();
  handlers_.Disconnected();
}

}  // namespace cantivale::host
