// The one shape of every API operation, made from a declaration:
//
//   QI_OPERATION(QcloudQvminstancesGet, "qcloud.qvminstances.get", "GET",
//                "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}",
//                (QI_PATH(CloudInstanceID, "cloud_instance_id"), QI_PATH(QvmInstanceID, "qvm_instance_id")),
//                (QI_REF(200, OK, models::QVMInstance), QI_ERR(400, BadRequest), QI_ERR(404, NotFound)))
//
// gives, in the enclosing namespace:
//   QcloudQvminstancesGetParams     the parameter record: one member per API
//                                   parameter (in wire-name byte order, as
//                                   declared) with its With/Set pair, then the
//                                   time-out, Context and HTTPClient; its
//                                   WriteToRequest writes them by kind
//   NewQcloudQvminstancesGetParams  a record with the current default time-out
//   QcloudQvminstancesGetOK, ...    one response record per declared status,
//                                   with Payload, GetPayload and Text; error
//                                   records are runtime Errors
//   QcloudQvminstancesGetReader     turns an answer into one of them
//   QcloudQvminstancesGetResult     (success slots in declared order..., error)
//   QcloudQvminstancesGetOperation  the operation's constants (kID, kMethod,
//                                   kPath, kName) and its Params and Result
//                                   types, for code that is generic over
//                                   operations
//
// Parameters, in the order of their wire names:
//   QI_PATH(Name, "wire")                 path text, always written
//   QI_QUERY(Name, "wire", Type)          query: std::string (when not empty),
//                                         std::optional<std::string> (when set
//                                         and not empty), std::optional<bool>,
//                                         int64_t, std::vector<std::string>
//                                         (joined by ","; nothing when empty)
//   QI_HEADER(Name, "wire", Type)         header: std::string (always) or
//                                         std::optional<std::string> (when set)
//   QI_BODY(Model)                        JSON body when set
//   QI_BODY_VALUE(Model)                  JSON body, always
//   QI_PARAM(Kind, Name, "wire", {init}, Type)  any of the above with a default
// Statuses, ascending:
//   QI_REF(code, Name, Model)             payload: a fresh Model for each answer
//   QI_IN_PLACE(code, Name, Type)         payload decoded in place (lists, maps,
//                                         free-form values)
//   QI_ERR(code, Name)                    payload: the namespace's ErrorPayload
//
// A tag's client comes from a list of its operations in slot order:
//   #define MY_TAG_OPERATIONS(AUTH, NOAUTH) AUTH(OpA) NOAUTH(OpB)
//   QI_TAG_CLIENT_DECLARE("my_tag", MY_TAG_OPERATIONS)   in the header
//   QI_TAG_CLIENT_DEFINE(MY_TAG_OPERATIONS)              in one source file
// AUTH operations take the parameter record and an AuthorizationWriter,
// NOAUTH ones the parameter record alone. For each operation the tag also
// declares Send(service, params[, auth]), found by argument-dependent look-up
// on the parameter record, so generic code can call any operation through the
// tag client that serves it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ascii/ascii.h"
#include "platform/memory/memory.h"
#include "platform/runtime/runtime.h"

namespace qi::platform::runtime {

// The name of a status in the names of response records.
constexpr std::string_view StatusName(int code) {
  switch (code) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "NoContent";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 422: return "UnprocessableEntity";
    case 429: return "TooManyRequests";
    case 500: return "InternalServerError";
    default: return "Status";
  }
}

// ---------------------------------------------------------------------------
// Parameter records

template <class Self>
class Params : public RequestWriter {
 public:
  Params() : timeout_(DefaultRequestTimeout) {}

  Self& WithTimeout(Duration timeout) {
    timeout_ = timeout;
    return self();
  }
  void SetTimeout(Duration timeout) { timeout_ = timeout; }
  Self& WithContext(runtime::Context context) {
    Context = std::move(context);
    return self();
  }
  void SetContext(runtime::Context context) { Context = std::move(context); }
  Self& WithHTTPClient(std::shared_ptr<http::RoundTripper> client) {
    HTTPClient = std::move(client);
    return self();
  }
  void SetHTTPClient(std::shared_ptr<http::RoundTripper> client) { HTTPClient = std::move(client); }
  Duration Timeout() const { return timeout_; }

  // The time-out, then every API parameter in member order; the first error
  // ends the writing.
  ErrorPtr WriteToRequest(OutgoingRequest& request, const FormatRegistry& formats) const final {
    if (auto err = request.SetTimeout(timeout_)) return err;
    return static_cast<const Self&>(*this).WriteParams(request, formats);
  }

  std::optional<runtime::Context> Context;
  std::shared_ptr<http::RoundTripper> HTTPClient;

 private:
  Self& self() { return static_cast<Self&>(*this); }
  Duration timeout_;
};

// How each kind of parameter is written.
inline ErrorPtr WritePath(OutgoingRequest& r, std::string_view name, const std::string& v) {
  return r.SetPathParam(name, v);
}
inline ErrorPtr WriteHeader(OutgoingRequest& r, std::string_view name, const std::string& v) {
  return r.SetHeaderParam(name, {v});
}
inline ErrorPtr WriteHeader(OutgoingRequest& r, std::string_view name, const std::optional<std::string>& v) {
  return v ? r.SetHeaderParam(name, {*v}) : nullptr;
}
inline ErrorPtr WriteQuery(OutgoingRequest& r, std::string_view name, const std::string& v) {
  return v.empty() ? nullptr : r.SetQueryParam(name, {v});
}
inline ErrorPtr WriteQuery(OutgoingRequest& r, std::string_view name, const std::optional<std::string>& v) {
  return v && !v->empty() ? r.SetQueryParam(name, {*v}) : nullptr;
}
inline ErrorPtr WriteQuery(OutgoingRequest& r, std::string_view name, const std::optional<bool>& v) {
  return v ? r.SetQueryParam(name, {*v ? "true" : "false"}) : nullptr;
}
inline ErrorPtr WriteQuery(OutgoingRequest& r, std::string_view name, int64_t v) {
  return r.SetQueryParam(name, {std::to_string(v)});
}
inline ErrorPtr WriteQuery(OutgoingRequest& r, std::string_view name, const std::vector<std::string>& v) {
  if (v.empty()) return r.SetQueryParam(name, {});
  std::string joined;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) joined += ',';
    joined += v[i];
  }
  return r.SetQueryParam(name, {joined});
}
template <class T>
ErrorPtr WriteBody(OutgoingRequest& r, std::string_view, const std::optional<T>& body) {
  if (!body) return nullptr;
  return r.SetBody([&body](json::Writer& w) { return JSONCodec<T>::Write(w, *body); });
}
template <class T>
ErrorPtr WriteBody(OutgoingRequest& r, std::string_view, const T& body) {
  return r.SetBody([&body](json::Writer& w) { return JSONCodec<T>::Write(w, body); });
}

// ---------------------------------------------------------------------------
// Response records

// The record of one declared status of operation Op (a type with the
// constants kID, kMethod, kPath and kName). A 2xx record is a Result, any
// other an Error.
template <class Op, int kStatusCode, class P>
class Response : public std::conditional_t<(kStatusCode >= 200 && kStatusCode < 300), Result, Error> {
 public:
  static constexpr int kStatus = kStatusCode;
  static constexpr bool kSuccess = kStatusCode >= 200 && kStatusCode < 300;
  using PayloadType = P;

  const P& GetPayload() const { return Payload; }

  // "[METHOD /path/{template}][CODE] methodNameStatusName  PAYLOAD"
  std::string Text() const {
    std::string name(Op::kName);
    if (!name.empty()) name[0] = ascii::Lower(name[0]);
    std::string out = "[";
    out.append(Op::kMethod).append(" ").append(Op::kPath).append("][").append(std::to_string(kStatus)).append("] ");
    out.append(name).append(StatusName(kStatus)).append("  ").append(runtime::PayloadText(Payload));
    return out;
  }
  int Code() const { return kStatus; }
  std::string TypeName() const { return std::string(Op::kName).append(StatusName(kStatus)); }

  // Decodes the body into the payload: a fresh record for a payload held by
  // reference, in place otherwise. A body without a value is no failure.
  // Nothing looks at the body after this reading, so the pages of a large
  // one are given back as it is read.
  ErrorPtr ReadResponse(const IncomingResponse& response, const Consumer& consumer, const FormatRegistry&) {
    memory::ReleasableText releasable(response.Body());
    ErrorPtr err;
    if constexpr (IsSharedPtr<P>::value) {
      Payload = std::make_shared<typename P::element_type>();
      ValueTarget<typename P::element_type> target(*Payload);
      err = consumer.Consume(response.Body(), target);
    } else {
      ValueTarget<P> target(Payload);
      err = consumer.Consume(response.Body(), target);
    }
    if (err && !IsEndOfInput(err)) return err;
    return nullptr;
  }

  // {"Payload": ...}
  bool WriteJSON(json::Writer& w) const {
    w.BeginObject().Key("Payload");
    bool ok = JSONCodec<P>::Write(w, Payload);
    w.EndObject();
    return ok && !w.failed();
  }

  P Payload{};
};

template <class Op, int kStatusCode, class P>
struct JSONCodec<Response<Op, kStatusCode, P>> {
  static ErrorPtr Read(std::string_view, Response<Op, kStatusCode, P>&) {
    return NewError("response records are not read from JSON");
  }
  static bool Write(json::Writer& w, const Response<Op, kStatusCode, P>& in) { return in.WriteJSON(w); }
};

// ---------------------------------------------------------------------------
// Readers and results

template <class Op, class... Records>
class Reader : public ResponseReader {
 public:
  explicit Reader(const FormatRegistry* formats = nullptr) : formats(formats ? formats : &DefaultFormats()) {}

  Outcome ReadResponse(const IncomingResponse& response, const Consumer& consumer) const override {
    Outcome out;
    bool declared = ((response.Code() == Records::kStatus ? (out = Read<Records>(response, consumer), true) : false) ||
                     ...);
    if (!declared) {
      out.error = std::make_shared<UndeclaredStatusError>(kUndeclaredStatusMessage, response.Raw(), response.Code());
    }
    return out;
  }

  const FormatRegistry* formats;

 private:
  template <class R>
  Outcome Read(const IncomingResponse& response, const Consumer& consumer) const {
    auto record = std::make_shared<R>();
    if (auto err = record->ReadResponse(response, consumer, *formats)) return {nullptr, err};
    if constexpr (R::kSuccess) {
      return {record, nullptr};
    } else {
      return {nullptr, record};
    }
  }
};

// (success slots of the records in their order..., error)
template <class Op, class... Records>
using ResultOf = decltype(std::tuple_cat(
    std::declval<std::conditional_t<Records::kSuccess, std::tuple<std::shared_ptr<Records>>, std::tuple<>>>()...,
    std::declval<std::tuple<ErrorPtr>>()));

template <class Res>
ErrorPtr& ErrorSlot(Res& result) {
  return std::get<std::tuple_size_v<Res> - 1>(result);
}

template <class Res, size_t... I>
bool PlaceResult(Res& out, const ResultPtr& result, std::index_sequence<I...>) {
  auto place = [&](auto& slot) {
    using Record = typename std::remove_reference_t<decltype(slot)>::element_type;
    if (auto typed = std::dynamic_pointer_cast<Record>(result)) {
      slot = std::move(typed);
      return true;
    }
    return false;
  };
  return (place(std::get<I>(out)) || ...);
}

// The operation method: describes the operation, submits it and puts the
// success record into its slot.
template <class Op, class P, class R, class Res>
Res Call(const std::shared_ptr<RestTransport>& transport, const FormatRegistry* formats, std::string_view tag,
         const P* params, const AuthorizationWriter* auth) {
  Res out;
  P fresh;
  if (!params) params = &fresh;
  if (!transport) {
    ErrorSlot(out) = NewError("no REST transport for " + std::string(Op::kID));
    return out;
  }
  R reader(formats);
  OperationDescription d;
  d.ID = Op::kID;
  d.Method = Op::kMethod;
  d.PathPattern = Op::kPath;
  d.ProducesMediaTypes = {"application/json"};
  d.ConsumesMediaTypes = {"application/json"};
  d.Schemes = {"http"};
  d.Params = params;
  d.Reader = &reader;
  if (auth) d.AuthInfo = *auth;
  d.Context = params->Context;
  d.Client = params->HTTPClient;
  Outcome outcome = transport->Submit(d);
  if (outcome.error) {
    ErrorSlot(out) = std::move(outcome.error);
    return out;
  }
  constexpr size_t kSlots = std::tuple_size_v<Res> - 1;
  if (!PlaceResult(out, outcome.result, std::make_index_sequence<kSlots>())) {
    std::string label(kSlots == 1 ? Op::kID : tag);
    ErrorSlot(out) = NewError("unexpected success response for " + label +
                              ": API contract not enforced by server. Client expected to get an error, but got: " +
                              (outcome.result ? outcome.result->TypeName() : std::string("<nil>")));
  }
  return out;
}

// ---------------------------------------------------------------------------
// Tag clients

class TagClient {
 public:
  TagClient(std::shared_ptr<RestTransport> transport, const FormatRegistry* formats)
      : transport_(std::move(transport)), formats_(formats) {}
  const std::shared_ptr<RestTransport>& Transport() const { return transport_; }
  const FormatRegistry* Formats() const { return formats_; }

 protected:
  std::shared_ptr<RestTransport> transport_;
  const FormatRegistry* formats_;
};

}  // namespace qi::platform::runtime

// ---------------------------------------------------------------------------
// Preprocessor helpers

#define QI_PP_PARENS ()
#define QI_PP_EXPAND(...) QI_PP_EXPAND3(QI_PP_EXPAND3(QI_PP_EXPAND3(QI_PP_EXPAND3(__VA_ARGS__))))
#define QI_PP_EXPAND3(...) QI_PP_EXPAND2(QI_PP_EXPAND2(QI_PP_EXPAND2(QI_PP_EXPAND2(__VA_ARGS__))))
#define QI_PP_EXPAND2(...) QI_PP_EXPAND1(QI_PP_EXPAND1(QI_PP_EXPAND1(QI_PP_EXPAND1(__VA_ARGS__))))
#define QI_PP_EXPAND1(...) __VA_ARGS__
#define QI_PP_UNPAREN(...) __VA_ARGS__
#define QI_PP_CALL(m, args) m args

// m(a) for each argument a.
#define QI_PP_FOR_EACH(m, ...) __VA_OPT__(QI_PP_EXPAND(QI_PP_FOR_EACH_HELPER(m, __VA_ARGS__)))
#define QI_PP_FOR_EACH_HELPER(m, a, ...) m(a) __VA_OPT__(QI_PP_FOR_EACH_AGAIN QI_PP_PARENS(m, __VA_ARGS__))
#define QI_PP_FOR_EACH_AGAIN() QI_PP_FOR_EACH_HELPER

// m(x, a) for each argument a.
#define QI_PP_FOR_EACH_X(m, x, ...) __VA_OPT__(QI_PP_EXPAND(QI_PP_FOR_EACH_X_HELPER(m, x, __VA_ARGS__)))
#define QI_PP_FOR_EACH_X_HELPER(m, x, a, ...) m(x, a) __VA_OPT__(QI_PP_FOR_EACH_X_AGAIN QI_PP_PARENS(m, x, __VA_ARGS__))
#define QI_PP_FOR_EACH_X_AGAIN() QI_PP_FOR_EACH_X_HELPER

// ---------------------------------------------------------------------------
// Declarations

#define QI_PARAM(Kind, Name, wire, init, ...) (Kind, Name, wire, init, __VA_ARGS__)
#define QI_PATH(Name, wire) (Path, Name, wire, {}, std::string)
#define QI_QUERY(Name, wire, ...) (Query, Name, wire, {}, __VA_ARGS__)
#define QI_HEADER(Name, wire, ...) (Header, Name, wire, {}, __VA_ARGS__)
#define QI_BODY(...) (Body, Body, "body", {}, std::optional<__VA_ARGS__>)
#define QI_BODY_VALUE(...) (Body, Body, "body", {}, __VA_ARGS__)

#define QI_STATUS(code, Name, ...) (code, Name, __VA_ARGS__)
#define QI_REF(code, Name, ...) (code, Name, std::shared_ptr<__VA_ARGS__>)
#define QI_IN_PLACE(code, Name, ...) (code, Name, __VA_ARGS__)
#define QI_ERR(code, Name) (code, Name, ErrorPayload)

#define QI_PARAM_MEMBER(p) QI_PP_CALL(QI_PARAM_MEMBER_, p)
#define QI_PARAM_MEMBER_(Kind, Name, wire, init, ...) \
  __VA_ARGS__ Name init;                              \
  Self& With##Name(__VA_ARGS__ v) {                   \
    Name = std::move(v);                              \
    return *this;                                     \
  }                                                   \
  void Set##Name(__VA_ARGS__ v) { Name = std::move(v); }

#define QI_PARAM_WRITE(p) QI_PP_CALL(QI_PARAM_WRITE_, p)
#define QI_PARAM_WRITE_(Kind, Name, wire, init, ...) \
  if (auto err = ::qi::platform::runtime::Write##Kind(request, wire, Name)) return err;

#define QI_RECORD(Op, s) QI_PP_CALL(QI_RECORD_, (Op, QI_PP_UNPAREN s))
#define QI_RECORD_(Op, code, Name, ...)                                                  \
  using Op##Name = ::qi::platform::runtime::Response<Op##Operation, code, __VA_ARGS__>; \
  inline std::shared_ptr<Op##Name> New##Op##Name() { return std::make_shared<Op##Name>(); }

#define QI_RECORD_NAME(Op, s) QI_PP_CALL(QI_RECORD_NAME_, (Op, QI_PP_UNPAREN s))
#define QI_RECORD_NAME_(Op, code, Name, ...) , Op##Name

#define QI_OPERATION(Op, id, method, path, params, statuses)                                              \
  struct Op##Operation;                                                                                   \
  struct Op##Params : ::qi::platform::runtime::Params<Op##Params> {                                       \
    using Self = Op##Params;                                                                              \
    QI_PP_FOR_EACH(QI_PARAM_MEMBER, QI_PP_UNPAREN params)                                                 \
    ::qi::platform::runtime::ErrorPtr WriteParams(::qi::platform::runtime::OutgoingRequest& request,      \
                                                  const ::qi::platform::runtime::FormatRegistry&) const { \
      QI_PP_FOR_EACH(QI_PARAM_WRITE, QI_PP_UNPAREN params)                                                \
      (void)request;                                                                                      \
      return nullptr;                                                                                     \
    }                                                                                                     \
  };                                                                                                      \
  inline Op##Params New##Op##Params() { return Op##Params(); }                                            \
  QI_PP_FOR_EACH_X(QI_RECORD, Op, QI_PP_UNPAREN statuses)                                                 \
  using Op##Reader =                                                                                      \
      ::qi::platform::runtime::Reader<Op##Operation QI_PP_FOR_EACH_X(QI_RECORD_NAME, Op, QI_PP_UNPAREN statuses)>; \
  using Op##Result =                                                                                      \
      ::qi::platform::runtime::ResultOf<Op##Operation QI_PP_FOR_EACH_X(QI_RECORD_NAME, Op, QI_PP_UNPAREN statuses)>; \
  struct Op##Operation {                                                                                  \
    static constexpr std::string_view kID = id;                                                           \
    static constexpr std::string_view kMethod = method;                                                   \
    static constexpr std::string_view kPath = path;                                                       \
    static constexpr std::string_view kName = #Op;                                                        \
    using Params = Op##Params;                                                                            \
    using Result = Op##Result;                                                                            \
  };

// Tag clients.
#define QI_SLOT_AUTH_DECL(Op) \
  virtual Op##Result Op(const Op##Params* params, const ::qi::platform::runtime::AuthorizationWriter& auth) = 0;
#define QI_SLOT_NOAUTH_DECL(Op) virtual Op##Result Op(const Op##Params* params) = 0;
#define QI_SLOT_AUTH_OVERRIDE(Op) \
  Op##Result Op(const Op##Params* params, const ::qi::platform::runtime::AuthorizationWriter& auth) override;
#define QI_SLOT_NOAUTH_OVERRIDE(Op) Op##Result Op(const Op##Params* params) override;
#define QI_SLOT_AUTH_DEF(Op)                                                                                      \
  Op##Result Client::Op(const Op##Params* params, const ::qi::platform::runtime::AuthorizationWriter& auth) {     \
    return ::qi::platform::runtime::Call<Op##Operation, Op##Params, Op##Reader, Op##Result>(transport_, formats_, \
                                                                                            kTagName, params, &auth); \
  }
#define QI_SLOT_NOAUTH_DEF(Op)                                                                                    \
  Op##Result Client::Op(const Op##Params* params) {                                                               \
    return ::qi::platform::runtime::Call<Op##Operation, Op##Params, Op##Reader, Op##Result>(transport_, formats_, \
                                                                                            kTagName, params, nullptr); \
  }

#define QI_SLOT_AUTH_SEND(Op)                                                                           \
  inline Op##Result Send(ClientService& service, const Op##Params& params,                             \
                         const ::qi::platform::runtime::AuthorizationWriter& auth) {                   \
    return service.Op(&params, auth);                                                                  \
  }
#define QI_SLOT_NOAUTH_SEND(Op) \
  inline Op##Result Send(ClientService& service, const Op##Params& params) { return service.Op(&params); }

#define QI_TAG_CLIENT_DECLARE(tag, operations)                                                              \
  inline constexpr std::string_view kTagName = tag;                                                         \
  class ClientService {                                                                                     \
   public:                                                                                                  \
    virtual ~ClientService() = default;                                                                     \
    operations(QI_SLOT_AUTH_DECL, QI_SLOT_NOAUTH_DECL)                                                      \
    virtual void SetTransport(std::shared_ptr<::qi::platform::runtime::RestTransport> transport) = 0;       \
  };                                                                                                        \
  class Client : public ClientService, public ::qi::platform::runtime::TagClient {                          \
   public:                                                                                                  \
    using TagClient::TagClient;                                                                             \
    operations(QI_SLOT_AUTH_OVERRIDE, QI_SLOT_NOAUTH_OVERRIDE)                                              \
    void SetTransport(std::shared_ptr<::qi::platform::runtime::RestTransport> transport) override {         \
      transport_ = std::move(transport);                                                                    \
    }                                                                                                       \
  };                                                                                                        \
  std::shared_ptr<ClientService> New(std::shared_ptr<::qi::platform::runtime::RestTransport> transport,     \
                                     const ::qi::platform::runtime::FormatRegistry* formats);               \
  void SetTransport(ClientService& service, std::shared_ptr<::qi::platform::runtime::RestTransport> transport); \
  operations(QI_SLOT_AUTH_SEND, QI_SLOT_NOAUTH_SEND)

// The tag's factory and transport setter, defined once in the tag's own
// source file: the aggregate calls them without compiling any operation.
#define QI_TAG_CLIENT_FACTORY()                                                                              \
  std::shared_ptr<ClientService> New(std::shared_ptr<::qi::platform::runtime::RestTransport> transport,     \
                                     const ::qi::platform::runtime::FormatRegistry* formats) {              \
    return std::make_shared<Client>(std::move(transport), formats);                                         \
  }                                                                                                         \
  void SetTransport(ClientService& service, std::shared_ptr<::qi::platform::runtime::RestTransport> transport) { \
    service.SetTransport(std::move(transport));                                                             \
  }

#define QI_TAG_CLIENT_DEFINE(operations) \
  operations(QI_SLOT_AUTH_DEF, QI_SLOT_NOAUTH_DEF) QI_TAG_CLIENT_FACTORY()
