/*
 * Checks the app's settings over two fake stores: plain preferences for the chosen service and the
 * installation id, secure storage for the device credential. Reading is not passive: asking for
 * the installation id creates it, and asking for the credential moves a plain copy into secure
 * storage. The tests therefore look at the stores themselves as well as at the returned values.
 * The last tests cover which server addresses are accepted and where the defaults come from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings/app_config.hpp"
#include "app/settings/app_settings.hpp"
#include "app/settings/server_url_policy.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_secure_storage.hpp"

namespace cantivale::app {
namespace {

class AppSettingsTest : public testing::Test {
 protected:
  std::shared_ptr<platform::FakePreferences> preferences_ = std::make_shared<platform::FakePreferences>();
  std::shared_ptr<platform::FakeSecureStorage> secure_ = std::make_shared<platform::FakeSecureStorage>();
  // Declared last because it is built from the two stores above it.
  AppSettings settings_{preferences_, secure_};
};

TEST_F(AppSettingsTest, SelectedServiceIsAbsentUntilChosenAndCanBeCleared) {
  EXPECT_EQ(settings_.SelectedServiceKey(), std::nullopt);
  settings_.SetSelectedServiceKey("apple_music");
  EXPECT_EQ(settings_.SelectedServiceKey(), "apple_music");
  // A second object over the same stores sees the value, so the choice lives in the preferences
  // and not in the first object.
  EXPECT_EQ(AppSettings(preferences_, secure_).SelectedServiceKey(), "apple_music") << "nothing cached";
  settings_.SetSelectedServiceKey(std::nullopt);
  EXPECT_FALSE(preferences_->ContainsKey(AppSettings::SelectedServiceKeyName));
}

TEST_F(AppSettingsTest, InstallationIdIsCreatedOnceAndKept) {
  std::string first = settings_.InstallationId();
  std::string second = settings_.InstallationId();

  EXPECT_EQ(first, second);
  // Two reads make one write: the first stores the new id and the second finds it.
  EXPECT_EQ(preferences_->WriteCount(), 1);
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Fresh preferences with the same secure storage give another id, so the id depends on the
  // preferences alone.
  EXPECT_NE(AppSettings(std::make_shared<platform::FakePreferences>(), secure_).InstallationId(), first);
}

TEST_F(AppSettingsTest, DeviceIdIsTheCredentialsIdentifierElseTheInstallationId) {
  const std::string installation_id = settings_.InstallationId();
  struct Case {
    core::Text credential;
    std::string expected;
  };
  // The identifier is the text before the first dot, so "dev42.s3cret.more" gives "dev42". With
  // nothing before the dot, no dot or no credential, the installation id stands in.
  const std::vector<Case> cases = {
      {"dev42.s3cret.more", "dev42"},
      {".s3cret", installation_id},
      {"nodot", installation_id},
      {std::nullopt, installation_id},
  };
  for (const auto& c : cases) {
    settings_.SetDeviceCredential(c.credential);
    EXPECT_EQ(settings_.DeviceId(), c.expected) << "credential: " << c.credential.value_or("<none>");
  }
}

TEST_F(AppSettingsTest, CredentialIsKeptInSecureStorageOnly) {
  settings_.SetDeviceCredential("dev.secret");
  EXPECT_EQ(secure_->Get(AppSettings::DeviceCredentialKeyName), "dev.secret");
  // No write to the preferences, not even a passing one, may carry the secret.
  EXPECT_EQ(preferences_->WriteCount(), 0);
  EXPECT_EQ(settings_.DeviceCredential(), "dev.secret");
}

TEST_F(AppSettingsTest, CredentialFoundOnlyInPreferencesMovesToSecureStorage) {
  preferences_->Set(AppSettings::DeviceCredentialKeyName, "old.secret");

  // This read does the move: the two checks after it find the credential in secure storage and
  // gone from the preferences.
  EXPECT_EQ(settings_.DeviceCredential(), "old.secret");
  EXPECT_EQ(secure_->Get(AppSettings::DeviceCredentialKeyName), "old.secret");
  EXPECT_FALSE(preferences_->ContainsKey(AppSettings::DeviceCredentialKeyName));
}

TEST_F(AppSettingsTest, CredentialStaysInPreferencesWhenTheSecureWriteFails) {
  preferences_->Set(AppSettings::DeviceCredentialKeyName, "old.secret");
  secure_->FailWrites = true;

  // The failure reaches the caller and the plain copy stays. Removing it before the secure write
  // had succeeded would lose the credential.
  EXPECT_ANY_THROW(settings_.DeviceCredential());
  EXPECT_EQ(preferences_->Get(AppSettings::DeviceCredentialKeyName), "old.secret");
}

// A move interrupted after the secure write leaves both copies; the plain one
// must not stay in the preferences for good.
TEST_F(AppSettingsTest, SecureCredentialWinsOverALeftoverPreferenceAndRemovesIt) {
  // One leftover equals the secure value and one differs; in both cases the secure value is
  // returned and the plain copy removed.
  for (const char* leftover : {"new.secret", "old.secret"}) {
    secure_->Set(AppSettings::DeviceCredentialKeyName, "new.secret");
    preferences_->Set(AppSettings::DeviceCredentialKeyName, leftover);
    EXPECT_EQ(settings_.DeviceCredential(), "new.secret");
    EXPECT_FALSE(preferences_->ContainsKey(AppSettings::DeviceCredentialKeyName)) << leftover;
  }
}

TEST(AppSettingsServerUrlTest, AddressInUseIsValidOnlyForHttpsOrLocalHttp) {
  struct Case {
    std::string url;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"", false},
      {"/api", false},
      {"api.example.org", false},
      {"https://api.example.org", true},
      {"HTTPS://api.example.org:8443", true},
      {"http://127.0.0.1:8787", true},
      {"http://127.45.0.9", true},
      {"http://[::1]:8080", true},
      {"http://LocalHost:8787", true},
      {"http://api.example.org", false},
      {"http://10.0.0.5:8787", false},
      {"http://localhost.example.org", false},
      {"ftp://127.0.0.1", false},
      {"https://", false},
  };
  auto preferences = std::make_shared<platform::FakePreferences>();
  auto secure = std::make_shared<platform::FakeSecureStorage>();
  for (const auto& c : cases) {
    AppSettings settings(preferences, secure, c.url);
    // An address that is not valid is still returned unchanged; only HasValidServerUrl tells them
    // apart.
    EXPECT_EQ(settings.ServerUrl(), c.url);
    EXPECT_EQ(settings.HasValidServerUrl(), c.valid) << c.url;
  }
}

TEST(AppSettingsServerUrlTest, DefaultsComeFromTheConfiguration) {
  // Without the third constructor argument, the address comes from AppConfig.
  AppSettings settings(std::make_shared<platform::FakePreferences>(),
                       std::make_shared<platform::FakeSecureStorage>());
  EXPECT_EQ(settings.ServerUrl(), AppConfig::ServerUrl());
  EXPECT_EQ(settings.ClientKey(), AppConfig::ClientKey());
}

}  // namespace
}  // namespace cantivale::app
