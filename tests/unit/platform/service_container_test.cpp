/*
 * Checks the lifetimes and lookups of the service container. Each test fills a ServiceCollection,
 * builds a provider from it and resolves services from that provider or from a scope it creates.
 * Pointer comparisons show whether two requests share one instance, a weak pointer shows when a
 * scope lets go, and a log written by constructors and destructors shows the order of creation and
 * destruction. Missing, misplaced and circular services must end in ServiceResolutionException
 * instead of a bad pointer or endless recursion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/service_container.hpp"

namespace cantivale::platform {
namespace {

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Name() const = 0;
};

struct Greeter : IGreeter {
  std::string Name() const override { return "default"; }
};

struct NamedGreeter : IGreeter {
  explicit NamedGreeter(std::string name) : name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  std::string name_;
};

// Records its construction and destruction in a shared log.
struct Tracked {
  Tracked(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {
    log_.push_back("made " + name_);
  }
  ~Tracked() { log_.push_back("destroyed " + name_); }
  // Held by reference, so the log must outlive every tracked object, including those the container
  // destroys.
  std::vector<std::string>& log_;
  std::string name_;
};

struct Settings : Tracked {
  explicit Settings(std::vector<std::string>& log) : Tracked(log, "settings") {}
};

struct Client : Tracked {
  Client(std::vector<std::string>& log, std::shared_ptr<Settings> settings)
      : Tracked(log, "client"), settings_(std::move(settings)) {}
  // This member is released before the base destructor logs "destroyed client". If it were the
  // last owner, "destroyed settings" would come first in the log.
  std::shared_ptr<Settings> settings_;
};

// Takes its dependency from the provider in its constructor.
struct Store {
  explicit Store(ServiceProvider& sp) : greeter_(sp.GetRequiredService<IGreeter>()) {}
  std::shared_ptr<IGreeter> greeter_;
};

struct Coordinator {};

TEST(ServiceContainerTest, SingletonIsMadeOnFirstRequestAndOnlyOnce) {
  int made = 0;
  ServiceCollection services;
  // The factory captures the counter by reference and runs after registration, so the counter has
  // to live as long as the provider may call it.
  services.AddSingleton<IGreeter>([&](ServiceProvider&) {
    ++made;
    return std::make_shared<Greeter>();
  });
  auto provider = services.Build();
  // Building the provider runs no factory; the first request does.
  EXPECT_EQ(made, 0);
  auto first = provider.GetRequiredService<IGreeter>();
  auto second = provider.GetRequiredService<IGreeter>();
  auto scope = provider.CreateScope();
  auto from_scope = scope.Provider().GetRequiredService<IGreeter>();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(first, second);
  // A scope shares the root's singleton instead of making its own, which is also why the count
  // stays at one.
  EXPECT_EQ(first, from_scope);
}

TEST(ServiceContainerTest, ImplementationTypesAndInstancesAreHandedOutAsRegistered) {
  auto instance = std::make_shared<NamedGreeter>("given");
  ServiceCollection services;
  services.AddSingleton<IGreeter, Greeter>();
  // The container hands out this very object, which the pointer comparison below confirms.
  services.AddInstance<NamedGreeter>(instance);
  // Registered without a factory, although its constructor needs the provider; the container
  // passes itself in for it.
  services.AddSingleton<Store>();
  auto provider = services.Build();
  EXPECT_EQ(provider.GetRequiredService<IGreeter>()->Name(), "default");
  EXPECT_EQ(provider.GetRequiredService<NamedGreeter>(), instance);
  // Both sides must be the same pointer: the dependency inside Store is the shared singleton, not
  // a second greeter.
  EXPECT_EQ(provider.GetRequiredService<Store>()->greeter_, provider.GetRequiredService<IGreeter>());
}

TEST(ServiceContainerTest, SeveralRegistrationsComeInRegistrationOrderAndTheLastWinsAlone) {
  ServiceCollection services;
  for (std::string name : {"spotify", "youtube", "deezer"}) {
    // The name is captured by value because the factories run after the loop, when the loop
    // variable is gone.
    services.AddSingleton<IGreeter>([name](ServiceProvider&) { return std::make_shared<NamedGreeter>(name); });
  }
  auto provider = services.Build();
  std::vector<std::string> names;
  for (const auto& greeter : provider.GetServices<IGreeter>()) names.push_back(greeter->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"spotify", "youtube", "deezer"}));
  // Asking for a single service gives the last registration, "deezer" here, and the same instance
  // that the full list holds.
  EXPECT_EQ(provider.GetRequiredService<IGreeter>(), provider.GetServices<IGreeter>().back());
}

TEST(ServiceContainerTest, ScopedServiceIsOnePerScopeAndDiesWithItsScope) {
  ServiceCollection services;
  services.AddScoped<Coordinator>([](ServiceProvider&) { return std::make_shared<Coordinator>(); });
  auto provider = services.Build();
  // A weak pointer can watch the instance without keeping it alive. A shared one here would make
  // the final check fail.
  std::weak_ptr<Coordinator> first_scope_instance;
  {
    auto web_view = provider.CreateScope();
    auto page_one = web_view.Provider().GetRequiredService<Coordinator>();
    auto page_two = web_view.Provider().GetRequiredService<Coordinator>();
    auto other = provider.CreateScope();
    EXPECT_EQ(page_one, page_two);
    EXPECT_NE(page_one, other.Provider().GetRequiredService<Coordinator>());
    // When the block ends, both the page pointers and the scope let go, so no owner may be left.
    first_scope_instance = page_one;
  }
  EXPECT_TRUE(first_scope_instance.expired());
}

TEST(ServiceContainerTest, ScopedServiceFromTheRootProviderIsAnError) {
  ServiceCollection services;
  services.AddScoped<Coordinator>([](ServiceProvider&) { return std::make_shared<Coordinator>(); });
  auto provider = services.Build();
  // The root does not quietly treat a scoped service as a singleton; it has to be requested from a
  // scope.
  EXPECT_THROW(provider.GetRequiredService<Coordinator>(), ServiceResolutionException);
}

TEST(ServiceContainerTest, MissingServiceIsNullOrAnErrorNamingTheType) {
  auto provider = ServiceCollection().Build();
  // The optional lookups report a missing service as null or an empty list; only the required
  // lookup throws.
  EXPECT_EQ(provider.GetService<IGreeter>(), nullptr);
  EXPECT_TRUE(provider.GetServices<IGreeter>().empty());
  try {
    provider.GetRequiredService<IGreeter>();
    // Reached only when no exception was thrown, so a silent return fails the test.
    FAIL() << "expected ServiceResolutionException";
  } catch (const ServiceResolutionException& e) {
    // Searches for the bare type name, so the message may hold other text or a qualified form
    // around it.
    EXPECT_NE(std::string(e.what()).find("IGreeter"), std::string::npos) << e.what();
  }
}

TEST(ServiceContainerTest, DependencyCycleIsAnErrorNotARecursion) {
  struct A {};
  ServiceCollection services;
  // The factory asks for the type it is making, before any instance exists. The provider must
  // notice the repeated request, or the calls would go on until the stack runs out.
  services.AddSingleton<A>([](ServiceProvider& sp) { return sp.GetRequiredService<A>(); });
  auto provider = services.Build();
  EXPECT_THROW(provider.GetRequiredService<A>(), ServiceResolutionException);
}

TEST(ServiceContainerTest, SingletonsAreDestroyedWithTheRootInReverseOrderOfCreation) {
  // Declared outside the block so that it is still alive when the provider goes and the
  // destructors write to it.
  std::vector<std::string> log;
  {
    ServiceCollection services;
    services.AddSingleton<Settings>([&](ServiceProvider&) { return std::make_shared<Settings>(log); });
    // Only the client is requested below. Its factory resolves the settings as an argument, so
    // they are made before the client's constructor runs.
    services.AddSingleton<Client>(
        [&](ServiceProvider& sp) { return std::make_shared<Client>(log, sp.GetRequiredService<Settings>()); });
    auto provider = services.Build();
    provider.GetRequiredService<Client>();
  }
  // The client must go while the container still holds the settings; see the note on settings_ in
  // Client for the order that would otherwise appear.
  EXPECT_EQ(log,
            (std::vector<std::string>{"made settings", "made client", "destroyed client", "destroyed settings"}));
}

}  // namespace
}  // namespace cantivale::platform
