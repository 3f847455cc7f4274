/*
 * Builds the client aggregate. A REST transport, made from a TransportConfig or from the defaults,
 * is handed to New, which fills one tag client per entry of QI_API_TAGS with that transport and a
 * format registry. SetTransport later swaps the transport of the aggregate and of each non-null
 * tag client. Failures come back as the second member of the returned pair, with an empty
 * aggregate as the first.
 */
#include "client/quelt_zazo_api_client.h"

namespace qi::client {

namespace runtime = platform::runtime;

// A function-local static is built once on first use and returned by reference. It holds "https",
// unlike the "http" of DefaultSchemes.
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
  // The config receives its own copy of the static scheme list, so a later WithSchemes on it
  // leaves DefaultSchemes unchanged.
  return TransportConfig{std::string(DefaultHost), std::string(DefaultBasePath), DefaultSchemes()};
}

void QueltZazoAPI::SetTransport(std::shared_ptr<runtime::RestTransport> transport) {
  Transport = std::move(transport);
// The tag list expands to one guarded call per tag, so null members, as in an aggregate from a
// failed New, are skipped.
#define QI_API_TAG_SET(tag, Member) \
  if (Member) tag::SetTransport(*Member, Transport);
  QI_API_TAGS(QI_API_TAG_SET)
#undef QI_API_TAG_SET
}

std::pair<QueltZazoAPI, runtime::ErrorPtr> New(std::shared_ptr<runtime::RestTransport> transport,
                                               const runtime::FormatRegistry* formats) {
  // A failed call returns a default-constructed aggregate whose tag members are all null.
  if (!transport) return {QueltZazoAPI{}, runtime::NewError("no REST transport given for the API client")};
  // A null registry means the shared default, and its address is what every tag client then holds.
  if (!formats) formats = &runtime::DefaultFormats();
  QueltZazoAPI api;
  api.Transport = transport;
#define QI_API_TAG_NEW(tag, Member) api.Member = tag::New(transport, formats);
  QI_API_TAGS(QI_API_TAG_NEW)
#undef QI_API_TAG_NEW
  return {std::move(api), nullptr};
}

std::pair<QueltZazoAPI, runtime::ErrorPtr> NewHTTPClientWithConfig(const runtime::FormatRegistry* formats,
                                                                   const TransportConfig* config) {
  TransportConfig defaults = DefaultTransportConfig();
  if (!config) config = &defaults;
  // The transport may reject the settings; for example, an empty scheme list is an error.
  auto [transport, err] = runtime::NewRestTransport(config->Host, config->BasePath, config->Schemes);
  // The transport's error is passed on unchanged, and New is not reached.
  if (err) return {QueltZazoAPI{}, err};
  return New(std::move(transport), formats);
}

std::pair<QueltZazoAPI, runtime::ErrorPtr> NewHTTPClient(const runtime::FormatRegistry* formats) {
  // With no config, the defaults apply: localhost, "/" and ["http"].
  return NewHTTPClientWithConfig(formats, nullptr);
}

}  // namespace qi::client
