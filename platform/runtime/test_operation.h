// An operation without parameters that takes every answer as its success,
// for tests of what lies under the runtime: the transport, the authorisation
// writers, the context. Tests only.
#pragma once

#include <string>
#include <utility>

#include "platform/runtime/runtime.h"

namespace qi::platform::runtime::testing {

class BareOperation {
  class NoParams : public RequestWriter {
   public:
    ErrorPtr WriteToRequest(OutgoingRequest&, const FormatRegistry&) const override { return nullptr; }
  };
  class AnyAnswer : public ResponseReader {
   public:
    Outcome ReadResponse(const IncomingResponse&, const Consumer&) const override { return {}; }
  };
  NoParams params_;
  AnyAnswer reader_;

 public:
  // METHOD PATH, answered in JSON. The description points into the object,
  // which therefore stays where it is made.
  BareOperation(std::string id, std::string method, std::string path) {
    description.ID = std::move(id);
    description.Method = std::move(method);
    description.PathPattern = std::move(path);
    description.ProducesMediaTypes = {"application/json"};
    description.Params = &params_;
    description.Reader = &reader_;
  }
  BareOperation(const BareOperation&) = delete;
  BareOperation& operator=(const BareOperation&) = delete;

  OperationDescription description;
};

}  // namespace qi::platform::runtime::testing
