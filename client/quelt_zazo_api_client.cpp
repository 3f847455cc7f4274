#include "client/quelt_zazo_api_client.h"

namespace qi::client {

namespace runtime = platform::runtime;

const std::vector<std::string>& DefaultAPISchemes() {
  static const std::vector<std::string> schemes{"https"};
  return schemes;
}

const std::vector<std::string>& DefaultSchemes() {
  static const std::vector<std::string> schemes{"http"};
  return schemes;
}

TransportConfig& TransportConfig::WithHost(std::string host) {
  Host = std::move(host);
  return *this;
}

TransportConfig& TransportConfig::WithBasePath(std::string base_path) {
  BasePath = std::move(base_path);
  return *this;
}

TransportConfig& TransportConfig::WithSchemes(std::vector<std::string> schemes) {
  Schemes = std::move(schemes);
  return *this;
}

TransportConfig DefaultTransportConfig() {
  return TransportConfig{std::string(DefaultHost), std::string(DefaultBasePath), DefaultSchemes()};
}

void QueltZazoAPI::SetTransport(std::shared_ptr<runtime::RestTransport> transport) {
  Transport = std::move(transport);
  if (Authentication) Authentication->SetTransport(Transport);
  if (CorvaneServiceInstances) CorvaneServiceInstances->SetTransport(Transport);
  if (Catalog) Catalog->SetTransport(Transport);
  if (HardwarePlatforms) HardwarePlatforms->SetTransport(Transport);
  if (ZazoServiceBroker) ZazoServiceBroker->SetTransport(Transport);
  if (OpenStacks) OpenStacks->SetTransport(Transport);
  if (QCloudEvents) QCloudEvents->SetTransport(Transport);
  if (QCloudImages) QCloudImages->SetTransport(Transport);
  if (QCloudInstances) QCloudInstances->SetTransport(Transport);
  if (QCloudNetworks) QCloudNetworks->SetTransport(Transport);
  if (QCloudqVMInstances) QCloudqVMInstances->SetTransport(Transport);
  if (QCloudsap) QCloudsap->SetTransport(Transport);
  if (QCloudSnapshots) QCloudSnapshots->SetTransport(Transport);
  if (QCloudSystemPools) QCloudSystemPools->SetTransport(Transport);
  if (QCloudTasks) QCloudTasks->SetTransport(Transport);
  if (QCloudTenants) QCloudTenants->SetTransport(Transport);
  if (QCloudTenantsSSHKeys) QCloudTenantsSSHKeys->SetTransport(Transport);
  if (QCloudVolumes) QCloudVolumes->SetTransport(Transport);
  if (ServiceBindings) ServiceBindings->SetTransport(Transport);
  if (ServiceInstances) ServiceInstances->SetTransport(Transport);
  if (StorageTypes) StorageTypes->SetTransport(Transport);
  if (SwaggerSpec) SwaggerSpec->SetTransport(Transport);
}

std::pair<QueltZazoAPI, runtime::ErrorPtr> New(std::shared_ptr<runtime::RestTransport> transport,
                                               const runtime::FormatRegistry* formats) {
  if (!transport) return {QueltZazoAPI{}, runtime::NewError("no REST transport given for the API client")};
  if (!formats) formats = &runtime::DefaultFormats();
  QueltZazoAPI api;
  api.Transport = transport;
  api.Authentication = authentication::New(transport, formats);
  api.CorvaneServiceInstances = corvane_service_instances::New(transport, formats);
  api.Catalog = catalog::New(transport, formats);
  api.HardwarePlatforms = hardware_platforms::New(transport, formats);
  api.ZazoServiceBroker = zazo_service_broker::New(transport, formats);
  api.OpenStacks = open_stacks::New(transport, formats);
  api.QCloudEvents = q_cloud_events::New(transport, formats);
  api.QCloudImages = q_cloud_images::New(transport, formats);
  api.QCloudInstances = q_cloud_instances::New(transport, formats);
  api.QCloudNetworks = q_cloud_networks::New(transport, formats);
  api.QCloudqVMInstances = q_cloud_q_vm_instances::New(transport, formats);
  api.QCloudsap = q_cloud_s_a_p::New(transport, formats);
  api.QCloudSnapshots = q_cloud_snapshots::New(transport, formats);
  api.QCloudSystemPools = q_cloud_system_pools::New(transport, formats);
  api.QCloudTasks = q_cloud_tasks::New(transport, formats);
  api.QCloudTenants = q_cloud_tenants::New(transport, formats);
  api.QCloudTenantsSSHKeys = q_cloud_tenants_ssh_keys::New(transport, formats);
  api.QCloudVolumes = q_cloud_volumes::New(transport, formats);
  api.ServiceBindings = service_bindings::New(transport, formats);
  api.ServiceInstances = service_instances::New(transport, formats);
  api.StorageTypes = storage_types::New(transport, formats);
  api.SwaggerSpec = swagger_spec::New(transport, formats);
  return {std::move(api), nullptr};
}

std::pair<QueltZazoAPI, runtime::ErrorPtr> NewHTTPClientWithConfig(const runtime::FormatRegistry* formats,
                                                                   const TransportConfig* config) {
  TransportConfig defaults = DefaultTransportConfig();
  if (!config) config = &defaults;
  auto [transport, err] = runtime::NewRestTransport(config->Host, config->BasePath, config->Schemes);
  if (err) return {QueltZazoAPI{}, err};
  return New(std::move(transport), formats);
}

std::pair<QueltZazoAPI, runtime::ErrorPtr> NewHTTPClient(const runtime::FormatRegistry* formats) {
  return NewHTTPClientWithConfig(formats, nullptr);
}

}  // namespace qi::client
