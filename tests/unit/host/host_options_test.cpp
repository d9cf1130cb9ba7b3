/*
 * Feeds argument lists to ParseHostOptions through Parse, which supplies the program name and
 * fixed defaults, and checks the resulting options or the exception. The help text is checked
 * separately, for the words it has to contain.
 */
#include "host/host_options.hpp"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace cantivale::host {
namespace {

const HostDefaults kDefaults{"/home/ana/.local/share/cantivale", "/opt/cantivale/libcantivale-app.so"};

// The parser expects the layout of main's argv, so a program name goes in front. The list is taken
// by value, which leaves the caller's arguments unchanged.
HostOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "app-host");
  return ParseHostOptions(static_cast<int>(args.size()), args.data(), kDefaults);
}

TEST(HostOptionsTest, WithoutArgumentsListensOnAFreeLoopbackPortWithTheDefaults) {
  const HostOptions options = Parse({});
  EXPECT_EQ(options.Port, 0);
  EXPECT_EQ(options.Address, "127.0.0.1");
  EXPECT_FALSE(options.OpenBrowser);
  EXPECT_FALSE(options.ShowHelp);
  EXPECT_EQ(options.AppDataFolder, kDefaults.AppDataFolder);
  EXPECT_EQ(options.AppLibrary, kDefaults.AppLibrary);
  // An empty optional means the option was not given, which for the advertising switch differs
  // from an explicit off.
  EXPECT_EQ(options.BackendAddress, std::nullopt) << "the build's backend stays";
  EXPECT_EQ(options.AdsEnabled, std::nullopt) << "the build's advertising switch stays";
  EXPECT_TRUE(options.InstalledApps.empty());
}

TEST(HostOptionsTest, ReadsEveryOption) {
  // The doubled comma checks that an empty name is dropped from the list. Help is asked for last
  // and only sets a flag: the options before it are still read.
  const HostOptions options = Parse({"--port", "8123", "--address", "::1", "--open-browser", "--app-data", "/tmp/d",
                                     "--backend", "http://127.0.0.1:9000", "--app-library", "/tmp/pages.so", "--ads",
                                     "on", "--installed-apps", "spotify,,deezer", "--help"});
  EXPECT_EQ(options.Port, 8123);
  EXPECT_EQ(options.Address, "::1");
  EXPECT_TRUE(options.OpenBrowser);
  EXPECT_EQ(options.AppDataFolder, "/tmp/d");
  EXPECT_EQ(options.BackendAddress, "http://127.0.0.1:9000");
  EXPECT_EQ(options.AppLibrary, "/tmp/pages.so");
  EXPECT_EQ(options.AdsEnabled, true);
  EXPECT_EQ(options.InstalledApps, (std::vector<std::string>{"spotify", "deezer"}));
  EXPECT_TRUE(options.ShowHelp);
  EXPECT_EQ(Parse({"--ads", "off"}).AdsEnabled, false);
}

TEST(HostOptionsTest, RefusesUnknownOptionsBadPortsAndBadSwitches) {
  // 65536 is one above the highest port. A lone --port or --ads lacks its value, and ON fails
  // because the switch is matched by case.
  for (const auto& args : std::vector<std::vector<const char*>>{{"--unknown"},
                                                                {"--port", "65536"},
                                                                {"--port", "-1"},
                                                                {"--port", "eighty"},
                                                                {"--port"},
                                                                {"--ads", "yes"},
                                                                {"--ads", "ON"},
                                                                {"--ads"}}) {
    EXPECT_THROW(Parse(args), std::invalid_argument) << args.front();
  }
}

TEST(HostOptionsTest, HelpNamesEveryOptionAndItsDefault) {
  // Looks only for the words, so wording and layout can change freely.
  const std::string help = HostOptionsHelp(kDefaults);
  for (const char* word : {"--port", "--address", "--open-browser", "--app-data", "--backend", "--app-library",
                           "--ads", "--installed-apps", "127.0.0.1"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace cantivale::host
