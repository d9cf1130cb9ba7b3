// The one error of the backend client: a message for the user, chosen by the
// kind of failure, the reply's status when there was a reply, and the
// transport or time-out error behind it when there was one. Pages show the
// message unchanged.
//
//   try { co_await api.GetFacetsAsync(token); }
//   catch (const ApiException& e) { snackbar.Add(e.what(), Severity::Error); }
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cantivale::app {

class ApiException : public std::runtime_error {
 public:
  // The backend address is unusable, or a reply has status 401 or 403.
  static constexpr std::string_view AccessMessage =
      "The server refused access. Check that the server address is correct and try again.";
  static constexpr std::string_view BadRequestMessage = "The server could not understand the request.";
  static constexpr std::string_view NotFoundMessage = "The server could not find what was asked for.";
  static constexpr std::string_view RateLimitMessage = "Too many requests. Please wait a moment and try again.";
  static constexpr std::string_view ServerErrorMessage = "The server ran into a problem. Please try again later.";
  // The request was not sent or no reply was read.
  static constexpr std::string_view TransportMessage =
      "The server could not be reached. Check your internet connection and try again.";
  static constexpr std::string_view TimeoutMessage = "The server took too long to answer. Please try again.";
  // The device-token request was answered with 403.
  static constexpr std::string_view DeviceRefusedMessage = "The server did not accept this device.";
  // The device-token reply carried no usable token.
  static constexpr std::string_view TokenEmptyMessage = "The server did not send an access token.";
  // A reply that must carry a record carried none.
  static constexpr std::string_view EmptyReplyMessage = "The server sent an empty reply.";

  explicit ApiException(std::string_view message, std::optional<int> status_code = std::nullopt,
                        std::exception_ptr inner_error = nullptr)
      : std::runtime_error(std::string(message)), status_code_(status_code), inner_error_(std::move(inner_error)) {}

  // The status of the failed reply; nothing for failures without a reply.
  std::optional<int> StatusCode() const { return status_code_; }
  // The transport or time-out error behind the failure, if any.
  std::exception_ptr InnerError() const { return inner_error_; }

 private:
  std::optional<int> status_code_;
  std::exception_ptr inner_error_;
};

}  // namespace cantivale::app
