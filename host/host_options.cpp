/*
 * Turns the command line into HostOptions and writes the help text, both from the one option table
 * that Describe builds, so an option cannot be parsed and yet be missing from the help. Boost
 * checks names and number formats first; the port range and the on/off word are checked here
 * afterwards. Both kinds of failure leave as std::invalid_argument.
 */
#include "host/host_options.hpp"

#include <limits>
#include <sstream>
#include <stdexcept>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/program_options.hpp>

namespace cantivale::host {

namespace po = boost::program_options;

namespace {

// The given defaults serve twice: as the value when an option is absent and as text in the help.
// backend, ads and installed-apps have no default here, so ParseHostOptions can tell absent from
// given by their count.
po::options_description Describe(const HostDefaults& defaults) {
  po::options_description options("Options");
  options.add_options()("help", "print this help and exit")("port", po::value<unsigned>()->default_value(0),
                                                            "port to listen on; 0 picks a free one")(
      "address", po::value<std::string>()->default_value("127.0.0.1"),
      "address to listen on; give another than the loopback address only on purpose")(
      "open-browser", "open the address in the default browser")(
      "app-data", po::value<std::string>()->default_value(defaults.AppDataFolder.string()),
      "folder for the app's files")(
      "app-library", po::value<std::string>()->default_value(defaults.AppLibrary.string()), "app library to load")(
      "backend", po::value<std::string>(), "base address of the backend server (default: the build's)")(
      "ads", po::value<std::string>(), "advertising on or off (default: the build's)")(
      "installed-apps", po::value<std::string>(),
      "comma-separated keys of the music services whose app counts as installed, "
      "for example spotify,deezer (default: none)");
  return options;
}

// Takes the exact lower-case words alone: "On" or an empty value throws.
bool ParseSwitch(const std::string& value) {
  if (value == "on") return true;
  if (value == "off") return false;
  throw std::invalid_argument("--ads takes on or off, not '" + value + "'");
}

// Empty pieces are dropped: "spotify,,deezer" splits into three and keeps two, and an empty list
// gives no names. Spaces are not trimmed, so "spotify, deezer" yields " deezer" with its blank.
std::vector<std::string> ParseNames(const std::string& list) {
  std::vector<std::string> names;
  boost::split(names, list, boost::is_any_of(","));
  std::erase_if(names, [](const std::string& name) { return name.empty(); });
  return names;
}

}  // namespace

HostOptions ParseHostOptions(int argc, const char* const argv[], const HostDefaults& defaults) {
  po::variables_map values;
  try {
    po::store(po::command_line_parser(argc, argv).options(Describe(defaults)).run(), values);
    po::notify(values);
  } catch (const po::error& error) {
    // Translated so that callers need not know Boost's exception types.
    throw std::invalid_argument(error.what());
  }
  HostOptions options;
  options.ShowHelp = values.count("help") > 0;
  const unsigned port = values["port"].as<unsigned>();
  // Checked while still unsigned: cast to 16 bits first, 65536 would become 0 and quietly ask for
  // a free port.
  if (port > std::numeric_limits<std::uint16_t>::max()) {
    throw std::invalid_argument("the port must be between 0 and 65535");
  }
  options.Port = static_cast<std::uint16_t>(port);
  options.Address = values["address"].as<std::string>();
  options.OpenBrowser = values.count("open-browser") > 0;
  options.AppDataFolder = values["app-data"].as<std::string>();
  options.AppLibrary = values["app-library"].as<std::string>();
  if (values.count("backend")) options.BackendAddress = values["backend"].as<std::string>();
  if (values.count("ads")) options.AdsEnabled = ParseSwitch(values["ads"].as<std::string>());
  if (values.count("installed-apps")) options.InstalledApps = ParseNames(values["installed-apps"].as<std::string>());
  return options;
}

std::string HostOptionsHelp(const HostDefaults& defaults) {
  std::ostringstream text;
  text << "Usage: app-host [options]\n"
       << "Runs the app and serves its window on a local address; open the printed\n"
       << "address in a browser.\n\n"
       << Describe(defaults);
  return text.str();
}

}  // namespace cantivale::host
