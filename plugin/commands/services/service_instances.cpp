#include "plugin/commands/services/service_instances.h"

#include <cstdlib>
#include <set>

#include "client/q_cloud_tenants/q_cloud_tenants_client.h"
#include "client/quelt_zazo_api_client.h"
#include "models/instances_response.h"
#include "platform/ascii/head.h"
#include "platform/fmt/fmt.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"

namespace qi::plugin::commands::services {

namespace rest = sdk::common::rest;
namespace json = platform::json;

namespace {

ListingError ErrorOf(const rest::Error& error) {
  ListingError out{error.Text(), std::nullopt};
  if (error.response) out.status = error.response->StatusCode;
  return out;
}

// The member under exactly this key (the last one when repeated).
const json::Value* Member(const json::Value& object, std::string_view key) {
  const json::Value* found = nullptr;
  for (const auto& [k, v] : object.object()) {
    if (k == key) found = &v;
  }
  return found;
}

// The target of the request line a request is sent with (path and query),
// or its URL when it cannot be built.
std::string RequestTarget(const rest::Request& request) {
  auto built = request.Build();
  return built ? built->RequestURI() : request.url();
}

const std::string* TextMember(const json::Value& object, std::string_view key) {
  const json::Value* v = Member(object, key);
  return v && v->is_string() ? &v->text() : nullptr;
}

// The authorisation of the tenant request: the user's token, and the CRN of
// the account's own service instance without its instance segment.
platform::runtime::AuthorizationWriter CustomerAuthorization(sdk::plugin::PluginContext& context,
                                                             sdk::crn::CRN base) {
  base.ServiceInstance.clear();
  return [ctx = &context, crn = base.String()](platform::runtime::OutgoingRequest& request,
                                               const platform::runtime::FormatRegistry&) -> platform::runtime::ErrorPtr {
    if (auto err = request.SetHeaderParam("Authorization", {"Bearer " + utils::GetToken(*ctx)})) return err;
    return request.SetHeaderParam("CRN", {crn});
  };
}

// Customer-account mode: the cloud instances of the customer's tenant, each
// as the CRN of the account's first own instance with the cloud instance's
// name as its instance segment.
ResourceInstances CustomerInstances(sdk::plugin::PluginContext& context, const std::string& customer,
                                    const std::vector<ResourceInstance>& own) {
  using platform::fmt::Format;
  using sdk::terminal::PrintableLine;
  using sdk::terminal::WarningColor;
  sdk::terminal::UI& ui = utils::sharedUI();
  ui.Say(Format("\nService access request for customer account %v...", WarningColor(PrintableLine(customer))));
  // Without an instance of its own the account has no CRN to base the
  // customer's on.
  if (own.empty()) {
    return {{},
            ListingError{i18n::T("The current account has no service instance through which customer account "
                                 "{{.AccountID}} can be reached.",
                                 {{"AccountID", customer}}),
                         std::nullopt}};
  }
  const sdk::crn::CRN& base = own.front().CRN;
  client::QueltZazoAPI api = utils::NewAPIClient(context);
  auto params = client::q_cloud_tenants::NewQcloudTenantsGetParams();
  params.WithTenantID(customer);
  auto [ok, err] = api.QCloudTenants->QcloudTenantsGet(&params, CustomerAuthorization(context, base));
  if (err || !ok) {
    std::string text = err ? err->Text() : std::string();
    ui.Say(Format("Unable to get customer account %v cloud instance or does not exist: \n%v",
                  WarningColor(PrintableLine(customer)), sdk::terminal::CrashedColor(PrintableLine(text))));
    int code = err ? err->Code() : 0;
    return {{}, ListingError{text, code != 0 ? std::optional<int>(code) : std::nullopt}};
  }
  std::vector<ResourceInstance> found;
  if (ok->Payload && ok->Payload->CloudInstances) {
    for (const auto& instance : *ok->Payload->CloudInstances) {
      // An entry without a name names no instance.
      if (!instance || !instance->Name || instance->Name->empty()) continue;
      ui.Say(Format("Found customer service instance %v\n", WarningColor(PrintableLine(*instance->Name))));
      ResourceInstance entry{base, ""};
      entry.CRN.ServiceInstance = *instance->Name;
      found.push_back(std::move(entry));
    }
  }
  return {std::move(found), std::nullopt};
}

}  // namespace

void WriteJSON(json::Writer& w, const std::vector<ResourceInstance>& instances) {
  w.BeginArray();
  for (const auto& instance : instances) {
    w.BeginObject();
    w.Key("CRN").String(instance.CRN.String());
    w.Key("Name").String(instance.Name);
    w.EndObject();
  }
  w.EndArray();
}

ServiceID GetServiceID(api::QiaasClient& client, std::string_view name) {
  auto request = rest::GetRequest(client.CatalogEndpoint)
                     .Query("include", "*")
                     .Query("q", std::string(name))
                     .Set("Accept-Language", "en-US");
  json::Value answer;
  auto result = api::IamCall(client, request, [&](std::string_view body) -> std::optional<std::string> {
    std::string why;
    auto value = json::Parse(body, &why);
    if (!value) return why;
    answer = std::move(*value);
    return std::nullopt;
  });
  if (result.error) return {"", "", ErrorOf(*result.error)};
  const json::Value* resources = answer.is_object() ? Member(answer, "resources") : nullptr;
  if (resources && resources->is_array()) {
    for (const auto& entry : resources->array()) {
      if (!entry.is_object()) continue;
      const std::string* entry_name = TextMember(entry, "name");
      const std::string* entry_id = TextMember(entry, "id");
      if (!entry_name || !entry_id) continue;
      if (*entry_name == name || *entry_id == name) return {*entry_name, *entry_id, std::nullopt};
    }
  }
  return {"", "", ListingError{"Cannot find service " + std::string(name), std::nullopt}};
}

ResourceInstances GetResourceInstances(sdk::plugin::PluginContext& context) {
  auto& trace = sdk::trace::TraceLogger();
  api::QiaasClient client = api::NewQiaasClient(context);
  auto service = GetServiceID(client, client.QiaasServiceName);
  if (service.error) {
    trace.Print("Failed to get service ID for:" + client.QiaasServiceName);
    return {{}, std::move(service.error)};
  }

  auto request = rest::GetRequest(client.RcEndpoint + "/v2/resource_instances")
                     .Set("Accept-Language", "en-US")
                     .Query("resource_id", service.id)
                     .Query("resource_group_id", context.CurrentResourceGroup().GUID)
                     .Query("type", "service_instance");
  std::vector<ResourceInstance> kept;
  // The request targets of the pages read, the first page's own among them.
  std::set<std::string> read{RequestTarget(request)};
  models::InstancesResponse page;
  size_t listed_bytes = 0;
  for (size_t pages = 1;; ++pages) {
    auto result = api::IamCall(client, request, [&](std::string_view body) -> std::optional<std::string> {
      listed_bytes += body.size();
      std::string why;
      if (!models::ReadJSON(body, page, &why)) return why;
      return std::nullopt;
    });
    if (result.error) {
      // The status line is the server's: its reason may hold anything.
      trace.Print("Instances request failed: " +
                  (result.response ? sdk::terminal::PrintableLine(result.response->status) : std::string()));
      return {{}, ErrorOf(*result.error)};
    }
    if (page.Resources) {
      for (auto& instance : *page.Resources) {
        if (instance.Crn.ServiceName == client.QiaasServiceName) {
          kept.push_back({std::move(instance.Crn), std::move(instance.Name)});
        }
      }
    }
    std::string next = std::move(page.NextURL);
    page.NextURL.clear();
    if (next.empty()) break;
    // The next page is read only from the resource controller itself, and
    // only once: the token goes nowhere else and the listing cannot loop.
    // A page refused fails the listing: what was read is not the whole list.
    auto next_request = rest::GetRequest(client.RcEndpoint + next);
    if (!next.starts_with('/') || !read.insert(RequestTarget(next_request)).second) {
      std::string refused =
          i18n::T("Listing ends at a next page that is not a new path on the resource controller: ") +
          platform::ascii::Head(next);
      trace.Print(refused);
      return {{}, ListingError{std::move(refused), std::nullopt}};
    }
    if (pages == kMaxListingPages || listed_bytes > kMaxListingBytes) {
      trace.Print(i18n::T("Listing ends unfinished after {{.Pages}} pages", {{"Pages", std::to_string(pages)}}));
      return {{}, ListingError{i18n::T(kListingTooLong), std::nullopt}};
    }
    request = std::move(next_request);
  }
  const char* customer = std::getenv("CUST_ACCT_ID");
  if (customer != nullptr && *customer != '\0') return CustomerInstances(context, customer, kept);
  return {std::move(kept), std::nullopt};
}

}  // namespace qi::plugin::commands::services
