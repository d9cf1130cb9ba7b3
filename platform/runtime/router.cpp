/*
 * Resolves the address anew on each render, so a location change only has to request one.
 */
#include "platform/runtime/router.hpp"

namespace cantivale::platform {

void Router::OnInitialized() {
  navigation_ = Services().GetRequiredService<NavigationManager>();
  subscription_ =
      navigation_->LocationChanged.Subscribe([this](const LocationChangedEventArgs&) { StateHasChanged(); });
}

void Router::Render(RenderBuilder& builder) {
  RenderFragment body;
  if (Routes) body = Routes->Resolve(navigation_->ToBaseRelativePath(navigation_->Uri()));
  if (!body) body = NotFound;
  if (DefaultLayout) {
    DefaultLayout(builder, std::move(body));
  } else {
    builder.Fragment(body);
  }
}

void Router::Dispose() {
  // The subscribed callback captures this router, so it must be removed before the router goes.
  if (navigation_) navigation_->LocationChanged.Unsubscribe(subscription_);
}

}  // namespace cantivale::platform
