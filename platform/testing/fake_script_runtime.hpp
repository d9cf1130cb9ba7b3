// The script runtime of component tests: records every call and completes it
// on the next turn of the loop with the value set for its function (null when
// none is), or fails it the way it was told to.
//
//   r.Scripts().FailWith(FakeScriptRuntime::Failure::NotReady);
//   r.Scripts().SetResult("cantivale.pickPhoto", "data:image/jpeg;base64,...");
//   ...
//   EXPECT_EQ(r.Scripts().Calls().at(0).Identifier, "cantivale.historyBack");
#pragma once

#include <map>
#include <string>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include "platform/runtime/script_runtime.hpp"

namespace cantivale::platform {

class FakeScriptRuntime : public IScriptRuntime {
 public:
  enum class Failure { None, ScriptError, NotReady, Canceled };

  struct Call {
    std::string Identifier;
    boost::json::array Arguments;
  };

  // How every later call ends: completes (None), ScriptException,
  // ScriptNotReadyException or OperationCanceledException.
  void FailWith(Failure failure) { failure_ = failure; }
  // What later calls of the function identifier return when they complete.
  void SetResult(std::string identifier, boost::json::value value) {
    results_[std::move(identifier)] = std::move(value);
  }
  const std::vector<Call>& Calls() const { return calls_; }

 protected:
  Task<boost::json::value> CallAsync(std::string identifier, boost::json::array arguments,
                                     CancellationToken token) override;

 private:
  Failure failure_ = Failure::None;
  std::map<std::string, boost::json::value, std::less<>> results_;
  std::vector<Call> calls_;
};

}  // namespace cantivale::platform
