// The script runtime of component tests: records every call and completes it
// on the next turn of the loop, or fails it the way it was told to.
//
//   r.Scripts().FailWith(FakeScriptRuntime::Failure::NotReady);
//   ...
//   EXPECT_EQ(r.Scripts().Calls().at(0).Identifier, "cantivale.historyBack");
#pragma once

#include <string>
#include <vector>

#include <boost/json/array.hpp>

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
  const std::vector<Call>& Calls() const { return calls_; }

  Task<void> InvokeVoidAsync(std::string identifier, boost::json::array arguments,
                             CancellationToken token) override;

 private:
  Failure failure_ = Failure::None;
  std::vector<Call> calls_;
};

}  // namespace cantivale::platform
