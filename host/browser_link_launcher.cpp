/*
 * Answers whether a link can be opened and hands web links to the page. The two answers can
 * differ: an installed app's scheme passes CanOpenAsync, yet OpenAsync returns false for it
 * without calling the page.
 */
#include "host/browser_link_launcher.hpp"

#include <string>

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/json/array.hpp>
#include <boost/url/scheme.hpp>

#include "core/errors.hpp"
#include "platform/async/operation_canceled.hpp"

namespace cantivale::host {

namespace {

bool IsWebLink(const boost::urls::url& uri) {
  return uri.scheme_id() == boost::urls::scheme::http || uri.scheme_id() == boost::urls::scheme::https;
}

}  // namespace

// Only the link's scheme is lower-cased, so Schemes must hold lower-case names: MyApp:x is looked
// up as myapp.
platform::Task<bool> BrowserLinkLauncher::CanOpenAsync(boost::urls::url uri) {
  // Schemes compare without regard to case; Boost.URL keeps them as written.
  co_return IsWebLink(uri) || installed_.Schemes.contains(boost::algorithm::to_lower_copy(std::string(uri.scheme())));
}

platform::Task<bool> BrowserLinkLauncher::OpenAsync(boost::urls::url uri) {
  if (!IsWebLink(uri)) co_return false;
  boost::json::array arguments{std::string(uri.buffer())};
  // The three caught kinds of failure mean not opened; other exceptions reach the caller.
  try {
    co_await scripts_->InvokeVoidAsync(std::string(OpenLinkFunction), std::move(arguments));
    co_return true;
  } catch (const platform::ScriptException&) {
  } catch (const core::InvalidOperationException&) {
  } catch (const platform::OperationCanceledException&) {
  }
  co_return false;
}

}  // namespace cantivale::host
