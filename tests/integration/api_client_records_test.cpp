/*
 * Checks the two forms of the device-token records against each other: the text form must mask
 * keys, tokens and credentials, while the JSON form must hold the real values. One request and one
 * response are printed in many ways, since a secret could leak through any of them. The second
 * test reads replies and checks the optional fields.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

#include "app/api/api_client.hpp"
#include "app/api/device_token_records.hpp"

namespace cantivale::app {
namespace {

// A record that carries a device-token reply, as a log line might print one.
struct ExchangeNote {
  // Nested and optional, so that printing the outer record has to go through the inner record's
  // own text form.
  std::optional<DeviceTokenResponse> Reply;
  bool operator==(const ExchangeNote&) const = default;
};
CANTIVALE_RECORD(ExchangeNote, (Reply))

TEST(DeviceTokenRecordsTest, TextFormHidesEverySecretButTheWireFormCarriesThem) {
  DeviceTokenRequest request{"inst-1", "ios", "1.0.0", "client-key-123", "dev.credential-456"};
  DeviceTokenResponse response{"token-789", json::DateTimeOffset{}, "dev.credential-456"};

  std::ostringstream streamed;
  streamed << request << ' ' << response;
  // Covers direct text, streaming, optionals, a record inside a record, and the test library's
  // printer, which would put values into failure messages.
  const std::string printed[] = {
      core::ToString(request),
      core::ToString(response),
      streamed.str(),
      core::ToString(std::optional(request)),
      core::ToString(std::optional(response)),
      core::ToString(ExchangeNote{response}),
      testing::PrintToString(std::vector{request}),
      testing::PrintToString(std::optional(response)),
  };
  for (const std::string& text : printed) {
    // The credential is searched for without its "dev." start, so a text that cut off only that
    // part would still fail.
    for (const char* secret : {"client-key-123", "credential-456", "token-789"}) {
      EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
  }
  EXPECT_EQ(core::ToString(request),
            "DeviceTokenRequest { InstallationId = inst-1, Platform = ios, AppVersion = 1.0.0, ClientKey = ***, "
            "DeviceCredential = *** }");
  // An empty key and an absent credential print as nothing instead of stars, so a log still shows
  // that no value was there.
  EXPECT_EQ(core::ToString(DeviceTokenRequest{"inst-1", "ios", "1.0.0", "", std::nullopt}),
            "DeviceTokenRequest { InstallationId = inst-1, Platform = ios, AppVersion = 1.0.0, ClientKey = , "
            "DeviceCredential =  }");

  std::string body = ApiClient::JsonOptions().Write(request);
  // The JSON must hold the real values under camel-case names, so masking may not reach the
  // writer.
  EXPECT_NE(body.find("\"clientKey\":\"client-key-123\""), std::string::npos) << body;
  EXPECT_NE(body.find("\"deviceCredential\":\"dev.credential-456\""), std::string::npos) << body;
}

TEST(DeviceTokenRecordsTest, ReplyIsReadWithItsExpiryAndWithoutOneWhenAbsent) {
  // "Token" is capitalised here and lower-case in the second reply, and both must be read. The
  // offset +01:00 becomes 60 minutes, and a null credential reads as no value.
  auto reply = ApiClient::JsonOptions().Read<DeviceTokenResponse>(
      R"({"Token":"t","expiresAt":"2025-03-01T13:30:00+01:00","deviceCredential":null})");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->Token, "t");
  ASSERT_TRUE(reply->ExpiresAt);
  EXPECT_EQ(reply->ExpiresAt->OffsetMinutes, 60);
  EXPECT_EQ(reply->DeviceCredential, std::nullopt);

  // Leaving a field out altogether must not fail the read.
  auto without_expiry = ApiClient::JsonOptions().Read<DeviceTokenResponse>(R"({"token":"t"})");
  ASSERT_TRUE(without_expiry);
  EXPECT_EQ(without_expiry->ExpiresAt, std::nullopt);
}

}  // namespace
}  // namespace cantivale::app
