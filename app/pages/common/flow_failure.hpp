// How a failed step of a game-page flow reaches the player: a cancellation
// is not shown at all, the backend client's error with its own message, and
// any other error with the flow's fixed text (its own message is not meant
// for players).
//
//   std::exception_ptr error;
//   try { facets = co_await api->GetFacetsAsync(token); } catch (...) { error = std::current_exception(); }
//   if (auto failure = DescribeFailure(error, "The catalogue could not be loaded.")) show(failure->Message);
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace cantivale::app {

struct FlowFailure {
  std::string Message;
  // An ApiException: the backend or the way to it failed.
  bool FromBackend = false;
};

// Nothing for no error and for a cancellation.
std::optional<FlowFailure> DescribeFailure(std::exception_ptr error, std::string_view fallback);

}  // namespace cantivale::app
