/*
 * Asks RespondToShellRequest for addresses without any network and checks status, headers and
 * body. Three kinds of address are covered: app addresses, which get the shell page, /_shell/ for
 * its assets, and /_files/ for stored files. The fixture gives each test a folder on disk, a
 * StoredFiles that hands out addresses and a ShellAssets that shares it, so an address obtained
 * from the first can be requested through the second.
 */
#include "host/shell_http.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cantivale::host {
namespace {

namespace http = boost::beast::http;
namespace fs = std::filesystem;

class ShellHttpTest : public testing::Test {
 protected:
  // Removes the test's folder with all that tests added to it. remove_all deletes symbolic links
  // themselves and does not follow them.
  ~ShellHttpTest() override { fs::remove_all(root_); }

  fs::path Write(const std::string& relative, const std::string& text) { return WriteUnder(root_, relative, text); }

  static fs::path WriteUnder(const fs::path& root, const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // path is returned. Binary mode keeps the byte counts that the length checks rely on.
    std::ofstream(root / relative, std::ios::binary) << text;
    return root / relative;
  }

  // The shell's folder with its page and script (its other files empty), two
  // style sheets of the app, and a file no request may read.
  static fs::path MakeRoot() {
    // The test's name in the path keeps the folders of different tests apart.
    const fs::path root = fs::temp_directory_path() /
                          ("shell-http-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The empty files come first and the lines below overwrite two of them. In the other order the
    // page and the script would end up empty.
    for (const fs::path& name : ShellAssets::FileNames()) WriteUnder(root, name.string(), "");
    // The comment inside the head marks where the style sheet links go; ShellAssets refuses a page
    // without it.
    WriteUnder(root, "index.html", "<head>\n  <!-- the app's style sheets -->\n</head>");
    WriteUnder(root, "shell.js", "export {};");
    WriteUnder(root, "app/theme.css", "body {}");
    WriteUnder(root, "app/game.css", "main {}");
    WriteUnder(root, "secret.txt", "not for the page");
    return root;
  }

  ShellResponse Get(std::string_view target, http::verb verb = http::verb::get) {
    // 11 is Beast's way to write HTTP/1.1.
    ShellRequest request(verb, target, 11);
    return RespondToShellRequest(request, assets_, ContentSecurityPolicy("http://127.0.0.1:8123"));
  }

  // The body as the client receives it.
  static std::string Body(ShellResponse& response) {
    if (auto* text = std::get_if<ShellTextResponse>(&response)) return text->body();
    // Reading moves the position in the open file, so take the body once for each response.
    auto& body = std::get<ShellFileResponse>(response).body();
    std::string content(body.size(), '\0');
    boost::beast::error_code error;
    body.file().read(content.data(), content.size(), error);
    EXPECT_FALSE(error) << error.message();
    return content;
  }

  static std::string Header(const ShellResponse& response, http::field field) {
    // The two response types share no base that could be asked here, so visit runs the same code
    // for either.
    return std::visit([field](const auto& message) { return std::string(message[field]); }, response);
  }

  static http::status Status(const ShellResponse& response) {
    return std::visit([](const auto& message) { return message.result(); }, response);
  }

  // Members are built in this order and it matters: MakeRoot must have written the files before
  // ShellAssets checks them, and stored_ must exist before it is passed on.
  fs::path root_ = MakeRoot();
  std::shared_ptr<StoredFiles> stored_ = std::make_shared<StoredFiles>(std::string(64, 'a'));
  ShellAssets assets_{root_, {root_ / "app/theme.css", root_ / "app/game.css"}, stored_};
};

TEST_F(ShellHttpTest, EveryAppAddressGetsTheShellPageLinkingTheAppsStyleSheetsInOrder) {
  // Paths are not checked against the app's routes: even one that names nothing gets the page with
  // status 200, with or without a query.
  for (const char* target : {"/", "/settings", "/game/solo?x=1", "/not/a/page"}) {
    ShellResponse response = Get(target);
    EXPECT_EQ(Status(response), http::status::ok) << target;
    // The links replace the marker comment, keep its indentation and follow the order given to
    // ShellAssets, which decides which sheet wins in the cascade.
    EXPECT_EQ(Body(response),
              "<head>\n  <link rel=\"stylesheet\" href=\"/_shell/app/theme.css\">\n"
              "  <link rel=\"stylesheet\" href=\"/_shell/app/game.css\">\n</head>")
        << target;
    EXPECT_EQ(Header(response, http::field::content_type), "text/html; charset=utf-8");
    const std::string policy =
        std::visit([](const auto& m) { return std::string(m["Content-Security-Policy"]); }, response);
    EXPECT_NE(policy.find("default-src 'self'"), std::string::npos);
    EXPECT_NE(policy.find("script-src 'self';"), std::string::npos);
    EXPECT_NE(policy.find("img-src 'self' data:;"), std::string::npos);
    // The WebSocket source is the origin given to ContentSecurityPolicy with http turned into ws.
    EXPECT_NE(policy.find("connect-src 'self' ws://127.0.0.1:8123;"), std::string::npos);
    EXPECT_EQ(std::visit([](const auto& m) { return std::string(m["X-Content-Type-Options"]); }, response),
              "nosniff");
    EXPECT_EQ(std::visit([](const auto& m) { return std::string(m["Referrer-Policy"]); }, response), "no-referrer");
  }
}

TEST_F(ShellHttpTest, AssetsComeOnlyFromTheTableAndTheAppsStyleSheetsWithTheirContentType) {
  ShellResponse script = Get("/_shell/shell.js");
  EXPECT_EQ(Status(script), http::status::ok);
  EXPECT_EQ(Body(script), "export {};");
  EXPECT_EQ(Header(script, http::field::content_type), "text/javascript; charset=utf-8");
  EXPECT_EQ(Header(script, http::field::cache_control), "no-cache");

  ShellResponse sheet = Get("/_shell/app/game.css");
  EXPECT_EQ(Body(sheet), "main {}");
  EXPECT_EQ(Header(sheet, http::field::content_type), "text/css; charset=utf-8");

  // Names must match exactly: dot segments, their percent-encoded form, a doubled or trailing
  // slash and other letter case all miss. Files that do exist are refused under a wrong name too,
  // such as index.html, which is served at app addresses, and theme.css without its app/ part.
  for (const char* target : {"/_shell/../secret.txt", "/_shell/%2e%2e/secret.txt", "/_shell/", "/_shell/index.html",
                             "/_shell/shell.js/", "/_shell//shell.js", "/_shell/SHELL.JS", "/_shell/app/",
                             "/_shell/app/../../secret.txt", "/_shell/theme.css"}) {
    ShellResponse response = Get(target);
    EXPECT_EQ(Status(response), http::status::not_found) << target;
    EXPECT_EQ(Body(response).find("not for the page"), std::string::npos) << target;
  }
}

TEST_F(ShellHttpTest, AppStyleSheetsNeedPlainNamesOfTheirOwnAndThePageAPlaceForThem) {
  // A sheet's address uses just its file name, so two named theme.css would share one address. A
  // space or a quote would not fit plainly into the link's href, and ".css" and "app/" leave no
  // name at all. Some of these files do not exist, yet the error is invalid_argument, so names are
  // judged before files are looked for.
  const std::vector<std::vector<fs::path>> refused = {{root_ / "app/theme.css", root_ / "other/theme.css"},
                                                      {root_ / "app/with space.css"},
                                                      {root_ / "app/a\".css"},
                                                      {root_ / "app/.css"},
                                                      {root_ / "app/"}};
  for (const auto& sheets : refused) {
    EXPECT_THROW(ShellAssets(root_, sheets, stored_), std::invalid_argument) << sheets.back();
  }
  Write("index.html", "<head></head>");
  // A page without the marker is refused even when there are no sheets to link.
  EXPECT_THROW(ShellAssets(root_, {}, stored_), std::runtime_error);
}

// Whether making the assets fails with a message that names the file.
testing::AssertionResult RefusedNaming(const std::function<void()>& make, const fs::path& file) {
  try {
    // Just runtime_error is caught below. Any other exception leaves this function and fails the
    // test, so a refusal for a bad name does not pass as a missing file.
    make();
  } catch (const std::runtime_error& error) {
    if (std::string(error.what()).find(file.string()) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the message names another file: " << error.what();
  }
  return testing::AssertionFailure() << "the assets were made without " << file;
}

TEST_F(ShellHttpTest, AMissingFileOfTheShellOrAStyleSheetStopsTheStartNamingIt) {
  for (const char* name : {"fonts/material-symbols-outlined.woff2", "idiomorph.js", "shell.css", "index.html"}) {
    const fs::path file = root_ / name;
    // The file is moved aside and put back in each pass. Left missing, it could be the one named
    // in the next pass, and that check would fail.
    fs::rename(file, root_ / "aside");
    EXPECT_TRUE(RefusedNaming([&] { ShellAssets(root_, {}, stored_); }, file));
    fs::rename(root_ / "aside", file);
  }
  const fs::path absent = root_ / "app/absent.css";
  // The first sheet exists, so the message must name the second.
  EXPECT_TRUE(RefusedNaming([&] { ShellAssets(root_, {root_ / "app/theme.css", absent}, stored_); }, absent));
}

// The fixture built assets_ while the file was there, so its absence shows up when the request
// opens it. The name is still a known one, hence 500 and not 404.
TEST_F(ShellHttpTest, AnAssetFileRemovedLaterIsAServerErrorNotAnEmptyFile) {
  fs::remove(root_ / "idiomorph.js");
  EXPECT_EQ(Status(Get("/_shell/idiomorph.js")), http::status::internal_server_error);
}

TEST_F(ShellHttpTest, HeadSendsTheLengthWithoutTheBodyAndOtherMethodsAreRefused) {
  const fs::path photo = Write("photos/a.jpg", "jpeg");
  // One address of each file kind, since shell assets and stored files must both answer HEAD.
  for (const std::string& target : {std::string("/_shell/shell.js"), *stored_->AddressOf(photo, "image/jpeg")}) {
    ShellResponse head = Get(target, http::verb::head);
    EXPECT_EQ(Status(head), http::status::ok) << target;
    EXPECT_EQ(Body(head), "") << target;
    // The length is that of the body a GET would send: "export {};" has 10 bytes and "jpeg" has 4.
    EXPECT_EQ(Header(head, http::field::content_length), target.starts_with("/_shell/") ? "10" : "4") << target;
  }

  for (http::verb verb : {http::verb::post, http::verb::put, http::verb::delete_}) {
    const ShellResponse response = Get("/", verb);
    EXPECT_EQ(Status(response), http::status::method_not_allowed);
    // A 405 response must say in Allow which methods do work.
    EXPECT_EQ(Header(response, http::field::allow), "GET, HEAD");
  }
}

TEST_F(ShellHttpTest, AStoredFileIsServedAtItsAddressWithItsTypeToBeKept) {
  const fs::path photo = Write("photos/a.jpg", "jpeg bytes");
  const auto address = stored_->AddressOf(photo, "image/jpeg");
  ASSERT_TRUE(address);
  EXPECT_TRUE(address->starts_with("/_files/"));
  EXPECT_EQ(address->find("a.jpg"), std::string::npos) << "the address names no path";
  // Asking again must give an equal address, or the browser would fetch a picture anew each time a
  // page shows it.
  EXPECT_EQ(stored_->AddressOf(photo, "image/jpeg"), address) << "the same file keeps its address";

  ShellResponse response = Get(*address);
  EXPECT_EQ(Status(response), http::status::ok);
  EXPECT_EQ(Body(response), "jpeg bytes");
  EXPECT_EQ(Header(response, http::field::content_type), "image/jpeg");
  // The browser may keep the file for 365 days without asking again. That works because changed
  // content gets a new address, while shell assets keep theirs and are sent with no-cache.
  EXPECT_EQ(Header(response, http::field::cache_control), "private, max-age=31536000, immutable");
  EXPECT_EQ(Status(Get(*address + "?v=1")), http::status::ok) << "a query changes nothing";
}

TEST_F(ShellHttpTest, OnlyAnAddressHandedOutForAFileStillThereUnchangedOpensIt) {
  const fs::path kept = Write("photos/kept.jpg", "kept");
  const fs::path removed = Write("photos/removed.jpg", "removed");
  const fs::path changed = Write("photos/changed.jpg", "before");
  // All addresses are taken while the files are intact, so the later refusals come from what
  // happens to the files and not from a failed AddressOf.
  const std::string kept_address = *stored_->AddressOf(kept, "image/jpeg");
  const std::string removed_address = *stored_->AddressOf(removed, "image/jpeg");
  const std::string changed_address = *stored_->AddressOf(changed, "image/jpeg");
  // The same file under a StoredFiles built from another string gets a different address, which
  // this test's stored_ does not know.
  const std::string other_run = *StoredFiles(std::string(64, 'b')).AddressOf(kept, "image/jpeg");
  fs::remove(removed);
  fs::remove(changed);
  // The new text has 13 bytes and the old one 6, so the files differ in size even where time
  // stamps are too coarse to tell them apart.
  Write("photos/changed.jpg", "after, longer");
  // The part after the prefix. The list below shortens it, extends it and puts it behind other
  // paths, and each of these must miss.
  const std::string key = kept_address.substr(kStoredFilePrefix.size());

  const std::vector<std::string> refused = {removed_address,
                                            changed_address,
                                            other_run,
                                            "/_files/",
                                            "/_files/kept.jpg",
                                            "/_files/" + key.substr(1),
                                            "/_files/" + key + "/",
                                            "/_files/" + key + "/../../secret.txt",
                                            "/_files/../secret.txt",
                                            "/_files/%2e%2e/secret.txt",
                                            "/_files/" + (root_ / "secret.txt").string(),
                                            "/_shell/../_files/" + key};
  for (const std::string& target : refused) {
    ShellResponse response = Get(target);
    EXPECT_EQ(Status(response), http::status::not_found) << target;
    // One text for every refusal, so the answer does not tell a removed file from an address that
    // was never handed out.
    EXPECT_EQ(Body(response), "Not found\n") << target;
  }
  // The address still works after all the refused requests, which shows that the key used to build
  // them was a valid one.
  EXPECT_EQ(Status(Get(kept_address)), http::status::ok);
  EXPECT_EQ(Status(Get(removed_address)), http::status::not_found) << "a removed file's address stays dead";

  const auto new_address = stored_->AddressOf(changed, "image/jpeg");
  ASSERT_TRUE(new_address);
  // A new address for the same path is what lets browsers keep the old content without showing it
  // in place of the new.
  EXPECT_NE(*new_address, changed_address);
  ShellResponse response = Get(*new_address);
  EXPECT_EQ(Body(response), "after, longer");
}

TEST_F(ShellHttpTest, OnlyRegularFilesGetAnAddress) {
  const fs::path photo = Write("photos/a.jpg", "jpeg");
  // The link points to a file that exists and can be read, so a check that follows links would
  // accept it. The folder's name ends in .jpg to show that the name does not decide, and none.jpg
  // is not there at all.
  fs::create_symlink(root_ / "secret.txt", root_ / "photos/link.jpg");
  fs::create_directories(root_ / "photos/folder.jpg");
  for (const fs::path& file : {root_ / "photos/link.jpg", root_ / "photos/folder.jpg", root_ / "photos/none.jpg"}) {
    EXPECT_EQ(stored_->AddressOf(file, "image/jpeg"), std::nullopt) << file;
  }
}

// The check when an address is handed out is not enough, because the path can change afterwards.
// The request has to look again at what it opens.
TEST_F(ShellHttpTest, AFileReplacedByALinkAfterItGotItsAddressIsNotFollowed) {
  const fs::path photo = Write("photos/a.jpg", "jpeg");
  const std::string address = *stored_->AddressOf(photo, "image/jpeg");
  fs::remove(photo);
  fs::create_symlink(root_ / "secret.txt", photo);
  ShellResponse response = Get(address);
  EXPECT_EQ(Status(response), http::status::not_found);
  // Following the link would have found a readable file, so the body is checked for its text
  // besides the status.
  EXPECT_EQ(Body(response).find("not for the page"), std::string::npos);
}

}  // namespace
}  // namespace cantivale::host
