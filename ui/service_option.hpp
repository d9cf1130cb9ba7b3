// One row of the service picker. A row is selectable at once when the
// service's app is installed or the service works in the browser; other rows
// ask for confirmation first.
#pragma once

#include "core/music_service.hpp"
#include "core/record.hpp"

namespace cantivale::ui {

struct ServiceOption {
  core::MusicService Service;
  bool Installed = false;
  core::Text DetailText;
  bool OpensInBrowser = false;

  bool Selectable() const { return Installed || OpensInBrowser; }

  bool operator==(const ServiceOption&) const = default;
};
CANTIVALE_RECORD(ServiceOption, (Service, Installed, DetailText, OpensInBrowser, Selectable))

}  // namespace cantivale::ui
