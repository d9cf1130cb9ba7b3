// A backend client talking real HTTP to a fake backend on loopback, with
// in-memory settings, a clock the test can move, and helpers to run the
// client's tasks and read what the backend received.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "app/api/api_client.hpp"
#include "app/settings/app_config.hpp"
#include "app/settings/app_settings.hpp"
#include "platform/native/http_client.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_secure_storage.hpp"
#include "platform/testing/manual_clock.hpp"
#include "platform/testing/run_task.hpp"
#include "tests/support/fake_backend/fake_backend.hpp"

namespace cantivale::app {

class ApiClientTest : public testing::Test {
 protected:
  using Clock = std::chrono::system_clock;

  void SetUp() override {
    backend_.Start();
    UseServerUrl(backend_.BaseAddress());
  }

  // A new client (as in a new process) for the given backend address, with
  // the same stores.
  void UseServerUrl(std::string server_url) {
    settings_ = std::make_shared<AppSettings>(preferences_, secure_, std::move(server_url));
    client_ =
        std::make_unique<ApiClient>(std::make_shared<platform::HttpClient>(clock_), settings_, app_info_, clock_);
  }

  template <class T>
  T Run(platform::Task<T> task) {
    return platform::RunTask(loop_, std::move(task));
  }

  // Runs the loop until the condition holds, while replies travel over real
  // sockets; fails the test after a few seconds of real time.
  void RunUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the condition never held";
      loop_.restart();
      loop_.run_one_for(std::chrono::milliseconds(5));
    }
  }

  // Requests the backend received whose target begins with the prefix.
  std::vector<fake_backend::LoggedRequest> Requests(std::string_view target_prefix) const {
    std::vector<fake_backend::LoggedRequest> found;
    for (auto& request : backend_.RequestLog()) {
      if (request.Target.starts_with(target_prefix)) found.push_back(std::move(request));
    }
    return found;
  }
  std::size_t Count(std::string_view target_prefix) const { return Requests(target_prefix).size(); }
  std::size_t TokenRequests() const { return Count(ApiClient::DeviceTokenPath); }

  static fake_backend::FakeBackendOptions BackendOptions() {
    fake_backend::FakeBackendOptions options;
    options.ClientKey = AppConfig::ClientKey();
    options.PendingPolls = 1;
    return options;
  }

  fake_backend::FakeBackend backend_{BackendOptions()};
  boost::asio::io_context loop_;
  std::shared_ptr<platform::FakePreferences> preferences_ = std::make_shared<platform::FakePreferences>();
  std::shared_ptr<platform::FakeSecureStorage> secure_ = std::make_shared<platform::FakeSecureStorage>();
  std::shared_ptr<platform::FakeAppInfo> app_info_ = std::make_shared<platform::FakeAppInfo>();
  // The client's clock, started at the real time, as the backend's token
  // expiry is. The HTTP time-out runs on it too.
  std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>(Clock::now());
  std::shared_ptr<AppSettings> settings_;
  std::unique_ptr<ApiClient> client_;
};

// A fault switch with one setting changed.
inline fake_backend::Fault StatusFault(int status) {
  fake_backend::Fault fault;
  fault.Status = status;
  return fault;
}
template <class T>
fake_backend::Fault FaultWith(T fake_backend::Fault::*member, T value) {
  fake_backend::Fault fault;
  fault.*member = value;
  return fault;
}

// Runs the call and gives the ApiException it throws; fails the test when it
// throws nothing or something else.
template <class F>
ApiException CatchApiException(F call) {
  try {
    call();
  } catch (const ApiException& error) {
    return error;
  }
  ADD_FAILURE() << "expected an ApiException";
  return ApiException("none");
}

}  // namespace cantivale::app
