#include <set>
#include <string>

#include <gtest/gtest.h>

#include "host/run_secret.hpp"
#include "host/upgrade_check.hpp"

namespace cantivale::host {
namespace {

TEST(RunSecretTest, IsFreshHexOfThirtyTwoBytes) {
  std::set<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    const std::string secret = NewRunSecret();
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos);
    seen.insert(secret);
  }
  EXPECT_EQ(seen.size(), 8u);
}

TEST(RunSecretTest, MatchesOnlyTheSameText) {
  const std::string secret(64, 'a');
  EXPECT_TRUE(SecretMatches(secret, secret));
  EXPECT_FALSE(SecretMatches(secret, std::string(63, 'a') + "b"));
  EXPECT_FALSE(SecretMatches(secret, std::string(63, 'a')));
  EXPECT_FALSE(SecretMatches(secret, secret + "a"));
  EXPECT_FALSE(SecretMatches(secret, ""));
  EXPECT_FALSE(SecretMatches("", ""));
}

TEST(UpgradeCheckTest, AcceptsOnlyTheSocketPathWithTheSecretFromTheOwnOrigin) {
  const std::string secret = std::string(64, 'c');
  const UpgradeCheck check("http://127.0.0.1:8123", secret);
  struct Case {
    std::string target;
    std::string origin;
    UpgradeVerdict expected;
  };
  const std::string own = "http://127.0.0.1:8123";
  for (const Case& c : {
           Case{"/_shell/ws?s=" + secret, own, UpgradeVerdict::Accepted},
           Case{"/_shell/ws", own, UpgradeVerdict::WrongSecret},
           Case{"/_shell/ws?s=", own, UpgradeVerdict::WrongSecret},
           Case{"/_shell/ws?s", own, UpgradeVerdict::WrongSecret},
           Case{"/_shell/ws?s=" + std::string(64, 'd'), own, UpgradeVerdict::WrongSecret},
           Case{"/_shell/ws?s=" + secret + "&s=" + secret, own, UpgradeVerdict::WrongSecret},
           Case{"/_shell/ws?s=" + secret, "", UpgradeVerdict::ForeignOrigin},
           Case{"/_shell/ws?s=" + secret, "null", UpgradeVerdict::ForeignOrigin},
           Case{"/_shell/ws?s=" + secret, "http://evil.example:8123", UpgradeVerdict::ForeignOrigin},
           Case{"/_shell/ws?s=" + secret, "http://127.0.0.1:8124", UpgradeVerdict::ForeignOrigin},
           Case{"/_shell/ws?s=" + secret, "http://localhost:8123", UpgradeVerdict::ForeignOrigin},
           Case{"/ws?s=" + secret, own, UpgradeVerdict::NotTheSocketPath},
           Case{"/_shell/ws/?s=" + secret, own, UpgradeVerdict::NotTheSocketPath},
           Case{"http://127.0.0.1:8123/_shell/ws?s=" + secret, own, UpgradeVerdict::NotTheSocketPath},
       }) {
    EXPECT_EQ(check.Verdict(c.target, c.origin), c.expected) << c.target << " from " << c.origin;
  }
}

}  // namespace
}  // namespace cantivale::host
