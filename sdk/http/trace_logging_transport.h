// An HTTP transport that writes a masked dump of every request and response
// to the process-wide trace printer, then hands the exchange on unchanged.
#pragma once

#include <memory>

#include "platform/http/http.h"

namespace qi::sdk::http {

class TraceLoggingTransport : public platform::http::RoundTripper {
 public:
  explicit TraceLoggingTransport(std::shared_ptr<platform::http::RoundTripper> rt);

  // The wrapped transport's response and error, unchanged. The request is
  // traced before it is sent, the response when it arrives; after a
  // transport error only the request is traced. With tracing off nothing is
  // dumped or masked.
  std::optional<platform::http::Error> RoundTrip(const platform::http::Request& request,
                                                 platform::http::Response& response) override;

 private:
  std::shared_ptr<platform::http::RoundTripper> rt_;
};

// Over the given transport, or over the platform's default one when none.
std::shared_ptr<TraceLoggingTransport> NewTraceLoggingTransport(
    std::shared_ptr<platform::http::RoundTripper> rt = nullptr);

}  // namespace qi::sdk::http
