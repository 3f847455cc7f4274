/*
 * Lists the service instances of this plug-in's service in the current resource group. It looks
 * the service up in the catalog by name to get its ID, then pages through the resource
 * controller's instance listing with that ID. Only instances whose CRN names the same service are
 * kept, and WriteJSON prints the kept ones as CRN and Name pairs. Any failed call returns a
 * ListingError carrying the error text and, when a response arrived, its HTTP status.
 */
#include "plugin/utils/service_instances.h"

#include <cstdlib>
#include <set>

#include "models/instances_response.h"
#include "sdk/trace/trace.h"

namespace qi::plugin::utils {

namespace rest = sdk::common::rest;
namespace json = platform::json;

namespace {

// The status is set only when a response exists; a failure that got no answer keeps nullopt.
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

// nullptr both when the key is absent and when its value is not a string, so callers need one
// check.
const std::string* TextMember(const json::Value& object, std::string_view key) {
  const json::Value* v = Member(object, key);
  return v && v->is_string() ? &v->text() : nullptr;
}

}  // namespace

// Found by argument-dependent look-up from the utils WriteJSON template; an empty list writes
// "[]".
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
  // Returning the parse error text makes the call fail with it; on success the parsed body is
  // moved into answer.
  auto result = api::IamCall(client, request, [&](std::string_view body) -> std::optional<std::string> {
    std::string why;
    auto value = json::Parse(body, &why);
    if (!value) return why;
    answer = std::move(*value);
    return std::nullopt;
  });
  if (result.error) return {"", "", ErrorOf(*result.error)};
  // Every level of the answer is checked before use: a body that is not an object, or lacks a
  // "resources" array, just finds no match.
  const json::Value* resources = answer.is_object() ? Member(answer, "resources") : nullptr;
  if (resources && resources->is_array()) {
    for (const auto& entry : resources->array()) {
      if (!entry.is_object()) continue;
      const std::string* entry_name = TextMember(entry, "name");
      const std::string* entry_id = TextMember(entry, "id");
      if (!entry_name || !entry_id) continue;
      // A match on either name or ID counts, and the first matching entry wins.
      if (*entry_name == name || *entry_id == name) return {*entry_name, *entry_id, std::nullopt};
    }
  }
  // Not finding the service is an error with no status, since the catalog call itself succeeded.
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
  std::set<std::string> followed;
  // One page object is reused for every request, so NextURL is cleared after each read and a page
  // without a link cannot repeat the previous one's.
  models::InstancesResponse page;
  for (;;) {
    auto result = api::IamCall(client, request, [&](std::string_view body) -> std::optional<std::string> {
      std::string why;
      if (!models::ReadJSON(body, page, &why)) return why;
      return std::nullopt;
    });
    if (result.error) {
      trace.Print("Instances request failed: " + (result.response ? result.response->status : std::string()));
      return {{}, ErrorOf(*result.error)};
    }
    if (page.Resources) {
      for (auto& instance : *page.Resources) {
        // The listing is filtered by resource ID, but entries are kept only when their CRN's
        // service name also matches.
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
    if (!next.starts_with('/') || !followed.insert(next).second) {
      trace.Print("Listing ends at a next page that is not a new path on the resource controller: " + next);
      break;
    }
    // The new request carries only what next holds: the first request's filters and header are not
    // added again.
    request = rest::GetRequest(client.RcEndpoint + next);
  }
  return {std::move(kept), std::nullopt};
}

}  // namespace qi::plugin::utils
