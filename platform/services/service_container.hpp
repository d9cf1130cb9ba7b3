// The app's service container: registrations (ServiceCollection), the
// provider built from them and its scopes (ServiceProvider, ServiceScope).
#pragma once

#include "platform/services/service_collection.hpp"
#include "platform/services/service_provider.hpp"
#include "platform/services/service_resolution_exception.hpp"
