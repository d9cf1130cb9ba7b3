// The error kinds of the system's operations, as exception types: a caller
// catches the kind it can handle. Parsers never throw these for unrecognised
// text; they report "not recognised" in their result instead.
#pragma once

#include <stdexcept>
#include <string>

namespace cantivale::core {

// An argument has a value the operation does not accept.
class ArgumentException : public std::invalid_argument {
 public:
  explicit ArgumentException(const std::string& message, std::string param_name = {})
      : std::invalid_argument(message), param_name_(std::move(param_name)) {}
  const std::string& ParamName() const noexcept { return param_name_; }

 private:
  std::string param_name_;
};

// A required argument is absent; the message names the parameter.
class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(const std::string& param_name)
      : ArgumentException("Value cannot be null. (Parameter '" + param_name + "')", param_name) {}
};

// An argument lies outside the range the operation accepts.
class ArgumentOutOfRangeException : public ArgumentException {
 public:
  ArgumentOutOfRangeException(const std::string& param_name, const std::string& message)
      : ArgumentException(message + " (Parameter '" + param_name + "')", param_name) {}
};

// The call is not valid in the object's current state.
class InvalidOperationException : public std::logic_error {
 public:
  explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace cantivale::core
