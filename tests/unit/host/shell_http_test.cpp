#include "host/shell_http.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace cantivale::host {
namespace {

namespace http = boost::beast::http;

class ShellHttpTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("shell-http-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Write("host/shell/index.html", "<!doctype html>page");
    Write("host/shell/shell.js", "export {};");
    Write("secret.txt", "not for the page");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }

  ShellResponse Get(std::string_view target, http::verb verb = http::verb::get) {
    ShellRequest request(verb, target, 11);
    return RespondToShellRequest(request, ShellAssets(root_), ContentSecurityPolicy("http://127.0.0.1:8123"));
  }

  std::filesystem::path root_;
};

TEST_F(ShellHttpTest, EveryAppAddressGetsTheShellPageWithTheSecurityHeaders) {
  for (const char* target : {"/", "/settings", "/game/solo?x=1", "/not/a/page"}) {
    const ShellResponse response = Get(target);
    EXPECT_EQ(response.result(), http::status::ok) << target;
    EXPECT_EQ(response.body(), "<!doctype html>page") << target;
    EXPECT_EQ(response[http::field::content_type], "text/html; charset=utf-8");
    const std::string policy(response["Content-Security-Policy"]);
    EXPECT_NE(policy.find("default-src 'self'"), std::string::npos);
    EXPECT_NE(policy.find("script-src 'self';"), std::string::npos);
    EXPECT_NE(policy.find("connect-src 'self' ws://127.0.0.1:8123;"), std::string::npos);
    EXPECT_EQ(response["X-Content-Type-Options"], "nosniff");
    EXPECT_EQ(response["Referrer-Policy"], "no-referrer");
  }
}

TEST_F(ShellHttpTest, AssetsComeOnlyFromTheTableWithTheirContentType) {
  const ShellResponse script = Get("/_shell/shell.js");
  EXPECT_EQ(script.result(), http::status::ok);
  EXPECT_EQ(script.body(), "export {};");
  EXPECT_EQ(script[http::field::content_type], "text/javascript; charset=utf-8");

  for (const char* target : {"/_shell/../secret.txt", "/_shell/%2e%2e/secret.txt", "/_shell/", "/_shell/index.html",
                             "/_shell/shell.js/", "/_shell//shell.js", "/_shell/SHELL.JS"}) {
    const ShellResponse response = Get(target);
    EXPECT_EQ(response.result(), http::status::not_found) << target;
    EXPECT_EQ(response.body().find("not for the page"), std::string::npos) << target;
  }
}

TEST_F(ShellHttpTest, AMissingAssetFileIsAServerErrorNotAnEmptyFile) {
  EXPECT_EQ(Get("/_shell/idiomorph.js").result(), http::status::internal_server_error);
}

TEST_F(ShellHttpTest, HeadSendsTheLengthWithoutTheBodyAndOtherMethodsAreRefused) {
  const ShellResponse head = Get("/_shell/shell.js", http::verb::head);
  EXPECT_EQ(head.result(), http::status::ok);
  EXPECT_TRUE(head.body().empty());
  EXPECT_EQ(head[http::field::content_length], "10");

  for (http::verb verb : {http::verb::post, http::verb::put, http::verb::delete_}) {
    const ShellResponse response = Get("/", verb);
    EXPECT_EQ(response.result(), http::status::method_not_allowed);
    EXPECT_EQ(response[http::field::allow], "GET, HEAD");
  }
}

}  // namespace
}  // namespace cantivale::host
