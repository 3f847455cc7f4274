/*
 * Wraps another round tripper and, while the trace printer is on, prints a dump of the request
 * before sending it and of the response after it arrives, with the elapsed time between. Each dump
 * has its credentials masked first and its escape sequences turned into text second. Multipart
 * request bodies and octet-stream response bodies are left out of the dumps and replaced by a
 * marker line.
 */
#include "sdk/http/trace_logging_transport.h"

#include <chrono>
#include <string>

#include "platform/time/time.h"
#include "sdk/i18n/translate.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"

namespace qi::sdk::http {

namespace ph = platform::http;

namespace {

// A dump as the trace shows it: credentials masked, and every escape sequence
// of what was sent or received shown as text, colours on or off, so that it
// never passes for the trace's own bold labels.
std::string Dump(const std::string& dump) { return terminal::PrintableCell(trace::Sanitize(dump)); }

}  // namespace

TraceLoggingTransport::TraceLoggingTransport(std::shared_ptr<ph::RoundTripper> rt) : rt_(std::move(rt)) {}

std::shared_ptr<TraceLoggingTransport> NewTraceLoggingTransport(std::shared_ptr<ph::RoundTripper> rt) {
  return std::make_shared<TraceLoggingTransport>(rt ? std::move(rt) : ph::DefaultTransport());
}

std::optional<ph::Error> TraceLoggingTransport::RoundTrip(const ph::Request& request, ph::Response& response) {
  trace::Printer& logger = trace::TraceLogger();
  // With tracing off, the exchange passes straight through and no dump is built.
  if (!logger.Enabled()) return rt_->RoundTrip(request, response);

  // A monotonic clock times the exchange, while the wall-clock text only labels it.
  auto start = std::chrono::steady_clock::now();
  std::string start_text = platform::time::FormatRFC3339(platform::time::NowLocal());
  bool hide_request_body = request.headers.Get("Content-Type").find("multipart/form-data") != std::string::npos;
  logger.Printf("\n%s [%s]\n%s\n", terminal::HeaderColor(i18n::SDKTranslate("REQUEST:")), start_text,
                Dump(ph::DumpRequest(request, !hide_request_body)));
  if (hide_request_body) logger.Println("[MULTIPART/FORM-DATA CONTENT HIDDEN]");

  auto err = rt_->RoundTrip(request, response);
  // Returning here leaves only the request in the trace.
  if (err) return err;

  auto end = std::chrono::steady_clock::now();
  std::string end_text = platform::time::FormatRFC3339(platform::time::NowLocal());
  // Printed with %.0f, so 12.6 ms shows as 13ms.
  double elapsed_ms = std::chrono::duration<double, std::milli>(end - start).count();
  bool hide_response_body = response.headers.Get("Content-Type").find("octet-stream") != std::string::npos;
  logger.Printf("\n%s [%s] %s %.0fms\n%s\n", terminal::HeaderColor(i18n::SDKTranslate("RESPONSE:")), end_text,
                terminal::HeaderColor(i18n::SDKTranslate("Elapsed:")), elapsed_ms,
                Dump(ph::DumpResponse(response, !hide_response_body)));
  if (hide_response_body) logger.Println("[SKIP BINARY OCTET-STREAM CONTENT]");
  return std::nullopt;
}

}  // namespace qi::sdk::http
