// The client of the service's REST API: one client per API tag, all over one
// shared REST transport.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/authentication/authentication_client.h"
#include "client/corvane_service_instances/corvane_service_instances_client.h"
#include "client/catalog/catalog_client.h"
#include "client/hardware_platforms/hardware_platforms_client.h"
#include "client/zazo_service_broker/zazo_service_broker_client.h"
#include "client/open_stacks/open_stacks_client.h"
#include "client/q_cloud_events/q_cloud_events_client.h"
#include "client/q_cloud_images/q_cloud_images_client.h"
#include "client/q_cloud_instances/q_cloud_instances_client.h"
#include "client/q_cloud_networks/q_cloud_networks_client.h"
#include "client/q_cloud_q_vm_instances/q_cloudq_vm_instances_client.h"
#include "client/q_cloud_s_a_p/q_cloudsap_client.h"
#include "client/q_cloud_snapshots/q_cloud_snapshots_client.h"
#include "client/q_cloud_system_pools/q_cloud_system_pools_client.h"
#include "client/q_cloud_tasks/q_cloud_tasks_client.h"
#include "client/q_cloud_tenants/q_cloud_tenants_client.h"
#include "client/q_cloud_tenants_ssh_keys/q_cloud_tenants_ssh_keys_client.h"
#include "client/q_cloud_volumes/q_cloud_volumes_client.h"
#include "client/service_bindings/service_bindings_client.h"
#include "client/service_instances/service_instances_client.h"
#include "client/storage_types/storage_types_client.h"
#include "client/swagger_spec/swagger_spec_client.h"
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

// The client aggregate; a copy shares the tag clients and the transport.
struct QueltZazoAPI {
  std::shared_ptr<authentication::ClientService> Authentication;
  std::shared_ptr<corvane_service_instances::ClientService> CorvaneServiceInstances;
  std::shared_ptr<catalog::ClientService> Catalog;
  std::shared_ptr<hardware_platforms::ClientService> HardwarePlatforms;
  std::shared_ptr<zazo_service_broker::ClientService> ZazoServiceBroker;
  std::shared_ptr<open_stacks::ClientService> OpenStacks;
  std::shared_ptr<q_cloud_events::ClientService> QCloudEvents;
  std::shared_ptr<q_cloud_images::ClientService> QCloudImages;
  std::shared_ptr<q_cloud_instances::ClientService> QCloudInstances;
  std::shared_ptr<q_cloud_networks::ClientService> QCloudNetworks;
  std::shared_ptr<q_cloud_q_vm_instances::ClientService> QCloudqVMInstances;
  std::shared_ptr<q_cloud_s_a_p::ClientService> QCloudsap;
  std::shared_ptr<q_cloud_snapshots::ClientService> QCloudSnapshots;
  std::shared_ptr<q_cloud_system_pools::ClientService> QCloudSystemPools;
  std::shared_ptr<q_cloud_tasks::ClientService> QCloudTasks;
  std::shared_ptr<q_cloud_tenants::ClientService> QCloudTenants;
  std::shared_ptr<q_cloud_tenants_ssh_keys::ClientService> QCloudTenantsSSHKeys;
  std::shared_ptr<q_cloud_volumes::ClientService> QCloudVolumes;
  std::shared_ptr<service_bindings::ClientService> ServiceBindings;
  std::shared_ptr<service_instances::ClientService> ServiceInstances;
  std::shared_ptr<storage_types::ClientService> StorageTypes;
  std::shared_ptr<swagger_spec::ClientService> SwaggerSpec;
  std::shared_ptr<platform::runtime::RestTransport> Transport;

  // Moves the aggregate and every tag client to another transport.
  void SetTransport(std::shared_ptr<platform::runtime::RestTransport> transport);
};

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
