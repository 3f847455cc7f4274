// The client of the service's REST API: one client per API tag, all over one
// shared REST transport.
//
// This header names the tag clients without their operations: code that
// calls an operation includes that tag's own header
// (client/q_cloud_images/q_cloud_images_client.h), so a command family
// compiles only the operations of its tag.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/runtime.h"

namespace qi::client {

// The scheme list the plug-in gives its transport unless it talks to a local
// development service: ["https"].
const std::vector<std::string>& DefaultAPISchemes();

// The defaults of DefaultTransportConfig: the loopback host, "/" and ["http"].
inline constexpr std::string_view DefaultHost = "localhost";
inline constexpr std::string_view DefaultBasePath = "/";
const std::vector<std::string>& DefaultSchemes();

// The settings of a transport made by NewHTTPClientWithConfig.
struct TransportConfig {
  std::string Host;
  std::string BasePath;
  std::vector<std::string> Schemes;

  TransportConfig& WithHost(std::string host);
  TransportConfig& WithBasePath(std::string base_path);
  TransportConfig& WithSchemes(std::vector<std::string> schemes);
};

TransportConfig DefaultTransportConfig();

// The API tags: namespace and member of the aggregate, in member order.
#define QI_API_TAGS(X)                                        \
  X(authentication, Authentication)                           \
  X(corvane_service_instances, CorvaneServiceInstances)       \
  X(catalog, Catalog)                                         \
  X(hardware_platforms, HardwarePlatforms)                    \
  X(zazo_service_broker, ZazoServiceBroker)                   \
  X(open_stacks, OpenStacks)                                  \
  X(q_cloud_events, QCloudEvents)                             \
  X(q_cloud_images, QCloudImages)                             \
  X(q_cloud_instances, QCloudInstances)                       \
  X(q_cloud_networks, QCloudNetworks)                         \
  X(q_cloud_q_vm_instances, QCloudqVMInstances)               \
  X(q_cloud_s_a_p, QCloudsap)                                 \
  X(q_cloud_snapshots, QCloudSnapshots)                       \
  X(q_cloud_system_pools, QCloudSystemPools)                  \
  X(q_cloud_tasks, QCloudTasks)                               \
  X(q_cloud_tenants, QCloudTenants)                           \
  X(q_cloud_tenants_ssh_keys, QCloudTenantsSSHKeys)           \
  X(q_cloud_volumes, QCloudVolumes)                           \
  X(service_bindings, ServiceBindings)                        \
  X(service_instances, ServiceInstances)                      \
  X(storage_types, StorageTypes)                              \
  X(swagger_spec, SwaggerSpec)

// Each tag names its client, its factory and its transport setter here;
// they are defined with the tag's operations in the tag's own source files.
#define QI_API_TAG_FORWARD(tag, Member)                                                                    \
  namespace tag {                                                                                          \
  class ClientService;                                                                                     \
  std::shared_ptr<ClientService> New(std::shared_ptr<platform::runtime::RestTransport> transport,         \
                                     const platform::runtime::FormatRegistry* formats);                    \
  void SetTransport(ClientService& service, std::shared_ptr<platform::runtime::RestTransport> transport); \
  }
QI_API_TAGS(QI_API_TAG_FORWARD)
#undef QI_API_TAG_FORWARD

// The client aggregate; a copy shares the tag clients and the transport.
struct QueltZazoAPI {
#define QI_API_TAG_MEMBER(tag, Member) std::shared_ptr<tag::ClientService> Member;
  QI_API_TAGS(QI_API_TAG_MEMBER)
#undef QI_API_TAG_MEMBER
  std::shared_ptr<platform::runtime::RestTransport> Transport;

  // Moves the aggregate and every tag client to another transport.
  void SetTransport(std::shared_ptr<platform::runtime::RestTransport> transport);
};

// TagOf(api, params): the tag client of the aggregate that serves the
// operation of a parameter record (found by argument-dependent look-up in the
// parameter record's namespace).
#define QI_API_TAG_OF(tag, Member)                                        \
  namespace tag {                                                         \
  template <class Params>                                                 \
  ClientService& TagOf(const QueltZazoAPI& api, const Params&) {          \
    return *api.Member;                                                   \
  }                                                                       \
  }
QI_API_TAGS(QI_API_TAG_OF)
#undef QI_API_TAG_OF

// The aggregate over transport, every tag client holding the transport and
// the registry (the default registry when none is given). A missing transport
// is an error.
std::pair<QueltZazoAPI, platform::runtime::ErrorPtr> New(std::shared_ptr<platform::runtime::RestTransport> transport,
                                                         const platform::runtime::FormatRegistry* formats = nullptr);

// The aggregate over a transport made from the configuration (the defaults
// when none is given) and the platform's default HTTP transport.
std::pair<QueltZazoAPI, platform::runtime::ErrorPtr> NewHTTPClientWithConfig(
    const platform::runtime::FormatRegistry* formats, const TransportConfig* config);
std::pair<QueltZazoAPI, platform::runtime::ErrorPtr> NewHTTPClient(const platform::runtime::FormatRegistry* formats);

}  // namespace qi::client
